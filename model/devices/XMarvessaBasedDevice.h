#pragma once

#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "model/devices/XBaseDevice.h"

class XDSPCompilableComponent;
class XDevoziDeviceDefinition;

/**
    The base of the Marvessa device models: a module block whose input and output counts are
    properties, joined with the project-device side. It adds the Marvessa mapping rules (every
    mapping change marks the device modified), the mapping attributes and the access to the
    fixed system modules of the device's schematic.

    Message thread only.

    @see XMarvessaDSPDevice, XBaseDevice
*/
class XMarvessaBasedDevice : public XModuleConnectivityComponent,
                             public XBaseDevice
{
public:
    explicit XMarvessaBasedDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XMarvessaBasedDevice() override = default;

    bool XholdsChildren() const noexcept override                   { return true; }
    XUniqueName* XgetChildNameRegistry() const noexcept override    { return XgetNameRegistry(); }

    unsigned short XgetAssociatedDeviceProjectID() override;
    bool XisSupportConfigMapping() override;
    juce::String XgetDevicePhysicalModelName() override;

    /** The base mapping; a successful one marks the device modified. */
    bool XmapPhysicalDevice (juce::int64 deviceID) override;

    /** The base unmapping, then marks the device modified; true. */
    bool XunMapPhysicalDevice() override;

    /** The module attributes, then MAPPED_DEVICE_ID and MAPPED_CONTROL_IP (the control device
        ID is derived only when the address is set, not here). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The module attributes, then MAPPED_DEVICE_ID (not 0) and MAPPED_CONTROL_IP (not empty, escaped). */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** The hardware, system and CPU modules of the first child when it is a DSP schematic;
        all null otherwise. */
    void XgetSystemModules (XDSPCompilableComponent*& hardware, XDSPCompilableComponent*& system,
                            XDSPCompilableComponent*& cpu) const;

protected:
    XDevoziDeviceDefinition* xgetDeviceDefinition() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMarvessaBasedDevice)
};
