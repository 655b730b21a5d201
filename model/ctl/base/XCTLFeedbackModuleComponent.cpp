#include "model/ctl/base/XCTLFeedbackModuleComponent.h"

void XCTLFeedbackModuleComponent::XpostProcessControlModule (juce::var** values, bool* present, bool* updated,
                                                            int bufferCount, juce::Array<juce::String*>&,
                                                            juce::StringArray&)
{
    const auto in = inputBuffers[0];
    const auto out = outputBuffers[0];

    if (values == nullptr || ! juce::isPositiveAndBelow (in, bufferCount) || ! juce::isPositiveAndBelow (out, bufferCount))
        return;

    if (updated != nullptr && ! updated[in])
        return;

    if (values[in] == nullptr || values[out] == nullptr)
        return;

    *values[out] = *values[in];

    if (present != nullptr)
        present[out] = true;

    if (updated != nullptr)
        updated[out] = true;
}
