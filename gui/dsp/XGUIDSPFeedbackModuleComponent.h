#pragma once

#include "gui/dsp/XGUIDSPModuleComponent.h"

/**
    The block of a DSP feedback module (the module that closes a signal loop): the DSP module
    block with a thick grey bar down its middle.

    Message thread only.

    @see XGUIDSPModuleComponent
*/
class XGUIDSPFeedbackModuleComponent : public XGUIDSPModuleComponent
{
public:
    explicit XGUIDSPFeedbackModuleComponent (XComponent* model) : XGUIDSPModuleComponent (model) {}

    /** The module block, then the bar from (width / 2, 20) to (width / 2, height - 3). */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDSPFeedbackModuleComponent)
};
