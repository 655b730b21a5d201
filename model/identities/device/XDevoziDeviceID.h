#pragma once

#include "model/identities/device/XDeviceID.h"

/**
    The identity record of a device that announces itself through the Devozi text protocol (the
    Devozi DSP processors and the KPL wall I/O panels): the base identity plus the control and
    update ports, serial number, passwords, main board and option card versions and the cards in
    its slots, the two Dante interfaces, DNS, NTP, time zone and sampling rate; the state of the
    images this computer last found in the device; and run-time data the proxies read on request
    (clock, resources, Bluetooth, USB and amplifier state), which is never saved.

    Element "DEVICE_DEVOZI" of "Devices.xml".

    Slots: each slot array has C_numSlots entries; entry 0 is the Dante card (and, for the
    versions, the main board), entries 1 to 24 are the card slots 1 to 24.

    Passwords never go into the file ("LOCAL_PASS" and "PASSWORD0" are read from older files
    only); the local password is kept in the keyring (XSecretStore) when the element is written.
    A refresh from the network (XcopyFromIDObject with keepLocal) keeps the local password, the
    image state and the preset hashes.

    Threads: no lock; see XDeviceID.
*/
class XDevoziDeviceID : public XDeviceID
{
public:
    XDevoziDeviceID();
    ~XDevoziDeviceID() override;

    bool XloadDeviceIDXMLAttribute (const juce::XmlElement* element) override;
    bool XupdateDeviceIDXML (juce::OutputStream* stream) override;
    bool XupdateDeviceIDXMLAttribute (juce::OutputStream* stream) override;
    bool XisTheSameID (const XDeviceID* other) const override;
    void XcopyFromIDObject (const XDeviceID* source, bool keepLocal) override;

    //==============================================================================
    void XsetDeviceSerialNumber (const juce::String& text)     { serialNumber = text; }
    /** Replaces the text of the software options the device reports as installed. */
    void XsetAllSoftwareOptionInstalled (const juce::String& text) { installedOptions = text; }
    void XsetDeviceNetlistHash (const juce::String& hash)      { netlistHash = hash; }
    void XsetDeviceSchematicHash (const juce::String& hash)    { schematicHash = hash; }

    /** Replaces the main board version text (slot version 0). */
    void XsetDeviceMainBoardVersion (const juce::String& text) { slotVersions[0] = text; }

    /** Replaces the version text of card slot index + 1 (index 0 to 23); an index outside that
        range (a device reporting more slots than the record has) is logged and ignored. */
    void XsetCardVersion (juce::uint32 index, const juce::String& text);

    /** The main board part of the main board version text (before the first "-"). */
    juce::String XextractMainBoardVersionFromVersionString() const;

    /** The front panel part of the main board version text (after the first "-"). */
    juce::String XextractFrontPanelVersionFromVersionString() const;

    /** True for a card type code that a device model's card table has an entry for (0 to 22);
        only such codes may index that table. */
    static bool XisKnownCardTypeCode (int code) noexcept { return code >= 0 && code < C_numCardTypeCodes; }

    //==============================================================================
    static constexpr int C_numSlots = 25;
    static constexpr int C_numCardTypeCodes = 23;

    juce::uint32 controlPort = 0;
    juce::uint32 updatePort = 0;
    juce::String serialNumber;
    juce::String installedOptions;                       // "INSTALLED_OPTIONS"
    juce::String localPassword;
    juce::String devicePassword;
    juce::uint8 lastRecalledPreset = 0;
    juce::uint8 uninitialised = 0;
    juce::int32 samplingRate = 0;
    bool zororRecovery = false;
    juce::int32 slotCardDefinitions[C_numSlots] = {};   // object-type ID of each card's definition
    juce::String slotVersions[C_numSlots];               // entry 0: main board version
    juce::int32 slotCardTypes[C_numSlots] = {};         // the card IDs the device reports
    juce::uint8 dante1MAC[6] = {};
    juce::uint8 dante1IP[4] = {};
    juce::uint8 dante1Gateway[4] = {};
    juce::uint8 dante1Subnet[4] = {};
    juce::uint8 dante1DHCP = 1;
    juce::uint8 dante2MAC[6] = {};
    juce::uint8 dante2IP[4] = {};
    juce::uint8 dante2Gateway[4] = {};
    juce::uint8 dante2Subnet[4] = {};
    juce::uint8 dante2DHCP = 1;
    juce::String clockText;
    juce::uint8 dnsIP[4] = {};
    bool ntp = false;
    juce::String timeZone;
    juce::uint32 netlistSize = 0;
    juce::String netlistHash;
    juce::uint32 schematicSize = 0;
    juce::String schematicHash;

    // Run-time data of the setup screens, never saved. Resource figures in order: DMDA used 1
    // and 2, PMDA used 1 and 2, external memory used 1 and 2, temperature, DSP write errors.
    static constexpr int C_numResourceFigures = 8;
    juce::int32 resourceFigures[C_numResourceFigures] = {};
    bool bluetoothEnabled = false;
    juce::String bluetoothBroadcastName;
    bool bluetoothPairing = false;
    bool bluetoothLED = false;
    juce::int32 bluetoothConnectionMode = 0;
    juce::int32 bluetoothSupportedProfile = 0;
    bool bluetoothPinEnabled = false;
    juce::String bluetoothPinCode;
    bool usbEnabled = false;
    juce::String usbName;
    juce::int32 usbID = 0;

    // Amplifier: microphone name, then channels 1 to 4; figures in order: input status, output 1
    // to 4 status, channel 1 to 4 test, test tone, test volume, start test.
    static constexpr int C_numAmpNames = 5;
    static constexpr int C_numAmpFigures = 12;
    juce::String ampNames[C_numAmpNames];
    juce::int32 ampFigures[C_numAmpFigures] = {};

    // What this computer last found in the device.
    bool scheduler = false;
    bool controller = false;
    juce::String schedulerHash;
    juce::String controllerHash;
    juce::String projectHash;
    juce::String tactraConfigHash;

    bool upgrading = false;
    bool remote = false;

    static const char* const C_elementName;

private:
    void xcopyImageState (const XDevoziDeviceID& source);
};
