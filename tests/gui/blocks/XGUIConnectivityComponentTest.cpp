#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/support/XRecordingGUIListener.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"

namespace
{
    constexpr auto C_pointViewID = (QueltaObjectID) 500100;

    XIO* xaddPoint (XConnectivityComponent& block, bool input)
    {
        auto* point = new XIO();
        point->guiObjectID = C_pointViewID;
        point->direction = input ? QueltaIOBehaviorInput : QueltaIOBehaviorOutput;
        point->parent = &block;
        (input ? block.inputPoints : block.outputPoints).add (point);
        (input ? block.numInPoints : block.numOutPoints)++;
        return point;
    }

    std::unique_ptr<XConnectivityComponent> xblock (int inputs, int outputs)
    {
        auto block = std::make_unique<XConnectivityComponent>();
        block->width = 100;
        block->height = 40;

        for (int i = 0; i < inputs; ++i)
            xaddPoint (*block, true);

        for (int i = 0; i < outputs; ++i)
            xaddPoint (*block, false);

        return block;
    }

    std::unique_ptr<XGUIConnectivityComponent> xview (XConnectivityComponent& block)
    {
        auto view = std::make_unique<XGUIConnectivityComponent> (&block);
        view->XobjectInitialize();
        return view;
    }

    struct XGUIConnectivityTest : public ::testing::Test
    {
        void SetUp() override { XGUIConstant::XinitializeConstant(); }
    };
}

TEST_F (XGUIConnectivityTest, ThreeLeftInputsNeedEightyPixelsPlusExtraHeight)
{
    auto block = xblock (3, 0);
    XGUIConnectivityComponent view (block.get());
    view.extraHeight = 7;
    view.XobjectInitialize();

    EXPECT_EQ (view.minimumHeight, 87);             // 10 x 4 + 35 + 9 = 84, cut to 80, + 7
    EXPECT_EQ (view.height, 87);
    EXPECT_EQ (block->height, 87);                  // the raised size is written back
    EXPECT_EQ (view.inputViews.size(), 3);
}

TEST_F (XGUIConnectivityTest, PointsAreLaidOutAlongTheirEdges)
{
    auto block = xblock (2, 2);
    auto view = xview (*block);
    view->XinstantiateGUIChildObject();
    view->resized();

    EXPECT_EQ (view->inputViews[1]->getBounds(), juce::Rectangle<int> (3, 45, 15, 10));
    EXPECT_EQ (view->outputViews[0]->getBounds(), juce::Rectangle<int> (view->width - 15 - 3, 35, 15, 10));
    EXPECT_EQ (view->inputViews[0]->getParentComponent(), view.get());
}

TEST_F (XGUIConnectivityTest, OnlyTheFirstTwoHundredFiftySixPointsGetViews)
{
    auto block = xblock (300, 0);
    auto view = xview (*block);
    EXPECT_EQ (view->inputViews.size(), 256);
}

TEST_F (XGUIConnectivityTest, ARebuildKeepsTheViewsOfUnchangedPoints)
{
    auto block = xblock (3, 0);
    auto view = xview (*block);
    auto* firstView = view->inputViews[0];
    auto* secondView = view->inputViews[1];

    // The third point goes away (its view forgets it) and two new ones arrive.
    auto* thirdView = view->inputViews[2];
    block->inputPoints.remove (2);
    EXPECT_EQ (thirdView->model, nullptr);
    block->numInPoints = 2;
    xaddPoint (*block, true);
    xaddPoint (*block, true);
    view->XobtainDataFromModel();

    ASSERT_EQ (view->inputViews.size(), 4);
    EXPECT_EQ (view->inputViews[0], firstView);
    EXPECT_EQ (view->inputViews[1], secondView);
    EXPECT_EQ (view->inputViews[3]->model, block->inputPoints[3]);
    EXPECT_EQ (view->inputCount, 4);
}

TEST_F (XGUIConnectivityTest, AModelListShorterThanItsCountStopsTheRebuild)
{
    auto block = xblock (2, 0);
    auto view = xview (*block);
    block->numInPoints = 5;

    auto changed = false;
    juce::Array<XGUIIO*> views;
    EXPECT_FALSE (view->xreConstructIOPoints (QueltaIOBehaviorInput, 5, views, changed));
    EXPECT_TRUE (changed);
    EXPECT_EQ (views.size(), 2);

    for (auto* v : views)
        delete v;
}

TEST_F (XGUIConnectivityTest, SelectingTheBlockSelectsItsPointsAndABandCanTakeOnePoint)
{
    auto block = xblock (2, 1);
    block->x = 100;
    block->y = 100;
    auto view = xview (*block);
    view->XinstantiateGUIChildObject();
    view->resized();
    HVTest::XRecordingGUIListener listener;
    view->XaddGUIComponentListener (&listener);

    view->XsetSelectState (true);
    EXPECT_EQ (listener.calls.joinIntoString (","), "ioMultiple,ioMultiple,ioMultiple");

    listener.calls.clear();
    listener.objects.clear();
    // A band around the first input point only (block at 100,100; point at 3,35, 15 x 10).
    EXPECT_TRUE (view->XcheckMultipleSelect (100, 130, 120, 147, true));
    EXPECT_EQ (listener.calls.joinIntoString (","), "ioMultiple");
    EXPECT_EQ (listener.objects[0], view->inputViews[0]);
}

TEST_F (XGUIConnectivityTest, PointRequestsAreRelayedToTheEditor)
{
    auto block = xblock (1, 0);
    auto view = xview (*block);
    HVTest::XRecordingGUIListener listener;
    view->XaddGUIComponentListener (&listener);

    auto* point = view->inputViews[0];
    EXPECT_TRUE (point->XhasIOListener (view.get()));
    point->XtriggerContainerSelect();
    point->XtriggerContainerToggleSelect();
    view->XguiIOClearLinkSelectionHandler (point);
    XBaseObject* found = point;
    view->XguiIODanteLocateIOObjectRequestHandler (point, 1, 2, found);
    // A point brackets its select and toggle requests with start and end.
    EXPECT_EQ (listener.calls.joinIntoString (","),
               "startSelect,ioSingle,endSelect,startSelect,ioToggle,endSelect,clearLinkSelection,danteLocate");
}

// A selected block wears an orange frame, a preset-highlighted one a red frame; selection wins.
TEST_F (XGUIConnectivityTest, SelectedAndHighlightedBlocksWearTheirFrames)
{
    auto block = xblock (1, 1);
    auto view = xview (*block);
    view->setBounds (0, 0, 100, 80);

    struct Row { bool selected, highlighted; juce::Colour frame; };
    const Row rows[] =
    {
        { true,  false, juce::Colours::orange },
        { false, true,  juce::Colours::red },
        { true,  true,  juce::Colours::orange },
    };

    const auto topMiddle = [&view]
    {
        juce::Image image (juce::Image::ARGB, view->getWidth(), view->getHeight(), true);
        juce::Graphics g (image);
        view->paint (g);
        return image.getPixelAt (view->getWidth() / 2, 1);
    };

    const auto plain = topMiddle();
    EXPECT_NE (plain, juce::Colours::orange);
    EXPECT_NE (plain, juce::Colours::red);

    for (const auto& row : rows)
    {
        view->XsetSelectState (row.selected);
        view->XsetPresetHighlightState (row.highlighted);
        EXPECT_EQ (topMiddle(), row.frame) << row.selected << row.highlighted;
    }

    view->XsetSelectState (false);
    view->XsetPresetHighlightState (false);
    EXPECT_EQ (topMiddle(), plain);
}
