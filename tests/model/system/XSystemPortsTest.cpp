// The ports of the system drawing: element names, cable children, marks, the Dante index and
// the connection-detail ports.
#include "../core/connectivity/XConnectivityTestSupport.h"
#include "../support/XLogCapture.h"
#include "model/system/XSystemComponent.h"
#include "foundation/export/XDxfDocWriter.h"

using namespace HVTest;

namespace
{
    template <typename PortType>
    std::unique_ptr<PortType> xmakePort (int objectID, QueltaIOBehavior direction)
    {
        std::unique_ptr<PortType> port (XmakeObject<PortType> (objectID, nullptr));
        port->direction = direction;
        return port;
    }

    /** A cable of the port's class, listed as its output (or in-out source) link. */
    XSystemLink* xaddCable (XSystemIO& port, const juce::String& cableID = {})
    {
        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject (port.XgetLinkObjectID(), &port, nullptr));
        auto* cable = dynamic_cast<XSystemLink*> (made.get());

        if (cable == nullptr)
            return nullptr;

        cable->cableID = cableID;
        const bool added = port.direction == QueltaIOBehaviorOutput ? port.XaddOutputLink (cable)
                                                                    : port.XaddInOutSourceLink (cable);
        if (added)
            made.release();

        return added ? cable : nullptr;
    }

    std::unique_ptr<XSystemIO> xloadPort (int objectID, const juce::String& xml)
    {
        auto element = juce::parseXML (xml);
        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) objectID, nullptr, nullptr));
        auto* port = dynamic_cast<XSystemIO*> (made.get());
        EXPECT_NE (port, nullptr);
        EXPECT_NE (element, nullptr);

        if (port == nullptr || element == nullptr || ! port->XloadXML (element.get()))
            return nullptr;

        made.release();
        return std::unique_ptr<XSystemIO> (port);
    }
}

//==============================================================================
TEST (XSystemPorts, TheFactoryBuildsEveryPortAndCableOfTheFamilyWithItsClassTypeAndCable)
{
    struct Row { int port; QueltaIOType type; int cable; const char* element; };
    const Row rows[] =
    {
        { 280002, QueltaIOTypeNetworkAudio, 290002, "NA" }, { 280003, QueltaIOTypeNetworkLogic, 290003, "NL" },
        { 280004, QueltaIOTypeSystemAudio, 290004, "SA" }, { 280005, QueltaIOTypeSystemLogic, 290005, "SL" },
        { 280007, QueltaIOTypeNetworkControl, 290007, "NC" }, { 280008, QueltaIOTypeSystemControl, 290008, "SC" },
        { 280009, QueltaIOTypeEthernet, 290009, "SE" }, { 280010, QueltaIOTypeRS232, 290010, "S232" },
        { 280011, QueltaIOTypeRS485, 290011, "S485" }, { 280012, QueltaIOTypePot, 290012, "SPOT" },
        { 280013, QueltaIOTypeDanteDetail, 290013, "DD" }, { 280020, QueltaIOTypeUSB, 290017, "SUSB" },
    };

    for (const auto& row : rows)
    {
        auto port = XBaseObject::XcreateObjectOfClass<XSystemIO> ((QueltaObjectID) row.port, nullptr, nullptr);
        ASSERT_NE (port, nullptr) << row.port;
        EXPECT_EQ (port->pointType, row.type) << row.port;
        EXPECT_EQ ((int) port->XgetLinkObjectID(), row.cable) << row.port;
        EXPECT_EQ (port->XgetCableElementName(), juce::String (row.element) + "_LNK");

        auto cable = XBaseObject::XcreateObjectOfClass<XSystemLink> (port->XgetLinkObjectID(), port.get(), nullptr);
        ASSERT_NE (cable, nullptr) << row.cable;
        EXPECT_EQ ((int) cable->objectID, row.cable);
    }

    auto plain = XBaseObject::XcreateObjectOfClass<XSystemIO> ((QueltaObjectID) 80002, nullptr, nullptr);
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ ((int) plain->XgetLinkObjectID(), 90002);
    EXPECT_NE (XBaseObject::XcreateObjectOfClass<XSystemLink> ((QueltaObjectID) 90002, nullptr, nullptr), nullptr);
    EXPECT_NE (XBaseObject::XcreateObjectOfClass<XSystemComponent> ((QueltaObjectID) 70001, nullptr, nullptr), nullptr);
}

TEST (XSystemPorts, ElementNameFollowsTheDirectionAndAnyOtherDirectionIsInOut)
{
    auto port = xmakePort<XSystemAudioIO> (280004, QueltaIOBehaviorInput);
    EXPECT_EQ (port->XgetElementName(), "SA_IN");
    port->direction = QueltaIOBehaviorOutput;
    EXPECT_EQ (port->XgetElementName(), "SA_OUT");
    port->direction = QueltaIOBehaviorInOut;
    EXPECT_EQ (port->XgetElementName(), "SA_INOUT");
    port->direction = (QueltaIOBehavior) 7;
    EXPECT_EQ (port->XgetElementName(), "SA_INOUT");
    EXPECT_EQ (XwriteObject (*port).substr (0, 10), "\n<SA_INOUT");
}

TEST (XSystemPorts, AnAudioOutputWritesItsCablesInOrderAndClosesOnTheSameLine)
{
    auto port = xmakePort<XSystemAudioIO> (280004, QueltaIOBehaviorOutput);
    ASSERT_NE (xaddCable (*port, "first"), nullptr);
    ASSERT_NE (xaddCable (*port, "second"), nullptr);

    const auto text = XwriteObject (*port);
    EXPECT_EQ (text.rfind ("\n<SA_OUT DEF_ID=\"280004\"", 0), 0u) << text;
    const auto first = text.find ("CABLE=\"first\"");
    const auto second = text.find ("CABLE=\"second\"");
    ASSERT_NE (first, std::string::npos);
    ASSERT_NE (second, std::string::npos);
    EXPECT_LT (first, second);
    EXPECT_EQ (text.substr (text.size() - 19), "\n</SA_LNK></SA_OUT>") << text;

    auto network = xmakePort<XSystemNetworkAudioIO> (280002, QueltaIOBehaviorOutput);
    ASSERT_NE (xaddCable (*network), nullptr);
    const auto networkText = XwriteObject (*network);
    EXPECT_EQ (networkText.substr (networkText.size() - 19), "</NA_LNK>\n</NA_OUT>") << networkText;
}

TEST (XSystemPorts, AnInOutPortWritesItsSourceCablesAndReadsThemBack)
{
    auto port = xmakePort<XSystemEthernetIO> (280009, QueltaIOBehaviorInOut);
    ASSERT_NE (xaddCable (*port, "a"), nullptr);
    ASSERT_NE (xaddCable (*port, "b"), nullptr);
    const auto text = XwriteObject (*port);

    auto loaded = xloadPort (280009, juce::String (text));
    ASSERT_NE (loaded, nullptr);
    ASSERT_EQ (loaded->inOutSourceLinks.size(), 2);
    EXPECT_EQ (dynamic_cast<XSystemLink*> (loaded->inOutSourceLinks[1])->cableID, "b");
    EXPECT_EQ (XwriteObject (*loaded), text);
}

TEST (XSystemPorts, CableChildrenAreMatchedInAnyCaseAndSkippedWithoutDefIDOrWithTheNoneID)
{
    XLogCapture log ("system-port-cables");
    auto port = xloadPort (280004, R"(<SA_OUT IO="1" PT="4">
        <sa_lnk DEF_ID="290004" CABLE="lower"/>
        <Sa_Lnk DEF_ID="290004" CABLE="mixed"/>
        <SA_LNK def_id="290004" CABLE="attribute in lower case"/>
        <SA_LNK DEF_ID="9999999" CABLE="none"/>
        <NA_LNK DEF_ID="290002" CABLE="another kind"/>
      </SA_OUT>)");

    ASSERT_NE (port, nullptr);
    ASSERT_EQ (port->outputLinks.size(), 2);
    EXPECT_EQ (dynamic_cast<XSystemLink*> (port->outputLinks[0])->cableID, "lower");
    EXPECT_EQ (dynamic_cast<XSystemLink*> (port->outputLinks[1])->cableID, "mixed");
    EXPECT_TRUE (port->connected);
    EXPECT_EQ (log.Xcount ("ERROR"), 0);
}

TEST (XSystemPorts, AnInputPortIgnoresCableChildren)
{
    auto port = xloadPort (280004, R"(<SA_IN PT="4"><SA_LNK DEF_ID="290004" CABLE="x"/></SA_IN>)");
    ASSERT_NE (port, nullptr);
    EXPECT_TRUE (port->outputLinks.isEmpty());
    EXPECT_FALSE (port->connected);
}

TEST (XSystemPorts, ACableChildWhoseIDMakesNoSystemCableFailsTheLoadAndIsLogged)
{
    // Not a cable (a system component), not a number, unknown to the factory.
    for (const auto* id : { "70001", "abc", "123456", "280004" })
    {
        XLogCapture log ("system-port-hostile");
        auto element = juce::parseXML (juce::String ("<SA_OUT IO=\"1\"><SA_LNK DEF_ID=\"") + id + "\"/></SA_OUT>");
        auto port = xmakePort<XSystemAudioIO> (280004, QueltaIOBehaviorOutput);

        EXPECT_FALSE (port->XloadXML (element.get())) << id;
        EXPECT_TRUE (port->outputLinks.isEmpty()) << id;
        EXPECT_TRUE (log.XcontainsLine ("XSystemAudioIO::XloadXML: Element SA_LNK with DEF_ID "
                                        + juce::String (XUtility::XparseInt (id)) + " is not a system cable"))
            << id << log.XgetText();
    }
}

TEST (XSystemPorts, AUSBPortMakesUSBCables)
{
    auto port = xloadPort (280020, R"(<SUSB_OUT IO="1"><LNK DEF_ID="290017"/></SUSB_OUT>)");
    ASSERT_NE (port, nullptr);
    ASSERT_EQ (port->outputLinks.size(), 1);
    EXPECT_NE (dynamic_cast<XSystemUSBLink*> (port->outputLinks[0]), nullptr);
    EXPECT_EQ ((int) dynamic_cast<XSystemLink*> (port->outputLinks[0])->objectID, 290017);
}

//==============================================================================
namespace
{
    std::string xprintMark (XSystemIO& port)
    {
        juce::MemoryOutputStream stream;
        unsigned int handle = 100;
        juce::Point<int> position (10, 50), extent (120, 80);
        EXPECT_TRUE (port.XprintDXFAttribute (&stream, &position, &extent, handle, 0));
        return XwrittenBytes (stream);
    }

    int xcount (const std::string& text, const std::string& what)
    {
        int n = 0;

        for (auto at = text.find (what); at != std::string::npos; at = text.find (what, at + 1))
            ++n;

        return n;
    }
}

TEST (XSystemPorts, TheMarkIsLightUntilACableIsAttachedAndLightAgainWhenItGoes)
{
    auto port = xmakePort<XSystemAudioIO> (280004, QueltaIOBehaviorOutput);
    EXPECT_NE (xprintMark (*port).find ("\n420\n" + std::to_string (0x8F8FD1) + "\n"), std::string::npos);

    auto* cable = xaddCable (*port);
    ASSERT_NE (cable, nullptr);
    EXPECT_NE (xprintMark (*port).find ("\n420\n" + std::to_string (0x2020A0) + "\n"), std::string::npos);

    ASSERT_TRUE (port->XremoveOutputLink (cable));
    delete cable;
    EXPECT_NE (xprintMark (*port).find ("\n420\n" + std::to_string (0x8F8FD1) + "\n"), std::string::npos);

    auto network = xmakePort<XSystemNetworkAudioIO> (280002, QueltaIOBehaviorInput);
    EXPECT_NE (xprintMark (*network).find ("\n420\n" + std::to_string (0x787878) + "\n"), std::string::npos);
}

TEST (XSystemPorts, MarksByKindAndDirection)
{
    struct Row { int id; QueltaIOBehavior direction; int hatches; int images; };
    const Row rows[] =
    {
        { 280004, QueltaIOBehaviorInput, 1, 0 },  { 280002, QueltaIOBehaviorOutput, 1, 0 },
        { 280005, QueltaIOBehaviorInput, 1, 0 },  { 280005, QueltaIOBehaviorInOut, 0, 0 },
        { 280003, QueltaIOBehaviorInOut, 0, 0 },  { 280007, QueltaIOBehaviorInOut, 0, 0 },
        { 280008, QueltaIOBehaviorInput, 2, 0 },  { 280008, QueltaIOBehaviorOutput, 2, 0 },
        { 280008, QueltaIOBehaviorInOut, 0, 0 },  { 280013, QueltaIOBehaviorInput, 0, 0 },
        { 280010, QueltaIOBehaviorInOut, 0, 1 },  { 280020, QueltaIOBehaviorOutput, 0, 1 },
    };

    for (const auto& row : rows)
    {
        auto port = XBaseObject::XcreateObjectOfClass<XSystemIO> ((QueltaObjectID) row.id, nullptr, nullptr);
        port->direction = row.direction;
        port->baseLabel = "Label";
        const auto text = xprintMark (*port);
        EXPECT_EQ (xcount (text, "\n0\nHATCH\n"), row.hatches) << row.id << " " << (int) row.direction;
        EXPECT_EQ (xcount (text, "\n0\nIMAGE\n"), row.images) << row.id << " " << (int) row.direction;
        EXPECT_EQ (xcount (text, "\n0\nMTEXT\n"), 1) << row.id;
    }
}

//==============================================================================
TEST (XSystemPorts, TheDanteIndexIsWrittenOnlyWhenNotZero)
{
    auto port = xmakePort<XSystemNetworkAudioIO> (280002, QueltaIOBehaviorInput);
    EXPECT_EQ (XwriteAttributes (*port).find ("DANTE_IDX"), std::string::npos);

    port->danteIndex = 3;
    const auto text = XwriteAttributes (*port);
    EXPECT_NE (text.find (" DANTE_IDX=\"3\""), std::string::npos);
    EXPECT_EQ (text.substr (text.size() - 14), " DANTE_IDX=\"3\"") << text;

    // A value from a hostile file saturates; the owner renumbers it anyway.
    auto loaded = xloadPort (280002, R"(<NA_IN PT="2" DANTE_IDX="99999999999"/>)");
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (dynamic_cast<XSystemNetworkAudioIO*> (loaded.get())->danteIndex, std::numeric_limits<int>::max());
}

TEST (XSystemPorts, ConnectionDetailObjectsAreNotEditableAndACloneChangesNothingAndLogsOnce)
{
    XLogCapture log ("dante-detail-clone");
    auto point = xmakePort<XSystemDanteConnectionDetailIO> (280013, QueltaIOBehaviorOutput);
    EXPECT_TRUE (point->nonEditable);
    EXPECT_EQ (point->pendingLinkPosition, -1);
    point->label = "Tx 1";

    auto target = xmakePort<XSystemDanteConnectionDetailIO> (280013, QueltaIOBehaviorInput);
    point->XobjectClone (target.get(), true);
    EXPECT_EQ (target->label, "");
    EXPECT_EQ (target->direction, QueltaIOBehaviorInput);
    EXPECT_EQ (log.Xcount ("XSystemDanteConnectionDetailIO::XobjectClone: Does NOT support object clone for Dante Connection Detail IO!"), 1);

    auto link = XBaseObject::XcreateObjectOfClass<XSystemDanteConnectionDetailLink> ((QueltaObjectID) 290013, nullptr, nullptr);
    auto other = XBaseObject::XcreateObjectOfClass<XSystemDanteConnectionDetailLink> ((QueltaObjectID) 290013, nullptr, nullptr);
    ASSERT_TRUE (link != nullptr && other != nullptr);
    EXPECT_TRUE (link->nonEditable);
    link->cableID = "x";
    link->XobjectClone (other.get(), true);
    EXPECT_EQ (other->cableID, "");
    EXPECT_EQ (log.Xcount ("XSystemDanteConnectionDetailLink::XobjectClone: Does NOT support object clone for Dante Connection Detail Link!"), 1);

    // Written as "DD_LNK" with the cable attributes and no children, read back by its point.
    auto source = xmakePort<XSystemDanteConnectionDetailIO> (280013, QueltaIOBehaviorOutput);
    ASSERT_NE (xaddCable (*source, "sub"), nullptr);
    const auto text = XwriteObject (*source);
    EXPECT_NE (text.find ("<DD_LNK DEF_ID=\"290013\""), std::string::npos) << text;
    EXPECT_NE (text.find ("\n</DD_LNK></DD_OUT>"), std::string::npos) << text;
    auto loaded = xloadPort (280013, juce::String (text));
    ASSERT_NE (loaded, nullptr);
    ASSERT_EQ (loaded->outputLinks.size(), 1);
    EXPECT_EQ (dynamic_cast<XSystemLink*> (loaded->outputLinks[0])->cableID, "sub");
}
