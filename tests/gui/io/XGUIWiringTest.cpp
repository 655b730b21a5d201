#include "gui/support/XCanvasFixture.h"

#include "foundation/text/XLiteral.h"
#include "model/support/XLogCapture.h"

using namespace HVTest;

namespace
{
    using XWiring = XCanvasFixture;

    /** Pins a point view's place inside its block (the layout would put it elsewhere). */
    void xplace (XGUIIO& point, int px, int py)
    {
        point.ioX = px;
        point.ioY = py;
    }
}

//==============================================================================
// Anchors and lanes

TEST_F (XWiring, AnchorsSitOnThePointsEdges)
{
    auto& a = xaddBlock (100, 200, 1, 1);
    xshow();
    auto& view = xview (a);
    view.x = 100;
    view.y = 200;
    xplace (*view.inputViews[0], 0, 40);
    xplace (*view.outputViews[0], 85, 40);

    int px = -1, py = -1;
    ASSERT_TRUE (view.XgetInputPointContainerPosition (0, px, py));
    EXPECT_EQ (juce::Point<int> (px, py), juce::Point<int> (100, 250));
    ASSERT_TRUE (view.XgetOutputPointContainerPosition (0, px, py));
    EXPECT_EQ (juce::Point<int> (px, py), juce::Point<int> (208, 250));

    px = py = -7;
    EXPECT_FALSE (view.XgetInputPointContainerPosition (3, px, py));
    EXPECT_FALSE (view.XgetOutputPointContainerPosition (-1, px, py));
    EXPECT_EQ (juce::Point<int> (px, py), juce::Point<int> (-7, -7));       // untouched
}

TEST_F (XWiring, LaneSearchesStartOnTheLattice)
{
    auto& a = xaddBlock (20, 100, 5, 0);
    auto& b = xaddBlock (300, 100, 0, 2);
    xshow();

    struct Row { int argument; int expected; };

    for (auto row : { Row { 109, 120 }, Row { 105, 110 } })
        EXPECT_EQ (xview (b).XgetNextOutputVerticalPosition (row.argument), row.expected) << row.argument;

    xview (a).x = 20;
    EXPECT_EQ (xview (a).XgetNextInputVerticalPosition (-1), 0);      // -30 is free, never negative
}

TEST_F (XWiring, ThirtyTwoUsedColumnsGiveTheThirtyThird)
{
    auto& a = xaddBlock (0, 0, 0, 1);
    xshow();
    auto& out = xout (a, 0);
    const auto start = 120;

    for (int i = 0; i < 32; ++i)
    {
        auto* wire = new XGUILink (nullptr);
        wire->cornerCount = 2;
        wire->cornerX[0] = start + 10 * i;
        out.outputLinks.add (wire);
    }

    EXPECT_EQ (xview (a).XgetNextOutputVerticalPosition (109), start + 320);
}

TEST_F (XWiring, WireListsTakeEachWireOnceAndGiveBackOnlyListedOnes)
{
    auto& a = xaddBlock (0, 0, 1, 1);
    xshow();
    auto& point = xout (a, 0);
    XLogCapture log ("wire-lists");
    XGUILink wire (nullptr), stranger (nullptr);

    struct Row
    {
        juce::Array<XGUIComponent*>& links;
        std::function<void (XGUIComponent*)> add;
        std::function<bool (XGUIComponent*)> remove;
        const char* adder;
    };

    const Row rows[] =
    {
        { point.outputLinks, [&] (XGUIComponent* w) { point.XaddOutputLink (w); },
          [&] (XGUIComponent* w) { return point.XremoveOutputLink (w); }, "XaddOutputLink" },
        { point.inOutSourceLinks, [&] (XGUIComponent* w) { point.XaddInOutSourceLink (w); },
          [&] (XGUIComponent* w) { return point.XremoveInOutSourceLink (w); }, "XaddInOutSourceLink" },
        { point.inOutDestLinks, [&] (XGUIComponent* w) { point.XaddInOutDestLink (w); },
          [&] (XGUIComponent* w) { return point.XremoveInOutDestLink (w); }, "XaddInOutDestLink" },
    };

    for (const auto& row : rows)
    {
        const auto before = row.links.size();
        row.add (&wire);
        row.add (&wire);
        row.add (nullptr);
        EXPECT_EQ (row.links.size(), before + 1) << row.adder;
        EXPECT_EQ (log.Xcount (juce::String ("XGUIIO::") + row.adder + ": IO point already has the link added"), 1) << row.adder;

        EXPECT_FALSE (row.remove (&stranger)) << row.adder;
        EXPECT_TRUE (row.remove (&wire)) << row.adder;
        EXPECT_FALSE (row.links.contains (&wire)) << row.adder;
        EXPECT_FALSE (row.remove (&wire)) << row.adder;
    }
}

//==============================================================================
// Dragging points into wires

TEST_F (XWiring, DraggingAnOutputOntoAnInputMakesOneRoutedWire)
{
    auto& a = xaddBlock (100, 200, 0, 2);
    auto& b = xaddBlock (400, 200, 2, 0);
    xshow();

    // Pin the anchors: source output (208, 250), destination input (400, 300).
    auto& va = xview (a);
    auto& vb = xview (b);
    va.x = 100; va.y = 200;
    vb.x = 400; vb.y = 200;
    xplace (*va.outputViews[0], 85, 40);
    xplace (*va.outputViews[1], 85, 60);
    xplace (*vb.inputViews[0], 0, 90);
    xplace (*vb.inputViews[1], 0, 110);

    ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));
    auto* link = xlinkAt (a, 0);
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->destComponentID, b.componentID);
    auto* wire = xwireOf (link);
    ASSERT_NE (wire, nullptr);

    EXPECT_EQ (juce::Point<int> (wire->startX, wire->startY), juce::Point<int> (200, 250));
    EXPECT_EQ (wire->routeKind, 2);
    EXPECT_EQ (juce::Point<int> (wire->cornerX[0], wire->cornerY[0]), juce::Point<int> (230, 250));
    EXPECT_EQ (juce::Point<int> (wire->cornerX[1], wire->cornerY[1]), juce::Point<int> (230, 300));
    EXPECT_EQ (link->routeType, 2);                                 // written to the model
    EXPECT_EQ (xin (b, 0).inputLink, wire);

    // A second wire from the other output takes the next free column.
    ASSERT_TRUE (xdrag ({ &xout (a, 1) }, xin (b, 1)));
    auto* second = xwireOf (xlinkAt (a, 1));
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->cornerX[0], 240);
}

TEST_F (XWiring, LevelForwardPointsGetAStraightWire)
{
    auto& a = xaddBlock (100, 200, 0, 1);
    auto& b = xaddBlock (400, 200, 1, 0);
    xshow();
    auto& va = xview (a);
    auto& vb = xview (b);
    va.x = 100; va.y = 200;
    vb.x = 400; vb.y = 200;
    xplace (*va.outputViews[0], 85, 40);
    xplace (*vb.inputViews[0], 0, 40);

    ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));
    auto* wire = xwireOf (xlinkAt (a, 0));
    ASSERT_NE (wire, nullptr);
    EXPECT_EQ (wire->routeKind, 1);
    EXPECT_EQ (wire->cornerCount, 0);
    EXPECT_EQ (juce::Point<int> (wire->startX, wire->startY), juce::Point<int> (200, 250));
    EXPECT_EQ (juce::Point<int> (wire->endX, wire->endY), juce::Point<int> (400, 250));

    // Moving the destination down bends the wire; moving it back straightens it again.
    host.XselectOnly (&vb);
    host.XguiComponentStartMoveResizeRequestHandler();
    host.XguiComponentDragRequestHandler (0, 52, 0, 0);
    host.XguiComponentEndMoveResizeRequestHandler();
    EXPECT_EQ (wire->routeKind, 2);
    EXPECT_EQ (wire->endY, 300);
    const auto column = wire->cornerX[0];

    host.XguiComponentStartMoveResizeRequestHandler();
    host.XguiComponentDragRequestHandler (0, -50, 0, 0);
    host.XguiComponentEndMoveResizeRequestHandler();
    EXPECT_EQ (wire->routeKind, 1);

    host.XguiComponentStartMoveResizeRequestHandler();
    host.XguiComponentDragRequestHandler (0, 30, 0, 0);
    host.XguiComponentEndMoveResizeRequestHandler();
    EXPECT_EQ (wire->routeKind, 2);                   // the saved column comes back
    EXPECT_EQ (wire->cornerX[0], column);
    EXPECT_EQ (wire->cornerY[1], 280);
}

TEST_F (XWiring, BackwardWireGoesRoundAboveOrBelow)
{
    struct Row { int destY; bool above; };

    for (auto row : { Row { 0, true }, Row { 400, false } })
    {
        host.XclearViews();
        container.XclearContainer();
        auto& a = xaddBlock (400, 200, 0, 1);
        auto& b = xaddBlock (100, row.destY, 1, 0);
        xshow();

        ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));
        auto* wire = xwireOf (xlinkAt (a, 0));
        ASSERT_NE (wire, nullptr);
        EXPECT_EQ (wire->routeKind, 3);
        ASSERT_EQ (wire->cornerCount, 4);
        EXPECT_GT (wire->cornerX[0], wire->startX);                 // leaves to the right
        EXPECT_LT (wire->cornerX[3], wire->endX);                   // enters from the left
        if (row.above)
            EXPECT_LT (wire->cornerY[1], xview (a).y);
        else
            EXPECT_GE (wire->cornerY[1], xview (a).y + xview (a).height);

        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (wire->cornerX[(size_t) i] % 10, 0);
            EXPECT_EQ (wire->cornerY[(size_t) i] % 10, 0);
        }
    }
}

TEST_F (XWiring, SelectedOutputsKeepTheirSpacingOnTheTarget)
{
    auto& a = xaddBlock (0, 0, 0, 6);
    auto& b = xaddBlock (400, 0, 4, 0);
    auto& small = xaddBlock (400, 300, 3, 0);
    xshow();

    host.XclearSelection();

    for (int i : { 2, 3, 5 })
        xout (a, i).XtriggerContainerToggleSelect();

    ASSERT_TRUE (xout (a, 2).XcollectDraggedPoints());
    EXPECT_FALSE (xin (small, 0).XacceptDraggedPoints());        // needs inputs 0, 1 and 3
    ASSERT_TRUE (xin (b, 0).XacceptDraggedPoints());

    juce::StringArray targets;
    for (auto* point : XGUIIO::C_draggingDestPoints)
        targets.add (juce::String (point->XgetPointIndex()));
    EXPECT_EQ (targets.joinIntoString (" "), "0 1 3");

    xin (b, 0).XdropDraggedPoints();
    EXPECT_EQ (xlinkAt (a, 2)->destIndex, 0);
    EXPECT_EQ (xlinkAt (a, 3)->destIndex, 1);
    EXPECT_EQ (xlinkAt (a, 5)->destIndex, 3);
    EXPECT_TRUE (XGUIIO::C_draggingDestPoints.isEmpty());
    EXPECT_FALSE (xin (b, 0).dropHighlight);
}

TEST_F (XWiring, DropsThatMakeNoWire)
{
    auto& a = xaddBlock (0, 0, 2, 2);
    auto& b = xaddBlock (400, 0, 2, 2);
    auto& other = xaddBlock (400, 300, 2, 0, 1);
    xshow();
    ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));

    struct Row { const char* what; XGUIIO* dragged; XGUIIO* target; };
    const Row rows[] = {
        { "same block", &xout (a, 1), &xin (a, 0) },
        { "occupied input, same output", &xout (a, 0), &xin (b, 0) },
        { "occupied input, other output", &xout (a, 1), &xin (b, 0) },
        { "other point type", &xout (a, 1), &xin (other, 0) },
        { "two inputs", &xin (a, 1), &xin (b, 1) },
        { "two outputs", &xout (a, 1), &xout (b, 1) },
    };

    for (auto& row : rows)
    {
        host.XclearSelection();
        row.dragged->XtriggerContainerSelect();
        ASSERT_TRUE (row.dragged->XcollectDraggedPoints());
        EXPECT_FALSE (row.target->XacceptDraggedPoints()) << row.what;
    }

    EXPECT_EQ (a.outputPoints[1]->outputLinks.size(), 0);
}

TEST_F (XWiring, ADropThatClosesALoopShowsItWarnsAndMakesNoWire)
{
    auto& a = xaddBlock (0, 0, 1, 1);
    auto& b = xaddBlock (200, 0, 1, 1);
    auto& c = xaddBlock (400, 0, 1, 1);
    xshow();
    ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));
    ASSERT_TRUE (xdrag ({ &xout (b, 0) }, xin (c, 0)));
    auto* ab = xwireOf (xlinkAt (a, 0));
    auto* bc = xwireOf (xlinkAt (b, 0));

    juce::Array<juce::Colour> seenWhileWarned;
    // The colours are read while the warning is up, through the scripted box.
    class XWatchingBoxes : public XMessageBoxPresenter
    {
    public:
        std::function<void()> onShow;
        juce::StringArray messages;
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            messages.add (message);
            onShow();
            return true;
        }
    } watching;

    watching.onShow = [&] { seenWhileWarned = { ab->XgetStrokeColour(), bc->XgetStrokeColour() }; };
    auto* previous = XMessageBox::XsetPresenter (&watching);

    EXPECT_TRUE (xdrag ({ &xout (c, 0) }, xin (a, 0)));
    XMessageBox::XsetPresenter (previous);

    ASSERT_EQ (watching.messages.size(), 1);
    EXPECT_EQ (watching.messages[0], "Signal loop has been detected.  Cannot add in such link.");
    EXPECT_EQ (seenWhileWarned, (juce::Array<juce::Colour> { juce::Colours::red, juce::Colours::red }));
    EXPECT_EQ (ab->XgetStrokeColour(), juce::Colours::black);         // restored after the box
    EXPECT_EQ (ab->XgetStrokeThickness(), 1.0f);
    EXPECT_EQ (c.outputPoints[0]->outputLinks.size(), 0);
}

TEST_F (XWiring, LoopHighlightWalksALongChainWithoutRecursion)
{
    constexpr int n = 2000;
    juce::Array<XConnectivityComponent*> chain;

    for (int i = 0; i < n; ++i)
        chain.add (&xaddBlock (i * 10, 0, 1, 1));

    for (int i = 0; i + 1 < n; ++i)
        chain[i]->outputPoints[0]->XcreateNewOutputLink (chain[i]->componentID, 0, chain[i + 1]->componentID, 0);

    xshow();
    const auto marker = XGUIConnectivityComponent::XnextVisitMarker();
    auto& first = xview (*chain[0]);
    EXPECT_FALSE (xout (*chain[0], 0).XhighlightLinkLoop (&xview (*chain[n - 1]), true, marker));
    EXPECT_EQ (xwireOf (xlinkAt (*chain[n - 2], 0))->XgetStrokeColour(), juce::Colours::red);

    first.XcheckLinkLoop (&first, XGUIConnectivityComponent::XnextVisitMarker());
    xview (*chain[0]).visitMarker = 0;
    EXPECT_FALSE (xout (*chain[0], 0).XhighlightLinkLoop (&xview (*chain[n - 1]), false, XGUIConnectivityComponent::XnextVisitMarker()));
    EXPECT_EQ (xwireOf (xlinkAt (*chain[n - 2], 0))->XgetStrokeColour(), juce::Colours::black);
}

//==============================================================================
// Wire geometry from outside

TEST_F (XWiring, HostileWireGeometryIsRoutedAgainOrKept)
{
    auto& a = xaddBlock (0, 0, 0, 1);
    auto& b = xaddBlock (400, 100, 1, 0);

    struct Row { const char* what; int route; int corners; };
    const Row rows[] = { { "route kind 9", 9, 0 }, { "7 corners", 4, 7 }, { "corners without kind", 0, 4 } };

    for (auto& row : rows)
    {
        auto* link = dynamic_cast<XLink*> (a.outputPoints[0]->XcreateNewOutputLink (a.componentID, 0, b.componentID, 0));
        ASSERT_NE (link, nullptr);
        link->routeType = row.route;
        link->bendCount = row.corners;

        xshow();
        auto* wire = xwireOf (link);
        ASSERT_NE (wire, nullptr) << row.what;
        EXPECT_TRUE (wire->routeKind >= 1 && wire->routeKind <= 4) << row.what;
        EXPECT_EQ (wire->cornerCount, wire->routeKind >= 2 ? 2 * wire->routeKind - 2 : 0) << row.what;
        host.XclearViews();

        link->XdisconnectComponent();
        if (! link->undoHeld)
            delete link;
    }
}

TEST_F (XWiring, AWireToAMissingPointKeepsItsGeometry)
{
    auto& a = xaddBlock (0, 0, 0, 1);
    auto& b = xaddBlock (400, 100, 1, 0);
    auto* link = dynamic_cast<XLink*> (a.outputPoints[0]->XcreateNewOutputLink (a.componentID, 0, b.componentID, 0));
    ASSERT_NE (link, nullptr);
    link->destIndex = 9999;
    link->routeType = 2;
    link->bendCount = 2;
    link->startX = 110; link->startY = 50;
    link->endX = 400;   link->endY = 140;
    link->bendX[0] = 300; link->bendY[0] = 50;
    link->bendX[1] = 300; link->bendY[1] = 140;
    link->bendsDefined = true;

    xshow();
    auto* wire = xwireOf (link);
    ASSERT_NE (wire, nullptr);
    EXPECT_EQ (wire->destBlock, nullptr);
    EXPECT_EQ (wire->endX, 400);
    EXPECT_EQ (wire->cornerX[0], 300);

    wire->XfollowBlocks();
    EXPECT_EQ (wire->endY, 140);
    EXPECT_EQ (wire->cornerX[1], 300);
}

TEST_F (XWiring, ThreeHundredPointsGiveTwoHundredFiftySixViews)
{
    auto& a = xaddBlock (0, 0, 300, 300);
    xshow();
    EXPECT_EQ (xview (a).inputViews.size(), 256);
    EXPECT_EQ (xview (a).outputViews.size(), 256);
}

//==============================================================================
// Detaching

TEST_F (XWiring, DetachingClearsAnInputOnlyForItsOwnWire)
{
    auto& a = xaddBlock (0, 0, 0, 2);
    auto& b = xaddBlock (400, 0, 1, 0);
    xshow();
    ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));
    auto* first = xwireOf (xlinkAt (a, 0));

    // A second wire view that claims the same input (a damaged file) is kept off it...
    XGUILink stray (nullptr);
    stray.parent = &xout (a, 1);
    stray.XobjectInitialize();
    EXPECT_TRUE (xview (b).XconnectInputPoint (0, &stray));
    EXPECT_EQ (xin (b, 0).inputLink, first);

    // ...and going away leaves the real wire's end in place.
    stray.destBlock = &xview (b);
    stray.destIndex = 0;
    stray.XdisconnectGUIComponent();
    EXPECT_EQ (xin (b, 0).inputLink, first);
}

TEST_F (XWiring, DeletingSelectedWiresIsOneUndoGroup)
{
    auto& a = xaddBlock (0, 0, 0, 2);
    auto& b = xaddBlock (400, 0, 2, 0);
    xshow();
    ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));
    ASSERT_TRUE (xdrag ({ &xout (a, 1) }, xin (b, 1)));
    host.XclearSelection();

    for (auto* wire : host.XgetWires())
        wire->XtriggerContainerToggleSelect();

    ASSERT_EQ (host.XgetNumSelectedLinks(), 2);
    const auto groups = host.undoGroupsOpened;
    host.XguiComponentDeleteRequestHandler();

    EXPECT_EQ (host.undoGroupsOpened, groups + 1);
    EXPECT_TRUE (host.XgetWires().isEmpty());
    EXPECT_EQ (xin (b, 0).inputLink, nullptr);
    EXPECT_FALSE (b.inputPoints[0]->connected);
}

//==============================================================================
// In-out points (the system drawing's Ethernet ports are such points)

namespace
{
    /** Appends an in-out point to the block's input list (where in-out points live). */
    void xaddInOut (XConnectivityComponent& block)
    {
        auto* point = new XIO();
        point->guiObjectID = XCanvasFixture::C_pointViewID;
        point->direction = QueltaIOBehaviorInOut;
        point->pointType = (QueltaIOType) 0;
        point->number = block.inputPoints.size();
        point->parent = &block;
        block.inputPoints.add (point);
        block.numInPoints++;
    }

    XLink* xfirstLink (const juce::OwnedArray<XComponent>& links)
    {
        return links.isEmpty() ? nullptr : dynamic_cast<XLink*> (links.getFirst());
    }
}

TEST_F (XWiring, InOutPointsTakeTheirRowsOfTheDropTable)
{
    // Each row drags one point of its own source block onto a point of its own target block.
    auto& outSource = xaddBlock (0, 0, 0, 1);
    auto& ioTargetA = xaddBlock (300, 0, 0, 0);    xaddInOut (ioTargetA);
    auto& ioSourceB = xaddBlock (0, 200, 0, 0);    xaddInOut (ioSourceB);
    auto& ioTargetB = xaddBlock (300, 200, 0, 0);  xaddInOut (ioTargetB);
    auto& ioSourceC = xaddBlock (0, 400, 0, 0);    xaddInOut (ioSourceC);
    auto& inTargetC = xaddBlock (300, 400, 1, 0);
    auto& ioSourceD = xaddBlock (0, 600, 0, 0);    xaddInOut (ioSourceD);
    auto& outTargetD = xaddBlock (300, 600, 0, 1);
    auto& inSourceE = xaddBlock (0, 800, 1, 0);
    auto& otherOut = xaddBlock (0, 1000, 0, 1);
    xshow();

    // Output onto an in-out point: an ordinary wire from the output.
    ASSERT_TRUE (xdrag ({ &xout (outSource, 0) }, xin (ioTargetA, 0)));
    auto* link = xfirstLink (outSource.outputPoints[0]->outputLinks);
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->destComponentID, ioTargetA.componentID);
    EXPECT_EQ (link->behaviour, QueltaLinkBehaviorNormal);
    EXPECT_TRUE (xin (ioTargetA, 0).inOutDestLinks.contains (xwireOf (link))) << "filed with the in-out point's arriving wires";

    // In-out onto in-out, and in-out onto an input: an in-out wire from the dragged point.
    for (auto [source, target] : { std::pair { &ioSourceB, &ioTargetB }, std::pair { &ioSourceC, &inTargetC } })
    {
        ASSERT_TRUE (xdrag ({ &xin (*source, 0) }, xin (*target, 0)));
        link = xfirstLink (source->inputPoints[0]->inOutSourceLinks);
        ASSERT_NE (link, nullptr);
        EXPECT_EQ (link->destComponentID, target->componentID);
        EXPECT_EQ (link->behaviour, QueltaLinkBehaviorInOut);
    }

    // In-out onto an output: an ordinary wire from the target output to the in-out point.
    ASSERT_TRUE (xdrag ({ &xin (ioSourceD, 0) }, xout (outTargetD, 0)));
    link = xfirstLink (outTargetD.outputPoints[0]->outputLinks);
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->destComponentID, ioSourceD.componentID);
    EXPECT_TRUE (ioSourceD.inputPoints[0]->inOutSourceLinks.isEmpty());

    // An in-out point that already takes an output's wire refuses another output...
    host.XclearSelection();
    xout (otherOut, 0).XtriggerContainerSelect();
    ASSERT_TRUE (xout (otherOut, 0).XcollectDraggedPoints());
    EXPECT_FALSE (xin (ioTargetA, 0).XacceptDraggedPoints());
    EXPECT_TRUE (otherOut.outputPoints[0]->outputLinks.isEmpty());

    // ...but an input dropped onto it gets an in-out wire from the in-out point.
    ASSERT_TRUE (xdrag ({ &xin (inSourceE, 0) }, xin (ioTargetA, 0)));
    link = xfirstLink (ioTargetA.inputPoints[0]->inOutSourceLinks);
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->destComponentID, inSourceE.componentID);
    EXPECT_TRUE (boxes.messages.isEmpty());

    // Deleting the wires takes each off both of its ends, whatever kinds of point they join.
    host.XclearSelection();

    for (auto* wire : host.XgetWires())
        wire->XtriggerContainerToggleSelect();

    host.XguiComponentDeleteRequestHandler();
    EXPECT_TRUE (host.XgetWires().isEmpty());
    EXPECT_TRUE (xin (ioTargetA, 0).inOutDestLinks.isEmpty()) << "an output's wire to an in-out point";
    EXPECT_TRUE (xin (ioSourceD, 0).inOutDestLinks.isEmpty());
    EXPECT_EQ (xin (inTargetC, 0).inputLink, nullptr) << "an in-out point's wire to an input";
    EXPECT_EQ (xin (inSourceE, 0).inputLink, nullptr);
}

TEST_F (XWiring, ADropOntoAnInOutPointMakesItsWireWithoutTheLoopCheck)
{
    auto& a = xaddBlock (0, 0, 0, 1);
    xaddInOut (a);
    auto& b = xaddBlock (300, 0, 1, 1);
    xshow();
    ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));

    // b's output back to a would close a loop over an input; onto a's in-out point it is taken.
    ASSERT_TRUE (xdrag ({ &xout (b, 0) }, xin (a, 0)));
    auto* link = xfirstLink (b.outputPoints[0]->outputLinks);
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->destComponentID, a.componentID);
    EXPECT_TRUE (boxes.messages.isEmpty()) << boxes.messages.joinIntoString ("|");
}

// Several dragged points are paired from the last to the first when the target lies past the
// first dragged point in the direction the wires run: below it for an input target, above it
// for an output target. The wires appear in that order.
TEST_F (XWiring, MultiPointDropsPairInReverseWhenTheTargetLiesPastTheFirstPoint)
{
    struct Row { const char* what; int sourceY, targetY; bool targetIsOutput; const char* order; };
    const Row rows[] =
    {
        { "input target below",  0,   400, false, "2 1 0" },
        { "input target above",  400, 0,   false, "0 1 2" },
        { "output target above", 400, 0,   true,  "2 1 0" },
        { "output target below", 0,   400, true,  "0 1 2" },
    };

    struct Pair { XConnectivityComponent* dragged; XConnectivityComponent* target; };
    juce::Array<Pair> pairs;

    for (int r = 0; r < 4; ++r)
    {
        const auto& row = rows[r];
        const auto left = r * 700;
        // Outputs dragged onto inputs, or inputs dragged onto outputs.
        auto& dragged = row.targetIsOutput ? xaddBlock (left + 300, row.sourceY, 3, 0) : xaddBlock (left, row.sourceY, 0, 3);
        auto& target = row.targetIsOutput ? xaddBlock (left, row.targetY, 0, 3) : xaddBlock (left + 300, row.targetY, 3, 0);
        pairs.add ({ &dragged, &target });
    }

    xshow();

    for (int r = 0; r < 4; ++r)
    {
        const auto& row = rows[r];
        SCOPED_TRACE (row.what);
        auto& dragged = *pairs[r].dragged;
        auto& target = *pairs[r].target;
        juce::Array<XGUIIO*> points;

        for (int i = 0; i < 3; ++i)
            points.add (row.targetIsOutput ? &xin (dragged, i) : &xout (dragged, i));

        const auto before = host.XgetWires().size();
        ASSERT_TRUE (xdrag (points, row.targetIsOutput ? xout (target, 0) : xin (target, 0)));
        const auto wires = host.XgetWires();
        ASSERT_EQ (wires.size(), before + 3);
        juce::StringArray made;

        for (int w = before; w < wires.size(); ++w)
            if (auto* link = dynamic_cast<XLink*> (wires[w]->model))
                made.add (juce::String (row.targetIsOutput ? link->destIndex : link->sourceIndex));

        EXPECT_EQ (made.joinIntoString (" "), row.order);
    }
}

// A model change that rebuilds a block's points (one more output) and moves it reaches the
// block's view as a change message; the kept point's view stays, and its wire follows it.
TEST_F (XWiring, WiresFollowTheirPointsWhenAModelChangeRebuildsTheBlock)
{
    auto& a = xaddBlock (0, 0, 0, 1);
    auto& b = xaddBlock (400, 0, 1, 0);
    xshow();
    ASSERT_TRUE (xdrag ({ &xout (a, 0) }, xin (b, 0)));
    auto* wire = xwireOf (xlinkAt (a, 0));
    ASSERT_NE (wire, nullptr);
    auto* keptView = &xout (a, 0);
    const juce::Point<int> start (wire->startX, wire->startY), end (wire->endX, wire->endY);

    auto* added = new XIO();
    added->guiObjectID = C_pointViewID;
    added->direction = QueltaIOBehaviorOutput;
    added->number = 1;
    added->parent = &a;
    a.outputPoints.add (added);
    a.numOutPoints++;
    a.y += 100;
    a.sendSynchronousChangeMessage();

    ASSERT_EQ (xview (a).outputViews.size(), 2);
    EXPECT_EQ (xview (a).outputViews[0], keptView) << "the view of the unchanged point is kept";
    EXPECT_EQ (juce::Point<int> (wire->startX, wire->startY), start + juce::Point<int> (0, 100));
    EXPECT_EQ (juce::Point<int> (wire->endX, wire->endY), end);
}
