#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"

/** A read-only percentage as a progress bar that turns yellow and red at the owner's warning and
    error thresholds (0 = off). It never reports. Message thread only. */
class XBasePercentageBar : public XPropertyInputBox
{
public:
    XBasePercentageBar();
    ~XBasePercentageBar() override;

    void XsetEnable (bool enabled) override;
    juce::Component* XgetPropertyUI() override { return bar.get(); }
    void XsetMultipleDataValue() override      { progress = 0.0; }

    /** Shows a value in percent: the text of the real value, the bar capped just below full. */
    void XshowValue (double percent);

    double XgetProgress() const noexcept       { return progress; }
    juce::ProgressBar& XgetBar() noexcept      { return *bar; }

    static const juce::Colour C_normalColour, C_warningColour, C_errorColour;

    double warningThreshold = 0.0;
    double errorThreshold = 0.0;

private:
    double progress = 0.0;
    std::unique_ptr<juce::ProgressBar> bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBasePercentageBar)
};
