#include "XConnectivityTestSupport.h"
#include "../../support/XLogCapture.h"
#include "model/core/XBOMData.h"
#include "foundation/export/XDxfDocWriter.h"

using namespace HVTest;

namespace
{
    /** A point of a type and direction, without component. */
    std::unique_ptr<XIO> xmakePoint (QueltaIOBehavior direction, int number = 0)
    {
        std::unique_ptr<XIO> point (XmakeObject<XSystemAudioIO> (280004, nullptr));
        point->direction = direction;
        point->number = number;
        return point;
    }

    struct ViewRecorder : public XIOListener
    {
        void XIONewOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short sourceID, int sourceIndex,
                                                   unsigned short destID, int destIndex) override
        {
            calls.add (juce::String::formatted ("out %d %d %d %d", sourceID, sourceIndex, destID, destIndex));
            lastLink = link;

            if (removeSelf != nullptr)
                removeSelf->listeners.remove (this);
        }

        void XIONewInputAndOutputSourceLinkCreatedHandler (XBaseObject*, unsigned short sourceID, int sourceIndex,
                                                           unsigned short destID, int destIndex) override
        {
            calls.add (juce::String::formatted ("inout %d %d %d %d", sourceID, sourceIndex, destID, destIndex));
        }

        juce::StringArray calls;
        XBaseObject* lastLink = nullptr;
        XIO* removeSelf = nullptr;
    };
}

//==============================================================================
// Link bookkeeping

TEST (XIOBookkeeping, OutputPointListsALinkOnceAndWarnsOnTheSecondAdd)
{
    XLogCapture log ("io-add-twice");
    XLogger::C_CurrentLogLevel = XLogLevelWarning;
    auto point = xmakePoint (QueltaIOBehaviorOutput, 7);
    auto* link = new XLink();

    EXPECT_TRUE (point->XaddOutputLink (link));
    EXPECT_TRUE (point->XaddOutputLink (link));
    EXPECT_EQ (point->outputLinks.size(), 1);
    EXPECT_TRUE (point->connected);
    EXPECT_EQ (log.Xcount ("*WARNING* XIO::XaddOutputLink: IO point already has the link added to point: 7"), 1);
}

TEST (XIOBookkeeping, InputPointTakesOneLinkOnly)
{
    XLogCapture log ("io-input");
    auto point = xmakePoint (QueltaIOBehaviorInput, 4);
    XLink first, second;

    EXPECT_TRUE (point->XaddInputLink (&first));
    EXPECT_TRUE (point->XaddInputLink (&first));
    EXPECT_FALSE (point->XaddInputLink (&second));
    EXPECT_EQ (point->inputLink, &first);
    EXPECT_TRUE (log.XcontainsLine ("XIO::XaddInputLink: Input alrady connected, cannot add link: 4"));
}

TEST (XIOBookkeeping, EachOperationAcceptsOnlyItsDirections)
{
    XLogCapture log ("io-directions");

    struct Case
    {
        const char* name;
        bool (XIO::*operation) (XComponent*);
        bool input, output, inOut;
    };

    const Case cases[] =
    {
        { "XaddOutputLink",     &XIO::XaddOutputLink,     false, true,  false },
        { "XaddInputLink",      &XIO::XaddInputLink,      true,  false, true  },
        { "XaddInOutSourceLink", &XIO::XaddInOutSourceLink, false, false, true },
        { "XaddInOutDestLink",  &XIO::XaddInOutDestLink,  false, false, true  },
    };

    for (auto& c : cases)
    {
        const bool expected[] = { c.input, c.output, c.inOut };
        const QueltaIOBehavior directions[] = { QueltaIOBehaviorInput, QueltaIOBehaviorOutput, QueltaIOBehaviorInOut };

        for (int d = 0; d < 3; ++d)
        {
            auto point = xmakePoint (directions[d]);
            auto* link = new XLink();
            EXPECT_EQ (((*point).*(c.operation)) (link), expected[d]) << c.name << " direction " << d;

            // Owned links stay with the point; the others are ours.
            if (! point->outputLinks.contains (link) && ! point->inOutSourceLinks.contains (link))
            {
                point->inputLink = nullptr;
                point->inOutDestLinks.clear();
                delete link;
            }

            EXPECT_EQ (point->connected, expected[d]);
        }
    }

    EXPECT_TRUE (log.XcontainsLine ("XIO::XaddOutputLink: Wrong point type cannot add output to input point: 0"));
    EXPECT_TRUE (log.XcontainsLine ("XIO::XaddInOutDestLink: Wrong point type cannot add INOUT link to point: 0"));
}

TEST (XIOBookkeeping, RemovingWhatIsNotThereFailsAndRemovingTheLastLinkClearsConnected)
{
    XLogCapture log ("io-remove");
    XLogger::C_CurrentLogLevel = XLogLevelWarning;
    auto output = xmakePoint (QueltaIOBehaviorOutput, 2);
    auto input = xmakePoint (QueltaIOBehaviorInput, 3);
    auto* a = new XLink();
    auto* b = new XLink();
    XLink stranger;

    output->XaddOutputLink (a);
    output->XaddOutputLink (b);

    EXPECT_FALSE (output->XremoveOutputLink (&stranger));
    EXPECT_FALSE (input->XremoveInputLink (&stranger));
    EXPECT_TRUE (log.XcontainsLine ("*ERROR  * XIO::XremoveOutputLink: Cannot remove output link for point: 2"));
    EXPECT_TRUE (log.XcontainsLine ("*WARNING* XIO::XremoveInputLink: Cannot remove input link for point : 3"));

    EXPECT_TRUE (output->XremoveOutputLink (a));
    EXPECT_TRUE (output->connected);
    EXPECT_TRUE (output->XremoveOutputLink (b));
    EXPECT_FALSE (output->connected);
    delete a;
    delete b;
}

TEST (XIOBookkeeping, RenumberingMovesTheLinkEnds)
{
    auto output = xmakePoint (QueltaIOBehaviorOutput, 1);
    auto input = xmakePoint (QueltaIOBehaviorInput, 1);
    auto* link = new XLink();
    link->sourceIndex = 1;
    link->destIndex = 1;
    output->XaddOutputLink (link);
    input->XaddInputLink (link);

    output->XsetPointIndex (5);
    input->XsetPointIndex (9);

    EXPECT_EQ (output->number, 5);
    EXPECT_EQ (link->sourceIndex, 5);
    EXPECT_EQ (link->destIndex, 9);
    input->inputLink = nullptr;
}

//==============================================================================
// XML

TEST (XIOXml, AttributesAreWrittenInOrderOnlyWhenNotNeutralAndEscaped)
{
    auto point = xmakePoint (QueltaIOBehaviorOutput, 3);
    point->label = "A \"q\" & b";
    point->baseLabel = "B";
    point->groupType = 2;
    point->groupIndex = 1;

    EXPECT_EQ (XwriteAttributes (*point),
               " DEF_ID=\"280004\" LBL=\"A &quot;q&quot; &amp; b\" BLBL=\"B\" GT=\"2\" GI=\"1\" PT=\"4\" IO=\"1\" NU=\"3\"");

    std::unique_ptr<XIO> plain (XmakeObject<XLocalAudioIO> (280000, nullptr));
    EXPECT_EQ (XwriteAttributes (*plain), " DEF_ID=\"280000\"");
}

TEST (XIOXml, ElementRoundTripsAndNegativeNumbersKeepTheirSign)
{
    auto point = xmakePoint (QueltaIOBehaviorInOut, 12);
    point->label = "<Mic>";
    point->groupIndex = -3;

    const auto text = XwriteObject (*point);
    EXPECT_EQ (text, "\n<SA_INOUT DEF_ID=\"280004\" LBL=\"&lt;Mic&gt;\" GI=\"-3\" PT=\"4\" IO=\"2\" NU=\"12\"></SA_INOUT>");

    auto element = XparseElement (text);
    ASSERT_NE (element, nullptr);
    std::unique_ptr<XIO> loaded (XmakeObject<XSystemAudioIO> (280004, nullptr));
    ASSERT_TRUE (loaded->XloadXML (element.get()));
    EXPECT_EQ (loaded->label, "<Mic>");
    EXPECT_EQ (loaded->groupIndex, -3);
    EXPECT_EQ (loaded->direction, QueltaIOBehaviorInOut);
    EXPECT_EQ (loaded->number, 12);
}

TEST (XIOXml, NoTypeAndNoDirectionValuesAndUnknownValuesKeepTheClassValues)
{
    XLogCapture log ("io-unknown-type");
    XLogger::C_CurrentLogLevel = XLogLevelWarning;

    const char* const elements[] = { "<SA_IN PT=\"21\" IO=\"99\"/>", "<SA_IN/>", "<SA_IN PT=\"400\" IO=\"-7\"/>" };

    for (auto* xml : elements)
    {
        auto element = juce::parseXML (xml);
        std::unique_ptr<XIO> point (XmakeObject<XSystemControlIO> (280008, nullptr));
        point->direction = QueltaIOBehaviorOutput;
        ASSERT_TRUE (point->XloadXML (element.get()));
        EXPECT_EQ (point->pointType, QueltaIOTypeSystemControl) << xml;
        EXPECT_EQ (point->direction, QueltaIOBehaviorOutput) << xml;
    }

    EXPECT_TRUE (log.XcontainsLine ("Unknown point type 400"));
}

TEST (XIOXml, OldLinkChildrenLoadOnOutputPointsOnly)
{
    auto element = juce::parseXML ("<OUT IO=\"1\" NU=\"2\"><LNK SRCID=\"1\" DSTID=\"2\" SRCIDX=\"2\"/><lnk DSTID=\"3\"/></OUT>");
    std::unique_ptr<XIO> point (XmakeObject<XSystemAudioIO> (280004, nullptr));
    ASSERT_TRUE (point->XloadXML (element.get()));
    ASSERT_EQ (point->outputLinks.size(), 2);
    EXPECT_EQ (dynamic_cast<XLink*> (point->outputLinks[0])->destComponentID, 2);
    EXPECT_EQ (point->outputLinks[0]->parent, point.get());
    EXPECT_EQ (point->outputLinks[0]->objectID, 290004);

    // The older form never held in-out links: such a point does not load (as before).
    XLogCapture log ("io-old-inout");
    auto inOut = juce::parseXML ("<IN IO=\"2\" NU=\"4\"><LNK DSTID=\"3\"/></IN>");
    std::unique_ptr<XIO> other (XmakeObject<XSystemAudioIO> (280004, nullptr));
    EXPECT_FALSE (other->XloadXML (inOut.get()));
    EXPECT_TRUE (other->inOutSourceLinks.isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("XIO::XloadXML: Error Adding OLD Link for point #4"));
}

TEST (XIOXml, AFailingLinkWriteFailsThePoint)
{
    auto point = xmakePoint (QueltaIOBehaviorOutput, 1);
    auto* link = dynamic_cast<XLink*> (XBaseObject::XcreateObject ((QueltaObjectID) 290004, point.get(), nullptr));
    ASSERT_NE (link, nullptr);
    link->destComponentID = 9;
    point->XaddOutputLink (link);

    const auto full = XwriteObject (*point);
    EXPECT_NE (full.find ("<SA_LNK DEF_ID=\"290004\" DSTID=\"9\">\n</SA_LNK></SA_OUT>"), std::string::npos);
    int successes = 0;

    // Whatever write fails, the point reports it: success only with the whole element written.
    for (int writes = 0; writes < 30; ++writes)
    {
        XFailingOutputStream stream (writes);

        if (point->XupdateXML (&stream, false, false, false))
        {
            EXPECT_EQ (stream.XgetWritten(), full) << "reported success after " << writes << " writes";
            ++successes;
        }
    }

    EXPECT_GT (successes, 0);
}

//==============================================================================
// Labels, bill of material, DXF

TEST (XIOLabels, BlankLabelsBecomeEmptyAndOthersKeepTheirBlanks)
{
    auto point = xmakePoint (QueltaIOBehaviorInput);
    juce::String blanks ("   "), padded (" A ");

    EXPECT_TRUE (point->XtriggerConnectivityComponentLabelChange (false, nullptr, nullptr, false, blanks));
    EXPECT_EQ (point->label, "");
    point->XtriggerConnectivityComponentLabelChange (false, nullptr, nullptr, false, padded);
    EXPECT_EQ (point->label, " A ");
}

TEST (XIOBillOfMaterial, TheInputLinkGetsARecordDescribingThePoint)
{
    std::unique_ptr<XIO> point (XmakeObject<XLocalAudioIO> (280000, nullptr));
    point->number = 3;
    XLink link;
    point->XaddInputLink (&link);

    juce::Array<XBOMData*> list;
    bool added = false;
    int item = 4, sub = 0;
    point->XfillBOMList (nullptr, true, added, list, false, item, sub);

    ASSERT_EQ (list.size(), 1);
    EXPECT_EQ (list[0]->inputConnection, "Input 4(Audio)") << "counted from 1";
    EXPECT_EQ (list[0]->itemNumber, 4);
    EXPECT_EQ (list[0]->cableNumber, 1);
    EXPECT_TRUE (added);
    delete list[0];
    point->inputLink = nullptr;
}

TEST (XIODxf, OutputTextsEndLeftOfTheAnchorAndOthersStartRightOfIt)
{
    for (auto direction : { QueltaIOBehaviorOutput, QueltaIOBehaviorInput, QueltaIOBehaviorInOut })
    {
        auto point = xmakePoint (direction);
        point->baseLabel = "Lbl";
        juce::Point<int> anchor (100, 50), extent (80, 40);
        unsigned int handle = 10, expectedHandle = 10;

        juce::MemoryOutputStream written, expected;
        ASSERT_TRUE (point->XprintDXF (&written, &anchor, &extent, handle));

        // An audio port: its label, then its mark (an unconnected audio rectangle 13 x 6).
        const bool output = direction == QueltaIOBehaviorOutput;
        XDxfDocWriter::XwriteString (&expected, expectedHandle, "Lbl", output ? juce::Point<int> (18, 49) : juce::Point<int> (115, 49),
                                     80, 6, 5.0f, output ? QueltaDXFStringAlignmentMiddleRight : QueltaDXFStringAlignmentMiddleLeft,
                                     0xFFFFFFFF);
        XDxfDocWriter::XwriteFillRectangle (&expected, expectedHandle, anchor, 13, 6, 0, 0x8F8FD1);
        EXPECT_EQ (XwrittenBytes (written), XwrittenBytes (expected));
        EXPECT_EQ (handle, 12u);
    }
}

//==============================================================================
// Creating wires

class XIOWiring : public XConnectivityFixture {};

TEST_F (XIOWiring, ANewWireAttachesBothEndsAndTellsTheViews)
{
    auto* amp = XaddSystemComponent (76000, "Amp");
    auto* other = XaddSystemComponent (76000, "Amp2");
    auto* source = amp->outputPoints[0];
    ViewRecorder view, leaving;
    leaving.removeSelf = source;
    source->listeners.add (&view);
    source->listeners.add (&leaving);

    auto* link = dynamic_cast<XLink*> (source->XcreateNewOutputLink (amp->componentID, 0, other->componentID, 0));

    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->objectID, 290004);
    EXPECT_EQ (other->inputPoints[0]->inputLink, link);
    EXPECT_EQ (link->destComponent, other);
    EXPECT_EQ (link->sourceComponent, amp);
    EXPECT_EQ (view.calls, juce::StringArray (juce::String::formatted ("out %d 0 %d 0", amp->componentID, other->componentID)));
    EXPECT_EQ (leaving.calls.size(), 1);
    EXPECT_FALSE (source->listeners.contains (&leaving));
    EXPECT_TRUE (amp->modified);
}

TEST_F (XIOWiring, AWireFromTheWrongComponentOrToAMissingPointIsHandled)
{
    XLogCapture log ("io-wire-errors");
    auto* amp = XaddSystemComponent (76000, "Amp");
    auto* other = XaddSystemComponent (76000, "Amp2");
    auto* source = amp->outputPoints[0];

    EXPECT_EQ (source->XcreateNewOutputLink ((unsigned short) (amp->componentID + 10), 0, other->componentID, 0), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XIO::XcreateNewOutputLink: Cannot Add link. Expected Comp ID : "
                                    + juce::String (amp->componentID + 10)));

    // A far end that cannot be attached keeps the wire, unattached at that end.
    auto* link = dynamic_cast<XLink*> (source->XcreateNewOutputLink (amp->componentID, 0, other->componentID, 5));
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->destComponent, nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XLink::XreConnectLinks: Cannot get point. Error connecting inputs for destination object :"));

    // An in-out wire from an output point is refused by the point and nothing dangles.
    EXPECT_EQ (source->XcreateNewInputAndOutputSourceLink (amp->componentID, 0, other->componentID, 0), nullptr);
    EXPECT_EQ (other->inputPoints[0]->inputLink, nullptr);
}

namespace
{
    /** A box with a logic input, a control input and a logic output: wires of either kind. */
    class XIOWiringByType : public XIOWiring
    {
    protected:
        void SetUp() override
        {
            XIOWiring::SetUp();
            XaddDefinition<XConnectivityObjectDefinition> (
                R"(<DEFINITION ID="76003" NAME="LOGIC_BOX" DESC="Logic box">
                     <IO G_0_T_5_IN="1" G_0_T_8_IN="1" G_0_T_5_OUT="1"/>
                   </DEFINITION>)");
        }

        static int xinputOfType (XConnectivityComponent& component, QueltaIOType type)
        {
            for (int i = 0; i < component.inputPoints.size(); ++i)
                if (component.inputPoints[i]->pointType == type)
                    return i;

            ADD_FAILURE() << "no input of type " << (int) type;
            return 0;
        }
    };
}

TEST_F (XIOWiringByType, OnlyPointsOfOneTypeAreWired)
{
    auto* a = XaddSystemComponent (76003, "A");
    auto* b = XaddSystemComponent (76003, "B");
    auto* mixer = XaddSystemComponent (76001, "Mixer");
    auto* mixer2 = XaddSystemComponent (76001, "Mixer2");
    const int logicIn = xinputOfType (*b, QueltaIOTypeSystemLogic);
    const int controlIn = xinputOfType (*b, QueltaIOTypeSystemControl);
    const int lan = xinputOfType (*mixer, QueltaIOTypeEthernet);
    const int audioIn = xinputOfType (*mixer2, QueltaIOTypeSystemAudio);

    struct Case { const char* what; XConnectivityComponent* from; XIO* source; bool inOut; XConnectivityComponent* to; int index; bool made; };
    const Case cases[] =
    {
        { "logic to control", a, a->outputPoints[0], false, b, controlIn, false },
        { "network in-out to audio", mixer, mixer->inputPoints[lan], true, mixer2, audioIn, false },
        { "logic to logic", a, a->outputPoints[0], false, b, logicIn, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        XLogCapture log;
        const auto before = c.source->outputLinks.size() + c.source->inOutSourceLinks.size();
        auto* link = c.inOut ? c.source->XcreateNewInputAndOutputSourceLink (c.from->componentID, c.source->number, c.to->componentID, c.index)
                             : c.source->XcreateNewOutputLink (c.from->componentID, 0, c.to->componentID, c.index);

        EXPECT_EQ (link != nullptr, c.made);
        EXPECT_EQ (c.to->inputPoints[c.index]->connected, c.made);
        EXPECT_EQ (c.source->outputLinks.size() + c.source->inOutSourceLinks.size(), before + (c.made ? 1 : 0));
        EXPECT_EQ (log.XgetText().contains ("Cannot Add link. Point types differ"), ! c.made) << log.XgetText();
    }
}

TEST_F (XIOWiringByType, AFileWireBetweenPointsOfDifferentTypesIsDroppedAndTheRestConnected)
{
    auto* a = XaddSystemComponent (76003, "A");
    auto* b = XaddSystemComponent (76003, "B");
    const int logicIn = xinputOfType (*b, QueltaIOTypeSystemLogic);
    const int controlIn = xinputOfType (*b, QueltaIOTypeSystemControl);
    ASSERT_NE (a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, logicIn), nullptr);

    // A file from before the check: the same output also wired to the control input.
    auto first = XparseElement (XwriteObject (*a));
    auto second = XparseElement (XwriteObject (*b));
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    auto* output = first->getChildByName ("SL_OUT");
    ASSERT_NE (output, nullptr);
    auto* wrongKind = new juce::XmlElement (*output->getChildByName ("SL_LNK"));
    wrongKind->setAttribute ("DSTIDX", controlIn);
    output->addChildElement (wrongKind);

    container->XremoveChild (a);
    container->XremoveChild (b);
    XLogCapture log;
    auto* reopenedA = XloadComponent<XTestSystemComponent> (*first);
    auto* reopenedB = XloadComponent<XTestSystemComponent> (*second);
    ASSERT_EQ (reopenedA->outputPoints[0]->outputLinks.size(), 2) << "both wires are read";

    EXPECT_TRUE (container->XreConnectChildComponentLinks()) << log.XgetText();

    EXPECT_EQ (reopenedA->outputPoints[0]->outputLinks.size(), 1);
    EXPECT_NE (reopenedB->inputPoints[logicIn]->inputLink, nullptr) << "the right wire is connected";
    EXPECT_FALSE (reopenedB->inputPoints[controlIn]->connected);
    EXPECT_TRUE (log.XcontainsLine ("XIO::XreConnectIOLinks: Dropped link number:1 of point #0 to component "
                                    + juce::String (reopenedB->componentID) + " point #" + juce::String (controlIn)
                                    + ": the points are of different types")) << log.XgetText();
    EXPECT_EQ (XwriteObject (*reopenedA).find ("DSTIDX=\"" + std::to_string (controlIn) + "\""), std::string::npos)
        << "the dropped wire is not written again";
}

TEST_F (XIOWiring, DisconnectingAPointRemovesItsWiresFromBothEnds)
{
    auto* a = XaddSystemComponent (76000, "A");
    auto* b = XaddSystemComponent (76000, "B");
    a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0);

    b->XdisconnectComponent();

    EXPECT_EQ (b->inputPoints[0]->inputLink, nullptr);
    EXPECT_TRUE (a->outputPoints[0]->outputLinks.isEmpty());
    EXPECT_FALSE (a->outputPoints[0]->connected);
}
