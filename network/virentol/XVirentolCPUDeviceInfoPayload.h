#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

class XVirentolDeviceID;

/**
    The device information record (1024-byte body after the CPU header, command 0x800E) with
    which every Virentol device, and the computer itself, announces its identity: boards,
    model, firmware, password, MAC, addresses, name, DHCP, boot ID, the Dante interfaces, the
    console application number and the firmware upgrade flag.

    Offsets are from the payload's first byte (frame offset 19); the body starts at 6.

    Threads: as XVirentolPayload.

    @see XVirentolDeviceID
*/
class XVirentolCPUDeviceInfoPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUDeviceInfoPayload() : XVirentolCPUPayload (C_bodyLength) {}

    /** Fills an identity from the record: every field of the record table, the device ID from
        the MAC and the broadcast address from address and mask. */
    void XreadDeviceID (XVirentolDeviceID& identity) const;

    /** Writes the record from an identity; unread and reserved fields are zero, the firmware
        upgrade flag is 1 when set and 0xFF when clear, texts are cut to their fields. */
    void XloadDeviceID (const XVirentolDeviceID& identity);

    static constexpr juce::uint32 C_bodyLength = 1024;
    static constexpr juce::uint32 C_body = 6;
    static constexpr juce::uint32 C_AnalogOffset = C_body + 0;
    static constexpr juce::uint32 C_ModelOffset = C_body + 2;
    static constexpr juce::uint32 C_ModelWidth = 32;
    static constexpr juce::uint32 C_VersionOffset = C_body + 34;
    static constexpr juce::uint32 C_VersionWidth = 16;
    static constexpr juce::uint32 C_PasswordOffset = C_body + 50;
    static constexpr juce::uint32 C_PasswordWidth = 8;
    static constexpr juce::uint32 C_MacOffset = C_body + 114;
    static constexpr juce::uint32 C_IPOffset = C_body + 120;
    static constexpr juce::uint32 C_GatewayOffset = C_body + 124;
    static constexpr juce::uint32 C_SubnetOffset = C_body + 128;
    static constexpr juce::uint32 C_NameOffset = C_body + 132;
    static constexpr juce::uint32 C_NameWidth = 32;
    static constexpr juce::uint32 C_DHCPOffset = C_body + 164;
    static constexpr juce::uint32 C_LastPresetOffset = C_body + 165;
    static constexpr juce::uint32 C_UninitOffset = C_body + 166;
    static constexpr juce::uint32 C_BootIDOffset = C_body + 167;
    static constexpr juce::uint32 C_PanelOffset = C_body + 169;
    static constexpr juce::uint32 C_IdentityBytesOffset = C_body + 171;
    static constexpr juce::uint32 C_Dante1Offset = C_body + 173;
    static constexpr juce::uint32 C_Dante2Offset = C_body + 186;
    static constexpr juce::uint32 C_ConsoleAppOffset = C_body + 199;
    static constexpr juce::uint32 C_FirmwareUpgradeOffset = C_body + 200;
};
