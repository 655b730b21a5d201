#include <gtest/gtest.h>

#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XTileTestSupport.h"
#include "gui/system/XGUISystemDanteConnectionDetail.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XLogCapture.h"
#include "model/system/XSystemDanteConnectionDetail.h"
#include "model/system/XSystemNetworkAudioIO.h"
#include "network/XNetworkClassRegistry.h"

using namespace HVTest;

namespace
{
    /** A Dante physical device at a sampling rate, recording the requests it receives. */
    class XDantePhysical : public XPhysicalDevice
    {
    public:
        bool XisDantePhysicalDevice() const override               { return dante; }
        juce::uint64 XgetDanteDeviceSRate() const override         { return rate; }
        juce::String XgetDanteDeviceName() const override          { return name; }
        juce::String XgetDanteTransmitChannelName (int channel) const override { return "tx" + juce::String (channel); }

        void XconfigConnectDeviceReceiveChannel (int channel, const juce::String& device, const juce::String& label) override
        {
            requests.add ("connect " + juce::String (channel) + " " + device + "@" + label);
        }

        void XconfigClearDeviceReceiveChannel (int channel) override
        {
            requests.add ("clear " + juce::String (channel));
        }

        bool dante = true;
        juce::uint64 rate = 48000;
        juce::String name;
        juce::StringArray requests;
    };

    /** One Dante device of the view: its model with points, and its block with their views in
        the point style asked for. The block owns the views. */
    struct XDetailSide
    {
        XDetailSide (XDantePhysical* physical, int style, int blockX, int blockY)
            : device (physical), block (&device)
        {
            device.mappedDeviceID = physical != nullptr ? 42 : 0;
            block.x = blockX;
            block.y = blockY;

            for (int i = 0; i < 4; ++i)
            {
                for (auto direction : { QueltaIOBehaviorInput, QueltaIOBehaviorOutput })
                {
                    auto* point = new XSystemDanteConnectionDetailIO();
                    point->direction = direction;
                    point->number = i;
                    point->parent = &device;
                    (direction == QueltaIOBehaviorInput ? device.inputPoints : device.outputPoints).add (point);

                    auto* view = new XGUISystemDanteConnectionDetailIO (point);
                    view->parent = &block;
                    view->pointStyle = style;
                    view->ioX = 20 * i + 5;
                    view->ioY = 15 * i + 3;
                    view->XobtainDataFromModel();
                    (direction == QueltaIOBehaviorInput ? block.inputViews : block.outputViews).add (view);
                }
            }
        }

        ~XDetailSide()
        {
            // The views go before the points they show.
            for (auto* view : block.inputViews)
                delete view;

            for (auto* view : block.outputViews)
                delete view;

            block.inputViews.clear();
            block.outputViews.clear();
        }

        XGUISystemDanteConnectionDetailIO& in (int i)  { return *dynamic_cast<XGUISystemDanteConnectionDetailIO*> (block.inputViews[i]); }
        XGUISystemDanteConnectionDetailIO& out (int i) { return *dynamic_cast<XGUISystemDanteConnectionDetailIO*> (block.outputViews[i]); }
        XSystemDanteConnectionDetailIO& inPoint (int i)  { return *dynamic_cast<XSystemDanteConnectionDetailIO*> (device.inputPoints[i]); }
        XSystemDanteConnectionDetailIO& outPoint (int i) { return *dynamic_cast<XSystemDanteConnectionDetailIO*> (device.outputPoints[i]); }

        XDanteConnectionDetailDevice device;
        XGUIConnectivityComponent block;
    };

    /** A display that names the point at a canvas position. */
    struct XLocatingDisplay : public XGUIIOListener
    {
        void XguiIODanteLocateIOObjectRequestHandler (XBaseObject*, int x, int y, XBaseObject*& found) override
        {
            asked.add (juce::Point<int> (x, y));
            found = answer;
        }

        void XguiIOStartSelectRequestHandler() override {}
        void XguiIOEndSelectRequestHandler() override {}
        void XguiIODeSelectRequestHandler (XBaseObject*) override {}
        void XguiIOSingleSelectRequestHandler (XBaseObject*) override {}
        void XguiIOMultipleSelectRequestHandler (XBaseObject*) override {}
        void XguiIOToggleSelectRequestHandler (XBaseObject*) override {}
        void XguiIOClearLinkSelectionHandler (XBaseObject*) override {}
        void XguiIODanteConnectionSelectRequestHandler (XBaseObject*, int, int) override {}

        XBaseObject* answer = nullptr;
        juce::Array<juce::Point<int>> asked;
    };

    class XDanteConnectionDetailTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XGUIConstant::XinitializeConstant();
            transmitter.name = "Stage-Box";
        }

        void TearDown() override
        {
            XMouseMoveEventFilter::XdeleteInstance();
        }

        juce::MouseEvent xevent (juce::Component& on, int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            auto source = juce::Desktop::getInstance().getMainMouseSource();
            return juce::MouseEvent (source, juce::Point<float> ((float) x, (float) y), mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                     &on, &on, juce::Time::getCurrentTime(), juce::Point<float> ((float) x, (float) y),
                                     juce::Time::getCurrentTime(), 1, false);
        }

        XDantePhysical transmitter, receiver;
        XScriptedMessageBoxes boxes;
    };
}

//==============================================================================
TEST_F (XDanteConnectionDetailTest, TheFactoryMakesTheDantePointAndSquare)
{
    XSystemDanteConnectionDetailIO point;
    XSystemDanteConnectionDetailLink link;
    std::unique_ptr<XBaseObject> pointView (XBaseObject::XcreateObject ((QueltaObjectID) 501112, nullptr, &point));
    std::unique_ptr<XBaseObject> linkView (XBaseObject::XcreateObject ((QueltaObjectID) 501212, nullptr, &link));
    auto* io = dynamic_cast<XGUISystemDanteConnectionDetailIO*> (pointView.get());
    auto* square = dynamic_cast<XGUISystemDanteConnectionDetailLink*> (linkView.get());
    ASSERT_NE (io, nullptr);
    ASSERT_NE (square, nullptr);
    EXPECT_EQ (io->getWidth() == 0 ? io->ioWidth : io->getWidth(), 15);
    EXPECT_EQ (io->ioHeight, 10);
    EXPECT_EQ (square->routeKind, XGUISystemDanteConnectionDetailLink::C_squareRouteKind);
    EXPECT_EQ (square->XgetStrokeColour(), XGUIConstant::C_danteConnectionLinkColour);
    EXPECT_TRUE (square->hitTest (500, 500));
}

TEST_F (XDanteConnectionDetailTest, ADropAsksTheReceiverToSubscribeWhenTheRatesAgree)
{
    struct Row
    {
        const char* what;
        juce::uint64 transmitRate, receiveRate;
        bool receiverMapped;
        int transmitStyle;      ///< point style of the transmit point
        bool dropOnReceiver;    ///< the transmit point dragged onto the receive point, else back
        const char* request;    ///< what the receiver's device got ("" none)
        int pending;            ///< the receive point's pending position after the drop
        const char* box;        ///< the warning shown ("" none)
    };

    // The transmit side's block is at (100, 40); its point 2 lies at x 45 within the block.
    const Row rows[] =
    {
        { "same rate, strip onto strip",      48000, 48000, true,  1, true,  "connect 1 Stage-Box@tx2", 145, "" },
        { "receive point dragged back",       48000, 48000, true,  1, false, "connect 1 Stage-Box@tx2", 145, "" },
        { "a grid column: its x in its block", 48000, 48000, true,  3, true,  "connect 1 Stage-Box@tx2", 45,  "" },
        { "rate unknown on one side",         0,     96000, true,  1, true,  "connect 1 Stage-Box@tx2", 145, "" },
        { "rates differ",                     48000, 96000, true,  1, true,  "",                        -1,
          "Detected mis-match of Dante sampling rate :48000 -- 96000" },
        { "receiver not mapped",              48000, 48000, false, 1, true,  "",                        145, "" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        transmitter.rate = row.transmitRate;
        receiver.rate = row.receiveRate;
        receiver.requests.clear();
        boxes.messages.clear();

        XDetailSide sending (&transmitter, row.transmitStyle, 100, 40);
        XDetailSide receiving (row.receiverMapped ? &receiver : nullptr, 2, 600, 40);
        receiving.device.mappedPhysicalDevice = row.receiverMapped ? &receiver : nullptr;

        if (row.dropOnReceiver)
            receiving.in (1).XhandleDropItem (&sending.out (2));
        else
            sending.out (2).XhandleDropItem (&receiving.in (1));

        EXPECT_EQ (receiver.requests.joinIntoString (","), row.request);
        EXPECT_EQ (receiving.inPoint (1).pendingLinkPosition, row.pending);
        EXPECT_EQ (boxes.messages.joinIntoString (","), row.box);
        EXPECT_EQ (sending.outPoint (2).pendingLinkPosition, -1);
        EXPECT_FALSE (receiving.inPoint (1).connected) << "a request makes no model link";
    }
}

TEST_F (XDanteConnectionDetailTest, AnInvalidPairIsLoggedAndAsksNothing)
{
    XLogCapture log ("dante-detail");
    XDetailSide sending (&transmitter, 1, 100, 40);
    XDetailSide receiving (&receiver, 2, 600, 40);
    receiving.device.mappedPhysicalDevice = &receiver;

    XSystemNetworkAudioIO plainPort;
    XGUISystemIO plainView (&plainPort);
    receiving.in (0).XhandleDropItem (&plainView);
    EXPECT_TRUE (log.XcontainsLine ("XGUISystemDanteConnectionDetailIO::XhandleDropItem: Invalid IO point"));

    // A point whose model has no Dante device as its parent.
    XSystemDanteConnectionDetailIO orphan;
    orphan.direction = QueltaIOBehaviorOutput;
    XGUISystemDanteConnectionDetailIO orphanView (&orphan);
    orphanView.XobtainDataFromModel();
    receiving.in (0).XhandleDropItem (&orphanView);
    EXPECT_TRUE (log.XcontainsLine ("Error obtaining IO information. Dante Config Abort!"));
    EXPECT_TRUE (receiver.requests.isEmpty());
    EXPECT_EQ (receiving.inPoint (0).pendingLinkPosition, -1);
}

TEST_F (XDanteConnectionDetailTest, DropsAreTakenOnTheStripsOnlyAndNotOnASubscribedReceiver)
{
    XDetailSide strip (&receiver, 2, 0, 0);
    XDetailSide grid (&receiver, 3, 0, 0);
    XIODescription transmit { (int) strip.inPoint (0).pointType, (int) QueltaIOBehaviorOutput, 0 };

    EXPECT_TRUE (strip.in (0).XisDropOkay (&transmit));
    strip.in (0).XIOAddDanteConnectionName ("Stage-Box@tx0");
    EXPECT_FALSE (strip.in (0).XisDropOkay (&transmit)) << "a receive channel with a subscription";
    strip.in (0).XIOClearDanteConnectionName();
    EXPECT_TRUE (strip.in (0).XisDropOkay (&transmit));

    // Names, one a line; the tooltip only on the receiver strip.
    strip.in (1).XIOAddDanteConnectionName ("A@1");
    strip.in (1).XIOAddDanteConnectionName ("B@2");
    EXPECT_EQ (strip.in (1).getTooltip(), "A@1\nB@2");
    grid.in (1).XIOAddDanteConnectionName ("A@1");
    EXPECT_EQ (grid.in (1).getTooltip(), "");

    // Nothing starts or ends a drag in the grid.
    XGUIIO::C_draggingIO = false;
    grid.in (2).mouseDrag (xevent (grid.in (2), 3, 3));
    EXPECT_FALSE (XGUIIO::C_draggingIO);
}

TEST_F (XDanteConnectionDetailTest, AGridPressAsksTheDisplayAndSubscribesThePointItNames)
{
    XDetailSide sending (&transmitter, 3, 100, 40);
    XDetailSide receiving (&receiver, 3, 100, 40);
    receiving.device.mappedPhysicalDevice = &receiver;
    XLocatingDisplay display;
    receiving.in (3).XaddIOListener (&display);

    // Nothing under the mouse: nothing asked of the device.
    receiving.in (3).mouseDown (xevent (receiving.in (3), 7, 4));
    ASSERT_EQ (display.asked.size(), 1);
    EXPECT_EQ (display.asked[0], juce::Point<int> (100 + 65 + 7, 40 + 48 + 4));
    EXPECT_TRUE (receiver.requests.isEmpty());

    display.answer = &sending.out (1);
    receiving.in (3).mouseDown (xevent (receiving.in (3), 7, 4));
    EXPECT_EQ (receiver.requests.joinIntoString (","), "connect 3 Stage-Box@tx1");
    // The column's x within its block.
    EXPECT_EQ (receiving.inPoint (3).pendingLinkPosition, 25);

    // The row shows the pending square at that x, 12 square; it goes when the request ends.
    receiving.in (3).XobtainDataFromModel();
    EXPECT_EQ (receiving.in (3).XgetPendingMarkerBounds(), juce::Rectangle<float> (25.0f, 0.0f, 12.0f, 12.0f));
    XGUISystemDanteConnectionDetailIO::XclearPendingLinkIndicator (&receiving.inPoint (3));
    receiving.in (3).XobtainDataFromModel();
    EXPECT_TRUE (receiving.in (3).XgetPendingMarkerBounds().isEmpty());
    EXPECT_EQ (receiving.in (3).pendingMarker, nullptr);
    receiving.in (3).XremoveIOListener (&display);
}

TEST_F (XDanteConnectionDetailTest, HoverFollowsTheMouseThroughTheFilterAndEndsOnExit)
{
    XDetailSide sending (&transmitter, 3, 0, 0);
    XDetailSide receiving (&receiver, 3, 0, 0);
    XLocatingDisplay display;
    auto& row = receiving.in (0);
    row.XaddIOListener (&display);

    display.answer = &sending.out (1);
    row.mouseEnter (xevent (row, 2, 2));
    EXPECT_TRUE (receiving.inPoint (0).highlighted);
    EXPECT_TRUE (sending.outPoint (1).highlighted);
    EXPECT_EQ (row.hoveredPoint, &sending.out (1));

    // A move is posted and delivered later with the latest position.
    display.answer = &sending.out (2);
    row.mouseMove (xevent (row, 30, 2));
    auto& filter = XMouseMoveEventFilter::XgetInstance();
    EXPECT_TRUE (filter.XisPending());
    filter.timerCallback();
    EXPECT_FALSE (sending.outPoint (1).highlighted);
    EXPECT_TRUE (sending.outPoint (2).highlighted);
    EXPECT_EQ (display.asked.getLast(), juce::Point<int> (5 + 30, 3 + 2));

    // Nothing under the mouse forgets the hovered point.
    display.answer = nullptr;
    row.XmouseFilterEventHandler (QueltaMouseEventMove, 0, 0, 0, 0);
    EXPECT_FALSE (sending.outPoint (2).highlighted);
    EXPECT_EQ (row.hoveredPoint, nullptr);

    display.answer = &sending.out (3);
    row.XmouseFilterEventHandler (QueltaMouseEventMove, 0, 0, 0, 0);
    row.mouseExit (xevent (row, 0, 0));
    EXPECT_FALSE (receiving.inPoint (0).highlighted);
    EXPECT_FALSE (sending.outPoint (3).highlighted);
    EXPECT_FALSE (filter.XisPending());
    row.XremoveIOListener (&display);
}

TEST_F (XDanteConnectionDetailTest, ThePointsPaintTheirStateColour)
{
    struct Row { const char* what; int style; int behaviour; bool drop, hover, selected, connected; juce::Colour colour; juce::Point<int> probe; };
    const Row rows[] =
    {
        { "grid",           3, 0, false, false, false, false, juce::Colour (0x6684a0e8u), { 7, 5 } },
        { "drop highlight", 1, 1, true,  true,  true,  true,  XGUIConstant::C_danteConnectionIOHighlightColour, { 6, 3 } },
        { "hovered",        1, 1, false, true,  true,  true,  juce::Colours::red, { 6, 3 } },
        { "selected",       2, 0, false, false, true,  true,  XGUIConstant::C_danteConnectionIOHighlightColour, { 18, 6 } },
        { "connected",      2, 0, false, false, false, true,  XGUIConstant::C_datneConnectionIOConnectedColour, { 18, 6 } },
        { "plain",          1, 1, false, false, false, false, XGUIConstant::C_danteConnectionIOColour, { 6, 3 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        XSystemDanteConnectionDetailIO point;
        point.direction = (QueltaIOBehavior) row.behaviour;
        point.highlighted = row.hover;
        point.connected = row.connected;
        XGUISystemDanteConnectionDetailIO view (&point);
        view.pointStyle = row.style;
        view.XobtainDataFromModel();
        view.dropHighlight = row.drop;
        view.selected = row.selected;
        view.setSize (20, 20);

        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        view.paint (g);
        const auto pixel = image.getPixelAt (row.probe.x, row.probe.y);
        EXPECT_EQ (pixel.getAlpha(), row.colour.getAlpha());
        EXPECT_NEAR (pixel.getRed(), row.colour.getRed(), 2);
        EXPECT_NEAR (pixel.getGreen(), row.colour.getGreen(), 2);
        EXPECT_NEAR (pixel.getBlue(), row.colour.getBlue(), 2);
    }
}

TEST_F (XDanteConnectionDetailTest, TheSquareSitsAtTheCrossingAndAClickAsksForTheChannelToBeCleared)
{
    XDetailSide sending (&transmitter, 1, 100, 20);
    XDetailSide receiving (&receiver, 2, 30, 200);
    receiving.device.mappedPhysicalDevice = &receiver;

    XSystemDanteConnectionDetailLink link;
    link.sourceComponent = &sending.device;
    link.destComponent = &receiving.device;
    link.sourceIndex = 2;
    link.destIndex = 3;
    XGUISystemDanteConnectionDetailLink square (&link);
    square.XobjectInitialize();
    square.sourceBlock = &sending.block;
    square.destBlock = &receiving.block;

    // x: the transmitter block plus its column point; y: the receiver block plus its row point.
    square.XupdatePathPosition();
    EXPECT_EQ (square.getPath().getBounds(), juce::Rectangle<float> (100.0f + 45.0f, 200.0f + 48.0f, 12.0f, 12.0f));
    EXPECT_EQ (square.XgetStrokeColour(), XGUIConstant::C_danteConnectionLinkColour);

    // Hovering lights both ends.
    square.mouseEnter (xevent (square, 1, 1));
    EXPECT_TRUE (sending.outPoint (2).highlighted);
    EXPECT_TRUE (receiving.inPoint (3).highlighted);
    square.mouseExit (xevent (square, 1, 1));
    EXPECT_FALSE (sending.outPoint (2).highlighted);
    EXPECT_FALSE (receiving.inPoint (3).highlighted);

    // A left click: the clear request, and the square turns to the in-progress colour.
    square.mouseUp (xevent (square, 1, 1));
    EXPECT_EQ (receiver.requests.joinIntoString (","), "clear 3");
    EXPECT_EQ (link.changeState, 1);
    square.XrefreshGUIObject();
    EXPECT_EQ (square.XgetStrokeColour(), XGUIConstant::C_danteConnectionLinkInProgressColour);

    // Selected whole: highlighted, 4 px; off the selection: the network wire colour.
    square.wholeWire = true;
    square.XsetSelectState (true);
    EXPECT_EQ (square.XgetStrokeColour(), XGUIConstant::C_highlightedLinkColour);
    EXPECT_EQ (square.XgetStrokeThickness(), 4.0f);
    square.XsetSelectState (false);
    EXPECT_EQ (square.XgetStrokeColour(), XGUIConstant::C_networkLinkColour);
    EXPECT_EQ (square.XgetStrokeThickness(), 1.0f);
}

TEST_F (XDanteConnectionDetailTest, ASquareOffItsPointsIsLoggedAndKeepsItsPath)
{
    XLogCapture log ("dante-square");
    XDetailSide sending (&transmitter, 1, 0, 0);
    XDetailSide receiving (&receiver, 2, 0, 0);
    XSystemDanteConnectionDetailLink link;
    link.sourceIndex = 9;
    link.destIndex = 0;
    XGUISystemDanteConnectionDetailLink square (&link);
    square.XobjectInitialize();
    square.sourceBlock = &sending.block;
    square.destBlock = &receiving.block;

    square.XupdatePathPosition();
    EXPECT_TRUE (log.XcontainsLine ("XGUIConnectivityComponent::XgetOutputPointContainerStartPosition: Error getting Output Point index:9"));
    EXPECT_TRUE (square.getPath().isEmpty());

    link.sourceIndex = 0;
    link.destIndex = 4;
    square.XupdatePathPosition();
    EXPECT_TRUE (log.XcontainsLine ("XGUIConnectivityComponent::XgetInputPointContainerStartPosition: Error getting input Point index:4"));

    // No Dante device behind the receive end: the click is logged and asks nothing.
    square.mouseUp (xevent (square, 1, 1));
    EXPECT_TRUE (log.XcontainsLine ("XGUISystemDanteConnectionDetailLink::mouseUp: Cannot obtain dante information to remove link. Abort!"));
    EXPECT_EQ (link.changeState, 0);
    EXPECT_TRUE (receiver.requests.isEmpty());
}

TEST_F (XDanteConnectionDetailTest, AnUnansweredRequestLosesItsMarkAfterFiveSeconds)
{
    XLogCapture log ("dante-pending");
    XDetailSide sending (&transmitter, 1, 100, 40);
    XDetailSide receiving (&receiver, 2, 600, 40);
    receiving.device.mappedPhysicalDevice = &receiver;

    receiving.in (1).XhandleDropItem (&sending.out (2));
    ASSERT_EQ (receiving.inPoint (1).pendingLinkPosition, 145);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (4000);
    EXPECT_EQ (receiving.inPoint (1).pendingLinkPosition, 145);

    // The deadline is generous against a loaded machine; the mark goes at 5 s.
    for (int i = 0; i < 100 && receiving.inPoint (1).pendingLinkPosition != -1; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    EXPECT_EQ (receiving.inPoint (1).pendingLinkPosition, -1);
    EXPECT_TRUE (log.XcontainsLine ("subscription request unanswered after 5 s"));
}
