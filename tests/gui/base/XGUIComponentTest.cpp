#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"
#include "gui/support/XRecordingGUIListener.h"
#include "model/core/components/XSizableComponent.h"

namespace
{
    /** A sizable view that counts the model refreshes it gets. */
    class XCountingView : public XGUISizableComponent
    {
    public:
        using XGUISizableComponent::XGUISizableComponent;

        void XobtainDataFromModel() override    { steps.add ("obtain"); XGUISizableComponent::XobtainDataFromModel(); }
        void XrefreshGUIObject() override       { steps.add ("refresh"); XGUISizableComponent::XrefreshGUIObject(); }

        juce::StringArray steps;
    };

    std::unique_ptr<XSizableComponent> xmodel (int x, int y, int w, int h)
    {
        auto model = std::make_unique<XSizableComponent>();
        model->x = x;
        model->y = y;
        model->width = w;
        model->height = h;
        return model;
    }

    struct XGUIBaseTest : public ::testing::Test
    {
        void SetUp() override { XGUIConstant::XinitializeConstant(); }
    };
}

TEST_F (XGUIBaseTest, AViewForgetsItsDestroyedModelButNotAnotherOne)
{
    auto model = xmodel (0, 0, 50, 50);
    auto other = xmodel (0, 0, 50, 50);
    XCountingView view (model.get());
    view.XobjectInitialize();

    view.XcomponentDestroyedHandler (other.get());
    EXPECT_EQ (view.model, model.get());

    model.reset();
    EXPECT_EQ (view.model, nullptr);

    // Without its model the view still answers the property grid.
    juce::var value;
    EXPECT_FALSE (view.XupdatePropertyAttributes ((QueltaPropertyID) 0, value));
}

TEST_F (XGUIBaseTest, AModelChangeReadsTheModelThenRelaysOut)
{
    auto model = xmodel (10, 20, 100, 60);
    XCountingView view (model.get());
    view.XobjectInitialize();

    model->x = 40;
    model->sendSynchronousChangeMessage();

    EXPECT_EQ (view.steps.joinIntoString (","), "obtain,refresh");
    EXPECT_EQ (view.getX(), 40);
}

TEST_F (XGUIBaseTest, ListenersAreCalledLastFirstOnceEachEvenWhenOneLeaves)
{
    XCountingView view (nullptr);
    HVTest::XRecordingGUIListener first, second, third;
    view.XaddGUIComponentListener (&first);
    view.XaddGUIComponentListener (&second);
    view.XaddGUIComponentListener (&second);
    view.XaddGUIComponentListener (&third);
    EXPECT_EQ (view.XgetNumGUIComponentListeners(), 3);

    juce::StringArray order;
    first.onCall = [&] { order.add ("first"); };
    second.onCall = [&] { order.add ("second"); };
    third.onCall = [&] { order.add ("third"); view.XremoveGUIComponentListener (&third); view.XremoveGUIComponentListener (&second); };

    view.XtriggerContainerSelect();
    EXPECT_EQ (order.joinIntoString (","), "third,first");
}

TEST_F (XGUIBaseTest, AnUnknownPopupChoiceIsOnlyLogged)
{
    XCountingView view (nullptr);
    EXPECT_FALSE (view.XpreparePopup (nullptr));
    view.XperformPopupAction (0);
    view.XperformPopupAction (77);
    view.XobjectClone (nullptr, false);
}

//==============================================================================
TEST_F (XGUIBaseTest, AModelSmallerThanTheMinimumIsRaisedAndWrittenBack)
{
    auto model = xmodel (5, 6, 3, 200);
    XCountingView view (model.get());
    view.minimumWidth = 40;
    view.XobjectInitialize();

    EXPECT_EQ (view.width, 40);
    EXPECT_EQ (model->width, 40);
    EXPECT_EQ (model->height, 200);
}

TEST_F (XGUIBaseTest, TransparentColourNamesGiveTransparentBlackInAnyCase)
{
    const auto fallback = juce::Colours::hotpink;

    for (auto name : { "", "transparent", "TRANSPARENT", "transparentWhite", "TransparentBlack" })
        EXPECT_EQ (XGUISizableComponent::XcolourFromName (name, fallback), juce::Colours::transparentBlack) << name;

    EXPECT_EQ (XGUISizableComponent::XcolourFromName ("red", fallback), juce::Colours::red);
    EXPECT_EQ (XGUISizableComponent::XcolourFromName ("no-such-colour", fallback), fallback);
}

TEST_F (XGUIBaseTest, ADragKeepsTheMinimumWhileXFollows)
{
    auto model = xmodel (100, 100, 60, 60);
    XCountingView view (model.get());
    view.minimumWidth = 50;
    view.XobjectInitialize();

    view.XstartMoveResize();
    view.XdragMoveResize (30, 0, -30, 0, true);
    EXPECT_EQ (view.x, 130);
    EXPECT_EQ (view.width, 50);
    EXPECT_EQ (model->x, 130);

    view.XdragMoveResize (99, 99, 0, 0, false);
    EXPECT_EQ (view.x, 130);
}

TEST_F (XGUIBaseTest, TheModelIsMarkedModifiedOnlyWhenTheGeometryChanged)
{
    auto model = xmodel (0, 0, 60, 60);
    XCountingView view (model.get());
    view.XobjectInitialize();
    model->modified = false;

    view.XstartMoveResize();
    view.XendMoveResize();
    EXPECT_FALSE (model->modified);

    view.XstartMoveResize();
    view.XdragMoveResize (10, 0, 0, 0, true);
    view.XendMoveResize();
    EXPECT_TRUE (model->modified);
    EXPECT_FALSE (view.moveResizeInProgress);
}

TEST_F (XGUIBaseTest, ThumbGesturesBecomeDragRequestsByCorner)
{
    struct Row { QueltaThumbType type; const char* expected; };
    const Row rows[] = {
        { QueltaThumbTopLeft,     "drag 7 -3 -7 3" },
        { QueltaThumbTopRight,    "drag 0 -3 7 3" },
        { QueltaThumbBottomLeft,  "drag 7 0 -7 -3" },
        { QueltaThumbBottomRight, "drag 0 0 7 -3" },
    };

    for (const auto& row : rows)
    {
        XCountingView view (nullptr);
        HVTest::XRecordingGUIListener listener;
        view.XaddGUIComponentListener (&listener);
        view.XperformThumbAction (row.type, QueltaThumbActionDrag, 7.9, -3.2, 0);
        ASSERT_EQ (listener.calls.size(), 1);
        EXPECT_EQ (listener.calls[0], row.expected);
    }

    XCountingView view (nullptr);
    HVTest::XRecordingGUIListener listener;
    view.XaddGUIComponentListener (&listener);
    view.XperformThumbAction (QueltaThumbFreeMove, QueltaThumbActionDrag, 1, 1, 0);
    view.XperformThumbAction (QueltaThumbTopLeft, (QueltaThumbAction) 9, 1, 1, 0);
    view.XperformThumbAction (QueltaThumbTopLeft, QueltaThumbActionStart, 0, 0, 0);
    view.XperformThumbAction (QueltaThumbTopLeft, QueltaThumbActionEnd, 0, 0, 0);
    EXPECT_EQ (listener.calls.joinIntoString (","), "startMove,endMove");
}

TEST_F (XGUIBaseTest, TheRubberBandTakesObjectsInsideOrTouchingByTheFlag)
{
    auto model = xmodel (100, 100, 50, 50);
    XCountingView view (model.get());
    view.XobjectInitialize();
    HVTest::XRecordingGUIListener listener;
    view.XaddGUIComponentListener (&listener);

    EXPECT_TRUE (view.XcheckMultipleSelect (100, 100, 150, 150, true));    // edges inclusive
    EXPECT_FALSE (view.XcheckMultipleSelect (120, 120, 300, 300, true));
    EXPECT_TRUE (view.XcheckMultipleSelect (120, 120, 300, 300, false));
    EXPECT_FALSE (view.XcheckMultipleSelect (151, 0, 300, 300, false));
    EXPECT_EQ (listener.calls.joinIntoString (","), "multiple,multiple");
}

TEST_F (XGUIBaseTest, TheBoundingBoxFoldsGeometryAndLimits)
{
    auto model = xmodel (10, 20, 100, 50);
    XCountingView view (model.get());
    view.XobjectInitialize();

    int left = 1000, top = 1000, right = 0, bottom = 0, grow = 0, growH = 0, shrink = -1000, shrinkH = -1000;
    view.XcalculateBoundingBox (left, top, right, bottom, grow, growH, shrink, shrinkH);
    EXPECT_EQ (juce::Rectangle<int> (left, top, right - left, bottom - top), juce::Rectangle<int> (10, 20, 100, 50));
    EXPECT_EQ (grow, 2900);
    EXPECT_EQ (shrink, -90);
}

//==============================================================================
TEST_F (XGUIBaseTest, ConstantsAreFilledOnceWithImagesAndShapes)
{
    EXPECT_TRUE (XGUIConstant::XisInitialized());
    EXPECT_EQ (XGUIConstant::C_devoziMainCanvasColour, juce::Colour (0xffcbcbcbu));
    EXPECT_EQ (XGUIConstant::C_componentDefaultBorderColour, juce::Colours::darkslategrey);
    EXPECT_EQ (XGUIConstant::C_highlightedLinkColour, juce::Colours::orange);
    EXPECT_TRUE (XGUIConstant::C_deviceBusyImageData.isValid());
    EXPECT_EQ (XGUIConstant::C_deviceMuteImageWidth, XGUIConstant::C_deviceMuteImageData.getWidth());
    EXPECT_GT (XGUIConstant::C_warningIconImageHeight, 0);
    EXPECT_GT (XGUIConstant::C_danteIconImageWidth, 0);
    ASSERT_NE (XGUIConstant::C_audioInputPath, nullptr);
    EXPECT_EQ (XGUIConstant::C_audioInputPath->getBounds().getWidth(), 15.0f);
    EXPECT_EQ (XGUIConstant::C_danteDetailTransmitPath->getBounds(), juce::Rectangle<float> (0, 0, 12, 20));
    ASSERT_NE (XGUIConstant::C_customStopCursorPtr, nullptr);

    auto* before = XGUIConstant::C_logicInputPath;
    XGUIConstant::XinitializeConstant();
    EXPECT_EQ (XGUIConstant::C_logicInputPath, before);
}
