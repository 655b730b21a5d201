#pragma once

#include "model/identities/device/XDeviceID.h"

/**
    The identity record of a device that announces itself through the Virentol protocol, and of
    the computer's own identity (the system device): the base identity plus the passwords,
    hardware IDs and versions, the last recalled preset, the addressing of the two Dante
    interfaces, DNS, NTP and time zone, the console application number, the netlist and
    schematic stored in the device, and the firmware upgrade state.

    Element "DEVICE_VIRENTOL" in "Devices.xml"; "DEVICE" in "SystemDevice.xml".

    Passwords never go into a file: "LOCAL_PASS" and "PASSWORD0" are read from older files but not
    written. The local password (the one typed on this computer) is kept in the keyring
    (XSecretStore) when the element is written and found there again when it is read; the device
    password is what the device reports and comes back with its next report.

    A refresh from the network (XcopyFromIDObject with keepLocal) keeps the local password and the
    preset hashes.

    Threads: no lock; see XDeviceID.
*/
class XVirentolDeviceID : public XDeviceID
{
public:
    XVirentolDeviceID();
    ~XVirentolDeviceID() override;

    bool XloadDeviceIDXMLAttribute (const juce::XmlElement* element) override;
    bool XupdateDeviceIDXML (juce::OutputStream* stream) override;
    bool XupdateDeviceIDXMLAttribute (juce::OutputStream* stream) override;
    bool XisTheSameID (const XDeviceID* other) const override;
    void XcopyFromIDObject (const XDeviceID* source, bool keepLocal) override;

    /** Replaces the netlist hash text. */
    void XsetDeviceNetlistHash (const juce::String& hash)      { netlistHash = hash; }

    /** Replaces the schematic hash text. */
    void XsetDeviceSchematicHash (const juce::String& hash)    { schematicHash = hash; }

    /** Empties both passwords: the computer's own identity, which is announced to other devices,
        carries none. */
    void XclearPasswords();

    //==============================================================================
    juce::String localPassword;
    juce::String devicePassword;
    juce::uint16 bootID = 0;
    juce::uint8 analogID = 0;
    juce::uint8 analogVersion = 0;
    juce::uint8 panelID = 0;
    juce::uint8 panelVersion = 0;

    // Two bytes of the information message carried to the record unchanged; their meaning
    // belongs to the device.
    juce::uint8 deviceInfoByteA = 255;
    juce::uint8 deviceInfoByteB = 1;

    juce::uint8 lastRecalledPreset = 0;
    juce::uint8 uninitialised = 0;
    juce::uint8 dante1IP[4] = {};
    juce::uint8 dante1Gateway[4] = {};
    juce::uint8 dante1Subnet[4] = {};
    juce::uint8 dante1DHCP = 1;
    juce::uint8 dante2IP[4] = {};
    juce::uint8 dante2Gateway[4] = {};
    juce::uint8 dante2Subnet[4] = {};
    juce::uint8 dante2DHCP = 1;
    juce::uint8 dnsIP[4] = {};
    bool ntp = false;
    juce::String timeZone;
    juce::int32 consoleApplication = 0;
    juce::uint32 netlistSize = 0;
    juce::String netlistHash;
    juce::uint32 schematicSize = 0;
    juce::String schematicHash;
    bool firmwareUpgrade = false;
    bool upgrading = false;

    static const char* const C_elementName;
};
