#pragma once

#include "model/devices/XDevoziDSPDevice.h"

class XDSPCompilableComponent;

/**
    The project model of the Devozi KPL wall I/O device: a small Devozi processor with a fixed
    schematic. It is a Devozi DSP device in every respect (element, compile, push, presets,
    design files, associations); only its default schematic is shorter (the Dante card alone,
    whatever the definition offers) and it hands out its fixed system modules to the editors
    that open its IO panel.

    Message thread only.

    @see XDevoziDSPDevice
*/
class XDevoziKPLIODevice : public XDevoziDSPDevice
{
public:
    explicit XDevoziKPLIODevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XDevoziKPLIODevice() override = default;

    /** The definition's schematic with the default Dante card module only; false (logged)
        when it cannot load. */
    bool XcreateDefaultChild() override;

    /** The fixed hardware, system and CPU modules of the schematic; all null when the first
        child is not a schematic. */
    void XgetSystemModules (XDSPCompilableComponent*& hardware, XDSPCompilableComponent*& system,
                            XDSPCompilableComponent*& cpu);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziKPLIODevice)
};
