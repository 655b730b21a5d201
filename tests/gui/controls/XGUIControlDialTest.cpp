#include "gui/controls/XGUIControlDialComponent.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/definitions/XParameterDefinition.h"

using namespace HVTest;

namespace
{
    using XDialRig = XWidgetRig<XGUIControlDialComponent, XControlDialComponent>;

    /** A dial of the given type over [min, max] in steps, at value, sized w x h. */
    void xsetUp (XDialRig& rig, int type, int min, int max, int step, int value, int w = 100, int h = 100)
    {
        rig.control.dialType = type;
        rig.control.uiMin = min;
        rig.control.uiMax = max;
        rig.control.uiStep = step;
        rig.control.displayRawValue = value;
        rig.control.fontSize = 10;
        rig.control.width = w;
        rig.control.height = h;
        rig.view->setBounds (0, 0, w, h);
        rig.view->XobtainDataFromModel();
        rig.view->resized();
    }
}

TEST (XGUIControlDial, EachTypeBuildsItsChildren)
{
    struct Case { int type; bool label, main, selector, steps, strip; };
    const Case cases[] = {
        { 1, true, true, false, false, false }, { 2, true, true, false, false, false },
        { 4, true, true, false, false, false }, { 6, true, false, false, true, false },
        { 7, false, false, true, false, false }, { 8, true, false, false, false, true },
        { 11, true, true, false, false, false }, { 12, false, false, false, false, false },
        { 13, false, false, false, false, false }, { 0, false, false, false, false, false },
    };

    for (const auto& c : cases)
    {
        XDialRig rig;
        xsetUp (rig, c.type, 0, 100, 1, 50);
        auto& v = *rig.view;
        EXPECT_EQ (v.valueLabel != nullptr, c.label) << c.type;
        EXPECT_EQ (v.mainThumb != nullptr, c.main) << c.type;
        EXPECT_EQ (v.selector != nullptr, c.selector) << c.type;
        EXPECT_EQ (v.step10xButton != nullptr, c.steps) << c.type;
        EXPECT_EQ (v.stripThumb != nullptr, c.strip) << c.type;
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (image);
        v.paintEntireComponent (g, false);
    }
}

TEST (XGUIControlDial, AKnobDraggedTenPixelsUpOfAHundredRisesATenth)
{
    XDialRig rig;
    auto& writes = rig.xrecordWrites();
    // Track height 100: a widget 103 high without a text band (font 0).
    xsetUp (rig, 1, 0, 1000, 1, 0, 103, 103);
    rig.control.fontSize = 0;
    rig.view->resized();
    ASSERT_EQ (rig.view->geometry.trackHeight, 100);

    rig.view->XperformThumbAction (XControlSliderThumb::C_knob, QueltaThumbActionStart, 0, 0, 1);
    rig.view->XperformThumbAction (XControlSliderThumb::C_knob, QueltaThumbActionDrag, 0, -10, 0);
    ASSERT_EQ (writes.values.size(), 1u);
    EXPECT_EQ (writes.values[0], 100);

    // Past the track end: held at the maximum.
    rig.view->XperformThumbAction (XControlSliderThumb::C_knob, QueltaThumbActionDrag, 0, -500, 0);
    EXPECT_EQ (writes.values.back(), 1000);
}

// A double-clicked thumb hands on an eighth of the pointer's move: the value moves by an eighth
// of a pixel's worth, not by a whole pixel's.
TEST (XGUIControlDial, AFineDragMovesByTheFractionOfAPixel)
{
    struct Case { double dy; int expected; };
    const Case cases[] = {
        { -1.0 / 8, 501 },    // knob over a track of 100: 500 + 1000 x 0.125 / 100
        {  1.0 / 8, 498 },    // down: 498.75, cut toward zero at the end
        { -5.0 / 8, 506 },    // 506.25
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dy);
        XDialRig rig;
        auto& writes = rig.xrecordWrites();
        xsetUp (rig, 1, 0, 1000, 1, 500, 103, 103);
        rig.control.fontSize = 0;
        rig.view->resized();
        ASSERT_EQ (rig.view->geometry.trackHeight, 100);

        rig.view->XperformThumbAction (XControlSliderThumb::C_knob, QueltaThumbActionStart, 0, 0, 1);
        rig.view->XperformThumbAction (XControlSliderThumb::C_knob, QueltaThumbActionDrag, 0, c.dy, 0);
        ASSERT_EQ (writes.values.size(), 1u);
        EXPECT_EQ (writes.values[0], c.expected);
    }
}

TEST (XGUIControlDial, AVerticalFaderFollowsThePointerWithItsTop)
{
    XDialRig rig;
    auto& writes = rig.xrecordWrites();
    xsetUp (rig, 2, 0, 670, 1, 0, 40, 100);
    rig.control.fontSize = 10;   // text band 15
    rig.view->resized();
    EXPECT_EQ (rig.view->geometry.thumbY, 70);
    rig.view->XperformThumbAction (XControlSliderThumb::C_verticalCap, QueltaThumbActionStart, 0, 0, 1);
    rig.view->XperformThumbAction (XControlSliderThumb::C_verticalCap, QueltaThumbActionDrag, 0, -67, 0);
    EXPECT_EQ (writes.values.back(), 670);
    EXPECT_EQ (rig.view->geometry.thumbY, 3);
}

TEST (XGUIControlDial, TenTimesThenUpRaisesTenStepsNeverPastTheMaximum)
{
    XDialRig rig;
    xsetUp (rig, 6, 0, 100, 2, 10, 100, 50);
    ASSERT_TRUE (rig.view->step1xButton->XisSelected());
    rig.view->XperformThumbAction (XControlSliderThumb::C_step10x, QueltaThumbActionStart, 0, 0, 1);
    EXPECT_TRUE (rig.view->step10xButton->XisSelected());
    EXPECT_FALSE (rig.view->step1xButton->XisSelected());
    rig.view->XperformThumbAction (XControlSliderThumb::C_upArrow, QueltaThumbActionStart, 0, 0, 1);
    EXPECT_EQ (rig.control.displayRawValue, 30);
    rig.view->XperformThumbAction (XControlSliderThumb::C_upArrow, QueltaThumbActionStart, 0, 0, 1);
    rig.view->XperformThumbAction (XControlSliderThumb::C_upArrow, QueltaThumbActionStart, 0, 0, 1);
    rig.view->XperformThumbAction (XControlSliderThumb::C_upArrow, QueltaThumbActionStart, 0, 0, 1);
    rig.view->XperformThumbAction (XControlSliderThumb::C_upArrow, QueltaThumbActionStart, 0, 0, 1);
    EXPECT_EQ (rig.control.displayRawValue, 100);
    // A drag of an arrow does nothing.
    rig.view->XperformThumbAction (XControlSliderThumb::C_downArrow, QueltaThumbActionDrag, 0, 50, 0);
    EXPECT_EQ (rig.control.displayRawValue, 100);
}

TEST (XGUIControlDial, TypedTextSendsNumbersOnly)
{
    XDialRig rig;
    auto& writes = rig.xrecordWrites();
    XParameterDefinition definition;
    definition.maximum = 100;
    definition.minimum = 0;
    definition.step = 1;
    rig.control.parameterDefinition = &definition;
    xsetUp (rig, 4, 0, 100, 1, 20);
    auto& label = *rig.view->valueLabel;

    label.setText ("abc", juce::dontSendNotification);
    rig.view->labelTextChanged (&label);
    EXPECT_TRUE (writes.values.empty());
    EXPECT_EQ (label.getText(), rig.control.XgetDisplayString());

    label.setText ("20", juce::dontSendNotification);   // the current value: nothing to send
    rig.view->labelTextChanged (&label);
    EXPECT_TRUE (writes.values.empty());

    label.setText ("55", juce::dontSendNotification);
    rig.view->labelTextChanged (&label);
    ASSERT_EQ (writes.values.size(), 1u);
    EXPECT_EQ (writes.values[0], 55);
}

TEST (XGUIControlDial, TheSelectorListsTheRangeAndSendsTheChoice)
{
    {
        XDialRig rig;
        xsetUp (rig, 7, 0, 1000, 1, 0);
        ASSERT_NE (rig.view->selector, nullptr);
        EXPECT_EQ (rig.view->selector->getNumItems(), 502);
        EXPECT_EQ (rig.view->selector->getItemText (0), "Too many items");
        EXPECT_EQ (rig.view->selector->getItemId (0), XGUIControlDialComponent::C_tooManyItemsID);
    }
    {
        XDialRig rig;
        auto& writes = rig.xrecordWrites();
        rig.control.optionLabel = "Low,Mid,High";
        xsetUp (rig, 7, 0, 10, 2, 0);
        auto& box = *rig.view->selector;
        ASSERT_EQ (box.getNumItems(), 6);
        EXPECT_EQ (box.getItemText (0), "Low");
        EXPECT_EQ (box.getItemText (2), "High");
        EXPECT_EQ (box.getItemId (5), 11);
        box.setSelectedId (5, juce::dontSendNotification);
        rig.view->comboBoxChanged (&box);
        ASSERT_EQ (writes.values.size(), 1u);
        EXPECT_EQ (writes.values[0], 4);

        // A new option list replaces the old one.
        rig.control.optionLabel = "A,B";
        rig.view->XobtainDataFromModel();
        EXPECT_EQ (rig.view->selector->getItemText (0), "A");
        EXPECT_EQ (rig.view->selector->getItemText (2), "4");

        // A range or step that changes the number of choices lists them again.
        rig.control.uiMax = 20;
        rig.view->XobtainDataFromModel();
        EXPECT_EQ (rig.view->selector->getNumItems(), 11);
        rig.control.uiStep = 5;
        rig.view->XobtainDataFromModel();
        EXPECT_EQ (rig.view->selector->getNumItems(), 5);
        EXPECT_EQ (rig.view->selector->getItemText (4), "20");
    }
}

// A selector over the module's channels (dynamic names) follows a renamed channel: the count of
// items stays, the texts change.
TEST (XGUIControlDial, ASelectorOfDynamicValuesIsRebuiltAtEveryRefresh)
{
    for (bool dynamic : { true, false })
    {
        SCOPED_TRACE (dynamic);
        XDialRig rig;
        XParameterDefinition definition;
        definition.minimum = 0;
        definition.maximum = 2;
        definition.step = 1;
        rig.control.controlType = 1;
        rig.control.parameterDefinition = &definition;
        rig.control.hasDynName = true;
        rig.control.dynDisplayNames = juce::StringArray ({ "In 1", "In 2", "In 3" });
        rig.control.dynInputLabel = dynamic;
        xsetUp (rig, 7, 0, 2, 1, 0);
        ASSERT_NE (rig.view->selector, nullptr);
        ASSERT_EQ (rig.view->selector->getNumItems(), 3);
        EXPECT_EQ (rig.view->selector->getItemText (1), "In 2");

        rig.control.dynDisplayNames.set (1, "Vocals");
        rig.view->XobtainDataFromModel();
        ASSERT_EQ (rig.view->selector->getNumItems(), 3);
        EXPECT_EQ (rig.view->selector->getItemText (1), dynamic ? "Vocals" : "In 2")
            << "only a selector of dynamic values is rebuilt when nothing else changed";
    }
}

TEST (XGUIControlDial, APushedValueRepaintsOnlyTheStripTheThumbCrossed)
{
    XDialRig rig;
    xsetUp (rig, 2, 0, 670, 1, 0, 40, 100);
    rig.xshow();
    const auto& geo = rig.view->geometry;
    ASSERT_EQ (rig.view->lastPosition, 70);

    rig.control.displayRawValue = 335;
    rig.view->XcontrolComponentValueChangedHandler (&rig.control);
    EXPECT_EQ (rig.view->lastRepaintArea, juce::Rectangle<int> (geo.thumbX, 36, geo.thumbWidth, 70 - 36 + geo.thumbHeight));

    // The same position again: nothing.
    rig.view->XcontrolComponentValueChangedHandler (&rig.control);
    EXPECT_TRUE (rig.view->lastRepaintArea.isEmpty());
}

TEST (XGUIControlDial, AnEmptyRangeOrATrackWithoutRoomSendsNothing)
{
    XDialRig rig;
    auto& writes = rig.xrecordWrites();
    xsetUp (rig, 2, 50, 50, 1, 50, 40, 100);
    rig.view->XperformThumbAction (XControlSliderThumb::C_verticalCap, QueltaThumbActionStart, 0, 0, 1);
    rig.view->XperformThumbAction (XControlSliderThumb::C_verticalCap, QueltaThumbActionDrag, 0, -30, 0);
    EXPECT_TRUE (writes.values.empty());

    XDialRig tiny;
    auto& tinyWrites = tiny.xrecordWrites();
    xsetUp (tiny, 2, 0, 100, 1, 0, 40, 33);   // the thumb fills the track
    ASSERT_EQ (tiny.view->geometry.trackHeight, tiny.view->geometry.thumbHeight);
    tiny.view->XperformThumbAction (XControlSliderThumb::C_verticalCap, QueltaThumbActionDrag, 0, -10, 0);
    EXPECT_TRUE (tinyWrites.values.empty());
}

TEST (XGUIControlDial, ARadioButtonSendsItsActionValueOnRelease)
{
    XDialRig rig;
    auto& writes = rig.xrecordWrites();
    rig.control.targetValue = 7;
    xsetUp (rig, 12, 0, 10, 1, 0);
    rig.view->xcontrolMouseDown (XwidgetMouse (*rig.view, { 5, 5 }, { 5, 5 }, C_leftButton));
    rig.view->xcontrolMouseUp (XwidgetMouse (*rig.view, { 5, 5 }, { 5, 5 }, C_leftButton));
    ASSERT_EQ (writes.values.size(), 1u);
    EXPECT_EQ (writes.values[0], 7);

    rig.control.nonControllable = true;   // inoperable: nothing
    rig.view->XobtainDataFromModel();
    rig.control.displayRawValue = 0;
    rig.view->xcontrolMouseUp (XwidgetMouse (*rig.view, { 5, 5 }, { 5, 5 }, C_leftButton));
    EXPECT_EQ (writes.values.size(), 1u);
}

TEST (XGUIControlDial, TheEndLabelsShowAtTheEnds)
{
    XDialRig rig;
    rig.control.maxLabel = "MAX";
    rig.control.minLabel = "";
    xsetUp (rig, 3, 0, 10, 1, 10);
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    rig.view->paint (g);
    EXPECT_EQ (rig.view->valueLabel->getText(), "MAX");

    rig.control.displayRawValue = 0;
    rig.control.displayValue = 0.0;
    rig.view->lastShownValue = XGUIControlComponent::C_nothingShown;
    rig.view->paint (g);
    EXPECT_EQ (rig.view->valueLabel->getText(), rig.control.XgetDisplayString());
}
