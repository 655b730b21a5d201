// The cables of the system drawing: their five texts in XML and properties, their DXF label and
// their bill-of-material row.
#include "../core/connectivity/XConnectivityTestSupport.h"
#include "../support/XLogCapture.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XSystemLink> xmakeCable (int id = 290004)
    {
        return XBaseObject::XcreateObjectOfClass<XSystemLink> ((QueltaObjectID) id, nullptr, nullptr);
    }

    std::string xprint (XSystemLink& cable, int originX = 0, int originY = 500)
    {
        auto& writer = XDxfDocWriter::C_SingletonDXF;
        writer.originX = originX;
        writer.originY = originY;
        juce::MemoryOutputStream stream;
        unsigned int handle = 10;
        EXPECT_TRUE (cable.XprintDXFAttribute (&stream, nullptr, nullptr, handle, 0));
        writer.originX = writer.originY = 0;
        return XwrittenBytes (stream);
    }

    /** The value of the first group `code` after the first occurrence of `after`. */
    std::string xgroupAfter (const std::string& text, const std::string& after, int code)
    {
        auto at = text.find (after);

        if (at == std::string::npos)
            return "<none>";

        const auto key = "\n" + std::to_string (code) + "\n";
        at = text.find (key, at);

        if (at == std::string::npos)
            return "<none>";

        at += key.size();
        return text.substr (at, text.find ('\n', at) - at);
    }
}

TEST (XSystemLink, EmptyTextsAreNeitherWrittenNorReadAsAnythingButEmpty)
{
    auto cable = xmakeCable();
    const auto text = XwriteObject (*cable);
    EXPECT_EQ (text.find ("CABLE"), std::string::npos) << text;
    EXPECT_EQ (text.rfind ("\n<SA_LNK DEF_ID=\"290004\"", 0), 0u) << text;
    EXPECT_EQ (text.substr (text.size() - 11), ">\n</SA_LNK>");

    auto element = juce::parseXML ("<SA_LNK DEF_ID=\"290004\" CABLE=\"\" CABLE_TYPE=\"\"/>");
    auto loaded = xmakeCable();
    ASSERT_TRUE (loaded->XloadXML (element.get()));
    EXPECT_TRUE (loaded->cableID.isEmpty() && loaded->cableType.isEmpty());
    EXPECT_EQ (XwriteObject (*loaded).find ("CABLE"), std::string::npos);
}

TEST (XSystemLink, TextsWithMarkupCharactersGoThroughXMLUnchangedInTheirOrder)
{
    auto cable = xmakeCable();
    cable->cableID = "A&B";
    cable->cableType = "\"Cat6\" <shielded>";
    cable->cableLength = "12 'm'";
    cable->cableDescription = "to the rack";
    cable->cableColour = "Red";

    const auto text = XwriteObject (*cable);
    EXPECT_LT (text.find (" CABLE=\""), text.find (" CABLE_TYPE=\""));
    EXPECT_LT (text.find (" CABLE_TYPE=\""), text.find (" CABLE_LENGTH=\""));
    EXPECT_LT (text.find (" CABLE_LENGTH=\""), text.find (" CABLE_DESC=\""));
    EXPECT_LT (text.find (" CABLE_DESC=\""), text.find (" CABLE_COLOR=\""));

    auto element = XparseElement (text);
    ASSERT_NE (element, nullptr);
    auto loaded = xmakeCable();
    ASSERT_TRUE (loaded->XloadXML (element.get()));
    EXPECT_EQ (loaded->cableID, "A&B");
    EXPECT_EQ (loaded->cableType, "\"Cat6\" <shielded>");
    EXPECT_EQ (loaded->cableLength, "12 'm'");
    EXPECT_EQ (loaded->cableDescription, "to the rack");
    EXPECT_EQ (loaded->cableColour, "Red");

    // The names are case-sensitive.
    auto other = juce::parseXML ("<SA_LNK DEF_ID=\"290004\" cable=\"lower\"/>");
    auto lower = xmakeCable();
    ASSERT_TRUE (lower->XloadXML (other.get()));
    EXPECT_TRUE (lower->cableID.isEmpty());
}

TEST (XSystemLink, AFailedWriteAtTheTypeWritesNothingAfterIt)
{
    auto cable = xmakeCable();
    cable->cableID = "1";
    cable->cableType = "T";
    cable->cableLength = "L";
    cable->cableDescription = "D";
    cable->cableColour = "Red";

    // Count the writes up to the cable ID, then fail the next one (the type).
    XFailingOutputStream probe (1000);
    cable->cableType = {};
    cable->cableLength = {};
    cable->cableDescription = {};
    cable->cableColour = {};
    ASSERT_TRUE (cable->XupdateXMLAttribute (&probe, false, false));
    const auto writesToID = probe.attempts;

    cable->cableType = "T";
    cable->cableLength = "L";
    cable->cableDescription = "D";
    cable->cableColour = "Red";
    XFailingOutputStream failing (writesToID + 1);   // and the opening tag
    EXPECT_FALSE (cable->XupdateXML (&failing, false, false, false));
    const auto written = failing.XgetWritten();
    EXPECT_NE (written.find ("CABLE=\"1\""), std::string::npos);
    EXPECT_EQ (written.find ("CABLE_LENGTH"), std::string::npos);
    EXPECT_EQ (written.find ("</SA_LNK>"), std::string::npos);
}

TEST (XSystemLink, PropertiesFollowTheEditingStateAndTheDefaultColourNamesStoreEmpty)
{
    auto cable = xmakeCable();

    for (bool editing : { false, true })
    {
        XPropertyDataList list;
        ASSERT_TRUE (cable->XloadPropertyAttributes (list, editing, false));

        for (auto id : { QueltaPropertyIDCableID, QueltaPropertyIDCableType, QueltaPropertyIDCableLength,
                         QueltaPropertyIDCableDescription, QueltaPropertyIDCableColour })
        {
            auto* entry = list.XgetPropertyData (id);
            ASSERT_NE (entry, nullptr) << (int) id;
            EXPECT_EQ (entry->readOnly, ! editing) << (int) id;
        }
    }

    for (const char* name : { "DEFAULT", "TransparentBlack" })
    {
        juce::var value { juce::String (name) };
        ASSERT_TRUE (cable->XupdatePropertyAttributes (QueltaPropertyIDCableColour, value));
        EXPECT_TRUE (cable->cableColour.isEmpty()) << name;
        EXPECT_EQ (xgroupAfter (xprint (*cable), "LWPOLYLINE", 420), std::to_string (0x2020A0));
    }

    juce::var other (juce::String ("default"));
    ASSERT_TRUE (cable->XupdatePropertyAttributes (QueltaPropertyIDCableColour, other));
    EXPECT_EQ (cable->cableColour, "default");

    juce::var unknown (juce::String ("NoSuchColour"));
    ASSERT_TRUE (cable->XupdatePropertyAttributes (QueltaPropertyIDCableColour, unknown));
    EXPECT_EQ (xgroupAfter (xprint (*cable), "LWPOLYLINE", 420), "0");

    juce::var length (juce::String ("12 m"));
    ASSERT_TRUE (cable->XupdatePropertyAttributes (QueltaPropertyIDCableLength, length));
    EXPECT_EQ (cable->cableLength, "12 m");

    juce::var anything (1);
    EXPECT_FALSE (cable->XupdatePropertyAttributes (QueltaPropertyIDPointLabel, anything));
}

TEST (XSystemLink, TheLabelIsTypeAndIDInABoxOfItsWidth)
{
    struct Row { const char* type; const char* id; const char* label; int width; };
    const Row rows[] =
    {
        { "XLR", "", "XLR", 15 }, { "", "12", "ID:12", 24 }, { "XLR", "12", "XLR ID:12", 43 }, { "", "", "", 0 },
    };

    for (const auto& row : rows)
    {
        auto cable = xmakeCable();
        cable->cableType = row.type;
        cable->cableID = row.id;
        cable->startX = 100;
        cable->endX = 300;
        EXPECT_EQ (cable->XgetDXFLabel(), row.label);

        const auto text = xprint (*cable);

        if (row.width == 0)
        {
            EXPECT_EQ (text.find ("MTEXT"), std::string::npos);
            EXPECT_EQ (text.find ("HATCH"), std::string::npos);
            continue;
        }

        EXPECT_EQ (xgroupAfter (text, "MTEXT", 41), std::to_string (row.width)) << row.label;
        EXPECT_EQ (xgroupAfter (text, "HATCH", 420), std::to_string (0xFFFF00));
        EXPECT_EQ (xgroupAfter (text, "MTEXT", 420), "0");
        EXPECT_EQ (xgroupAfter (text, "MTEXT", 1), row.label);
    }

    EXPECT_EQ (XSystemLink::XgetDXFLabelWidth (3), 15);
    EXPECT_EQ (XSystemLink::XgetDXFLabelWidth (5), 24);
    EXPECT_EQ (XSystemLink::XgetDXFLabelWidth (9), 43);
}

TEST (XSystemLink, TheLabelSitsOnTheSideTheCableLeavesTo)
{
    // The box's left edge is the hatch's first vertex (counter-clockwise from the top left).
    struct Row { int bends; int bendX; int endX; int left; };
    const Row rows[] =
    {
        { 1, 150, 400, 50 + 102 },        // towards a bend to the right
        { 1, 100, 400, 50 + 98 - 15 },    // a bend at or left of the start: the box ends at ox + 98
        { 0, 999, 400, 50 + 102 },        // no bend: towards the end point (a stale bend X is ignored)
        { 0, 999, 20, 50 + 98 - 15 },
    };

    for (const auto& row : rows)
    {
        auto cable = xmakeCable();
        cable->cableType = "XLR";
        cable->startX = 100;
        cable->startY = 40;
        cable->endX = row.endX;
        cable->endY = 40;
        cable->bendCount = row.bends;
        cable->bendX[0] = row.bendX;

        const auto text = xprint (*cable, 50, 500);
        EXPECT_EQ (xgroupAfter (text, "HATCH\n5", 93), "4");
        EXPECT_EQ (xgroupAfter (text, "\n93\n4", 10), std::to_string (row.left)) << row.bends << " " << row.bendX;
        EXPECT_EQ (xgroupAfter (text, "\n93\n4", 20), std::to_string (500 - 40 - 1));
    }
}

TEST (XSystemLink, TheBillOfMaterialRowRefersToTheCableTexts)
{
    XLogCapture log ("cable-bom");
    auto cable = xmakeCable();
    cable->cableType = "XLR";
    cable->cableID = "C1";
    cable->cableLength = "5 m";
    cable->cableDescription = "stage";

    XBOMData row;
    juce::Array<XBOMData*> list;
    bool added = false;
    int item = 3, sub = 0;
    cable->XfillBOMList (&row, true, added, list, false, item, sub);

    EXPECT_TRUE (added);
    EXPECT_EQ (list.size(), 1);
    EXPECT_EQ (row.wireType, &cable->cableType);
    EXPECT_EQ (row.cableID, &cable->cableID);
    EXPECT_EQ (*row.cableLength, "5 m");
    EXPECT_EQ (*row.description, "stage");
    EXPECT_EQ (row.cableNumber, 1);
    EXPECT_EQ (row.itemNumber, 3);

    cable->XfillBOMList (nullptr, true, added, list, false, item, sub);
    EXPECT_EQ (log.Xcount ("XSystemLink::XfillBOMList: null bomData"), 1);
    EXPECT_EQ (sub, 1);
}

TEST (XSystemLink, ACloneCopiesTheTextsAndAWrongTargetIsLogged)
{
    XLogCapture log ("cable-clone");
    auto cable = xmakeCable();
    cable->cableID = "C9";
    cable->cableColour = "Blue";
    auto copy = xmakeCable (290009);
    cable->XobjectClone (copy.get(), false);
    EXPECT_EQ (copy->cableID, "C9");
    EXPECT_EQ (copy->cableColour, "Blue");

    XLink plain;
    cable->XobjectClone (&plain, false);
    EXPECT_EQ (log.Xcount ("XSystemLink::XobjectClone: Invalid object type!"), 1);
}

TEST (XSystemLink, AMegabyteOfCableTextRoundTripsAndItsDXFLabelStaysOnLines)
{
    // The XML reader of the toolkit grows a quoted value one piece at a time, which the address
    // sanitizer's allocator makes quadratic in practice: the sanitized build uses 64 KiB.
   #if defined (__SANITIZE_ADDRESS__)
    #define HV_CABLE_TEXT_BYTES (1 << 16)
   #elif defined (__has_feature)
    #if __has_feature (address_sanitizer)
     #define HV_CABLE_TEXT_BYTES (1 << 16)
    #endif
   #endif
   #ifndef HV_CABLE_TEXT_BYTES
    #define HV_CABLE_TEXT_BYTES (1 << 20)
   #endif

    auto cable = xmakeCable();
    juce::String big;
    big.preallocateBytes (HV_CABLE_TEXT_BYTES);

    for (int i = 0; i < HV_CABLE_TEXT_BYTES / 16; ++i)
        big << "<&\"\n\\{0123456789";

    cable->cableType = big;
    cable->cableDescription = big;
    const auto text = XwriteObject (*cable);
    auto element = XparseElement (text);
    ASSERT_NE (element, nullptr);
    auto loaded = xmakeCable();
    ASSERT_TRUE (loaded->XloadXML (element.get()));
    EXPECT_EQ (loaded->cableType, big);

    // Every MTEXT group value is one line of at most 250 characters.
    const auto dxf = xprint (*loaded);
    std::istringstream lines (dxf);
    std::string line;

    while (std::getline (lines, line))
        EXPECT_LE (line.size(), 250u);
}
