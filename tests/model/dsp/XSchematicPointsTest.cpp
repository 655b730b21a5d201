#include "XDSPTestSupport.h"

#include "model/dsp/points/XCtlIO.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/dsp/points/XCtlLink.h"
#include "model/dsp/points/XDSPPhysicalIO.h"
#include "model/dsp/points/XLocalIO.h"
#include "model/dsp/points/XLocalLink.h"

using namespace HVTest;

namespace
{
    template <typename PointType>
    std::unique_ptr<PointType> xpoint (int objectID, QueltaIOBehavior direction)
    {
        auto point = std::make_unique<PointType>();
        point->objectID = (QueltaObjectID) objectID;
        point->XobjectInitialize();
        point->direction = direction;
        return point;
    }

    template <typename LinkType>
    XComponent* xlink (int objectID, XBaseObject* parent, int destComponent)
    {
        auto* link = new LinkType();
        link->objectID = (QueltaObjectID) objectID;
        link->parent = parent;
        link->XobjectInitialize();
        link->destComponentID = (juce::uint16) destComponent;
        return link;
    }

    std::string xwrite (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXML (&stream, false, false, false));
        return XwrittenBytes (stream);
    }

    int xcount (const std::string& text, const std::string& part)
    {
        int n = 0;

        for (auto at = text.find (part); at != std::string::npos; at = text.find (part, at + 1))
            ++n;

        return n;
    }

    std::string xdxf (XIO& point)
    {
        juce::MemoryOutputStream stream;
        juce::Point<int> at (100, 200), extent (50, 0);
        unsigned int handle = 1;
        point.XprintDXFAttribute (&stream, &at, &extent, handle, 0);
        return XwrittenBytes (stream);
    }
}

TEST (SchematicPoints, AnOutputIsWrittenWithItsLinksNestedAndAnInputWithoutThem)
{
    auto output = xpoint<XLocalAudioIO> (280000, QueltaIOBehaviorOutput);
    output->outputLinks.add (xlink<XLocalAudioLink> (290000, output.get(), 3));
    output->outputLinks.add (xlink<XLocalAudioLink> (290000, output.get(), 4));

    const auto text = xwrite (*output);
    EXPECT_EQ (text.rfind ("\n<LA_OUT DEF_ID=\"280000\"", 0), 0u) << text;
    EXPECT_EQ (xcount (text, "\n<LA_LNK DEF_ID=\"290000\""), 2) << text;
    EXPECT_EQ (xcount (text, "\n</LA_LNK>"), 2) << "a wire closes on a line of its own";
    EXPECT_NE (text.find ("</LA_LNK></LA_OUT>"), std::string::npos) << text;

    auto input = xpoint<XLocalAudioIO> (280000, QueltaIOBehaviorInput);
    EXPECT_EQ (xwrite (*input).find ("LNK"), std::string::npos);
}

TEST (SchematicPoints, NestedLinksAreReadWithoutCaseAndSkippedWithoutAType)
{
    auto point = xpoint<XLocalLogicIO> (280001, QueltaIOBehaviorOutput);
    auto element = juce::parseXML ("<LL_OUT DEF_ID=\"280001\" IO=\"1\" PT=\"1\">"
                                   "<ll_lnk DEF_ID=\"290001\" DST_COMP_ID=\"2\"/>"
                                   "<LL_LNK DEF_ID=\"9999999\"/>"
                                   "<LL_LNK/>"
                                   "<LA_LNK DEF_ID=\"290000\"/>"
                                   "</LL_OUT>");
    ASSERT_TRUE (point->XloadXML (element.get()));
    ASSERT_EQ (point->outputLinks.size(), 1);
    EXPECT_EQ (point->outputLinks[0]->objectID, 290001);
    EXPECT_NE (xwrite (*point).find ("<LL_LNK"), std::string::npos) << "written in capitals";
}

TEST (SchematicPoints, ALinkThatCannotBeCreatedFailsThePoint)
{
    auto point = xpoint<XLocalAudioIO> (280000, QueltaIOBehaviorOutput);
    auto element = juce::parseXML ("<LA_OUT IO=\"1\"><LA_LNK DEF_ID=\"280000\"/></LA_OUT>");
    EXPECT_FALSE (point->XloadXML (element.get())) << "a point is no link";
    EXPECT_TRUE (point->outputLinks.isEmpty());
}

TEST (SchematicPoints, EachPointClassNamesItsWireClass)
{
    struct Case { std::unique_ptr<XIO> point; int link; };
    Case cases[] = { { std::make_unique<XLocalAudioIO>(), 290000 }, { std::make_unique<XLocalLogicIO>(), 290001 },
                     { std::make_unique<XLocalControlIO>(), 290006 }, { std::make_unique<XCtlLogicIO>(), 290014 },
                     { std::make_unique<XCtlNumericIO>(), 290015 }, { std::make_unique<XCtlByteStreamIO>(), 290016 },
                     { std::make_unique<XDSPPhysicalAudioIO>(), 290000 }, { std::make_unique<XDSPPhysicalLogicIO>(), 290001 },
                     { std::make_unique<XDSPPhysicalControlIO>(), 290006 } };

    for (auto& c : cases)
    {
        c.point->XobjectInitialize();
        EXPECT_EQ ((int) c.point->XgetLinkObjectID(), c.link);
        auto* wire = XBaseObject::XcreateObject (c.point->XgetLinkObjectID(), c.point.get(), nullptr);
        EXPECT_NE (dynamic_cast<XLink*> (wire), nullptr) << c.link;
        delete wire;
    }
}

TEST (SchematicPoints, ThePlainCompilablePointAndWireAreMadeByTheFactory)
{
    XregisterModelClasses();
    struct Case { int objectID, view; bool point; };
    const Case cases[] { { 80001, 500101, true }, { 80003, 500150, true }, { 90001, 500201, false }, { 90003, 500250, false } };

    for (const auto& c : cases)
    {
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) c.objectID, nullptr, nullptr));
        ASSERT_NE (object, nullptr) << c.objectID;
        EXPECT_EQ ((int) object->objectID, c.objectID);
        EXPECT_EQ ((int) object->guiObjectID, c.view);

        if (c.point)
        {
            // A compilable point with the compile state of a new one and the plain point's wire.
            auto* point = dynamic_cast<XCompilableIO*> (object.get());
            ASSERT_NE (point, nullptr) << c.objectID;
            EXPECT_EQ (point->hopCount, -1);
            EXPECT_EQ (point->ioBufferID, 0xFFFF);
            EXPECT_TRUE (point->released);
            EXPECT_EQ ((int) point->XgetLinkObjectID(), 90000);
        }
        else
        {
            auto* link = dynamic_cast<XCompilableLink*> (object.get());
            ASSERT_NE (link, nullptr) << c.objectID;
            EXPECT_TRUE (link->consumed);
            EXPECT_EQ (link->ioBufferID, 0xFFFF);
        }
    }
}

class SchematicWires : public XDSPFixture
{
protected:
    void SetUp() override
    {
        XDSPFixture::SetUp();
        // A module with a control and a logic output and input per channel.
        XaddModuleDefinition (R"(<DEFINITION ID="7" NAME="Ctl">
                                   <IO G_1_T_6_IN="1" G_1_T_6_OUT="1" G_1_T_1_IN="1" G_1_T_1_OUT="1" IN_1_TO_64="TRUE"/>
                                 </DEFINITION>)");
    }
};

TEST_F (SchematicWires, AWireFromAControlPointIsALocalControlLink)
{
    auto* a = Xcreate (7);
    auto* b = Xcreate (7);
    XIO* controlOut = nullptr;
    int index = 0;

    for (int i = 0; i < a->numOutPoints; ++i)
        if (a->XgetOutputPoint (i)->pointType == QueltaIOTypeLocalControl)
            controlOut = a->XgetOutputPoint (index = i);

    int controlIn = -1;

    for (int i = 0; i < b->numInPoints && controlIn < 0; ++i)
        if (b->XgetInputPoint (i)->pointType == QueltaIOTypeLocalControl)
            controlIn = i;

    ASSERT_NE (controlOut, nullptr);
    ASSERT_GE (controlIn, 0);
    auto* wire = controlOut->XcreateNewOutputLink (a->componentID, index, b->componentID, controlIn);
    ASSERT_NE (wire, nullptr);
    EXPECT_EQ ((int) wire->objectID, 290006);
    EXPECT_NE (dynamic_cast<XLocalControlLink*> (wire), nullptr);
}

/** The symbols a point draws after its label, by class and direction. */
TEST (SchematicPoints, DXFSymbolsByDirection)
{
    struct Case { std::unique_ptr<XIO> point; QueltaIOBehavior direction; int hatches; };
    Case cases[] = { { std::make_unique<XLocalAudioIO>(), QueltaIOBehaviorInOut, 1 },
                     { std::make_unique<XLocalLogicIO>(), QueltaIOBehaviorInOut, 0 },
                     { std::make_unique<XLocalLogicIO>(), QueltaIOBehaviorInput, 1 },
                     { std::make_unique<XLocalControlIO>(), QueltaIOBehaviorOutput, 2 },
                     { std::make_unique<XCtlNumericIO>(), QueltaIOBehaviorOutput, 1 },
                     { std::make_unique<XDSPPhysicalControlIO>(), QueltaIOBehaviorInput, 2 },
                     { std::make_unique<XDSPPhysicalLogicIO>(), QueltaIOBehaviorInOut, 0 } };

    for (auto& c : cases)
    {
        c.point->XobjectInitialize();
        c.point->direction = c.direction;
        c.point->label = "L";
        const auto text = xdxf (*c.point);
        EXPECT_EQ (xcount (text, "HATCH"), c.hatches) << text;
        EXPECT_NE (text.find ("MTEXT"), std::string::npos) << "the label comes first";
    }
}

TEST (SchematicPoints, AHardwarePointDrawsInTheColourOfItsState)
{
    const auto trueColour = [] (unsigned int rgb) { return "\n420\n" + std::to_string ((int) (rgb & 0xFFFFFF)) + "\n"; };

    XDSPPhysicalLogicIO point;
    point.XobjectInitialize();
    EXPECT_NE (xdxf (point).find (trueColour (0x0C0C40)), std::string::npos);

    point.connected = true;
    EXPECT_NE (xdxf (point).find (trueColour (0x2020A0)), std::string::npos);
}

TEST (SchematicPoints, HardwarePointsUseTheirShortElementsAndReadOlderLinks)
{
    XDSPPhysicalAudioIO fresh;
    fresh.XobjectInitialize();
    EXPECT_EQ (fresh.pointType, QueltaIOTypePhysicalAudio);

    auto output = xpoint<XDSPPhysicalAudioIO> (280014, QueltaIOBehaviorOutput);
    output->outputLinks.add (xlink<XLocalAudioLink> (290000, output.get(), 3));
    const auto text = xwrite (*output);
    EXPECT_EQ (text.rfind ("\n<PA_O DEF_ID=\"280014\"", 0), 0u) << text;
    EXPECT_NE (text.find ("\n<LA_LNK DEF_ID=\"290000\""), std::string::npos) << text;
    EXPECT_NE (text.find ("</LA_LNK></PA_O>"), std::string::npos) << text;

    struct Case { QueltaIOBehavior direction; const char* children; int links; };
    const Case cases[] = {
        { QueltaIOBehaviorOutput, "<la_lnk DEF_ID=\"290000\"/>", 1 },
        { QueltaIOBehaviorOutput, "<LA_LNK def_id=\"290000\"/>", 0 },
        { QueltaIOBehaviorOutput, "<LA_LNK DEF_ID=\"9999999\"/>", 0 },
        { QueltaIOBehaviorInput, "<LA_LNK DEF_ID=\"290000\"/>", 0 },
        { QueltaIOBehaviorInOut, "<LA_LNK DEF_ID=\"290000\"/>", 1 },
    };

    for (const auto& c : cases)
    {
        auto point = xpoint<XDSPPhysicalAudioIO> (280014, c.direction);
        auto element = juce::parseXML ("<PA_X IO=\"" + juce::String ((int) c.direction) + "\">" + c.children + "</PA_X>");
        EXPECT_TRUE (point->XloadXML (element.get())) << c.children;
        EXPECT_EQ (point->outputLinks.size() + point->inOutSourceLinks.size(), c.links) << c.children;
    }
}

TEST_F (SchematicWires, AModuleReadsItsHardwarePointsBack)
{
    XaddModuleDefinition (R"(<DEFINITION ID="8" NAME="HW">
                               <IO G_0_T_14_OUT="2" G_0_T_0_IN="1"/>
                             </DEFINITION>)");
    auto* module = Xcreate (8);
    ASSERT_EQ (module->numOutPoints, 2);
    module->XgetOutputPoint (1)->label = "Second";

    const auto text = XwriteModule (*module);
    EXPECT_NE (text.find ("<PA_O "), std::string::npos) << text;

    auto element = XparseElement (text);
    ASSERT_NE (element, nullptr);
    auto copy = std::unique_ptr<XDSPCompilableComponent> (dynamic_cast<XDSPCompilableComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 8, document.get(), nullptr)));
    ASSERT_TRUE (copy->XloadXML (element.get()));
    ASSERT_EQ (copy->numOutPoints, 2);
    EXPECT_EQ (copy->XgetOutputPoint (1)->label, "Second");
    EXPECT_EQ (XwriteModule (*copy), text);
}

TEST_F (SchematicWires, AModuleWithADamagedWireStillReadsItsValues)
{
    XaddModuleDefinition (R"(<DEFINITION ID="9" NAME="Vals">
                               <IO G_0_T_0_OUT="1"/>
                               <DSP_PARAMETER ID="1" NAME="P" MODTYPE="3" DUPLICATE_POLICY="MODULE"/>
                             </DEFINITION>)");
    auto module = std::unique_ptr<XBaseObject> (XBaseObject::XcreateObject ((QueltaObjectID) 9, document.get(), nullptr));
    auto element = juce::parseXML ("<COMPONENT DEF_ID=\"9\"><LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"280000\"/></LA_OUT>"
                                   "<PRESET DEF_ID=\"230000\" ID=\"1000\"><DSP_V MT=\"3\" C=\"255\" A=\"0\" P=\"1\" V=\"8\"/></PRESET>"
                                   "<DSP_3RDPARTY_LIST><DSP_3RD_PARTY MT=\"3\" C=\"255\" A=\"0\" P=\"1\" N=\"kept\"/></DSP_3RDPARTY_LIST>"
                                   "</COMPONENT>");
    EXPECT_FALSE (module->XloadXML (element.get())) << "the damage is reported";

    auto* dsp = dynamic_cast<XDSPCompilableComponent*> (module.get());
    juce::var value;
    ASSERT_TRUE (dsp->XgetCurrentValue (3, 255, 0, 1, value));
    EXPECT_EQ ((int) value, 8);
    ASSERT_NE (dsp->thirdPartyList, nullptr);
    EXPECT_EQ (dsp->thirdPartyList->XgetConfig (0x03FF0001)->name, "kept");
}
