#include "XConnectivityTestSupport.h"
#include "../../support/XLogCapture.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"

using namespace HVTest;

namespace
{
    XLink* xlinkOf (XIO* point, int index = 0)
    {
        return dynamic_cast<XLink*> (point->outputLinks[index]);
    }
}

class XConnectivityDrawing : public XConnectivityFixture
{
protected:
    /** Everything the container's children write, in child order. */
    std::string xsaveDrawing()
    {
        juce::MemoryOutputStream stream;

        for (auto* child : container->XgetChildren())
            EXPECT_TRUE (child->XupdateXML (&stream, false, false, false));

        return XwrittenBytes (stream);
    }

    /** Replaces the container by one loaded from saved text, links re-attached. */
    void xreloadDrawing (const std::string& text)
    {
        auto root = XparseElement ("<DRAWING>" + text + "</DRAWING>");
        ASSERT_NE (root, nullptr);
        container.reset (new XNamedContainer());
        container->XobjectInitialize();

        for (auto* element : root->getChildIterator())
            XloadComponent<XTestSystemComponent> (*element);

        EXPECT_TRUE (container->XreConnectChildComponentLinks());
    }

    XTestSystemComponent* xchild (int index)
    {
        return dynamic_cast<XTestSystemComponent*> (container->XgetChildren()[index]);
    }

    /** Mixer A fans its first output out to amplifier B and mixer C, B feeds C, and the
        network ports of A and C are joined by an in-out wire. */
    void xbuildThreeComponentDrawing()
    {
        auto* a = XaddSystemComponent (76001, "Mixer A");
        auto* b = XaddSystemComponent (76000, "Amp & \"B\"");
        auto* c = XaddSystemComponent (76001, "Mixer C");
        b->x = 200;
        b->y = -30;

        auto* fan1 = dynamic_cast<XLink*> (a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0));
        a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, c->componentID, 0);
        b->outputPoints[0]->XcreateNewOutputLink (b->componentID, 0, c->componentID, 1);
        a->inputPoints[2]->XcreateNewInputAndOutputSourceLink (a->componentID, 2, c->componentID, 2);

        fan1->routeType = 3;
        fan1->bendCount = 4;
        fan1->bendX[0] = 40;
        fan1->bendY[3] = -12;
        fan1->isTag = true;
        fan1->tagName = "Main <L>";
        a->inputPoints[0]->label = "Vocal 1";
    }
};

//==============================================================================
// Saving and loading

TEST_F (XConnectivityDrawing, ADrawingSavedLoadedAndSavedAgainGivesTheSameBytes)
{
    xbuildThreeComponentDrawing();
    const auto first = xsaveDrawing();

    xreloadDrawing (first);
    const auto second = xsaveDrawing();
    EXPECT_EQ (first, second);

    auto* a = xchild (0);
    auto* b = xchild (1);
    auto* c = xchild (2);
    ASSERT_TRUE (a != nullptr && b != nullptr && c != nullptr);
    EXPECT_EQ (b->name, "Amp & \"B\"");
    EXPECT_EQ (a->outputPoints[0]->outputLinks.size(), 2);
    EXPECT_EQ (b->inputPoints[0]->inputLink, a->outputPoints[0]->outputLinks[0]);
    EXPECT_EQ (c->inputPoints[0]->inputLink, a->outputPoints[0]->outputLinks[1]);
    EXPECT_EQ (c->inputPoints[1]->inputLink, b->outputPoints[0]->outputLinks[0]);
    ASSERT_EQ (c->inputPoints[2]->inOutDestLinks.size(), 1);
    EXPECT_EQ (c->inputPoints[2]->inOutDestLinks[0], a->inputPoints[2]->inOutSourceLinks[0]);
    EXPECT_EQ (xlinkOf (a->outputPoints[0])->tagName, "Main <L>");
    EXPECT_EQ (xlinkOf (a->outputPoints[0])->bendCount, 4);
    EXPECT_EQ (a->inputPoints[0]->label, "Vocal 1");

    // Saving once more, then again, stays stable.
    EXPECT_EQ (xsaveDrawing(), first);
}

TEST_F (XConnectivityDrawing, AComponentElementHasItsAttributesThenItsPointsInListOrder)
{
    auto* amp = XaddSystemComponent (76000, "Amp");
    juce::var groups (2);
    amp->XupdatePropertyAttributes (QueltaPropertyIDNumInputGroups, groups);

    const auto text = XwriteObject (*amp);
    const auto expectedStart = "\n<SYS_COMP DEF_ID=\"76000\" COMP_ID=\"" + juce::String (amp->componentID).toStdString()
                               + "\" DISPLAY_ORDER=\"0\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
                                 " TEXT_COLOR=\"white\" NAME=\"Amp\" NUM_IN_IO=\"2\" NUM_OUT_IO=\"2\" CH_OFFSET_DONE=\"TRUE\" NUM_IN=\"2\">";
    EXPECT_EQ (text.substr (0, expectedStart.size()), expectedStart);

    const auto in0 = text.find ("<SA_IN DEF_ID=\"280004\" BLBL=\"Input 1\" GT=\"1\" PT=\"4\"></SA_IN>");
    const auto in1 = text.find ("<SA_IN DEF_ID=\"280004\" BLBL=\"Input 2\" GT=\"1\" GI=\"1\" PT=\"4\" NU=\"1\"></SA_IN>");
    const auto out0 = text.find ("<SA_OUT DEF_ID=\"280004\" BLBL=\"Output 1\" GT=\"1\" PT=\"4\" IO=\"1\"></SA_OUT>");
    EXPECT_NE (in0, std::string::npos);
    EXPECT_LT (in0, in1);
    EXPECT_LT (in1, out0);
    EXPECT_EQ (text.substr (text.size() - 12), "\n</SYS_COMP>");
}

namespace
{
    /** A stream that refuses one write (counted from 0) and takes every other one: a writer
        that ignores the refusal goes on and reports the element written. */
    class XOneRefusedWrite final : public juce::OutputStream
    {
    public:
        explicit XOneRefusedWrite (int refusedWrite) : refused (refusedWrite) {}

        bool write (const void* data, size_t size) override
        {
            return count++ != refused && written.write (data, size);
        }

        void flush() override {}
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return (juce::int64) written.getDataSize(); }

        std::string XgetWritten() const { return XwrittenBytes (written); }
        int count = 0;

    private:
        int refused;
        juce::MemoryOutputStream written;
    };
}

TEST_F (XConnectivityDrawing, AFailingPointWriteFailsTheComponent)
{
    auto* amp = XaddSystemComponent (76000, "Amp");
    const auto full = XwriteObject (*amp);
    XOneRefusedWrite counting (-1);
    ASSERT_TRUE (amp->XupdateXML (&counting, false, false, false));
    ASSERT_GT (counting.count, 10);

    // Whichever write is refused, also one inside a point's element, the component says so.
    for (int refused = 0; refused < counting.count; ++refused)
    {
        XOneRefusedWrite stream (refused);
        EXPECT_FALSE (amp->XupdateXML (&stream, false, false, false)) << "write " << refused << " refused, reported saved";
        EXPECT_LT (stream.XgetWritten().size(), full.size());
    }
}

TEST_F (XConnectivityDrawing, TheOlderFormWithInOutAndLnkChildrenLoads)
{
    auto* b = XaddSystemComponent (76000, "B");
    const auto xml = "<SYS_COMP DEF_ID=\"76000\" COMP_ID=\"40\" NAME=\"Old\" NUM_IN=\"2\" NUM_IN_IO=\"2\" NUM_OUT_IO=\"2\">"
                     "<IN LBL=\"Left\"/><in/>"
                     "<OUT><LNK SRCID=\"40\" DSTID=\"" + juce::String (b->componentID) + "\" SX=\"5\"/></OUT>"
                     "<OUT NU=\"1\"/></SYS_COMP>";
    auto element = juce::parseXML (xml);
    auto* old = XloadComponent<XTestSystemComponent> (*element);

    ASSERT_EQ (old->inputPoints.size(), 2);
    EXPECT_EQ (old->inputPoints[0]->label, "Left");
    EXPECT_EQ (old->inputPoints[1]->pointType, QueltaIOTypeSystemAudio);
    EXPECT_EQ (old->outputPoints[1]->number, 1);
    EXPECT_TRUE (old->chOffsetDone);
    ASSERT_EQ (old->outputPoints[0]->outputLinks.size(), 1);

    EXPECT_TRUE (container->XreConnectChildComponentLinks());
    EXPECT_EQ (b->inputPoints[0]->inputLink, old->outputPoints[0]->outputLinks[0]);
    EXPECT_EQ (xlinkOf (old->outputPoints[0])->startX, 5);
}

TEST_F (XConnectivityDrawing, AnOlderElementThatDoesNotMatchTheDefinitionFails)
{
    XLogCapture log ("older-form-mismatch");

    struct Case
    {
        const char* children;
        const char* logText;
    };

    const Case cases[] =
    {
        { "<IN/><IN/><IN/>", "XConnectivityComponent::XloadXML: Error loading OLD Input point #2" },
        { "<IN/>", "XConnectivityComponent::XloadXML: Number of IO IN points not match with definition 2 vs 1" },
        { "<IN/><IN/><OUT/>", "XConnectivityComponent::XloadXML: Number of IO OUT points not match with definition 2 vs 1" },
    };

    for (auto& c : cases)
    {
        auto element = juce::parseXML (juce::String ("<SYS_COMP DEF_ID=\"76000\" NUM_IN=\"2\">") + c.children + "</SYS_COMP>");
        std::unique_ptr<XTestSystemComponent> component (XmakeObject<XTestSystemComponent> (76000, xcontainerObject()));
        EXPECT_FALSE (component->XloadXML (element.get())) << c.children;
        EXPECT_TRUE (log.XcontainsLine (c.logText)) << c.logText;
    }
}

TEST_F (XConnectivityDrawing, TheCurrentFormSkipsWhatIsNotAPointOfThisKind)
{
    XLogCapture log ("current-form-skips");
    auto element = juce::parseXML ("<SYS_COMP DEF_ID=\"76000\" CH_OFFSET_DONE=\"TRUE\" NUM_IN_IO=\"9\" NUM_OUT_IO=\"7\">"
                                   "<SA_IN DEF_ID=\"280004\" LBL=\"kept\"/>"
                                   "<SA_IN DEF_ID=\"9999999\"/>"
                                   "<SA_IN/>"
                                   "<sa_in DEF_ID=\"280004\"/>"
                                   "<DD_IN DEF_ID=\"280013\"/>"
                                   "<LA_IN DEF_ID=\"280000\"/>"
                                   "<NC_OUT DEF_ID=\"280007\" IO=\"1\"/>"
                                   "<SUSB_IN DEF_ID=\"280020\"/>"
                                   "</SYS_COMP>");
    std::unique_ptr<XTestSystemComponent> component (XmakeObject<XTestSystemComponent> (76000, xcontainerObject()));

    ASSERT_TRUE (component->XloadXML (element.get()));
    ASSERT_EQ (component->numInPoints, 2);
    EXPECT_EQ (component->inputPoints[0]->label, "kept");
    EXPECT_EQ (component->inputPoints[1]->pointType, QueltaIOTypeUSB);
    ASSERT_EQ (component->numOutPoints, 1);
    EXPECT_EQ (component->outputPoints[0]->pointType, QueltaIOTypeNetworkControl);
}

TEST_F (XConnectivityDrawing, DuplicateLinksOfAnOutputAreRemovedOnLoad)
{
    XLogCapture log ("duplicates");
    auto element = juce::parseXML ("<SYS_COMP DEF_ID=\"76000\" CH_OFFSET_DONE=\"TRUE\">"
                                   "<SA_OUT DEF_ID=\"280004\" IO=\"1\">"
                                   "<SA_LNK DEF_ID=\"290004\" DSTID=\"7\" DSTIDX=\"1\" SX=\"1\"/><SA_LNK DEF_ID=\"290004\" DSTID=\"8\"/><SA_LNK DEF_ID=\"290004\" DSTID=\"7\" DSTIDX=\"1\" SX=\"2\"/>"
                                   "</SA_OUT></SYS_COMP>");
    std::unique_ptr<XTestSystemComponent> component (XmakeObject<XTestSystemComponent> (76000, xcontainerObject()));

    ASSERT_TRUE (component->XloadXML (element.get()));
    auto& links = component->outputPoints[0]->outputLinks;
    ASSERT_EQ (links.size(), 2);
    EXPECT_EQ (dynamic_cast<XLink*> (links[0])->startX, 1);
    EXPECT_EQ (dynamic_cast<XLink*> (links[1])->destComponentID, 8);
    EXPECT_EQ (log.Xcount ("XIO::XremoveDuplicateOutputLinks: Detected duplicate links! Removing duplicates"), 1);
}

TEST_F (XConnectivityDrawing, ADamagedElementLoadsWhatItCanLogsAndNeverCrashes)
{
    XLogCapture log ("damaged");
    auto* b = XaddSystemComponent (76000, "B");
    const auto bID = juce::String (b->componentID);

    juce::String points;

    for (int i = 0; i < 300; ++i)
        points << "<SA_IN DEF_ID=\"280004\" NU=\"" << i << "\"/>";

    const auto xml = "<SYS_COMP DEF_ID=\"76000\" COMP_ID=\"50\" NUM_IN_IO=\"-5\" NUM_OUT_IO=\"2147483647\" NUM_IN=\"99999999\""
                     " CH_OFFSET_DONE=\"TRUE\"><SA_IN DEF_ID=\"123456789\"/>"
                     + points +
                     "<SA_OUT DEF_ID=\"90000\"/>"
                     "<SA_OUT DEF_ID=\"280004\" IO=\"1\" PT=\"77\">"
                       "<SA_LNK DEF_ID=\"290004\" SRCID=\"50\" DSTID=\"999\" DSTIDX=\"3\"/>"
                       "<SA_LNK DEF_ID=\"290004\" SRCID=\"50\" DSTID=\"" + bID + "\" DSTIDX=\"50\"/>"
                       "<SA_LNK DEF_ID=\"290004\" SRCID=\"50\" DSTID=\"" + bID + "\" DSTIDX=\"-2147483648\"/>"
                       "<SA_LNK DEF_ID=\"290004\" SRCID=\"777\" DSTID=\"" + bID + "\" DSTIDX=\"0\"/>"
                     "</SA_OUT></SYS_COMP>";
    auto element = juce::parseXML (xml);
    auto* damaged = XmakeObject<XTestSystemComponent> (76000, xcontainerObject());

    EXPECT_FALSE (damaged->XloadXML (element.get()));
    container->XaddChild (damaged);
    EXPECT_EQ (damaged->numInPoints, XConnectivityComponent::C_maxPointsPerList);
    EXPECT_EQ (damaged->numOutPoints, 1);
    EXPECT_EQ (damaged->outputPoints[0]->pointType, QueltaIOTypeSystemAudio);

    EXPECT_FALSE (container->XreConnectChildComponentLinks());
    EXPECT_EQ (b->inputPoints[0]->inputLink, damaged->outputPoints[0]->outputLinks[3]);

    juce::Array<juce::String*> labels;
    damaged->XgetOutputPointLabelList (0, labels);
    EXPECT_LE (labels.size(), XConnectivityComponent::C_maxPointsPerList);

    EXPECT_TRUE (log.XcontainsLine ("More than 256 points in one list")) << log.XgetText();
    EXPECT_TRUE (log.XcontainsLine ("XBaseObject->XcreateObject: Unknown object ID 123456789"));
    EXPECT_TRUE (log.XcontainsLine ("XConnectivityComponent::XloadXML: Object ID is not a point: 90000"));
    EXPECT_TRUE (log.XcontainsLine ("XLink::XreConnectLinks: Cannot get point. Error connecting inputs for destination object :" + bID));
    EXPECT_TRUE (log.XcontainsLine ("XIO::XreConnectIOLinks: Error reconnecting output link number:1"));

    // The damaged component saves, and removing it leaves no wire behind in B.
    EXPECT_FALSE (XwriteObject (*damaged).empty());
    container->XremoveChild (damaged);
    EXPECT_EQ (b->inputPoints[0]->inputLink, nullptr);
}

//==============================================================================
// Paste, labels, bill of material, DXF

TEST_F (XConnectivityDrawing, PastingWithAnOffsetRecreatesOnlyTheWiresInsideThePaste)
{
    xbuildThreeComponentDrawing();
    auto* a = xchild (0);
    auto* b = xchild (1);

    juce::Array<unsigned short> oldIDs { a->componentID, b->componentID };
    juce::Array<XTestSystemComponent*> copies;

    for (auto* original : { a, b })
    {
        auto* copy = XmakeObject<XTestSystemComponent> ((int) original->objectID, xcontainerObject());
        original->XobjectClone (copy, false);
        copy->componentID = 0;
        container->XaddChild (copy);
        copies.add (copy);
    }

    juce::Array<unsigned short> newIDs { copies[0]->componentID, copies[1]->componentID };

    for (int i = 0; i < 2; ++i)
    {
        auto* original = i == 0 ? a : b;

        for (int p = 0; p < original->outputPoints.size(); ++p)
            EXPECT_TRUE (copies[i]->outputPoints[p]->XreConnectIOLinksFromPastedObjects (original->outputPoints[p],
                                                                                        oldIDs, newIDs, 10, 20));

        for (int p = 0; p < original->inputPoints.size(); ++p)
            EXPECT_TRUE (copies[i]->inputPoints[p]->XreConnectIOLinksFromPastedObjects (original->inputPoints[p],
                                                                                       oldIDs, newIDs, 10, 20));
    }

    // A's fan-out to B comes along; the wire to C and the in-out wire to C stay behind.
    auto* pastedA = copies[0];
    auto* pastedB = copies[1];
    ASSERT_EQ (pastedA->outputPoints[0]->outputLinks.size(), 1);
    auto* wire = xlinkOf (pastedA->outputPoints[0]);
    EXPECT_EQ (wire->destComponentID, pastedB->componentID);
    EXPECT_EQ (pastedB->inputPoints[0]->inputLink, wire);
    EXPECT_TRUE (pastedA->inputPoints[2]->inOutSourceLinks.isEmpty());
    EXPECT_TRUE (pastedB->outputPoints[0]->outputLinks.isEmpty());

    auto* original = xlinkOf (a->outputPoints[0]);
    EXPECT_EQ (wire->bendX[0], original->bendX[0] + 10);
    EXPECT_EQ (wire->bendY[3], original->bendY[3] + 20);
    EXPECT_EQ (wire->bendY[4], original->bendY[4]);
    EXPECT_FALSE (wire->isTag);
    EXPECT_EQ (pastedA->inputPoints[0]->label, "Vocal 1");
}

TEST_F (XConnectivityDrawing, APropagatedLabelTravelsAlongTheSignalAndStopsOnLoops)
{
    auto* a = XaddSystemComponent (76001, "A");
    auto* b = XaddSystemComponent (76001, "B");
    auto* c = XaddSystemComponent (76001, "C");

    // A and B feed each other (a loop that does not pass through C), and C feeds into it.
    a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0);
    b->outputPoints[0]->XcreateNewOutputLink (b->componentID, 0, a->componentID, 0);
    c->outputPoints[0]->XcreateNewOutputLink (c->componentID, 0, a->componentID, 1);
    a->outputPoints[1]->XcreateNewOutputLink (a->componentID, 1, b->componentID, 1);

    juce::var value ("Pulpit");
    EXPECT_TRUE (a->outputPoints[0]->XupdatePropertyAttributes (QueltaPropertyIDPointPropagateLabel, value));
    EXPECT_EQ (a->outputPoints[0]->label, "Pulpit");
    EXPECT_EQ (b->inputPoints[0]->label, "Pulpit");
    EXPECT_EQ (b->outputPoints[0]->label, "Pulpit");
    EXPECT_EQ (a->inputPoints[0]->label, "Pulpit");
    EXPECT_EQ (a->inputPoints[1]->label, "");

    // Starting outside the loop: C -> A.in1 -> A.out1 -> B.in1 -> B.out1 (no wire on) ends.
    juce::var second ("Choir");
    EXPECT_TRUE (c->outputPoints[0]->XupdatePropertyAttributes (QueltaPropertyIDPointPropagateLabel, second));
    EXPECT_EQ (a->inputPoints[1]->label, "Choir");
    EXPECT_EQ (a->outputPoints[1]->label, "Choir");
    EXPECT_EQ (b->outputPoints[1]->label, "Choir");
    EXPECT_EQ (a->outputPoints[0]->label, "Pulpit");

    // Propagating from a wire's destination: the loop A -> B -> A comes back to the starting
    // input's own output, which is not the excluded point; the walk still ends there.
    auto* loopWire = xlinkOf (a->outputPoints[0]);
    juce::var third ("Loop");
    EXPECT_TRUE (loopWire->XupdatePropertyAttributes (QueltaPropertyIDLinkPropagateLabel, third));
    EXPECT_EQ (b->inputPoints[0]->label, "Loop");
    EXPECT_EQ (b->outputPoints[0]->label, "Loop");
    EXPECT_EQ (a->inputPoints[0]->label, "Loop");
    EXPECT_EQ (a->outputPoints[0]->label, "Loop");
}

TEST_F (XConnectivityDrawing, WithoutPropagationSupportALabelStaysOnItsPoint)
{
    XaddDefinition<XConnectivityObjectDefinition> (
        R"(<DEFINITION ID="76002" NAME="PLATE"><IO SUPPORT_PROPAGATE="FALSE" G_0_T_4_IN="1" G_0_T_4_OUT="1"/></DEFINITION>)");
    auto* a = XaddSystemComponent (76001, "A");
    auto* plate = XaddSystemComponent (76002, "Plate");
    a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, plate->componentID, 0);

    juce::var value ("X");
    a->outputPoints[0]->XupdatePropertyAttributes (QueltaPropertyIDPointPropagateLabel, value);
    EXPECT_EQ (plate->inputPoints[0]->label, "X");
    EXPECT_EQ (plate->outputPoints[0]->label, "");
}

TEST_F (XConnectivityDrawing, LabelListsPointIntoThePoints)
{
    auto* mixer = XaddSystemComponent (76001, "M");
    mixer->inputPoints[2]->label = "Uplink";

    juce::Array<juce::String*> labels;
    mixer->XgetInputPointLabelList (1, labels);
    ASSERT_EQ (labels.size(), 2);
    EXPECT_EQ (*labels[0], "In B");
    EXPECT_EQ (labels[1], &mixer->inputPoints[2]->label);

    labels.clear();
    mixer->XgetOutputPointLabelList (5, labels);
    EXPECT_TRUE (labels.isEmpty());
}

TEST_F (XConnectivityDrawing, TheBillOfMaterialGivesEachArrivingCableARecord)
{
    auto* a = XaddSystemComponent (76001, "A");
    auto* b = XaddSystemComponent (76001, "B");
    a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0);
    a->outputPoints[1]->XcreateNewOutputLink (a->componentID, 1, b->componentID, 1);

    XBOMData record;
    juce::Array<XBOMData*> list;
    bool added = false;
    int item = 0, sub = 0;
    b->XfillBOMList (&record, true, added, list, true, item, sub);

    ASSERT_EQ (list.size(), 2);
    EXPECT_EQ (list[0], &record);
    EXPECT_EQ (record.deviceName, &b->name);
    EXPECT_EQ (record.inputConnection, "Input 1(Audio)");
    EXPECT_EQ (list[1]->inputConnection, "Input 2(Audio)");
    EXPECT_EQ (list[1]->itemNumber, 1);
    EXPECT_EQ (list[1]->cableNumber, 2);
    delete list[1];

    XBOMData lonely;
    list.clear();
    a->XfillBOMList (&lonely, true, added, list, true, item, sub);
    EXPECT_EQ (lonely.inputConnection, "None");
}

TEST_F (XConnectivityDrawing, PointsAreDrawnInColumnsBelowTheNameBar)
{
    auto* mixer = XaddSystemComponent (76001, "M");
    mixer->x = 100;
    mixer->y = 40;
    mixer->width = 120;
    mixer->height = 80;
    juce::Point<int> origin (10, 1000), extent (0, 0);
    unsigned int handle = 1, expectedHandle = 1;

    juce::MemoryOutputStream written, expected;
    ASSERT_TRUE (mixer->XprintDXF (&written, &origin, &extent, handle));
    XDxfDocWriter::XdiscardPictures();

    mixer->XNamedComponent::XprintDXFAttribute (&expected, &origin, &extent, expectedHandle, XDxfDocWriter::C_noColour);
    const juce::Point<int> inputAnchor (10 + 100 + 2, 1000 - 40 - 37), outputAnchor (10 + 100 + 120 - 15, 1000 - 40 - 37);
    const char* inputs[] = { "In A", "In B", "LAN" };
    const char* outputs[] = { "Out A", "Out B" };

    // Each port's label and its mark: the audio rectangles, and the network port's picture,
    // which the writer registers (one handle) before its image entity.
    for (int i = 0; i < 3; ++i)
    {
        const juce::Point<int> anchor (inputAnchor.x, inputAnchor.y - 10 * i);
        XDxfDocWriter::XwriteString (&expected, expectedHandle, inputs[i], { anchor.x + 15, anchor.y - 1 },
                                     120, 6, 5.0f, QueltaDXFStringAlignmentMiddleLeft, 0xFFFFFFFF);

        if (i < 2)
        {
            XDxfDocWriter::XwriteFillRectangle (&expected, expectedHandle, anchor, 13, 6, 0, 0x8F8FD1);
        }
        else
        {
            auto* entry = XDxfDocWriter::XaddImage ("NetworkInterface_png", expectedHandle);
            XDxfDocWriter::XwriteImage (&expected, expectedHandle, anchor, 13, entry);
        }
    }

    for (int i = 0; i < 2; ++i)
    {
        const juce::Point<int> anchor (outputAnchor.x, outputAnchor.y - 10 * i);
        XDxfDocWriter::XwriteString (&expected, expectedHandle, outputs[i], { anchor.x - 120 - 2, anchor.y - 1 },
                                     120, 6, 5.0f, QueltaDXFStringAlignmentMiddleRight, 0xFFFFFFFF);
        XDxfDocWriter::XwriteFillRectangle (&expected, expectedHandle, anchor, 13, 6, 0, 0x8F8FD1);
    }

    EXPECT_EQ (XwrittenBytes (written), XwrittenBytes (expected));
    EXPECT_EQ (handle, expectedHandle);
}

TEST_F (XConnectivityDrawing, CloningGivesFreshPointsWithTheOriginalsState)
{
    xbuildThreeComponentDrawing();
    auto* a = xchild (0);
    std::unique_ptr<XTestSystemComponent> copy (XmakeObject<XTestSystemComponent> (76001, nullptr));

    a->XobjectClone (copy.get(), true);

    EXPECT_EQ (copy->name, "Mixer A");
    ASSERT_EQ (copy->inputPoints.size(), 3);
    EXPECT_NE (copy->inputPoints[0], a->inputPoints[0]);
    EXPECT_EQ (copy->inputPoints[0]->label, "Vocal 1");
    ASSERT_EQ (copy->outputPoints[0]->outputLinks.size(), 2);
    EXPECT_EQ (copy->outputPoints[0]->outputLinks[0]->parent, copy->outputPoints[0]);
    EXPECT_EQ (xlinkOf (copy->outputPoints[0])->tagName, "Main <L>");
    EXPECT_EQ (xlinkOf (copy->outputPoints[0])->destComponent, nullptr);
}
