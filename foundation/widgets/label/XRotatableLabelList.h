#pragma once

#include "foundation/widgets/label/XRotatableLabel.h"

/**
    A rotatable column of short texts in equal cells of itemHeight: item i shows itemLabels[i]
    when that is set and not empty, else itemNames[i]. The strings belong to the owner and must
    outlive every paint.

    Message thread only.
*/
class XRotatableLabelList : public XRotatableLabel
{
public:
    XRotatableLabelList (juce::Colour background, juce::Colour textColour);
    ~XRotatableLabelList() override;

    /** Paints nothing at all (not even the background) without names or items. */
    void paint (juce::Graphics&) override;

    /** The text item i shows (index checked by the caller). */
    const juce::String& XgetItemText (int index) const noexcept;

    int numItems = 0;
    const juce::String* itemNames = nullptr;
    const juce::String* itemLabels = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XRotatableLabelList)
};
