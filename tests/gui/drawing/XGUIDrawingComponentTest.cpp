#include "gui/drawing/XGUIDrawingEllipseComponent.h"
#include "gui/drawing/XGUIDrawingLabelComponent.h"
#include "gui/drawing/XGUIDrawingLineComponent.h"
#include "gui/drawing/XGUIDrawingRectangleComponent.h"
#include "gui/drawing/XDrawingShapeGeometry.h"
#include "gui/drawing/XGUIDrawingItemTestSupport.h"
#include "model/drawing/XDrawingEllipseComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingLineComponent.h"
#include "model/drawing/XDrawingRectangleComponent.h"
#include "model/support/XLogCapture.h"

using namespace HVTest;

namespace
{
    using XRectangleRig = XDrawingRig<XGUIDrawingRectangleComponent, XDrawingRectangleComponent>;
    using XEllipseRig = XDrawingRig<XGUIDrawingEllipseComponent, XDrawingEllipseComponent>;
    using XLineRig = XDrawingRig<XGUIDrawingLineComponent, XDrawingLineComponent>;
    using XLabelRig = XDrawingRig<XGUIDrawingLabelComponent, XDrawingLabelComponent>;

    juce::StringArray xpopupTexts (XGUIDrawingComponent& view, bool& answered)
    {
        juce::PopupMenu menu;
        answered = view.XpreparePopup (&menu);
        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator)
                items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);

        return items;
    }
}

//==============================================================================
TEST (XGUIDrawingComponent, SettingTheCurrentModeAgainKeepsTheDragAndDropFlag)
{
    XRectangleRig rig;
    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, false);
    EXPECT_TRUE (rig.view->dragAndDrop);

    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    EXPECT_FALSE (rig.view->dragAndDrop);
    EXPECT_FALSE (rig.view->XisShowingThumb (rig.view->XgetEditThumb()));
    EXPECT_NE (rig.view->XgetEditThumb(), nullptr);   // detached, not deleted
}

TEST (XGUIDrawingComponent, EditControlEditShowsTheEditThumbAgainOnTopAndSized)
{
    XRectangleRig rig (40, 30);
    ASSERT_TRUE (rig.view->XisShowingThumb (rig.view->XgetEditThumb()));
    EXPECT_EQ (rig.view->XgetEditThumb()->getBounds(), juce::Rectangle<int> (0, 0, 40, 30));

    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    rig.view->setSize (50, 35);
    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, true);

    auto* thumb = rig.view->XgetEditThumb();
    ASSERT_TRUE (rig.view->XisShowingThumb (thumb));
    EXPECT_EQ (rig.view->getChildComponent (rig.view->getNumChildComponents() - 1), thumb);
    EXPECT_EQ (thumb->getBounds(), juce::Rectangle<int> (0, 0, 50, 35));
}

TEST (XGUIDrawingComponent, SelectionThumbIsShownOnceOnTopAndHiddenOnDeselect)
{
    XRectangleRig rig;
    rig.view->XsetSelectState (true);
    rig.view->XsetSelectState (true);

    auto* selection = rig.view->XgetSelectionThumb();
    ASSERT_NE (selection, nullptr);
    int shownCount = 0;

    for (auto* child : rig.view->getChildren())
        shownCount += child == selection ? 1 : 0;

    EXPECT_EQ (shownCount, 1);
    EXPECT_EQ (rig.view->getChildComponent (rig.view->getNumChildComponents() - 1), selection);
    EXPECT_EQ (selection->XgetKind(), QueltaControlThumbSelection);

    rig.view->XsetSelectState (false);
    EXPECT_FALSE (rig.view->XisShowingThumb (selection));

    rig.view->XsetSelectState (true);
    EXPECT_EQ (rig.view->getChildComponent (rig.view->getNumChildComponents() - 1), selection);
}

TEST (XGUIDrawingComponent, AViewWithoutADrawingModelGetsNoEditThumb)
{
    XGUIConstant::XinitializeConstant();
    XGUIDrawingRectangleComponent view (nullptr);
    view.XobjectInitialize();
    view.XinstantiateGUIChildObject();
    EXPECT_EQ (view.XgetEditThumb(), nullptr);
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int>());
}

TEST (XGUIDrawingComponent, PopupOffersItsEntriesOnlyWhenEditableAndAlwaysAnswersTrue)
{
    XRectangleRig rig;
    bool answered = false;
    EXPECT_EQ (xpopupTexts (*rig.view, answered),
               juce::StringArray ({ "41 Copy", "40 Delete", "42 Move to Top", "43 Move to Back" }));
    EXPECT_TRUE (answered);

    struct Case { const char* name; std::function<void (XRectangleRig&)> change; };
    const Case cases[] = {
        { "control mode", [] (XRectangleRig& r) { r.view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true); } },
        { "no drag and drop", [] (XRectangleRig& r) { r.view->dragAndDrop = false; } },
        { "non editable", [] (XRectangleRig& r) { r.item.nonEditable = true; } },
    };

    for (const auto& c : cases)
    {
        XRectangleRig other;
        c.change (other);
        answered = false;
        EXPECT_TRUE (xpopupTexts (*other.view, answered).isEmpty()) << c.name;
        EXPECT_TRUE (answered) << c.name;
    }
}

TEST (XGUIDrawingComponent, PopupChoicesReachTheListeners)
{
    XRectangleRig rig;

    for (int id : { 41, 40, 42, 43 })
        rig.view->XperformPopupAction (id);

    EXPECT_EQ (rig.listener.calls, juce::StringArray ({ "copy", "delete", "top", "back" }));
}

TEST (XGUIDrawingComponent, ASelectedItemInControlModeIsCoveredInOrange)
{
    XLabelRig rig (40, 20, QueltaGUIOperatingModeControl, [] (XDrawingLabelComponent& l) { l.componentColour = "transparent"; });
    rig.view->XsetSelectState (true);
    const auto pixel = rig.xpaint().getPixelAt (1, 10);
    EXPECT_GT (pixel.getRed(), 200);
    EXPECT_GT (pixel.getGreen(), 100);
    EXPECT_LT (pixel.getBlue(), 60);
}

//==============================================================================
TEST (XGUIDrawingShapes, AnUnfilledRectangleIsGrabbedOnlyNearItsOutline)
{
    XRectangleRig rig (40, 30);
    EXPECT_TRUE (rig.view->hitTest (2, 15));
    EXPECT_TRUE (rig.view->hitTest (37, 15));
    EXPECT_FALSE (rig.view->hitTest (20, 15));

    rig.view->XsetSelectState (true);
    EXPECT_TRUE (rig.view->hitTest (20, 15));
}

TEST (XGUIDrawingShapes, NoShapeIsHitInControlMode)
{
    XRectangleRig filled (40, 30, QueltaGUIOperatingModeControl, [] (XDrawingRectangleComponent& r) { r.fillArea = true; });
    XEllipseRig ellipse (40, 30, QueltaGUIOperatingModeControl, [] (XDrawingEllipseComponent& e) { e.fillArea = true; });
    XLineRig line (40, 30, QueltaGUIOperatingModeControl, [] (XDrawingLineComponent& l) { l.lineType = 17; });

    for (auto* view : std::initializer_list<juce::Component*> { filled.view.get(), ellipse.view.get(), line.view.get() })
        for (auto point : { juce::Point<int> (1, 1), juce::Point<int> (20, 15), juce::Point<int> (2, 15) })
            EXPECT_FALSE (view->hitTest (point.x, point.y));
}

TEST (XGUIDrawingShapes, LineHitTestFollowsTheLineOfEachGroup)
{
    struct Case { int type, x, y; bool hit; };
    const Case cases[] = {
        { 1, 30, 10, true }, { 1, 30, 14, false }, { 1, 30, 6, false }, { 1, 30, 7, true },
        { 5, 30, 2, true }, { 5, 26, 2, false }, { 5, 34, 19, false }, { 5, 33, 19, true },
        { 9, 0, 19, true }, { 9, 30, 10, true }, { 9, 30, 3, false },
        { 13, 0, 1, true }, { 13, 30, 10, true }, { 13, 30, 17, false },
        { 0, 1, 1, true }, { 17, 59, 19, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XDrawingShapeGeometry::XhitsLine (c.x, c.y, 60, 20, c.type, 1), c.hit)
            << "type " << c.type << " at " << c.x << "," << c.y;
}

TEST (XGUIDrawingShapes, ATallEllipseScalesYBeforeTheDistanceTest)
{
    // W 20, H 40, t 1: r = 10; (10, 3) maps to (0, -9): on the rim band.
    EXPECT_TRUE (XDrawingShapeGeometry::XhitsEllipseOutline (10, 3, 20, 40, 1));
    EXPECT_FALSE (XDrawingShapeGeometry::XhitsEllipseOutline (10, 20, 20, 40, 1));
    EXPECT_TRUE (XDrawingShapeGeometry::XhitsEllipseOutline (1, 20, 20, 40, 1));
    // Wide: W 40, H 20, (3, 10) maps to x' = 1 - 10.
    EXPECT_TRUE (XDrawingShapeGeometry::XhitsEllipseOutline (3, 10, 40, 20, 1));
    EXPECT_FALSE (XDrawingShapeGeometry::XhitsEllipseOutline (20, 10, 40, 20, 1));
}

TEST (XGUIDrawingShapes, ArrowheadsAndEllipseInsetFollowTheThickness)
{
    for (int t : { 1, 4, 5 })
        EXPECT_EQ (XDrawingShapeGeometry::XarrowHead (t), juce::Point<float> (10.0f, 20.0f)) << t;

    EXPECT_EQ (XDrawingShapeGeometry::XarrowHead (6), juce::Point<float> (12.0f, 24.0f));
    EXPECT_EQ (XDrawingShapeGeometry::XellipseInset (0), 1);
    EXPECT_EQ (XDrawingShapeGeometry::XellipseInset (1), 1);
    EXPECT_EQ (XDrawingShapeGeometry::XellipseInset (6), 3);
}

TEST (XGUIDrawingShapes, LineSegmentsOfTheSixteenTypes)
{
    EXPECT_EQ (XDrawingShapeGeometry::XlineSegments (0, 60, 21).size(), 0);
    EXPECT_EQ (XDrawingShapeGeometry::XlineSegments (17, 60, 21).size(), 0);

    // H / 2 is an integer half; the double arrows start at the exact half.
    const auto four = XDrawingShapeGeometry::XlineSegments (4, 61, 21);
    ASSERT_EQ (four.size(), 2);
    EXPECT_EQ (four[0].from, juce::Point<float> (30.5f, 10.0f));
    EXPECT_EQ (four[1].to, juce::Point<float> (0.0f, 10.0f));

    const auto six = XDrawingShapeGeometry::XlineSegments (6, 61, 21);
    EXPECT_EQ (six[0].from, juce::Point<float> (30.0f, 21.0f));
    EXPECT_TRUE (six[0].arrow);
    EXPECT_FALSE (XDrawingShapeGeometry::XlineSegments (13, 61, 21)[0].arrow);

    for (int type = 1; type <= 16; ++type)
        EXPECT_EQ (XDrawingShapeGeometry::XlineSegments (type, 60, 20).size(), type % 4 == 0 ? 2 : 1) << type;
}

TEST (XGUIDrawingShapes, AnUnknownLineTypeDrawsNothingLogsOnceAndCanBeGrabbedWhenEdited)
{
    XLogCapture log ("line-type");
    XLineRig rig (60, 20, QueltaGUIOperatingModeEdit, [] (XDrawingLineComponent& l) { l.lineType = 17; l.borderColour = "black"; });
    rig.view->XobtainDataFromModel();
    rig.view->XobtainDataFromModel();

    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    EXPECT_EQ (XcountPaintedPixels (rig.xpaint()), 0);
    EXPECT_EQ (log.Xcount ("Unknown line type 17"), 1);

    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, true);
    EXPECT_TRUE (rig.view->hitTest (3, 3));

    XLineRig plain (60, 20, QueltaGUIOperatingModeControl, [] (XDrawingLineComponent& l) { l.lineType = 1; l.borderColour = "black"; });
    EXPECT_GT (XcountPaintedPixels (plain.xpaint()), 50);
}

TEST (XGUIDrawingShapes, ARectangleRepaintInsideTheOutlineLeavesTheOutlineAlone)
{
    XRectangleRig rig (40, 30, QueltaGUIOperatingModeControl, [] (XDrawingRectangleComponent& r) { r.borderColour = "black"; r.lineThickness = 2; });
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    {
        juce::Graphics g (image);
        g.reduceClipRegion (5, 5, 10, 10);
        rig.view->paint (g);
    }
    EXPECT_EQ (XcountPaintedPixels (image), 0);

    const auto full = rig.xpaint();
    EXPECT_EQ (full.getPixelAt (0, 15).getAlpha(), 255);
    EXPECT_EQ (full.getPixelAt (20, 15).getAlpha(), 0);
}

//==============================================================================
TEST (XGUIDrawingLabel, TheTextIsInsetByTwoOnlyWhenTheBorderIsVisible)
{
    XLabelRig framed (80, 30, QueltaGUIOperatingModeEdit, [] (XDrawingLabelComponent& l) { l.borderColour = "black"; });
    framed.view->setBounds (0, 0, 80, 30);
    EXPECT_EQ (framed.view->XgetTextLabel().getBounds(), juce::Rectangle<int> (2, 2, 76, 26));

    XLabelRig open (80, 30, QueltaGUIOperatingModeEdit, [] (XDrawingLabelComponent& l) { l.borderColour = "transparent"; });
    open.view->setBounds (0, 0, 80, 30);
    EXPECT_EQ (open.view->XgetTextLabel().getBounds(), juce::Rectangle<int> (0, 0, 80, 30));
}

TEST (XGUIDrawingLabel, TakesTextColoursAndABoundedFontFromTheModel)
{
    XLabelRig rig (80, 30, QueltaGUIOperatingModeEdit, [] (XDrawingLabelComponent& l) { l.labelText = "Zone A"; l.fontSize = 0; });
    auto& label = rig.view->XgetTextLabel();
    EXPECT_EQ (label.getText(), "Zone A");
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 0.1f);
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));

    rig.item.fontSize = 50000;
    rig.view->XobtainDataFromModel();
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 10000.0f);
}

TEST (XGUIDrawingLabel, EditedTextWithLineBreaksReachesTheModelAndAnUnchangedEditWritesNothing)
{
    XLabelRig rig (80, 30, QueltaGUIOperatingModeEdit, [] (XDrawingLabelComponent& l) { l.labelText = "Old"; });
    auto& label = rig.view->XgetTextLabel();

    // An unchanged text sends no change: nothing is written.
    label.setText ("Old", juce::sendNotificationSync);
    EXPECT_EQ (rig.item.labelText, "Old");

    label.setText ("Line one\nLine two", juce::sendNotificationSync);
    EXPECT_EQ (rig.item.labelText, "Line one\nLine two");
}

TEST (XGUIDrawingLabel, ADoubleClickOpensTheEditorOnlyInEditMode)
{
    XLabelRig rig (80, 30, QueltaGUIOperatingModeControl);
    rig.host.setVisible (true);
    const auto event = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                         rig.view.get(), rig.view.get(), juce::Time(), {}, juce::Time(), 2, false);
    rig.view->xeditMouseDoubleClick (event);
    EXPECT_FALSE (rig.view->XgetTextLabel().isBeingEdited());

    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, true);
    rig.view->xeditMouseDoubleClick (event);
    EXPECT_TRUE (rig.view->XgetTextLabel().isBeingEdited());
    EXPECT_EQ (rig.view->getChildComponent (rig.view->getNumChildComponents() - 1), &rig.view->XgetTextLabel());

    rig.view->XgetTextLabel().hideEditor (true);
    EXPECT_EQ (rig.view->getChildComponent (0), &rig.view->XgetTextLabel());
}
