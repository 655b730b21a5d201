#include "model/identities/device/XVirentolDeviceID.h"

const char* const XVirentolDeviceID::C_elementName = "DEVICE_VIRENTOL";

namespace
{
    // Attributes, in the writer's order. The two passwords are only read, from older files.
    const char* const C_localPassAttr = "LOCAL_PASS";
    const char* const C_password0Attr = "PASSWORD0";
    const char* const C_bootIDAttr = "BOOT_ID";
    const char* const C_analogIDAttr = "ANALOG_ID";
    const char* const C_analogVersionAttr = "ANALOG_VERSION";
    const char* const C_panelIDAttr = "PANEL_ID";
    const char* const C_panelVersionAttr = "PANEL_VERSION";
    const char* const C_lastRecalledPresetAttr = "LAST_RECALLED_PRESET";
    const char* const C_uninitAttr = "UNINIT";
    const char* const C_danteIP1Attr = "DANTE_IP_1";
    const char* const C_danteGateway1Attr = "DANTE_GATEWAY_1";
    const char* const C_danteSubnet1Attr = "DANTE_SUBNET_1";
    const char* const C_danteDHCP1Attr = "DANTE_DHCP_1";
    const char* const C_danteIP2Attr = "DANTE_IP_2";
    const char* const C_danteGateway2Attr = "DANTE_GATEWAY_2";
    const char* const C_danteSubnet2Attr = "DANTE_SUBNET_2";
    const char* const C_danteDHCP2Attr = "DANTE_DHCP_2";
    const char* const C_dnsIPAttr = "DNS_IP";
    const char* const C_ntpAttr = "NTP";
    const char* const C_timeZoneAttr = "TIMEZONE";
    const char* const C_consoleAppAttr = "ZUVOVAZ_APP";
    const char* const C_netlistSizeAttr = "NETLIST_SIZE";
    const char* const C_netlistHashAttr = "NETLIST_HASH";
    const char* const C_schematicSizeAttr = "SCHEMATIC_SIZE";
    const char* const C_schematicHashAttr = "SCHEMATIC_HASH";
    const char* const C_fwUpgradeAttr = "FW_UPGRADE";
    const char* const C_upgradingAttr = "UPGRADING";
}

XVirentolDeviceID::XVirentolDeviceID() = default;

XVirentolDeviceID::~XVirentolDeviceID() = default;

void XVirentolDeviceID::XclearPasswords()
{
    localPassword = {};
    devicePassword = {};
}

//==============================================================================
// XML reading
bool XVirentolDeviceID::XloadDeviceIDXMLAttribute (const juce::XmlElement* element)
{
    if (element == nullptr)
        return true;

    XDeviceID::XloadDeviceIDXMLAttribute (element);

    // Files written before passwords left the device list still carry them; take them once,
    // the next write moves the local one to the keyring.
    localPassword = element->hasAttribute (C_localPassAttr) ? xreadText (element, C_localPassAttr)
                                                             : xfindLocalPassword (C_elementName, deviceID);
    devicePassword = xreadText (element, C_password0Attr);

    bootID = (juce::uint16) xreadNumber (element, C_bootIDAttr);
    analogID = (juce::uint8) xreadNumber (element, C_analogIDAttr);
    analogVersion = (juce::uint8) xreadNumber (element, C_analogVersionAttr);
    panelID = (juce::uint8) xreadNumber (element, C_panelIDAttr);
    panelVersion = (juce::uint8) xreadNumber (element, C_panelVersionAttr);
    lastRecalledPreset = (juce::uint8) xreadNumber (element, C_lastRecalledPresetAttr);
    uninitialised = (juce::uint8) xreadNumber (element, C_uninitAttr);

    xreadAddress (element, C_danteIP1Attr, dante1IP);
    xreadAddress (element, C_danteGateway1Attr, dante1Gateway);
    xreadAddress (element, C_danteSubnet1Attr, dante1Subnet);
    dante1DHCP = (juce::uint8) xreadNumber (element, C_danteDHCP1Attr);
    xreadAddress (element, C_danteIP2Attr, dante2IP);
    xreadAddress (element, C_danteGateway2Attr, dante2Gateway);
    xreadAddress (element, C_danteSubnet2Attr, dante2Subnet);
    dante2DHCP = (juce::uint8) xreadNumber (element, C_danteDHCP2Attr);
    xreadAddress (element, C_dnsIPAttr, dnsIP);

    ntp = xreadFlag (element, C_ntpAttr);
    timeZone = xreadText (element, C_timeZoneAttr);
    consoleApplication = (juce::int32) xreadNumber (element, C_consoleAppAttr);
    netlistSize = (juce::uint32) xreadNumber (element, C_netlistSizeAttr);
    netlistHash = xreadText (element, C_netlistHashAttr);
    schematicSize = (juce::uint32) xreadNumber (element, C_schematicSizeAttr);
    schematicHash = xreadText (element, C_schematicHashAttr);
    firmwareUpgrade = xreadFlag (element, C_fwUpgradeAttr);
    upgrading = xreadFlag (element, C_upgradingAttr);

    return true;
}

//==============================================================================
// XML writing
bool XVirentolDeviceID::XupdateDeviceIDXML (juce::OutputStream* stream)
{
    return xwriteElement (stream, C_elementName);
}

bool XVirentolDeviceID::XupdateDeviceIDXMLAttribute (juce::OutputStream* stream)
{
    if (! XDeviceID::XupdateDeviceIDXMLAttribute (stream))
        return false;

    // The local password goes to the keyring instead of the file; the device password is
    // not kept at all.
    xkeepLocalPassword (C_elementName, deviceID, localPassword);

    auto number = [] (juce::uint64 value) { return juce::String (value); };

    if (! (xwriteAttribute (stream, C_bootIDAttr, number (bootID))
           && xwriteAttribute (stream, C_analogIDAttr, number (analogID))
           && xwriteAttribute (stream, C_analogVersionAttr, number (analogVersion))
           && xwriteAttribute (stream, C_panelIDAttr, number (panelID))
           && xwriteAttribute (stream, C_panelVersionAttr, number (panelVersion))
           && xwriteAttribute (stream, C_lastRecalledPresetAttr, number (lastRecalledPreset))
           && xwriteAttribute (stream, C_uninitAttr, number (uninitialised))
           && xwriteAddressAttribute (stream, C_danteIP1Attr, dante1IP)
           && xwriteAddressAttribute (stream, C_danteGateway1Attr, dante1Gateway)
           && xwriteAddressAttribute (stream, C_danteSubnet1Attr, dante1Subnet)
           && xwriteAttribute (stream, C_danteDHCP1Attr, number (dante1DHCP))
           && xwriteAddressAttribute (stream, C_danteIP2Attr, dante2IP)
           && xwriteAddressAttribute (stream, C_danteGateway2Attr, dante2Gateway)
           && xwriteAddressAttribute (stream, C_danteSubnet2Attr, dante2Subnet)
           && xwriteAttribute (stream, C_danteDHCP2Attr, number (dante2DHCP))
           && xwriteAddressAttribute (stream, C_dnsIPAttr, dnsIP)
           && xwriteBoolAttribute (stream, C_ntpAttr, ntp)))
        return false;

    if (timeZone.isNotEmpty() && ! xwriteTextAttribute (stream, C_timeZoneAttr, timeZone))
        return false;

    if (! (xwriteAttribute (stream, C_consoleAppAttr, juce::String (consoleApplication))
           && xwriteAttribute (stream, C_netlistSizeAttr, number (netlistSize))
           && xwriteTextAttribute (stream, C_netlistHashAttr, netlistHash)
           && xwriteAttribute (stream, C_schematicSizeAttr, number (schematicSize))
           && xwriteTextAttribute (stream, C_schematicHashAttr, schematicHash)))
        return false;

    if (firmwareUpgrade && ! xwriteAttribute (stream, C_fwUpgradeAttr, "TRUE"))
        return false;

    if (upgrading && ! xwriteAttribute (stream, C_upgradingAttr, "TRUE"))
        return false;

    return true;
}

//==============================================================================
// Comparison and copy
bool XVirentolDeviceID::XisTheSameID (const XDeviceID* other) const
{
    auto* that = dynamic_cast<const XVirentolDeviceID*> (other);

    if (that == nullptr || ! XDeviceID::XisTheSameID (other))
        return false;

    return devicePassword == that->devicePassword
        && bootID == that->bootID
        && analogID == that->analogID
        && analogVersion == that->analogVersion
        && panelID == that->panelID
        && panelVersion == that->panelVersion
        && xsameBytes (dante1IP, that->dante1IP)
        && xsameBytes (dante1Gateway, that->dante1Gateway)
        && xsameBytes (dante1Subnet, that->dante1Subnet)
        && dante1DHCP == that->dante1DHCP
        && xsameBytes (dante2IP, that->dante2IP)
        && xsameBytes (dante2Gateway, that->dante2Gateway)
        && xsameBytes (dante2Subnet, that->dante2Subnet)
        && dante2DHCP == that->dante2DHCP
        && xsameBytes (dnsIP, that->dnsIP)
        && ntp == that->ntp
        && timeZone == that->timeZone
        && consoleApplication == that->consoleApplication
        && firmwareUpgrade == that->firmwareUpgrade
        && upgrading == that->upgrading;
}

void XVirentolDeviceID::XcopyFromIDObject (const XDeviceID* source, bool keepLocal)
{
    XDeviceID::XcopyFromIDObject (source, keepLocal);

    auto* that = dynamic_cast<const XVirentolDeviceID*> (source);

    if (that == nullptr || that == this)
        return;

    if (! keepLocal)
        localPassword = that->localPassword;

    devicePassword = that->devicePassword;
    bootID = that->bootID;
    analogID = that->analogID;
    analogVersion = that->analogVersion;
    panelID = that->panelID;
    panelVersion = that->panelVersion;
    deviceInfoByteA = that->deviceInfoByteA;
    deviceInfoByteB = that->deviceInfoByteB;
    lastRecalledPreset = that->lastRecalledPreset;
    uninitialised = that->uninitialised;
    xcopyBytes (dante1IP, that->dante1IP);
    xcopyBytes (dante1Gateway, that->dante1Gateway);
    xcopyBytes (dante1Subnet, that->dante1Subnet);
    dante1DHCP = that->dante1DHCP;
    xcopyBytes (dante2IP, that->dante2IP);
    xcopyBytes (dante2Gateway, that->dante2Gateway);
    xcopyBytes (dante2Subnet, that->dante2Subnet);
    dante2DHCP = that->dante2DHCP;
    xcopyBytes (dnsIP, that->dnsIP);
    ntp = that->ntp;
    timeZone = that->timeZone;
    consoleApplication = that->consoleApplication;
    // The image sizes and hashes describe this computer's copies of what the device holds;
    // a device's own record never carries them, so a refresh keeps them.
    if (! keepLocal)
    {
        netlistSize = that->netlistSize;
        netlistHash = that->netlistHash;
        schematicSize = that->schematicSize;
        schematicHash = that->schematicHash;
    }

    firmwareUpgrade = that->firmwareUpgrade;
    upgrading = that->upgrading;
}
