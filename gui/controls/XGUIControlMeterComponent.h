#pragma once

#include "gui/controls/XControlWidgetMaths.h"
#include "gui/controls/XGUIControlComponent.h"

class XControlMeterComponent;

/**
    The view of a meter control: a bar of LED segments, vertical (types 1, 3) or horizontal
    (2, 4), the peak types holding their highest segment in red for 2000 ms after each new
    peak, with the value as text in a strip below. A device value repaints only the band of
    segments between the old and the new level and, when the shown value changed, the text
    strip; painting draws only the segments inside the area being repainted.

    Message thread only.

    @see XControlMeterComponent
*/
class XGUIControlMeterComponent : public XGUIControlComponent,
                                  private juce::Timer
{
public:
    explicit XGUIControlMeterComponent (XComponent* model);
    ~XGUIControlMeterComponent() override;

    void XobjectInitialize() override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void XcontrolComponentValueChangedHandler (XBaseObject* control) override;

    /** The end of the peak hold (the timer's; tests call it directly). */
    void timerCallback() override;

    XControlMeterComponent* XgetMeterModel() const noexcept;

    /** The number of segments the model's value lights now. */
    int XcomputeLit() const;

    /** The rectangle of segment index (0 at the bottom or left). */
    juce::Rectangle<int> XgetSegmentBounds (int index) const;

    bool XisPeakTimerRunning() const noexcept   { return isTimerRunning(); }

    /** The strip the value is written in, below the segments, and the font it is written in. */
    juce::Rectangle<int> XgetReadoutBox() const;
    juce::Font XgetReadoutFont() const;

    /** The text the strip shows for the model's value: the max label at or above the UI
        maximum and the min label at or below the minimum when the meter has them, else the
        value's display text, held to the UI range. */
    juce::String XgetReadoutText() const;

    /** The texts the strip shows at the two ends of the meter's range, lowest first (the
        range's own labels where the meter has them): the widest a page must make room for. */
    juce::StringArray XgetEndReadouts() const;

    int ledCount = 0;
    int meterType = 0;
    juce::String maxLabel, minLabel;
    int lastLevel = -1;
    int peak = -1;
    XControlWidgetMaths::XMeterGeometry segments;
    juce::Colour onColour, offColour;

    /** The areas the last value change asked to repaint. */
    juce::Array<juce::Rectangle<int>> lastRepaintAreas;

    static constexpr int C_peakHoldMs = 2000;

private:
    bool xisVertical() const noexcept   { return meterType == 1 || meterType == 3; }
    void xrepaintArea (juce::Rectangle<int> area);
    void xvalueText (juce::String& text, double& shown, int& value) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlMeterComponent)
};
