#include "network/virentol/XVirentolCPUDeviceInfoPayload.h"

#include "model/identities/device/XVirentolDeviceID.h"

void XVirentolCPUDeviceInfoPayload::XreadDeviceID (XVirentolDeviceID& identity) const
{
    identity.analogID = XreadU8 (C_AnalogOffset);
    identity.analogVersion = XreadU8 (C_AnalogOffset + 1);
    identity.modelName = XreadText (C_ModelOffset, C_ModelWidth);
    identity.version = XreadText (C_VersionOffset, C_VersionWidth);
    identity.devicePassword = XreadText (C_PasswordOffset, C_PasswordWidth);

    XreadBytes (C_MacOffset, 6, identity.mac);
    identity.deviceID = 0;
    for (auto byte : identity.mac)
        identity.deviceID = (identity.deviceID << 8) | byte;

    // The broadcast address follows from the mask held when the address is set.
    XreadBytes (C_GatewayOffset, 4, identity.gateway);
    XreadBytes (C_SubnetOffset, 4, identity.subnetMask);
    juce::uint8 ip[4] = {};
    XreadBytes (C_IPOffset, 4, ip);
    identity.XsetDeviceIP (ip);

    identity.name = XreadText (C_NameOffset, C_NameWidth);
    identity.dhcp = XreadU8 (C_DHCPOffset) != 0;
    identity.lastRecalledPreset = XreadU8 (C_LastPresetOffset);
    identity.uninitialised = XreadU8 (C_UninitOffset);
    identity.bootID = XreadU16 (C_BootIDOffset);
    identity.panelID = XreadU8 (C_PanelOffset);
    identity.panelVersion = XreadU8 (C_PanelOffset + 1);
    identity.deviceInfoByteA = XreadU8 (C_IdentityBytesOffset);
    identity.deviceInfoByteB = XreadU8 (C_IdentityBytesOffset + 1);

    XreadBytes (C_Dante1Offset, 4, identity.dante1IP);
    XreadBytes (C_Dante1Offset + 4, 4, identity.dante1Gateway);
    XreadBytes (C_Dante1Offset + 8, 4, identity.dante1Subnet);
    identity.dante1DHCP = XreadU8 (C_Dante1Offset + 12) != 0 ? 1 : 0;
    XreadBytes (C_Dante2Offset, 4, identity.dante2IP);
    XreadBytes (C_Dante2Offset + 4, 4, identity.dante2Gateway);
    XreadBytes (C_Dante2Offset + 8, 4, identity.dante2Subnet);
    identity.dante2DHCP = XreadU8 (C_Dante2Offset + 12) != 0 ? 1 : 0;

    identity.consoleApplication = XreadU8 (C_ConsoleAppOffset);
    identity.firmwareUpgrade = XreadU8 (C_FirmwareUpgradeOffset) == 1;
}

void XVirentolCPUDeviceInfoPayload::XloadDeviceID (const XVirentolDeviceID& identity)
{
    if (auto* body = XgetField (C_body, C_bodyLength))
        std::memset (body, 0, C_bodyLength);

    XwriteU8 (C_AnalogOffset, identity.analogID);
    XwriteU8 (C_AnalogOffset + 1, identity.analogVersion);
    XwriteText (C_ModelOffset, C_ModelWidth, identity.modelName);
    XwriteText (C_VersionOffset, C_VersionWidth, identity.version);
    XwriteText (C_PasswordOffset, C_PasswordWidth, identity.devicePassword);
    XwriteBytes (C_MacOffset, 6, identity.mac);
    XwriteBytes (C_IPOffset, 4, identity.ip);
    XwriteBytes (C_GatewayOffset, 4, identity.gateway);
    XwriteBytes (C_SubnetOffset, 4, identity.subnetMask);
    XwriteText (C_NameOffset, C_NameWidth, identity.name);
    XwriteU8 (C_DHCPOffset, identity.dhcp ? 1 : 0);
    XwriteU8 (C_LastPresetOffset, identity.lastRecalledPreset);
    XwriteU8 (C_UninitOffset, identity.uninitialised);
    XwriteU16 (C_BootIDOffset, identity.bootID);
    XwriteU8 (C_PanelOffset, identity.panelID);
    XwriteU8 (C_PanelOffset + 1, identity.panelVersion);
    XwriteU8 (C_IdentityBytesOffset, identity.deviceInfoByteA);
    XwriteU8 (C_IdentityBytesOffset + 1, identity.deviceInfoByteB);
    XwriteBytes (C_Dante1Offset, 4, identity.dante1IP);
    XwriteBytes (C_Dante1Offset + 4, 4, identity.dante1Gateway);
    XwriteBytes (C_Dante1Offset + 8, 4, identity.dante1Subnet);
    XwriteU8 (C_Dante1Offset + 12, identity.dante1DHCP);
    XwriteBytes (C_Dante2Offset, 4, identity.dante2IP);
    XwriteBytes (C_Dante2Offset + 4, 4, identity.dante2Gateway);
    XwriteBytes (C_Dante2Offset + 8, 4, identity.dante2Subnet);
    XwriteU8 (C_Dante2Offset + 12, identity.dante2DHCP);
    XwriteU8 (C_ConsoleAppOffset, (juce::uint8) identity.consoleApplication);
    XwriteU8 (C_FirmwareUpgradeOffset, identity.firmwareUpgrade ? 1 : 0xFF);
}
