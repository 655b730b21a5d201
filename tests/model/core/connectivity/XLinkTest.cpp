#include "XConnectivityTestSupport.h"
#include "../../support/XLogCapture.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"
#include "../../support/XScriptedMessageBox.h"

using namespace HVTest;

//==============================================================================
// XML

TEST (XLinkXml, AttributesAreWrittenOnlyWhenNotZeroInTheirOrder)
{
    XSystemAudioLink link;
    link.XobjectInitialize();
    link.objectID = (QueltaObjectID) 290004;
    link.behaviour = QueltaLinkBehaviorInOut;
    link.sourceComponentID = 3;
    link.destComponentID = 4;
    link.sourceIndex = 2;
    link.startX = -5;
    link.startY = 10;
    link.endY = 7;
    link.routeType = 3;
    link.isTag = true;
    link.tagName = "a&b \"c\"";
    link.bendY[1] = 25;
    link.bendX[5] = -1;

    EXPECT_EQ (XwriteAttributes (link),
               " DEF_ID=\"290004\" B=\"1\" SRCID=\"3\" DSTID=\"4\" SRCIDX=\"2\" SX=\"-5\" SY=\"10\" EY=\"7\" T=\"3\""
               " TAG=\"TRUE\" TAG_N=\"a&amp;b &quot;c&quot;\" P1Y=\"25\" P5X=\"-1\"");

    EXPECT_EQ (XwriteObject (link).substr (0, 16), "\n<SA_LNK DEF_ID=");
    EXPECT_EQ (XwriteObject (link).substr (XwriteObject (link).size() - 11), ">\n</SA_LNK>");
}

TEST (XLinkXml, ReadingSetsTheBendCountFromTheRouteTypeAndTagsOnlyForExactTrue)
{
    struct Case
    {
        const char* xml;
        int bendCount;
        bool tagged;
        bool bendsDefined;
    };

    const Case cases[] =
    {
        { "<L T=\"2\" TAG=\"TRUE\"/>", 2, true, false },
        { "<L T=\"3\" TAG=\"true\" P4X=\"3\"/>", 4, false, true },
        { "<L T=\"4\"/>", 6, false, false },
        { "<L T=\"1\" P0Y=\"-2\"/>", 0, false, true },
        { "<L T=\"5\"/>", 0, false, false },
        { "<L T=\"x\"/>", 0, false, false },
    };

    for (auto& c : cases)
    {
        XLink link;
        link.XobjectInitialize();
        auto element = juce::parseXML (c.xml);
        ASSERT_TRUE (link.XloadXML (element.get()));
        EXPECT_EQ (link.bendCount, c.bendCount) << c.xml;
        EXPECT_EQ (link.isTag, c.tagged) << c.xml;
        EXPECT_EQ (link.bendsDefined, c.bendsDefined) << c.xml;
    }
}

TEST (XLinkXml, ComponentIDsKeepSixteenBitsAndTextsComeBackUnescaped)
{
    XLink link;
    link.XobjectInitialize();
    auto element = juce::parseXML ("<L SRCID=\"65537\" DSTID=\"-1\" TAG_N=\"a&amp;b\" SRCIDX=\"-4\"/>");
    link.XloadXML (element.get());
    EXPECT_EQ (link.sourceComponentID, 1);
    EXPECT_EQ (link.destComponentID, 65535);
    EXPECT_EQ (link.tagName, "a&b");
    EXPECT_EQ (link.sourceIndex, -4);
}

//==============================================================================
// Route, clone, bill of material, DXF

TEST (XLinkRoute, APastedCopyMovesOnlyTheBendsInUse)
{
    XLink original, copy;
    original.XobjectInitialize();
    copy.XobjectInitialize();
    original.startX = 1;
    original.startY = 2;
    original.endX = 3;
    original.endY = 4;
    original.routeType = 2;
    original.bendCount = 2;

    for (int k = 0; k < XLink::C_numBends; ++k)
    {
        original.bendX[k] = 100 + k;
        original.bendY[k] = 200 + k;
    }

    copy.destIndex = 77;
    original.XcopyLinkPositionWithOffset (&copy, 10, 20);

    EXPECT_EQ (juce::Point<int> (copy.startX, copy.startY), juce::Point<int> (11, 22));
    EXPECT_EQ (juce::Point<int> (copy.endX, copy.endY), juce::Point<int> (13, 24));
    EXPECT_EQ (copy.bendX[0], 110);
    EXPECT_EQ (copy.bendY[1], 221);
    EXPECT_EQ (copy.bendX[2], 102);
    EXPECT_EQ (copy.bendY[5], 205);
    EXPECT_EQ (copy.bendCount, 2);
    EXPECT_EQ (copy.destIndex, 77);
}

TEST (XLinkRoute, CloningCopiesEverythingButTheAttachedComponents)
{
    XLink original, copy;
    original.XobjectInitialize();
    copy.XobjectInitialize();
    original.sourceComponentID = 5;
    original.destIndex = 3;
    original.isTag = true;
    original.tagName = "T1";
    original.bendX[3] = 9;
    original.sourceComponent = reinterpret_cast<XConnectivityComponent*> (&original);

    original.XobjectClone (&copy, false);

    EXPECT_EQ (copy.sourceComponentID, 5);
    EXPECT_EQ (copy.destIndex, 3);
    EXPECT_EQ (copy.tagName, "T1");
    EXPECT_EQ (copy.bendX[3], 9);
    EXPECT_EQ (copy.sourceComponent, nullptr);
    original.sourceComponent = nullptr;
}

TEST (XLinkBillOfMaterial, NumbersTheCableAndAlwaysReportsAdded)
{
    XLink link;
    link.XobjectInitialize();
    XBOMData record;
    juce::Array<XBOMData*> list;
    bool added = false;
    int item = 2, sub = 5;

    link.XfillBOMList (&record, false, added, list, false, item, sub);
    EXPECT_TRUE (added);
    EXPECT_TRUE (list.isEmpty());
    EXPECT_EQ (record.itemNumber, 2);
    EXPECT_EQ (record.cableNumber, 6);

    link.XfillBOMList (&record, true, added, list, true, item, sub);
    EXPECT_EQ (record.itemNumber, 3);
    EXPECT_EQ (list.size(), 1);
}

TEST (XLinkDxf, TheWireIsAnOpenPolylineThroughTheBendsInUse)
{
    auto& writer = XDxfDocWriter::C_SingletonDXF;
    const auto savedX = writer.originX, savedY = writer.originY;
    writer.originX = 1000;
    writer.originY = 500;

    XLink link;
    link.XobjectInitialize();
    link.startX = 10;
    link.startY = 20;
    link.bendCount = 2;
    link.bendX[0] = 30;
    link.bendY[0] = 20;
    link.bendX[1] = 30;
    link.bendY[1] = 60;
    link.bendX[2] = 99;
    link.endX = 50;
    link.endY = 60;

    juce::MemoryOutputStream stream;
    unsigned int handle = 0x2A;
    ASSERT_TRUE (link.XprintDXF (&stream, nullptr, nullptr, handle));

    EXPECT_EQ (XwrittenBytes (stream),
               "\n0\nLWPOLYLINE\n5\n42\n100\nAcDbEntity\n100\nAcDbPolyline\n90\n4"
               "\n10\n1010\n20\n480\n10\n1030\n20\n480\n10\n1030\n20\n440\n10\n1050\n20\n440");
    EXPECT_EQ (handle, 0x2Bu);

    writer.originX = savedX;
    writer.originY = savedY;
}

//==============================================================================
// Finding the ends

class XLinkEnds : public XConnectivityFixture
{
protected:
    /** A link owned by the first output of `from`, read from attributes, not yet attached. */
    XLink* xloadedLink (XModuleConnectivityComponent* from, const juce::String& attributes)
    {
        auto* point = from->outputPoints[0];
        auto* link = dynamic_cast<XLink*> (XBaseObject::XcreateObject (point->XgetLinkObjectID(), point, nullptr));
        auto element = juce::parseXML ("<SA_LNK " + attributes + "/>");
        link->XloadXML (element.get());
        point->XaddOutputLink (link);
        return link;
    }
};

TEST_F (XLinkEnds, ReconnectionTable)
{
    XLogCapture log ("link-reconnect");
    auto* a = XaddSystemComponent (76000, "A");
    auto* b = XaddSystemComponent (76000, "B");
    const auto src = "SRCID=\"" + juce::String (a->componentID) + "\" ";
    const auto dst = "DSTID=\"" + juce::String (b->componentID) + "\" ";

    struct Case
    {
        juce::String attributes;
        bool result;
        const char* logText;
    };

    const Case cases[] =
    {
        { src, true, nullptr },
        { src + "DSTID=\"999\"", true, nullptr },
        { src + dst + "DSTIDX=\"-1\"", false, "XLink::XreConnectLinks: Cannot get point. Error connecting inputs for destination object :" },
        { src + dst + "DSTIDX=\"1\"", false, "XLink::XreConnectLinks: Cannot get point. Error connecting inputs for destination object :" },
    };

    for (auto& c : cases)
    {
        auto* link = xloadedLink (a, c.attributes);
        EXPECT_EQ (link->XreConnectLinks(), c.result) << c.attributes;
        EXPECT_EQ (link->sourceComponent, a);
        EXPECT_EQ (link->destComponent, nullptr);

        if (c.logText != nullptr)
            EXPECT_TRUE (log.XcontainsLine (c.logText + juce::String (b->componentID)));
    }

    // A destination point that is an output is refused by its direction, whatever the behaviour.
    b->inputPoints[0]->direction = QueltaIOBehaviorOutput;
    auto* wrong = xloadedLink (a, src + dst);
    EXPECT_FALSE (wrong->XreConnectLinks());
    EXPECT_TRUE (log.XcontainsLine ("XLink::XreConnectLinks: Invlid type. Error connecting inputs for destination object :"
                                    + juce::String (b->componentID)));
    b->inputPoints[0]->direction = QueltaIOBehaviorInput;
}

TEST_F (XLinkEnds, ReconnectingToTheSameComponentsIsQuietAndToAnotherSourceWarns)
{
    XLogCapture log ("link-reconnect-again");
    XLogger::C_CurrentLogLevel = XLogLevelWarning;
    auto* a = XaddSystemComponent (76000, "A");
    auto* b = XaddSystemComponent (76000, "B");
    auto* link = xloadedLink (a, "SRCID=\"" + juce::String (a->componentID) + "\" DSTID=\"" + juce::String (b->componentID) + "\"");

    ASSERT_TRUE (link->XreConnectLinks());
    ASSERT_TRUE (link->XreConnectLinks());
    EXPECT_FALSE (log.XcontainsLine ("XLink::"));

    link->sourceComponent = b;
    EXPECT_TRUE (link->XreConnectLinks());
    EXPECT_TRUE (log.XcontainsLine ("*WARNING* XLink::XreConnectLinks: Reconnecting with a different source object"));
    EXPECT_EQ (link->sourceComponent, a);
}

TEST_F (XLinkEnds, AnInOutLinkAttachesToTheInOutPointAndDetachesFromBoth)
{
    auto* a = XaddSystemComponent (76001, "A");
    auto* b = XaddSystemComponent (76001, "B");
    auto* lanA = a->inputPoints[2];
    auto* lanB = b->inputPoints[2];
    ASSERT_EQ (lanA->direction, QueltaIOBehaviorInOut);

    auto* link = dynamic_cast<XLink*> (lanA->XcreateNewInputAndOutputSourceLink (a->componentID, 2, b->componentID, 2));
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (lanB->inOutDestLinks, juce::Array<XComponent*> ({ static_cast<XComponent*> (link) }));
    ASSERT_EQ (lanA->inOutSourceLinks.size(), 1);
    EXPECT_EQ (lanA->inOutSourceLinks[0], static_cast<XComponent*> (link));
    EXPECT_EQ (link->objectID, 290009);

    link->XdisconnectComponent();
    EXPECT_TRUE (lanB->inOutDestLinks.isEmpty());
    EXPECT_TRUE (lanA->inOutSourceLinks.isEmpty());
    EXPECT_FALSE (lanB->connected);
    delete link;
}

TEST_F (XLinkEnds, TagNamesMayBeSharedOnlyByWiresOfTheSameOutput)
{
    auto* a = XaddSystemComponent (76001, "A");
    auto* b = XaddSystemComponent (76001, "B");
    auto* first = dynamic_cast<XLink*> (a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0));
    auto* sibling = dynamic_cast<XLink*> (a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 1));
    auto* other = dynamic_cast<XLink*> (a->outputPoints[1]->XcreateNewOutputLink (a->componentID, 1, b->componentID, 1));
    ASSERT_TRUE (first != nullptr && sibling != nullptr && other != nullptr);

    first->isTag = true;
    first->tagName = "Feed";
    juce::String same ("Feed"), otherCase ("FEED");

    EXPECT_TRUE (sibling->XcheckLinkTagName (same));
    EXPECT_FALSE (other->XcheckLinkTagName (same));
    EXPECT_TRUE (other->XcheckLinkTagName (otherCase));
}

TEST_F (XLinkEnds, AWireTagsNameCanBeTypedWhileTheDrawingIsEdited)
{
    // The drawing's editor passes its editing state first and whether it takes drops second:
    // a tag's name row is open while both hold, as a block's name row is, and read-only
    // otherwise (the rename checks the name against the other tags).
    auto* a = XaddSystemComponent (76000, "A");
    auto* b = XaddSystemComponent (76000, "B");
    auto* link = dynamic_cast<XLink*> (a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0));
    ASSERT_NE (link, nullptr);
    link->isTag = true;
    link->tagName = "Feed";

    struct Case { bool editing, drops, readOnly; };

    for (const auto& c : { Case { true, true, false }, Case { true, false, true }, Case { false, true, true }, Case { false, false, true } })
    {
        XPropertyDataList list;
        link->XloadPropertyAttributes (list, c.editing, c.drops);
        auto* row = list.XgetPropertyData (QueltaPropertyIDWireTagLabel);
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (row->value.toString(), "Feed");
        EXPECT_EQ (row->readOnly, c.readOnly) << "editing " << c.editing << ", drops " << c.drops;
    }
}

TEST_F (XLinkEnds, TheDestinationLabelPropertyRelabelsTheFarPoint)
{
    auto* a = XaddSystemComponent (76000, "A");
    auto* b = XaddSystemComponent (76000, "B");
    auto* link = dynamic_cast<XLink*> (a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0));
    ASSERT_NE (link, nullptr);

    XPropertyDataList list;
    link->XloadPropertyAttributes (list, false, false);
    ASSERT_NE (list.XgetPropertyData (QueltaPropertyIDLinkDestLabel), nullptr);
    EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDLinkDestLabel)->value.toString(), "Input");
    EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDLinkSourceLabel)->value.toString(), "Output");

    juce::var value ("Stage Left");
    EXPECT_TRUE (link->XupdatePropertyAttributes (QueltaPropertyIDLinkDestLabel, value));
    EXPECT_EQ (b->inputPoints[0]->label, "Stage Left");
    EXPECT_EQ (a->outputPoints[0]->label, "");
}

namespace
{
    /** A system component whose label check refuses one label with a message. */
    class XRefusingComponent : public XTestSystemComponent
    {
    public:
        bool XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* source, XComponent* exclude,
                                                          juce::String& label, juce::String& result) override
        {
            if (label == refused)
            {
                result = "Label already used: " + label;
                return false;
            }

            return XTestSystemComponent::XtriggerConnectivityComponentCheckLabelName (propagate, source, exclude, label, result);
        }

        juce::String refused;
    };
}

TEST_F (XLinkEnds, ARefusedLabelShowsTheWarningAndChangesNoLabel)
{
    auto makeRefusing = [this] (const juce::String& name)
    {
        auto* component = XmakeObject<XRefusingComponent> (76000, xcontainerObject());
        component->XsetName (name);
        component->XreConstructIOPointsFromDefinition();
        container->XaddChild (component);
        return component;
    };

    auto* a = makeRefusing ("A");
    auto* b = makeRefusing ("B");
    auto* link = dynamic_cast<XLink*> (a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0));
    ASSERT_NE (link, nullptr);

    struct Case { QueltaPropertyID id; bool sourceRefuses; };

    const Case cases[] = {
        { QueltaPropertyIDLinkSourceLabel, true },
        { QueltaPropertyIDLinkDestLabel, false },
        { QueltaPropertyIDLinkPropagateLabel, true },
        { QueltaPropertyIDLinkPropagateLabel, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.id) + (c.sourceRefuses ? " refused at the source" : " refused at the destination"));
        a->outputPoints[0]->label = "Old out";
        b->inputPoints[0]->label = "Old in";
        b->outputPoints[0]->label = "Old next";
        a->refused = c.sourceRefuses ? "Taken" : "";
        b->refused = c.sourceRefuses ? "" : "Taken";

        XScriptedMessageBox box;
        juce::var value ("Taken");
        EXPECT_FALSE (link->XupdatePropertyAttributes (c.id, value));

        ASSERT_EQ (box.shown.size(), 1u);
        EXPECT_EQ (box.shown[0].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (box.shown[0].message, "Label already used: Taken");
        EXPECT_EQ (a->outputPoints[0]->label, "Old out");
        EXPECT_EQ (b->inputPoints[0]->label, "Old in");
        EXPECT_EQ (b->outputPoints[0]->label, "Old next");
    }

    // The same label once nobody refuses it: accepted without a box (the cases above are real refusals).
    a->refused = b->refused = {};
    XScriptedMessageBox box;
    juce::var value ("Taken");
    EXPECT_TRUE (link->XupdatePropertyAttributes (QueltaPropertyIDLinkPropagateLabel, value));
    EXPECT_TRUE (box.shown.empty());
    EXPECT_EQ (a->outputPoints[0]->label, "Taken");
    EXPECT_EQ (b->outputPoints[0]->label, "Taken");
}
