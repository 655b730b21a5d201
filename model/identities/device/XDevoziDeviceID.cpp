#include "model/identities/device/XDevoziDeviceID.h"
#include "foundation/XLogger.h"

const char* const XDevoziDeviceID::C_elementName = "DEVICE_DEVOZI";

namespace
{
    // Attributes, in the writer's order. The two passwords are only read, from older files.
    const char* const C_controlPortAttr = "CONTROL_PORT";
    const char* const C_updatePortAttr = "UPDATE_PORT";
    const char* const C_serialNumberAttr = "SERIAL_NO";
    const char* const C_installedOptionsAttr = "INSTALLED_OPTIONS";
    const char* const C_localPassAttr = "LOCAL_PASS";
    const char* const C_password0Attr = "PASSWORD0";
    const char* const C_mainVersionAttr = "MAIN_VER";
    const char* const C_lastRecalledPresetAttr = "LAST_RECALLED_PRESET";
    const char* const C_uninitAttr = "UNINIT";
    const char* const C_danteMac1Attr = "DANTE_MAC_1";
    const char* const C_danteIP1Attr = "DANTE_IP_1";
    const char* const C_danteGateway1Attr = "DANTE_GATEWAY_1";
    const char* const C_danteSubnet1Attr = "DANTE_SUBNET_1";
    const char* const C_danteDHCP1Attr = "DANTE_DHCP_1";
    const char* const C_danteMac2Attr = "DANTE_MAC_2";
    const char* const C_danteIP2Attr = "DANTE_IP_2";
    const char* const C_danteGateway2Attr = "DANTE_GATEWAY_2";
    const char* const C_danteSubnet2Attr = "DANTE_SUBNET_2";
    const char* const C_danteDHCP2Attr = "DANTE_DHCP_2";
    const char* const C_dnsIPAttr = "DNS_IP";
    const char* const C_remoteAttr = "REMOTE";
    const char* const C_ntpAttr = "NTP";
    const char* const C_timeZoneAttr = "TIMEZONE";
    const char* const C_schedulerAttr = "SCHEDULER";
    const char* const C_schedulerHashAttr = "SCH_HASH";
    const char* const C_controllerAttr = "CONTROLLER";
    const char* const C_controllerHashAttr = "CTL_HASH";
    const char* const C_projectHashAttr = "PRJ_HASH";
    const char* const C_tactraHashAttr = "TA_HASH";
    const char* const C_netlistSizeAttr = "NETLIST_SIZE";
    const char* const C_netlistHashAttr = "NETLIST_HASH";
    const char* const C_schematicSizeAttr = "SCHEMATIC_SIZE";
    const char* const C_schematicHashAttr = "SCHEMATIC_HASH";
    const char* const C_samplingRateAttr = "SAMPLING_RATE";
    const char* const C_zororRecoveryAttr = "ZOROR_RECOVERY";
    const char* const C_upgradingAttr = "UPGRADING";

    // Slots 1 to 24, each followed by the slot number; then the Dante slot.
    const char* const C_cardPrefix = "CARD_";
    const char* const C_cardTypePrefix = "CARDTYPE_";
    const char* const C_cardVersionPrefix = "CARD_VER_";
    const char* const C_danteCardAttr = "CARD_DANTE";
    const char* const C_danteCardTypeAttr = "CARD_DANTETYPE";

    // The resource figure that is never copied (the DSP write error count).
    constexpr int C_dspWriteErrorFigure = 7;
}

XDevoziDeviceID::XDevoziDeviceID() = default;

XDevoziDeviceID::~XDevoziDeviceID() = default;

//==============================================================================
// Setters and version texts
void XDevoziDeviceID::XsetCardVersion (juce::uint32 index, const juce::String& text)
{
    if (index >= (juce::uint32) (C_numSlots - 1))
    {
        XLogger::Xlog (XLogLevelWarning, "XDevoziDeviceID::XsetCardVersion: Slot index " + juce::String (index)
                                         + " out of range");
        return;
    }

    slotVersions[index + 1] = text;
}

juce::String XDevoziDeviceID::XextractMainBoardVersionFromVersionString() const
{
    const auto& text = slotVersions[0];
    const auto dash = text.indexOfChar ('-');
    return dash < 0 ? text : text.substring (0, dash);
}

juce::String XDevoziDeviceID::XextractFrontPanelVersionFromVersionString() const
{
    const auto& text = slotVersions[0];
    const auto dash = text.indexOfChar ('-');
    return dash < 0 ? juce::String() : text.substring (dash + 1);
}

//==============================================================================
// XML reading
bool XDevoziDeviceID::XloadDeviceIDXMLAttribute (const juce::XmlElement* element)
{
    if (element == nullptr)
        return true;

    XDeviceID::XloadDeviceIDXMLAttribute (element);

    controlPort = (juce::uint32) xreadNumber (element, C_controlPortAttr);
    updatePort = (juce::uint32) xreadNumber (element, C_updatePortAttr);
    samplingRate = (juce::int32) xreadNumber (element, C_samplingRateAttr);
    netlistSize = (juce::uint32) xreadNumber (element, C_netlistSizeAttr);
    schematicSize = (juce::uint32) xreadNumber (element, C_schematicSizeAttr);

    slotCardDefinitions[0] = (juce::int32) xreadNumber (element, C_danteCardAttr);
    slotCardTypes[0] = (juce::int32) xreadNumber (element, C_danteCardTypeAttr);
    slotVersions[0] = xreadText (element, C_mainVersionAttr);

    for (int n = 1; n < C_numSlots; ++n)
    {
        const juce::String slot (n);
        slotCardDefinitions[n] = (juce::int32) xreadNumber (element, C_cardPrefix + slot);
        slotCardTypes[n] = (juce::int32) xreadNumber (element, C_cardTypePrefix + slot);
        slotVersions[n] = xreadText (element, C_cardVersionPrefix + slot);
    }

    dante1DHCP = (juce::uint8) xreadNumber (element, C_danteDHCP1Attr);
    dante2DHCP = (juce::uint8) xreadNumber (element, C_danteDHCP2Attr);

    serialNumber = xreadText (element, C_serialNumberAttr);
    installedOptions = xreadText (element, C_installedOptionsAttr);

    // Files written before passwords left the device list still carry them; take them once,
    // the next write moves the local one to the keyring.
    localPassword = element->hasAttribute (C_localPassAttr) ? xreadText (element, C_localPassAttr)
                                                             : xfindLocalPassword (C_elementName, deviceID);
    devicePassword = xreadText (element, C_password0Attr);

    timeZone = xreadText (element, C_timeZoneAttr);
    netlistHash = xreadText (element, C_netlistHashAttr);
    schematicHash = xreadText (element, C_schematicHashAttr);
    schedulerHash = xreadText (element, C_schedulerHashAttr);
    controllerHash = xreadText (element, C_controllerHashAttr);
    projectHash = xreadText (element, C_projectHashAttr);
    tactraConfigHash = xreadText (element, C_tactraHashAttr);

    xreadMac (element, C_danteMac1Attr, dante1MAC);
    xreadMac (element, C_danteMac2Attr, dante2MAC);

    xreadAddress (element, C_danteIP1Attr, dante1IP);
    xreadAddress (element, C_danteGateway1Attr, dante1Gateway);
    xreadAddress (element, C_danteSubnet1Attr, dante1Subnet);
    xreadAddress (element, C_danteIP2Attr, dante2IP);
    xreadAddress (element, C_danteGateway2Attr, dante2Gateway);
    xreadAddress (element, C_danteSubnet2Attr, dante2Subnet);
    xreadAddress (element, C_dnsIPAttr, dnsIP);

    zororRecovery = xreadFlag (element, C_zororRecoveryAttr);
    remote = xreadFlag (element, C_remoteAttr);
    ntp = xreadFlag (element, C_ntpAttr);
    scheduler = xreadFlag (element, C_schedulerAttr);
    controller = xreadFlag (element, C_controllerAttr);
    upgrading = xreadFlag (element, C_upgradingAttr);

    // LAST_RECALLED_PRESET and UNINIT are written for the device's sake but never read back.
    return true;
}

//==============================================================================
// XML writing
bool XDevoziDeviceID::XupdateDeviceIDXML (juce::OutputStream* stream)
{
    return xwriteElement (stream, C_elementName);
}

bool XDevoziDeviceID::XupdateDeviceIDXMLAttribute (juce::OutputStream* stream)
{
    if (! XDeviceID::XupdateDeviceIDXMLAttribute (stream))
        return false;

    // The local password goes to the keyring instead of the file; the device password is
    // not kept at all.
    xkeepLocalPassword (C_elementName, deviceID, localPassword);

    auto number = [] (juce::int64 value) { return juce::String (value); };

    if (controlPort != 0 && ! xwriteAttribute (stream, C_controlPortAttr, number (controlPort)))
        return false;

    if (updatePort != 0 && ! xwriteAttribute (stream, C_updatePortAttr, number (updatePort)))
        return false;

    if (serialNumber.isNotEmpty() && ! xwriteTextAttribute (stream, C_serialNumberAttr, serialNumber))
        return false;

    if (installedOptions.isNotEmpty() && ! xwriteTextAttribute (stream, C_installedOptionsAttr, installedOptions))
        return false;

    if (slotVersions[0].isNotEmpty() && ! xwriteTextAttribute (stream, C_mainVersionAttr, slotVersions[0]))
        return false;

    if (! (xwriteAttribute (stream, C_lastRecalledPresetAttr, number (lastRecalledPreset))
           && xwriteAttribute (stream, C_uninitAttr, number (uninitialised))
           && xwriteMacAttribute (stream, C_danteMac1Attr, dante1MAC)
           && xwriteAddressAttribute (stream, C_danteIP1Attr, dante1IP)
           && xwriteAddressAttribute (stream, C_danteGateway1Attr, dante1Gateway)
           && xwriteAddressAttribute (stream, C_danteSubnet1Attr, dante1Subnet)
           && xwriteAttribute (stream, C_danteDHCP1Attr, number (dante1DHCP))
           && xwriteMacAttribute (stream, C_danteMac2Attr, dante2MAC)
           && xwriteAddressAttribute (stream, C_danteIP2Attr, dante2IP)
           && xwriteAddressAttribute (stream, C_danteGateway2Attr, dante2Gateway)
           && xwriteAddressAttribute (stream, C_danteSubnet2Attr, dante2Subnet)
           && xwriteAttribute (stream, C_danteDHCP2Attr, number (dante2DHCP))
           && xwriteAddressAttribute (stream, C_dnsIPAttr, dnsIP)))
        return false;

    if (remote && ! xwriteAttribute (stream, C_remoteAttr, "TRUE"))
        return false;

    if (! xwriteBoolAttribute (stream, C_ntpAttr, ntp))
        return false;

    if (timeZone.isNotEmpty() && ! xwriteTextAttribute (stream, C_timeZoneAttr, timeZone))
        return false;

    if (! (xwriteBoolAttribute (stream, C_schedulerAttr, scheduler)
           && xwriteTextAttribute (stream, C_schedulerHashAttr, schedulerHash)
           && xwriteBoolAttribute (stream, C_controllerAttr, controller)
           && xwriteTextAttribute (stream, C_controllerHashAttr, controllerHash)
           && xwriteTextAttribute (stream, C_projectHashAttr, projectHash)
           && xwriteTextAttribute (stream, C_tactraHashAttr, tactraConfigHash)
           && xwriteAttribute (stream, C_netlistSizeAttr, number (netlistSize))
           && xwriteTextAttribute (stream, C_netlistHashAttr, netlistHash)
           && xwriteAttribute (stream, C_schematicSizeAttr, number (schematicSize))
           && xwriteTextAttribute (stream, C_schematicHashAttr, schematicHash)
           && xwriteAttribute (stream, C_samplingRateAttr, number (samplingRate))))
        return false;

    if (zororRecovery && ! xwriteAttribute (stream, C_zororRecoveryAttr, "TRUE"))
        return false;

    if (upgrading && ! xwriteAttribute (stream, C_upgradingAttr, "TRUE"))
        return false;

    // A slot without a card definition writes nothing, whatever the device reported for it.
    // Card versions come from the device and are escaped like every other reported text.
    for (int n = 1; n < C_numSlots; ++n)
    {
        if (slotCardDefinitions[n] == 0)
            continue;

        const juce::String slot (n);

        if (! (xwriteAttribute (stream, C_cardPrefix + slot, number (slotCardDefinitions[n]))
               && xwriteAttribute (stream, C_cardTypePrefix + slot, number (slotCardTypes[n]))
               && xwriteTextAttribute (stream, C_cardVersionPrefix + slot, slotVersions[n])))
            return false;
    }

    if (slotCardDefinitions[0] != 0 && ! xwriteAttribute (stream, C_danteCardAttr, number (slotCardDefinitions[0])))
        return false;

    if (slotCardTypes[0] != 0)
        return xwriteAttribute (stream, C_danteCardTypeAttr, number (slotCardTypes[0]));

    return true;
}

//==============================================================================
// Comparison and copy
bool XDevoziDeviceID::XisTheSameID (const XDeviceID* other) const
{
    auto* that = dynamic_cast<const XDevoziDeviceID*> (other);

    if (that == nullptr || ! XDeviceID::XisTheSameID (other))
        return false;

    if (! (devicePassword == that->devicePassword
           && controlPort == that->controlPort
           && updatePort == that->updatePort
           && serialNumber == that->serialNumber
           && installedOptions == that->installedOptions
           && xsameBytes (dante1MAC, that->dante1MAC)
           && xsameBytes (dante1IP, that->dante1IP)
           && xsameBytes (dante1Gateway, that->dante1Gateway)
           && xsameBytes (dante1Subnet, that->dante1Subnet)
           && dante1DHCP == that->dante1DHCP
           && xsameBytes (dante2MAC, that->dante2MAC)
           && xsameBytes (dante2IP, that->dante2IP)
           && xsameBytes (dante2Gateway, that->dante2Gateway)
           && xsameBytes (dante2Subnet, that->dante2Subnet)
           && dante2DHCP == that->dante2DHCP
           && remote == that->remote
           && xsameBytes (dnsIP, that->dnsIP)
           && ntp == that->ntp
           && timeZone == that->timeZone
           && upgrading == that->upgrading
           && samplingRate == that->samplingRate
           && zororRecovery == that->zororRecovery))
        return false;

    // Entry 0 holds the Dante card and the main board version, which count as well.
    for (int n = 0; n < C_numSlots; ++n)
        if (slotCardDefinitions[n] != that->slotCardDefinitions[n]
            || slotCardTypes[n] != that->slotCardTypes[n]
            || slotVersions[n] != that->slotVersions[n])
            return false;

    return true;
}

void XDevoziDeviceID::XcopyFromIDObject (const XDeviceID* source, bool keepLocal)
{
    XDeviceID::XcopyFromIDObject (source, keepLocal);

    auto* that = dynamic_cast<const XDevoziDeviceID*> (source);

    if (that == nullptr || that == this)
        return;

    controlPort = that->controlPort;
    updatePort = that->updatePort;
    serialNumber = that->serialNumber;
    installedOptions = that->installedOptions;
    devicePassword = that->devicePassword;
    samplingRate = that->samplingRate;
    zororRecovery = that->zororRecovery;

    // A refresh from the network carries no local password: keep the one typed here.
    if (! keepLocal)
        localPassword = that->localPassword;

    for (int n = 0; n < C_numSlots; ++n)
    {
        slotCardDefinitions[n] = that->slotCardDefinitions[n];
        slotCardTypes[n] = that->slotCardTypes[n];
        slotVersions[n] = that->slotVersions[n];
    }

    xcopyBytes (dante1MAC, that->dante1MAC);
    xcopyBytes (dante1IP, that->dante1IP);
    xcopyBytes (dante1Gateway, that->dante1Gateway);
    xcopyBytes (dante1Subnet, that->dante1Subnet);
    dante1DHCP = that->dante1DHCP;
    xcopyBytes (dante2MAC, that->dante2MAC);
    xcopyBytes (dante2IP, that->dante2IP);
    xcopyBytes (dante2Gateway, that->dante2Gateway);
    xcopyBytes (dante2Subnet, that->dante2Subnet);
    dante2DHCP = that->dante2DHCP;
    remote = that->remote;
    xcopyBytes (dnsIP, that->dnsIP);
    ntp = that->ntp;
    timeZone = that->timeZone;

    for (int i = 0; i < C_numResourceFigures; ++i)
        if (i != C_dspWriteErrorFigure)
            resourceFigures[i] = that->resourceFigures[i];

    bluetoothEnabled = that->bluetoothEnabled;
    bluetoothBroadcastName = that->bluetoothBroadcastName;
    bluetoothPairing = that->bluetoothPairing;
    bluetoothLED = that->bluetoothLED;
    bluetoothConnectionMode = that->bluetoothConnectionMode;
    bluetoothSupportedProfile = that->bluetoothSupportedProfile;
    bluetoothPinEnabled = that->bluetoothPinEnabled;
    bluetoothPinCode = that->bluetoothPinCode;
    usbEnabled = that->usbEnabled;
    usbName = that->usbName;
    usbID = that->usbID;

    for (int i = 0; i < C_numAmpNames; ++i)
        ampNames[i] = that->ampNames[i];

    for (int i = 0; i < C_numAmpFigures; ++i)
        ampFigures[i] = that->ampFigures[i];

    if (! keepLocal)
        xcopyImageState (*that);
}

void XDevoziDeviceID::xcopyImageState (const XDevoziDeviceID& source)
{
    netlistSize = source.netlistSize;
    netlistHash = source.netlistHash;
    schematicSize = source.schematicSize;
    schematicHash = source.schematicHash;
    scheduler = source.scheduler;
    controller = source.controller;
    schedulerHash = source.schedulerHash;
    controllerHash = source.controllerHash;
    projectHash = source.projectHash;
    tactraConfigHash = source.tactraConfigHash;
}
