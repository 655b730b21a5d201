#include "gui/controls/XControlSliderThumb.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"

using namespace HVTest;

namespace
{
    /** An owner that records the thumb actions it gets. */
    class XThumbOwner : public XGUISizableComponent
    {
    public:
        XThumbOwner() : XGUISizableComponent (nullptr) {}

        void XperformThumbAction (QueltaThumbType type, QueltaThumbAction action, double dx, double dy, int) override
        {
            actions.add (juce::String ((int) type) + " " + juce::String ((int) action) + " "
                         + juce::String (dx, 3) + " " + juce::String (dy, 3));
        }

        void XperformControlThumbAction (QueltaControlSelectThumbAction action, const juce::MouseEvent&) override
        {
            selection.add (juce::String ((int) action));
        }

        juce::StringArray actions, selection;
    };

    struct XSliderThumbTest : public ::testing::Test
    {
        void SetUp() override    { XGUIConstant::XinitializeConstant(); }
        void TearDown() override { XMouseMoveEventFilter::XgetInstance().XcancelEvent(); }

        void xdrag (XControlSliderThumb& thumb, float dx, float dy, int clicks = 1, juce::ModifierKeys mods = C_leftButton)
        {
            thumb.mouseDrag (XwidgetMouse (thumb, { 5, 5 }, { 5 + dx, 5 + dy }, mods, clicks));
        }

        XThumbOwner owner;
    };
}

TEST_F (XSliderThumbTest, TheFirstDragGoesAtOnceLaterOnesThroughTheFilter)
{
    XControlSliderThumb thumb (XControlSliderThumb::C_verticalCap, &owner, false);
    thumb.mouseDown (XwidgetMouse (thumb, { 5, 5 }, { 5, 5 }, C_leftButton));
    xdrag (thumb, 0, 3);
    EXPECT_EQ (owner.actions.joinIntoString ("|"), "7 0 0.000 0.000|7 2 0.000 3.000");

    // 3 px and back within the wait: only the final distance 0 arrives, once.
    xdrag (thumb, 0, 6);
    xdrag (thumb, 0, 0);
    EXPECT_TRUE (XMouseMoveEventFilter::XgetInstance().XisPending());
    XMouseMoveEventFilter::XgetInstance().timerCallback();
    XMouseMoveEventFilter::XgetInstance().timerCallback();
    EXPECT_EQ (owner.actions.joinIntoString ("|"), "7 0 0.000 0.000|7 2 0.000 3.000|7 2 0.000 0.000");

    // A release drops a distance still waiting and sends no value itself.
    xdrag (thumb, 0, 20);
    thumb.mouseUp (XwidgetMouse (thumb, { 5, 5 }, { 5, 25 }, C_leftButton));
    XMouseMoveEventFilter::XgetInstance().timerCallback();
    EXPECT_EQ (owner.actions[owner.actions.size() - 1], "7 1 0.000 0.000");
    EXPECT_EQ (owner.actions.size(), 4);
}

TEST_F (XSliderThumbTest, ClicksSlowTheDragDown)
{
    struct Case { QueltaThumbType type; int clicks; int factor; };
    const Case cases[] = {
        { XControlSliderThumb::C_verticalCap, 1, 1 }, { XControlSliderThumb::C_verticalCap, 2, 8 },
        { XControlSliderThumb::C_verticalCap, 3, 16 }, { XControlSliderThumb::C_levelBar, 1, 8 },
        { XControlSliderThumb::C_levelBar, 2, 64 },
    };

    for (const auto& c : cases)
    {
        owner.actions.clear();
        XControlSliderThumb thumb (c.type, &owner, false);
        thumb.mouseDown (XwidgetMouse (thumb, { 5, 5 }, { 5, 5 }, C_leftButton, c.clicks));
        EXPECT_EQ (thumb.XgetFineFactor(), c.factor);
        xdrag (thumb, 0, 64, c.clicks);
        EXPECT_EQ (owner.actions[1], juce::String ((int) c.type) + " 2 0.000 " + juce::String (64.0 / c.factor, 3));
        thumb.mouseUp (XwidgetMouse (thumb, { 5, 5 }, { 5, 69 }, C_leftButton, c.clicks));
        EXPECT_EQ (thumb.XgetFineFactor(), 1);
    }
}

TEST_F (XSliderThumbTest, CtrlNeverSetsAValue)
{
    XControlSliderThumb thumb (XControlSliderThumb::C_knob, &owner, false);
    thumb.mouseDown (XwidgetMouse (thumb, { 5, 5 }, { 5, 5 }, C_ctrlLeftButton));
    xdrag (thumb, 0, 30, 1, C_ctrlLeftButton);
    thumb.mouseUp (XwidgetMouse (thumb, { 5, 5 }, { 5, 35 }, C_ctrlLeftButton));
    EXPECT_TRUE (owner.actions.isEmpty());
    EXPECT_EQ (owner.selection.joinIntoString (","), "1,3,0");

    // Non-controllable: plain presses are ignored, Ctrl still reaches the selection.
    XControlSliderThumb stopped (XControlSliderThumb::C_knob, &owner, true);
    stopped.mouseDown (XwidgetMouse (stopped, { 5, 5 }, { 5, 5 }, C_leftButton));
    xdrag (stopped, 0, 30);
    EXPECT_TRUE (owner.actions.isEmpty());
    stopped.mouseDown (XwidgetMouse (stopped, { 5, 5 }, { 5, 5 }, C_ctrlLeftButton));
    EXPECT_EQ (owner.selection.size(), 4);
}

TEST_F (XSliderThumbTest, AKnobAnswersOnlyInsideItsCircle)
{
    XControlSliderThumb knob (XControlSliderThumb::C_knob, &owner, false);
    knob.XsetSize (40, 40);
    EXPECT_TRUE (knob.hitTest (20, 20));
    EXPECT_FALSE (knob.hitTest (1, 1));
    XControlSliderThumb cap (XControlSliderThumb::C_verticalCap, &owner, false);
    cap.XsetSize (40, 40);
    EXPECT_TRUE (cap.hitTest (1, 1));
}

TEST_F (XSliderThumbTest, AThumbDestroyedDuringAPressLeavesTheFilter)
{
    {
        XControlSliderThumb thumb (XControlSliderThumb::C_verticalCap, &owner, false);
        thumb.mouseDown (XwidgetMouse (thumb, { 5, 5 }, { 5, 5 }, C_leftButton));
        xdrag (thumb, 0, 3);
        xdrag (thumb, 0, 9);
    }

    // The filter delivers to nobody (a deleted listener would crash here).
    XMouseMoveEventFilter::XgetInstance().XpostEvent (QueltaMouseEventThumbDrag, 1, 1, 0, 0);
    XMouseMoveEventFilter::XgetInstance().timerCallback();
    EXPECT_EQ (owner.actions.size(), 2);
}
