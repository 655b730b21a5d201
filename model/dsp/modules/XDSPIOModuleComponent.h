#pragma once

#include "model/core/connectivity/QueltaIOType.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"

/**
    A module of a DSP schematic that stands for the processor's own physical or network points
    (analog, network, logic and control inputs and outputs). It is an ordinary DSP module whose
    point count follows the device: the schematic hands it the number of points the device
    offers for its point type (XsetAvailablePhysicalIO).

    The four IO module classes of the object-type table (audio, network, logic, control) are
    this one class with their point type; what differs between them in the compile comes with
    the compiler.

    Message thread only.

    @see XSchematicContainer::XsetAvailablePhysicalIO
*/
class XDSPIOModuleComponent : public XDSPCompilableComponent
{
public:
    explicit XDSPIOModuleComponent (QueltaIOType pointType) : ioType (pointType) {}
    ~XDSPIOModuleComponent() override = default;

    /** True when the definition says the module brings the device's inputs in. */
    bool XisSignalSourceModule() const;

    /** Takes count points (clamped to the module's channel limit), rebuilds its points from the
        definition and tells its views. */
    void XsetPhysicalPointCount (int count);

    const QueltaIOType ioType;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPIOModuleComponent)
};
