#pragma once

#include "model/dsp/values/XModulePreset.h"

/**
    The program-wide parameter copy buffer: the values of the module copied last, with the
    definition name and the counts of that module, so that they are pasted only onto a module
    of the same kind and size. Exactly one instance exists,
    XCompilableComponent::C_globalModuleParamCopyBuffer.

    Message thread only.
*/
class XModuleParamCopyBuffer : public XModulePreset
{
public:
    XModuleParamCopyBuffer() = default;

    juce::String definitionName;
    int numInGroups = 0;
    int numOutGroups = 0;
    int auxCount = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XModuleParamCopyBuffer)
};
