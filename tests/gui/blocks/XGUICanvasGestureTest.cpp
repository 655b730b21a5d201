#include <gtest/gtest.h>

#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "gui/support/XStringArrayPrinter.h"
#include "gui/blocks/XGUICanvasHost.h"
#include "gui/blocks/XGUIDragableComponent.h"
#include "gui/blocks/XGUIThumb.h"
#include "gui/support/XRecordingGUIListener.h"
#include "model/core/components/XSizableComponent.h"

using namespace HVTest;

namespace
{
    /** An editor as far as the objects see it: a container with a canvas for the thumbs. */
    class XFakeEditor : public XComponent,
                        public XGUICanvasHost
    {
    public:
        juce::Component* XgetCanvasComponent() override   { return &canvas; }
        void XaddChild (XGUIComponent*) override {}
        void XremoveChild (XGUIComponent*) override {}
        XGUIComponent* XgetChildComponent (unsigned short) override   { return nullptr; }
        int XgetNumSelectedLinks() override   { return 0; }
        juce::Component canvas;
    };

    juce::MouseEvent xmouse (juce::Component& target, juce::Point<float> downAt, juce::Point<float> at,
                             juce::ModifierKeys mods, int clicks = 1)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, juce::Time::getCurrentTime(), downAt,
                                 juce::Time::getCurrentTime(), clicks, at != downAt);
    }

    const juce::ModifierKeys C_left (juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys C_right (juce::ModifierKeys::rightButtonModifier);
    const juce::ModifierKeys C_ctrlLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    /** A widget that records which of its hooks ran. */
    class XRecordingWidget : public XGUIDragableComponent
    {
    public:
        using XGUIDragableComponent::XGUIDragableComponent;

        void xcontrolMouseDown (const juce::MouseEvent&) override         { hooks.add ("controlDown"); }
        void xcontrolMouseUp (const juce::MouseEvent&) override           { hooks.add ("controlUp"); }
        void xcontrolMouseDoubleClick (const juce::MouseEvent&) override  { hooks.add ("controlDouble"); }
        void xcontrolMosueDrag (const juce::MouseEvent&) override         { hooks.add ("controlDrag"); }
        void xeditMouseDoubleClick (const juce::MouseEvent&) override     { hooks.add ("editDouble"); }
        bool XpreparePopup (juce::PopupMenu*) override                    { hooks.add ("popup"); return false; }

        juce::StringArray hooks;
    };

    struct XCanvasGestureTest : public ::testing::Test
    {
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            model.x = 100;
            model.y = 50;
            model.width = 60;
            model.height = 40;
            XGUIDragableComponent::C_draggingComponent = false;
        }

        std::unique_ptr<XRecordingWidget> xwidget (XBaseObject* container)
        {
            auto widget = std::make_unique<XRecordingWidget> (&model);
            widget->parent = container;
            widget->XobjectInitialize();
            widget->XaddGUIComponentListener (&listener);
            return widget;
        }

        juce::StringArray xthumbBounds (XGUISizableComponent& object)
        {
            juce::StringArray bounds;

            for (auto& thumb : object.thumbs)
                if (thumb != nullptr)
                    bounds.add (thumb->getBounds().toString());

            return bounds;
        }

        XSizableComponent model;
        XFakeEditor editor;
        XRecordingGUIListener listener;
    };
}

//==============================================================================
TEST_F (XCanvasGestureTest, ASelectedObjectOnAnEditorShowsFourCornerThumbsOnTheCanvas)
{
    auto widget = xwidget (&editor);
    widget->XsetSelectState (true);

    EXPECT_EQ (xthumbBounds (*widget), juce::StringArray ({ "100 50 8 8", "152 50 8 8", "100 82 8 8", "152 82 8 8" }));
    EXPECT_EQ (editor.canvas.getNumChildComponents(), 4);
    EXPECT_TRUE (widget->thumbs[0]->isAlwaysOnTop());

    widget->XsetSelectState (false);
    EXPECT_EQ (editor.canvas.getNumChildComponents(), 0);
    EXPECT_EQ (widget->thumbs[3], nullptr);
}

TEST_F (XCanvasGestureTest, AnObjectOutsideAnEditorNeverShowsThumbs)
{
    XSizableComponent plainContainer;
    auto widget = xwidget (&plainContainer);
    widget->XsetSelectState (true);
    EXPECT_TRUE (xthumbBounds (*widget).isEmpty());
}

TEST_F (XCanvasGestureTest, ThumbsHideDuringAGestureAndReturnAtTheNewCorners)
{
    auto widget = xwidget (&editor);
    widget->XsetSelectState (true);
    auto* driving = widget->thumbs[3].get();

    widget->XstartMoveResize();
    EXPECT_EQ (widget->thumbs[3].get(), driving) << "the thumb under the mouse survives its gesture";
    EXPECT_FALSE (driving->isVisible());

    widget->XdragMoveResize (10, 0, 20, 30, true);
    widget->XendMoveResize();

    EXPECT_TRUE (driving->isVisible());
    EXPECT_EQ (xthumbBounds (*widget), juce::StringArray ({ "110 50 8 8", "182 50 8 8", "110 112 8 8", "182 112 8 8" }));
}

TEST_F (XCanvasGestureTest, EachThumbDrivesItsOwnCornerFromThePressPoint)
{
    // A 10 x 10 object: all four thumbs overlap, each still drives its own corner.
    model.width = 10;
    model.height = 10;
    auto widget = xwidget (&editor);
    widget->minimumWidth = widget->minimumHeight = 1;
    widget->XsetSelectState (true);

    const char* expected[] = { "drag 5 -3 -5 3", "drag 0 -3 5 3", "drag 5 0 -5 -3", "drag 0 0 5 -3" };

    for (int i = 0; i < 4; ++i)
    {
        auto& thumb = *widget->thumbs[i];
        EXPECT_EQ (thumb.getBounds().getWidth(), 8);
        listener.calls.clear();

        thumb.mouseDown (xmouse (thumb, { 2, 2 }, { 2, 2 }, C_left));
        thumb.mouseDrag (xmouse (thumb, { 2, 2 }, { 5.4f, 1.0f }, C_left));     // an earlier event
        thumb.mouseDrag (xmouse (thumb, { 2, 2 }, { 7.4f, -1.2f }, C_left));    // offsets from the press
        thumb.mouseUp (xmouse (thumb, { 2, 2 }, { 7, -1 }, C_left));
        thumb.mouseDrag (xmouse (thumb, { 2, 2 }, { 9, 9 }, C_right));          // right button: nothing

        ASSERT_EQ (listener.calls.size(), 4) << i;
        EXPECT_EQ (listener.calls[0], "startMove");
        EXPECT_EQ (listener.calls[2], expected[i]) << i;
        EXPECT_EQ (listener.calls[3], "endMove");
    }
}

TEST_F (XCanvasGestureTest, ThumbCursorsFollowTheirType)
{
    const std::pair<QueltaThumbType, juce::MouseCursor::StandardCursorType> rows[] =
    {
        { QueltaThumbTopLeft, juce::MouseCursor::TopLeftCornerResizeCursor },
        { QueltaThumbBottomRight, juce::MouseCursor::BottomRightCornerResizeCursor },
        { QueltaThumbLeftRight, juce::MouseCursor::LeftRightResizeCursor },
        { QueltaThumbFreeMove, juce::MouseCursor::UpDownLeftRightResizeCursor },
        { QueltaThumbPointer, juce::MouseCursor::PointingHandCursor },
        { (QueltaThumbType) 9, juce::MouseCursor::NormalCursor },
    };

    for (auto& row : rows)
        EXPECT_EQ (XGUIThumb::XcursorForType (row.first), row.second) << (int) row.first;
}

//==============================================================================
TEST_F (XCanvasGestureTest, MouseGesturesGoToTheEditorOrToTheWidgetByModeSelectionAndModifiers)
{
    struct Row
    {
        const char* gesture;
        QueltaGUIOperatingMode mode;
        bool selected;
        juce::ModifierKeys mods;
        const char* expected;       // hooks, then listener calls
    };

    const Row rows[] =
    {
        { "down",   QueltaGUIOperatingModeControl, true,  C_left,     "controlDown|focus" },
        { "down",   QueltaGUIOperatingModeControl, false, C_right,    "controlDown|focus" },
        { "down",   QueltaGUIOperatingModeControl, true,  C_right,    "popup|single" },
        { "down",   QueltaGUIOperatingModeControl, false, C_ctrlLeft, "|toggle|startMove" },
        { "down",   QueltaGUIOperatingModeEdit,    false, C_left,     "|single|startMove" },
        { "drag",   QueltaGUIOperatingModeEdit,    true,  C_left,     "|drag 4 -2 0 0" },
        { "drag",   QueltaGUIOperatingModeControl, true,  C_left,     "controlDrag|" },
        { "drag",   QueltaGUIOperatingModeControl, true,  C_ctrlLeft, "|selected" },
        { "up",     QueltaGUIOperatingModeControl, true,  C_right,    "popup|single" },
        { "up",     QueltaGUIOperatingModeControl, false, C_left,     "controlUp|" },
        { "up",     QueltaGUIOperatingModeEdit,    true,  C_left,     "|endMove" },
        { "up",     QueltaGUIOperatingModeEdit,    true,  C_right,    "|" },
        { "double", QueltaGUIOperatingModeEdit,    true,  C_left,     "|doubleClick" },
        { "double", QueltaGUIOperatingModeControl, true,  C_left,     "controlDouble|" },
        { "double", QueltaGUIOperatingModeControl, true,  C_ctrlLeft, "|doubleClick" },
    };

    for (auto& row : rows)
    {
        auto widget = xwidget (nullptr);
        widget->XsetGUIOperatingMode (row.mode, true);
        widget->selected = row.selected;
        listener.calls.clear();
        XGUIDragableComponent::C_draggingComponent = false;

        const juce::String gesture (row.gesture);
        const auto event = xmouse (*widget, { 10, 10 }, { 14.3f, 8.2f }, row.mods, gesture == "double" ? 2 : 1);

        if (gesture == "down")        widget->mouseDown (event);
        else if (gesture == "drag")   widget->mouseDrag (event);
        else if (gesture == "up")     widget->mouseUp (event);
        else                          widget->mouseDoubleClick (event);

        const auto seen = widget->hooks.joinIntoString ("+") + "|" + listener.calls.joinIntoString ("|");
        EXPECT_EQ (seen, juce::String (row.expected)) << row.gesture << " mode " << (int) row.mode
                                                      << " selected " << row.selected;
    }
}

TEST_F (XCanvasGestureTest, OnlyOneComponentDragRunsUntilTheNextRelease)
{
    auto widget = xwidget (nullptr);
    widget->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);

    widget->xstartDraggingComponent();
    widget->xstartDraggingComponent();
    EXPECT_EQ (listener.calls, juce::StringArray ("selected")) << "the editor adds its selection once";
    EXPECT_TRUE (XGUIDragableComponent::C_draggingComponent);
    ASSERT_EQ (XGUIDragableComponent::C_draggingComponents.size(), 1);
    EXPECT_EQ (XGUIDragableComponent::C_draggingComponents[0], static_cast<XBaseObject*> (widget.get()));

    widget->mouseUp (xmouse (*widget, { 0, 0 }, { 0, 0 }, C_left));
    EXPECT_FALSE (XGUIDragableComponent::C_draggingComponent);

    widget->xstartDraggingComponent();
    EXPECT_EQ (listener.calls.size(), 2);

    widget.reset();
    EXPECT_TRUE (XGUIDragableComponent::C_draggingComponents.isEmpty()) << "no dangling dragged object";
}

TEST_F (XCanvasGestureTest, TheSelectionThumbOfAWidgetReportsByAction)
{
    struct Row { QueltaControlSelectThumbAction action; QueltaGUIOperatingMode mode; juce::ModifierKeys mods; const char* expected; };
    const Row rows[] =
    {
        { QueltaControlSelectThumbReleased, QueltaGUIOperatingModeControl, C_left, "|endMove" },
        { QueltaControlSelectThumbReleased, QueltaGUIOperatingModeControl, C_right, "|" },
        { QueltaControlSelectThumbPressed, QueltaGUIOperatingModeControl, C_left, "|single|startMove" },
        { QueltaControlSelectThumbDoubleClicked, QueltaGUIOperatingModeEdit, C_left, "editDouble|" },
        { QueltaControlSelectThumbDoubleClicked, QueltaGUIOperatingModeControl, C_left, "|doubleClick" },
        { QueltaControlSelectThumbDragged, QueltaGUIOperatingModeEdit, C_left, "|drag 4 -2 0 0" },
        { QueltaControlSelectThumbDragged, QueltaGUIOperatingModeControl, C_left, "|selected" },
        { (QueltaControlSelectThumbAction) 7, QueltaGUIOperatingModeEdit, C_left, "|" },
    };

    for (auto& row : rows)
    {
        auto widget = xwidget (nullptr);
        widget->XsetGUIOperatingMode (row.mode, true);
        listener.calls.clear();
        XGUIDragableComponent::C_draggingComponent = false;

        widget->XperformControlThumbAction (row.action, xmouse (*widget, { 10, 10 }, { 14.3f, 8.2f }, row.mods));
        EXPECT_EQ (widget->hooks.joinIntoString ("+") + "|" + listener.calls.joinIntoString ("|"), juce::String (row.expected))
            << (int) row.action;
    }
}

TEST_F (XCanvasGestureTest, TheDragDescriptionCarriesTheDraggedObjects)
{
    juce::Array<XBaseObject*> dragged;
    const juce::var description (new XDragAndDropData (XDragAndDropTypeCanvasObjects, &dragged));

    auto* data = XDragAndDropData::XfromDescription (description);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->type, 7);
    EXPECT_EQ (data->payload, &dragged);
    EXPECT_EQ (XDragAndDropData::XfromDescription (juce::var ("text")), nullptr);
}
