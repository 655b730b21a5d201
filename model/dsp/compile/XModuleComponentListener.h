#pragma once

#include <juce_core/juce_core.h>

class XBaseObject;

/**
    How controls and DSP schematics follow a module: a current value changed (key 0 with all set:
    any may have changed), the number of bands changed, or the module's resource use may have
    changed. Modules keep non-owning lists of listeners and call them from the last entry to
    the first, on the message thread. A listener removes itself from the module before it goes.

    @see XCompilableComponent, XDSPModuleComponent
*/
class XModuleComponentListener
{
public:
    virtual ~XModuleComponentListener() = default;

    virtual void XcurrentValueUpdatedHandler (juce::uint32 key, bool all) {}
    virtual void XnumOfFrequencyBandUpdatedHandler (juce::uint32 numBands) {}
    virtual void XmoduleResourceUpdateRequestHandler (XBaseObject* module) {}
};
