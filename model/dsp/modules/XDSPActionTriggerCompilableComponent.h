#pragma once

#include "model/dsp/modules/XDSPCompilableComponent.h"

/**
    The CPU component of a Devozi DSP schematic (object type 65517). It has the data and
    behaviour of an ordinary DSP module; its own type is what the compiler tests for when it
    writes the action-trigger section of the netlist from the component's per-channel values
    (module type 7, aux 0, parameters 7 "Trigger Type" and 8 "Preset No.").

    Message thread only.
*/
class XDSPActionTriggerCompilableComponent : public XDSPCompilableComponent
{
public:
    XDSPActionTriggerCompilableComponent() = default;
    ~XDSPActionTriggerCompilableComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPActionTriggerCompilableComponent)
};
