#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/controls/graph/XGUIControlGraphComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "model/controls/XControlTestSupport.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/identities/parameter/XControlGraphID.h"
#include "model/support/XLogCapture.h"

using namespace HVTest;

namespace
{
    using Graph = XControlGraphComponent;
    using View = XGUIControlGraphComponent;

    /**
        A parametric EQ module "PEQ" of 8 bands offline, with gain -30 to 30 dB (precision 1),
        frequency 20 to 20000 Hz, bandwidth 0.01 to 4 octaves (precision 2) and bypass, each
        per band (aux); a graph control bound to it; and its view.
    */
    class GraphWidget : public XDSPFixture
    {
    protected:
        void SetUp() override
        {
            XDSPFixture::SetUp();
            XControlDSPProxy::C_needDSPProxyCleanup = false;
            XregisterGUIClasses();
            XGUIConstant::XinitializeConstant();
            XaddModule (21, "PEQ",
                Xparameter (0, "AUX", "D_MIN=\"-300\" D_MAX=\"300\" PRECISION=\"1\" UNIT=\"dB\" DEFAULT=\"0\"")
                + Xparameter (1, "AUX", "D_MIN=\"20\" D_MAX=\"20000\" DEFAULT=\"1000\"")
                + Xparameter (2, "AUX", "D_MIN=\"1\" D_MAX=\"400\" PRECISION=\"2\" DEFAULT=\"100\"")
                + Xparameter (3, "AUX", "D_MIN=\"0\" D_MAX=\"1\" DEFAULT=\"0\"")
                + Xparameter (4, "AUX", "D_MIN=\"0\" D_MAX=\"1799\" PRECISION=\"1\"")
                + Xparameter (5, "MODULE", "D_MIN=\"0\" D_MAX=\"7\"")
                + Xparameter (6, "MODULE", "D_MIN=\"0\" D_MAX=\"3\""));
            module = Xcreate (21, "PEQ");
            module->numOutGroups = 0;    // the values come per band (aux), 8 of them
            module->auxCount = 8;
            module->xreGenerateCurrentValueList (false, false, 0);
            module->modified = false;
        }

        void TearDown() override
        {
            view.reset();
            graph.reset();
            XDSPFixture::TearDown();
        }

        /** The graph control with the given types (type 0 with bands bands), attached offline. */
        void xmakeGraph (std::initializer_list<int> types, int bands = 8)
        {
            graph.reset (dynamic_cast<Graph*> (XBaseObject::XcreateObject ((QueltaObjectID) 112010, nullptr, nullptr)));
            ASSERT_NE (graph, nullptr);
            ASSERT_TRUE (graph->XaddDSPParameter (XmakeOwnParameter ("PEQ", 0)));

            for (int type : types)
            {
                auto set = std::make_unique<XControlGraphID>();
                set->graphType = (QueltaControlGraphType) type;
                set->graphModuleDefinitionName = "PEQ";
                set->graphModulePermID = 7;
                set->paramID[XControlGraphID::gainSlot] = 0;
                set->paramID[XControlGraphID::frequencySlot] = 1;
                set->paramID[XControlGraphID::bandSlot] = 2;
                set->paramID[XControlGraphID::bypassSlot] = 3;
                set->paramID[XControlGraphID::angleSlot] = 4;
                set->paramID[XControlGraphID::slopeSlot] = 5;
                set->paramID[XControlGraphID::filterTypeSlot] = 6;
                set->numOfBand = (juce::uint8) (type == 0 ? bands : 1);
                graph->graphParameters[(size_t) type] = std::move (set);
                graph->bandCounts[(size_t) type] = (juce::uint8) (type == 0 ? bands : 1);
                graph->xexpandDSPParameterBasedOnBand (type);
            }

            graph->valueMode = 0;
            graph->xattachOfflineDSPModule (module);
            graph->XcurrentValueUpdatedHandler (0, true);
            graph->width = 600;
            graph->height = 250;
            module->modified = false;
        }

        /** The view as the factory makes it, instantiated in control mode at 600 x 250. */
        void xmakeView (QueltaGUIOperatingMode mode = QueltaGUIOperatingModeControl)
        {
            view.reset (dynamic_cast<View*> (XBaseObject::XcreateObject ((QueltaObjectID) 501309, nullptr, graph.get())));
            ASSERT_NE (view, nullptr);
            view->XobjectInitialize();
            view->XsetGUIOperatingMode (mode, false);
            view->XinstantiateGUIChildObject();
            host.setSize (800, 400);
            host.addAndMakeVisible (*view);
            view->setBounds (0, 0, 600, 250);
        }

        XDSPComponentEditingAttributes& xattributes()
        {
            if (module->editingAttributes == nullptr)
                module->XcreateEditingAttributes();

            return *dynamic_cast<XDSPComponentEditingAttributes*> (module->editingAttributes.get());
        }

        juce::var xstored (int parameter, int band)
        {
            juce::var v;
            module->XgetCurrentValue (3, 255, (juce::uint8) band, (juce::uint8) parameter, v);
            return v;
        }

        XDSPCompilableComponent* module = nullptr;
        std::unique_ptr<Graph> graph;
        std::unique_ptr<View> view;
        juce::Component host;
    };
}

TEST_F (GraphWidget, ANewGraphShowsFortyDecibelsEachWayAndShowingItModifiesNothing)
{
    xmakeGraph ({ 0 });
    xmakeView();
    EXPECT_EQ (view->maxGainSelector.getSelectedId(), 5);
    EXPECT_EQ (view->maxGainSelector.getText(), "+40dB");
    EXPECT_EQ (view->minGainSelector.getSelectedId(), 4);
    EXPECT_EQ (view->minGainSelector.getText(), "-40dB");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);   // any asynchronous selection would land now
    EXPECT_FALSE (module->modified);
    EXPECT_EQ (module->editingAttributes, nullptr);
}

TEST_F (GraphWidget, StoredRangesPickTheirSelectorEntries)
{
    struct Case { double maximum, minimum; int maxID, minID; const char* maxText; const char* minText; };

    for (auto c : { Case { 45.0, -40.0, 4, 4, "+50dB", "-40dB" }, Case { 90.0, -40.0, 4, 4, "+50dB", "-40dB" },
                    Case { 40.0, -5.0, 5, 3, "+40dB", "-30dB" }, Case { 0.0, -80.0, 9, 8, "  0dB", "-80dB" } })
    {
        xmakeGraph ({ 0 });
        xattributes().graphMaximum = c.maximum;
        xattributes().graphMinimum = c.minimum;
        xmakeView();
        EXPECT_EQ (view->maxGainSelector.getSelectedId(), c.maxID) << c.maximum;
        EXPECT_EQ (view->maxGainSelector.getText(), c.maxText) << c.maximum;
        EXPECT_EQ (view->minGainSelector.getSelectedId(), c.minID) << c.minimum;
        EXPECT_EQ (view->minGainSelector.getText(), c.minText) << c.minimum;
        module->editingAttributes.reset();
    }
}

TEST_F (GraphWidget, AUsersChoiceOfRangeIsWrittenWithExplicitStates)
{
    xmakeGraph ({ 0 });
    xmakeView();
    graph->XupdateGraphNetworkDSPValue (0, 0, 1, 300);     // +30 dB at 1 kHz
    view->XcontrolGraphComponentValueChangedHandler (graph.get(), (QueltaControlGraphType) 0);
    view->maxGainSelector.setSelectedId (7, juce::sendNotificationSync);    // +20dB
    view->minGainSelector.setSelectedId (3, juce::sendNotificationSync);    // -30dB
    EXPECT_EQ (*std::max_element (view->finalMagnitude.begin(), view->finalMagnitude.end()), 20.0);
    EXPECT_EQ (view->maxGain, 20.0);
    EXPECT_EQ (view->minGain, -30.0);
    EXPECT_EQ (xattributes().graphMaximum, 20.0);
    EXPECT_EQ (xattributes().graphMinimum, -30.0);
    EXPECT_EQ (xattributes().showMagnitude, (int) QueltaBooleanAttributeOn);
    EXPECT_EQ (xattributes().showPhase, (int) QueltaBooleanAttributeOff);   // a PEQ alone: no phase by default
    EXPECT_TRUE (module->modified);

    view->phaseToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (xattributes().showPhase, (int) QueltaBooleanAttributeOn);
}

TEST_F (GraphWidget, AllPassAloneShowsOnlyThePhase)
{
    xmakeGraph ({ 3 });
    xmakeView();
    EXPECT_FALSE (view->showMagnitude);
    EXPECT_TRUE (view->showPhase);

    xmakeGraph ({ 0, 3 });
    xmakeView();
    EXPECT_TRUE (view->showMagnitude);
    EXPECT_TRUE (view->showPhase);
}

TEST_F (GraphWidget, LayoutOfASixHundredByTwoHundredFiftyGraph)
{
    xmakeGraph ({ 0 });
    xmakeView();
    EXPECT_EQ (view->plotWidth, 450);
    EXPECT_EQ (view->plotHeight, 200);
    EXPECT_EQ (view->maxGainSelector.getX(), 520);
    EXPECT_EQ (view->magnitudeToggle.getBounds(), juce::Rectangle<int> (520, 30, 70, 20));
    EXPECT_EQ (view->xcolumnOf (1000.0), 284);
    EXPECT_EQ (view->finalMagnitude.size(), 450u);

    // Eight thumbs of the PEQ, band 1 (the default 1 kHz, 0 dB) on the 0 dB line at x 284.
    int count = 0;

    for (auto& t : view->thumbs[0])
        count += t != nullptr ? 1 : 0;

    EXPECT_EQ (count, 8);
    EXPECT_EQ (view->thumbs[0][1]->centreX, 284);
    EXPECT_EQ (view->thumbs[0][1]->centreY, 20 + 100);

    // 20 kHz at the right edge; the range minimum at the bottom.
    graph->XupdateGraphNetworkDSPValue (0, 1, 0, 20000);
    graph->XupdateGraphNetworkDSPValue (0, 0, 0, -300);
    view->maxGainSelector.setSelectedId (7, juce::sendNotificationSync);    // +20dB
    view->minGainSelector.setSelectedId (3, juce::sendNotificationSync);    // -30dB
    EXPECT_EQ (view->thumbs[0][0]->centreX, 30 + 450);
    EXPECT_EQ (view->thumbs[0][0]->centreY, 20 + 200);
}

TEST_F (GraphWidget, SelectingABandwidthThumbWidensItAndAPlotClickDeselects)
{
    xmakeGraph ({ 0 });
    xmakeView();
    auto& thumb = *view->thumbs[0][1];
    view->xselectControlThumb ((QueltaControlGraphType) 0, 1);
    EXPECT_TRUE (thumb.selected);
    EXPECT_EQ (thumb.getWidth(), 200);
    EXPECT_EQ (thumb.getBounds().getCentreX(), 284);
    EXPECT_EQ (thumb.handleDistance, (int) ((1.0 - 0.01) / 3.99 * 55 + 30));

    // Between the centre disc and a handle the thumb lets the press through.
    EXPECT_FALSE (thumb.hitTest (100 + 22, 20));
    EXPECT_TRUE (thumb.hitTest (100, 20));

    view->mouseDown (XwidgetMouse (*view, { 400.0f, 60.0f }, { 400.0f, 60.0f }, C_leftButton));
    EXPECT_FALSE (thumb.selected);
    EXPECT_EQ (thumb.getWidth(), 40);
}

TEST_F (GraphWidget, TheRightHandleFiftyFivePixelsOutFromThirtyGivesFourOctaves)
{
    xmakeGraph ({ 0 });
    graph->XupdateGraphNetworkDSPValue (0, 2, 1, 1);    // 0.01 octave: handles at 30 px
    xmakeView();
    auto& thumb = *view->thumbs[0][1];
    view->xselectControlThumb ((QueltaControlGraphType) 0, 1);
    ASSERT_EQ (thumb.handleDistance, 30);

    const juce::Point<float> handle (100.0f + 30.0f, 20.0f);
    thumb.mouseDown (XwidgetMouse (thumb, handle, handle, C_leftButton));
    EXPECT_TRUE (thumb.widthDrag);
    thumb.mouseDrag (XwidgetMouse (thumb, handle, handle + juce::Point<float> (55.0f, 0.0f), C_leftButton));
    EXPECT_EQ (graph->bandRawValues[0][2][1], 400);
    EXPECT_EQ ((int) xstored (2, 1), 400);
    thumb.mouseUp (XwidgetMouse (thumb, handle, handle + juce::Point<float> (55.0f, 0.0f), C_leftButton));
}

TEST_F (GraphWidget, DraggingBandTwoWritesGainAndFrequencyPacedAndDropsTheLastPending)
{
    xmakeGraph ({ 0, 5, 6 });
    graph->XupdateGraphNetworkDSPValue (5, 6, 0, 1);    // a Butterworth high-pass
    xmakeView();
    auto& thumb = *view->thumbs[0][1];
    const auto before = view->finalMagnitude;
    const juce::Point<float> centre (20.0f, 20.0f);

    thumb.mouseDown (XwidgetMouse (thumb, centre, centre, C_leftButton));
    EXPECT_TRUE (thumb.selected);
    EXPECT_EQ (view->dragOriginX, 284.0);

    // The first drag at once: 50 px up is 20 dB on a 200 px, 80 dB plot; 75 px right is half a decade.
    thumb.mouseDrag (XwidgetMouse (thumb, centre, centre + juce::Point<float> (75.0f, -50.0f), C_leftButton));
    EXPECT_EQ ((int) xstored (0, 1), 200);
    EXPECT_EQ ((int) xstored (1, 1), juce::roundToInt (20.0 * std::pow (10.0, (75 + 284 - 30) * 3.0 / 450.0)));
    EXPECT_NE (view->finalMagnitude, before);
    EXPECT_TRUE (module->modified);

    // Later drags wait for the filter.
    thumb.mouseDrag (XwidgetMouse (thumb, centre, centre + juce::Point<float> (75.0f, -25.0f), C_leftButton));
    EXPECT_EQ ((int) xstored (0, 1), 200);
    ASSERT_TRUE (XMouseMoveEventFilter::XgetInstance().XisPending());
    XMouseMoveEventFilter::XgetInstance().timerCallback();
    EXPECT_EQ ((int) xstored (0, 1), 100);

    // A movement still pending at the release is dropped.
    thumb.mouseDrag (XwidgetMouse (thumb, centre, centre + juce::Point<float> (75.0f, 0.0f), C_leftButton));
    thumb.mouseUp (XwidgetMouse (thumb, centre, centre + juce::Point<float> (75.0f, 0.0f), C_leftButton));
    EXPECT_FALSE (XMouseMoveEventFilter::XgetInstance().XisPending());
    EXPECT_EQ ((int) xstored (0, 1), 100);
    EXPECT_EQ (view->dragOriginX, 0.0);
}

TEST_F (GraphWidget, ALockedThumbIgnoresInput)
{
    xmakeGraph ({ 0 });
    graph->nonControllable = true;
    xmakeView();
    auto& thumb = *view->thumbs[0][1];
    EXPECT_TRUE (thumb.locked);
    const juce::Point<float> centre (20.0f, 20.0f);
    thumb.mouseDown (XwidgetMouse (thumb, centre, centre, C_leftButton));
    thumb.mouseDrag (XwidgetMouse (thumb, centre, centre + juce::Point<float> (0.0f, -50.0f), C_leftButton));
    EXPECT_FALSE (thumb.pressed);
    EXPECT_FALSE (thumb.selected);
    EXPECT_EQ ((int) xstored (0, 1), 0);
    EXPECT_FALSE (module->modified);
}

TEST_F (GraphWidget, AValueChangeRecomputesOnlyItsType)
{
    xmakeGraph ({ 0, 6 });
    xmakeView();
    view->magnitudes[6][10] = 123.0;    // a mark the low-pass arrays keep unless recomputed
    graph->XupdateGraphNetworkDSPValue (0, 0, 0, 60);
    view->XcontrolGraphComponentValueChangedHandler (graph.get(), (QueltaControlGraphType) 0);
    EXPECT_EQ (view->magnitudes[6][10], 123.0);
    EXPECT_GT (*std::max_element (view->magnitudes[0].begin(), view->magnitudes[0].end()), 5.0);

    view->XcontrolGraphComponentValueChangedHandler (graph.get(), (QueltaControlGraphType) 10);
    EXPECT_EQ (view->magnitudes[6][10], 0.0);
}

TEST_F (GraphWidget, HostileBandCountsAreHeldToTheTablesAndLoggedOnce)
{
    XLogCapture log ("graph-widget-hostile");
    xmakeGraph ({ 0 });
    graph->bandCounts[0] = 255;
    xmakeView();
    view->XobtainDataFromModel();
    int count = 0;

    for (auto& t : view->thumbs[0])
        count += t != nullptr ? 1 : 0;

    EXPECT_EQ (count, 8);
    EXPECT_EQ (log.Xcount ("Band count 255 of graph type 0 limited to 8"), 1);
}

TEST_F (GraphWidget, WithoutAGraphModelOnlyTheFrameShows)
{
    auto plain = XmakeControl();
    view.reset (new View (plain.get()));
    view->XobjectInitialize();
    view->XinstantiateGUIChildObject();
    view->setBounds (0, 0, 600, 250);
    EXPECT_EQ (view->plotWidth, 450);

    for (auto& row : view->thumbs)
        for (auto& t : row)
            EXPECT_EQ (t, nullptr);

    juce::Image image (juce::Image::ARGB, 600, 250, true);
    juce::Graphics g (image);
    view->paint (g);
    view.reset();
}

TEST_F (GraphWidget, FineDragsAndDragsPastThePlotEdges)
{
    xmakeGraph ({ 0 });
    xmakeView();
    auto& thumb = *view->thumbs[0][1];
    const juce::Point<float> centre (20.0f, 20.0f);

    // A double click and 80 px right: 10 px worth of frequency; the disc in the 2x colour.
    thumb.mouseDown (XwidgetMouse (thumb, centre, centre, C_leftButton, 2));
    EXPECT_EQ (thumb.fineFactor, 8);
    thumb.mouseDrag (XwidgetMouse (thumb, centre, centre + juce::Point<float> (80.0f, 0.0f), C_leftButton, 2));
    EXPECT_EQ ((int) xstored (1, 1), juce::roundToInt (20.0 * std::pow (10.0, (284 + 10 - 30) * 3.0 / 450.0)));
    juce::Image image (juce::Image::ARGB, thumb.getWidth(), thumb.getHeight(), true);
    {
        juce::Graphics g (image);
        thumb.paint (g);
    }
    EXPECT_EQ (image.getPixelAt (thumb.getWidth() / 2 + 12, thumb.getHeight() / 2 + 12).withAlpha ((juce::uint8) 255),
               XGUIConstant::C_controlButtonPressedCoverColour2x.withAlpha ((juce::uint8) 255));
    thumb.mouseUp (XwidgetMouse (thumb, centre, centre, C_leftButton));
    EXPECT_EQ (thumb.fineFactor, 1);

    // Above the plot: the top of the range; below: the bottom.
    struct Case { float dy; int raw; };

    for (auto c : { Case { -500.0f, 400 }, Case { 500.0f, -400 } })
    {
        thumb.mouseDown (XwidgetMouse (thumb, centre, centre, C_leftButton));
        thumb.mouseDrag (XwidgetMouse (thumb, centre, centre + juce::Point<float> (0.0f, c.dy), C_leftButton));
        thumb.mouseUp (XwidgetMouse (thumb, centre, centre, C_leftButton));
        EXPECT_EQ (graph->bandRawValues[0][0][1], juce::jlimit (-300, 300, c.raw)) << c.dy;
    }
}

TEST_F (GraphWidget, HostileSlopeAndCustomFIRDrawAndAreLoggedOnce)
{
    XLogCapture log ("graph-widget-fir");
    xmakeGraph ({ 0, 5 });
    graph->graphParameters[9] = std::make_unique<XControlGraphID>();
    graph->graphParameters[9]->graphType = (QueltaControlGraphType) 9;
    graph->bandCounts[9] = 1;
    graph->bandData[9][11][0] = juce::MemoryBlock ("abc", 3);
    graph->bandRawValues[5][3][0] = 9;    // slope beyond the tables
    graph->bandRawValues[5][6][0] = 1;
    xmakeView();
    view->XobtainDataFromModel();

    juce::Image image (juce::Image::ARGB, 600, 250, true);
    juce::Graphics g (image);
    view->paintEntireComponent (g, false);
    EXPECT_EQ (log.Xcount ("Slope 9 of graph type 5 limited to 0 ... 7"), 1);
    EXPECT_EQ (log.Xcount ("Custom FIR data of 3 bytes is not a whole number of coefficients"), 1);
    EXPECT_EQ (view->finalMagnitude[100], view->minGain);   // an empty custom FIR silences the sum
    EXPECT_FALSE (module->modified);
}

TEST_F (GraphWidget, ALockedThumbShowsTheStopCursor)
{
    xmakeGraph ({ 0 });
    graph->nonControllable = true;
    xmakeView();
    ASSERT_NE (XGUIConstant::C_customStopCursorPtr, nullptr);
    EXPECT_EQ (view->thumbs[0][0]->getMouseCursor(), *XGUIConstant::C_customStopCursorPtr);
}

TEST_F (GraphWidget, AStoredRangeThatIsNoNumberKeepsTheDefaultAndAHugeOneIsHeld)
{
    struct Case { double maximum, minimum, shownMaximum, shownMinimum; };

    for (auto c : { Case { std::nan (""), -40.0, 40.0, -40.0 }, Case { 1.0e300, -1.0e300, 1000.0, -1000.0 },
                    Case { 10.0, 10.0, 10.0, 10.0 } })
    {
        xmakeGraph ({ 0, 6 });
        xattributes().graphMaximum = c.maximum;
        xattributes().graphMinimum = c.minimum;
        xmakeView();
        EXPECT_EQ (view->maxGain, c.shownMaximum);
        EXPECT_EQ (view->minGain, c.shownMinimum);

        juce::Image image (juce::Image::ARGB, 600, 250, true);
        juce::Graphics g (image);
        view->paintEntireComponent (g, false);
        module->editingAttributes.reset();
    }
}
