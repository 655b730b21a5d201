#pragma once

#include "network/proxy/XDevoziDSPDeviceProxy.h"

/**
    The proxy of the KPL wall I/O panels ("KPL-IO-XLR", "KPL-IO-USB", "KPL-IO-BT") and the Aurel
    amplifier ("AUREL-AMP"): small Devozi processors that run a netlist the program carries for
    each model. The proxy keeps that default netlist and schematic (embedded resources chosen by
    the model name when the device definition becomes known) and:
    - goes online with a full read of its own: configuration information, the device's files and
      the model's Bluetooth, USB or amplifier settings, the netlist when its hash changed; a
      device without a netlist is given the model's default, one running another netlist gets
      local flag 0x80 (C_foreignNetlist); no clock, schedule, controller, schematic or presets;
    - uploads only the netlist of a compiled project (commands 13 and 14), verifies it by reading
      it back, then names the device, runs the netlist and reads every value;
    - reads the Bluetooth (41), USB (42) and amplifier (44) settings into the identity; a read
      writes the identity only when both of its requests were answered.

    Threads: as the Devozi DSP proxy; the default images are set once by the definition cache
    and only read afterwards.
*/
class XDevoziKPLIODeviceProxy : public XDevoziDSPDeviceProxy
{
public:
    explicit XDevoziKPLIODeviceProxy (XDeviceID* identity);
    ~XDevoziKPLIODeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    using XDevoziDSPDeviceProxy::XperformRemoteCommand;

    /** The panel's USB load: recovery types 10 to 13 write the model's boot ID (0x6121 to
        0x6124) into the image, then the panel routine runs; other types are refused. */
    bool xloadDeviceUSBFirmware (XQueltaFirmware* image) override;

    /** The Devozi DSP proxy's definition cache, then the model's default images. */
    void XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition) override;

    /** Only the netlist goes; presets and 3rd-party configuration are not used. */
    bool xloadDeviceNetlistPresetSchematic (XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets, XDSPQueltaSchematic* schematic,
                                            XDSPQuelta3rdPartyControlConfig* configuration, bool tactraAttached,
                                            const juce::String& deviceName, const juce::String& projectPath, bool force) override;

    /** The settings reads of commands 41, 42 and 44; false (logged) when a request is not
        answered "Ok" or the identity is not a Devozi one, the identity then left as it was. */
    bool xreadDeviceBluetoothInfo();
    bool xreadDeviceUSBInfo();
    bool xreadDeviceAmpInfo();

    //==============================================================================
    XDSPDevoziNetlist& XgetDefaultNetlist() noexcept            { return *defaultNetlist; }
    XDSPQueltaSchematic& XgetDefaultSchematic() noexcept        { return *defaultSchematic; }
    juce::String XgetDefaultNetlistHash() const                 { return defaultNetlistHash; }
    juce::String XgetDefaultSchematicHash() const               { return defaultSchematicHash; }
    juce::uint32 XgetDefaultNetlistSize() const noexcept        { return defaultNetlistSize; }
    juce::uint32 XgetDefaultSchematicSize() const noexcept      { return defaultSchematicSize; }
    bool XhasBluetooth() const noexcept                         { return hasBluetooth; }
    bool XhasUSB() const noexcept                               { return hasUSB; }
    bool XhasAmplifier() const noexcept                         { return hasAmplifier; }

    /** Local status flag: the device runs a netlist other than its model's own. */
    static constexpr juce::uint32 C_foreignNetlist = 0x80;

    /** The default images of a model: resource names and the setting it carries. */
    struct XModelImages
    {
        const char* model;
        const char* netlistResource;
        const char* schematicResource;
        bool bluetooth, usb, amplifier;
    };

    static const XModelImages C_modelImages[4];

protected:
    /** The panel's upload of command 23: CPU image, and the main-board and front-panel images
        whose versions differ from the panel's, then the Set request. */
    bool xloadDeviceFirmware (XQueltaFirmware* firmware) override;

    bool xrunOnlineCheck (bool force, bool readValues, bool writeCache) override;

private:
    /** Loads the model's default netlist into a device that has none (steps a to e). */
    void xreloadDefaultNetlistSchematic();

    /** The shared read of one settings group; apply writes the values into the identity. */
    bool xreadSettings (const char* operation, const juce::StringArray& numbers, const juce::StringArray& texts,
                        const std::function<void (XDevoziDeviceID&, const juce::StringPairArray&)>& apply);

    XDSPDevoziNetlist::Ptr defaultNetlist;
    XDSPQueltaSchematic::Ptr defaultSchematic;
    juce::String defaultNetlistHash, defaultSchematicHash;
    juce::uint32 defaultNetlistSize = 0, defaultSchematicSize = 0;
    std::atomic<bool> hasBluetooth { false }, hasUSB { false }, hasAmplifier { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziKPLIODeviceProxy)
};
