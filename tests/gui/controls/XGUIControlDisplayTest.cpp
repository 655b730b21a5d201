#include "gui/controls/XGUIControlLedComponent.h"
#include "gui/controls/XGUIControlMeterComponent.h"
#include "gui/controls/XGUIControlPresetButtonComponent.h"
#include "gui/controls/XGUIControlPresetUpdateComponent.h"
#include "gui/controls/XGUIControlTextBoxComponent.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "model/controls/display/XControlLedComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/controls/preset/XControlPresetUpdateComponent.h"
#include "model/controls/text/XControlTextBoxComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

using namespace HVTest;

namespace
{
    using XMeterRig = XWidgetRig<XGUIControlMeterComponent, XControlMeterComponent>;
    using XLedRig = XWidgetRig<XGUIControlLedComponent, XControlLedComponent>;

    void xsetUpMeter (XMeterRig& rig, int type, int w = 50, int h = 100)
    {
        rig.control.meterType = type;
        rig.control.numOfLEDs = 16;
        rig.control.uiMin = 0;
        rig.control.uiMax = 16;
        rig.control.uiStep = 1;
        rig.control.fontSize = 10;
        rig.control.width = w;
        rig.control.height = h;
        rig.view->setBounds (0, 0, w, h);
        rig.view->XobtainDataFromModel();
        rig.view->resized();
        rig.xshow();
    }

    void xpush (XMeterRig& rig, int value)
    {
        rig.control.displayRawValue = value;
        rig.control.displayValue = value;
        rig.view->XcontrolComponentValueChangedHandler (&rig.control);
    }
}

TEST (XGUIControlMeter, AboveTheMaximumEverySegmentIsLitAndTheMaxLabelShows)
{
    XMeterRig rig;
    rig.control.maxLabel = "CLIP";
    xsetUpMeter (rig, 1);
    rig.control.displayRawValue = 99;
    EXPECT_EQ (rig.view->XcomputeLit(), 16);

    rig.control.displayRawValue = -5;
    EXPECT_EQ (rig.view->XcomputeLit(), 0);

    // A tiny bar: 2 px segments, H / 4 of them.
    XMeterRig tiny;
    xsetUpMeter (tiny, 1, 50, 60);
    EXPECT_EQ (tiny.view->segments.segmentHeight, 2);
    EXPECT_EQ (tiny.view->segments.count, (60 - 15 - 10) / 4);
}

TEST (XGUIControlMeter, APeakHoldsItsSegmentAndMovesUp)
{
    XMeterRig rig;
    xsetUpMeter (rig, 3);
    xpush (rig, 10);
    EXPECT_EQ (rig.view->peak, 10);
    EXPECT_TRUE (rig.view->XisPeakTimerRunning());
    xpush (rig, 3);
    EXPECT_EQ (rig.view->peak, 10);
    xpush (rig, 12);
    EXPECT_EQ (rig.view->peak, 12);

    rig.view->timerCallback();   // 2000 ms without a higher level
    EXPECT_EQ (rig.view->peak, -1);
    EXPECT_EQ (rig.view->lastRepaintAreas.size(), 1);

    XMeterRig plain;
    xsetUpMeter (plain, 1);
    xpush (plain, 10);
    EXPECT_FALSE (plain.view->XisPeakTimerRunning());
}

TEST (XGUIControlMeter, AValueRepaintsOnlyTheBandBetweenTheLevels)
{
    XMeterRig rig;
    xsetUpMeter (rig, 1);
    juce::Image image (juce::Image::ARGB, 50, 100, true);
    {
        juce::Graphics g (image);
        rig.view->paintEntireComponent (g, false);   // last level 0, text drawn
    }

    xpush (rig, 4);
    const auto& areas = rig.view->lastRepaintAreas;
    ASSERT_EQ (areas.size(), 2);   // the text strip (the shown value changed) and the band
    EXPECT_EQ (areas[0], juce::Rectangle<int> (5, 100 - rig.view->textBandHeight - 1, 40, rig.view->textBandHeight));
    const auto band = areas[1];
    const auto pitch = rig.view->segments.segmentHeight + 2;
    EXPECT_EQ (band.getHeight(), 5 * pitch);
    EXPECT_TRUE (band.contains (rig.view->XgetSegmentBounds (3)));
    EXPECT_TRUE (band.contains (rig.view->XgetSegmentBounds (0)));
    EXPECT_FALSE (band.intersects (rig.view->XgetSegmentBounds (4)));

    // The same level again: nothing.
    xpush (rig, 4);
    {
        juce::Graphics g (image);
        rig.view->paintEntireComponent (g, false);
    }
    xpush (rig, 4);
    EXPECT_TRUE (rig.view->lastRepaintAreas.isEmpty());
}

TEST (XGUIControlLed, TheLampFollowsTheThresholdAndDimsAtAlpha76)
{
    struct Case { int threshold; bool reverse; int value; bool lit; };
    const Case cases[] = { { 0, false, 0, true }, { 0, false, -1, false }, { 5, false, 5, true }, { 5, true, 5, false }, { 5, true, 4, true } };

    for (const auto& c : cases)
    {
        XLedRig rig (70, 30);
        rig.control.threshold = c.threshold;
        rig.control.reverse = c.reverse;
        rig.control.displayRawValue = c.value;
        rig.view->XobtainDataFromModel();
        EXPECT_EQ (rig.view->lit, c.lit) << c.threshold << " " << c.value;
    }

    XLedRig rig (70, 30);
    rig.control.ledColour = "not a colour";
    rig.view->XobtainDataFromModel();
    EXPECT_EQ (rig.view->onColour, juce::Colours::red);
    EXPECT_EQ (rig.view->dimColour.getAlpha(), 76);
    EXPECT_EQ (rig.view->dimColour.withAlpha ((juce::uint8) 255), juce::Colours::red);

    // No change of state: no repaint.
    rig.control.displayRawValue = rig.control.threshold - 1;
    rig.view->XobtainDataFromModel();
    rig.view->XcontrolComponentValueChangedHandler (&rig.control);
    EXPECT_TRUE (rig.view->lastRepaintArea.isEmpty());
    rig.control.displayRawValue = rig.control.threshold;
    rig.view->XcontrolComponentValueChangedHandler (&rig.control);
    EXPECT_EQ (rig.view->lastRepaintArea, juce::Rectangle<int> (5, 5, 60, 20));
}

TEST (XGUIControlTextBox, DoubleClickEditsOnlyWhenOperable)
{
    XWidgetRig<XGUIControlTextBoxComponent, XControlTextBoxComponent> rig (100, 30);
    EXPECT_TRUE (rig.view->label.isEditableOnDoubleClick());
    EXPECT_FALSE (rig.view->label.isEditableOnSingleClick());

    rig.control.nonControllable = true;
    rig.view->XobtainDataFromModel();
    EXPECT_FALSE (rig.view->label.isEditableOnDoubleClick());
}

TEST (XGUIControlTextBox, ARefusedTextReverts)
{
    XWidgetRig<XGUIControlTextBoxComponent, XControlTextBoxComponent> rig (100, 30);
    rig.control.controlType = 2;   // no text path for this binding: the model refuses
    rig.control.dspValue = "before";
    rig.view->label.setText ("after", juce::dontSendNotification);
    rig.view->labelTextChanged (&rig.view->label);
    EXPECT_EQ (rig.view->label.getText(), "before");
}

TEST (XGUIControlPresetButton, ReleaseRecallsThePresetUnlessInoperable)
{
    XWidgetRig<XGUIControlPresetButtonComponent, XControlPresetButtonComponent> rig (80, 40);
    auto& writes = rig.xrecordWrites();
    rig.control.presetID = 12;
    rig.control.uiMin = 0;
    rig.control.uiMax = 1000;
    rig.control.uiStep = 1;
    rig.view->XobtainDataFromModel();
    const auto click = XwidgetMouse (*rig.view, { 5, 5 }, { 5, 5 }, C_leftButton);
    rig.view->xcontrolMouseDown (click);
    EXPECT_TRUE (rig.view->pressed);
    rig.view->xcontrolMouseUp (click);
    ASSERT_EQ (writes.values.size(), 1u);
    EXPECT_EQ (writes.values[0], 12);
    EXPECT_TRUE (rig.view->XisRecalled());

    rig.control.nonControllable = true;
    rig.view->XobtainDataFromModel();
    rig.view->xcontrolMouseDown (click);
    rig.view->xcontrolMouseUp (click);
    EXPECT_FALSE (rig.view->pressed);
    EXPECT_EQ (writes.values.size(), 1u);
}

TEST (XGUIControlPresetButton, EditModeClicksDoNotRecall)
{
    XWidgetRig<XGUIControlPresetButtonComponent, XControlPresetButtonComponent> rig (80, 40, QueltaGUIOperatingModeEdit);
    auto& writes = rig.xrecordWrites();
    rig.view->mouseDown (XwidgetMouse (*rig.view, { 5, 5 }, { 5, 5 }, C_leftButton));
    rig.view->mouseUp (XwidgetMouse (*rig.view, { 5, 5 }, { 5, 5 }, C_leftButton));
    EXPECT_TRUE (writes.values.empty());
}

TEST (XGUIControlMeter, TheReadoutShowsTheRangesLabelsAtItsEndsAndHoldsTheValueTextToTheRange)
{
    XDSPParameterDefinition definition;
    definition.minimum = -100;
    definition.maximum = 100;
    definition.unit = "dB";

    struct Row { const char* what; int value; const char* maxLabel; const char* minLabel; const char* expected; };
    const Row rows[] = {
        { "inside the range: the value's text",     7,  "",     "",    "live" },
        { "above: the maximum's text",               99, "",     "",    "16dB" },
        { "above with a max label",                  99, "CLIP", "",    "CLIP" },
        { "at the maximum with a max label",         16, "CLIP", "",    "CLIP" },
        { "at the maximum without: the value's text", 16, "",    "",    "live" },
        { "below with a min label",                  -5, "CLIP", "LOW", "LOW" },
        { "below: the minimum's text",               -5, "CLIP", "",    "0dB" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        XMeterRig rig;
        rig.control.controlType = 1;
        rig.control.parameterDefinition = &definition;
        rig.control.maxLabel = row.maxLabel;
        rig.control.minLabel = row.minLabel;
        xsetUpMeter (rig, 1);
        rig.control.displayRawValue = row.value;
        rig.control.displayString = "live";
        EXPECT_EQ (rig.view->XgetReadoutText(), juce::String (row.expected));
    }
}

TEST (XGUIControlTextBox, AnEditedTextReachesTheModelAndTheDeviceAndAnUnchangedOneSendsNothing)
{
    XWidgetRig<XGUIControlTextBoxComponent, XControlTextBoxComponent> rig (100, 30);
    XDSPGenericParameterID parameter;
    rig.control.controlType = 3;
    rig.control.genericParameter = &parameter;
    auto& proxy = rig.xrecordWrites();
    rig.control.dspValue = "Hall";
    rig.view->XobtainDataFromModel();
    auto& label = rig.view->label;

    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ("Lobby", false);
    label.hideEditor (false);

    EXPECT_EQ (rig.control.dspValue.toString(), "Lobby");
    EXPECT_EQ (proxy.texts, std::vector<juce::String> ({ "Lobby" }));
    EXPECT_EQ (label.getText(), "Lobby");

    // Closed without a change: nothing is committed.
    label.showEditor();
    label.hideEditor (false);
    EXPECT_EQ (proxy.texts.size(), 1u);
    rig.control.genericParameter = nullptr;
}
