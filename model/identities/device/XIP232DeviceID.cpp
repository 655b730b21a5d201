#include "model/identities/device/XIP232DeviceID.h"
#include "foundation/XUtility.h"

const char* const XIP232DeviceID::C_elementName = "DEVICE_ZU232";
const char* const XIP232DeviceID::C_defaultName = "ZU-232";
const juce::uint8 XIP232DeviceID::C_defaultIPAddress[4] = { 0, 0, 0, 0 };
const juce::String XIP232DeviceID::C_defaultIPAddressString { "0.0.0.0" };

// C_defaultManufacture is one of the identity unit's constant tables (XIdentityConstants.cpp).

namespace
{
    // Attributes, in the writer's order.
    const char* const C_versionAttr = "ZU232_VER";
    const char* const C_targetIPAttr = "TARGET_IP";
    const char* const C_targetPortAttr = "TARGET_PORT";
    const char* const C_devicePortAttr = "DEVICE_PORT";
    const char* const C_modeAttr = "ZU232_MODE";
    const char* const C_baudRateAttr = "BAUDRATE";
    const char* const C_lineParametersAttr = "ZU232_PARAM";
    const char* const C_identifierAttr = "ZU232_ID";
    const char* const C_identifierTypeAttr = "ZU232_IDTYPE";
}

XIP232DeviceID::XIP232DeviceID()
{
    name = C_defaultName;
    modelName = C_defaultName;
    dhcp = false;
}

XIP232DeviceID::~XIP232DeviceID() = default;

const juce::String& XIP232DeviceID::XgetDeviceVersion() const
{
    return versionText;
}

//==============================================================================
// XML reading
bool XIP232DeviceID::XloadDeviceIDXMLAttribute (const juce::XmlElement* element)
{
    if (element == nullptr)
        return true;

    XDeviceID::XloadDeviceIDXMLAttribute (element);

    zu232Version = (juce::uint8) xreadNumber (element, C_versionAttr);
    xreadAddress (element, C_targetIPAttr, targetIP);
    targetPort = (juce::uint16) xreadNumber (element, C_targetPortAttr);
    devicePort = (juce::uint16) xreadNumber (element, C_devicePortAttr);
    mode = (juce::uint8) xreadNumber (element, C_modeAttr);
    baudRate = (juce::uint32) xreadNumber (element, C_baudRateAttr);
    lineParameters = (juce::uint8) xreadNumber (element, C_lineParametersAttr);
    identifier = (juce::uint16) xreadNumber (element, C_identifierAttr);
    identifierType = (juce::uint8) xreadNumber (element, C_identifierTypeAttr);

    targetIPText = XUtility::XconvertIpAddressToString (targetIP);
    return true;
}

//==============================================================================
// XML writing
bool XIP232DeviceID::XupdateDeviceIDXML (juce::OutputStream* stream)
{
    return xwriteElement (stream, C_elementName);
}

bool XIP232DeviceID::XupdateDeviceIDXMLAttribute (juce::OutputStream* stream)
{
    auto number = [] (juce::uint64 value) { return juce::String (value); };

    return XDeviceID::XupdateDeviceIDXMLAttribute (stream)
        && xwriteAttribute (stream, C_versionAttr, number (zu232Version))
        && xwriteAddressAttribute (stream, C_targetIPAttr, targetIP)
        && xwriteAttribute (stream, C_targetPortAttr, number (targetPort))
        && xwriteAttribute (stream, C_devicePortAttr, number (devicePort))
        && xwriteAttribute (stream, C_modeAttr, number (mode))
        && xwriteAttribute (stream, C_baudRateAttr, number (baudRate))
        && xwriteAttribute (stream, C_lineParametersAttr, number (lineParameters))
        && xwriteAttribute (stream, C_identifierAttr, number (identifier))
        && xwriteAttribute (stream, C_identifierTypeAttr, number (identifierType));
}

//==============================================================================
// Comparison and copy
bool XIP232DeviceID::XisTheSameID (const XDeviceID* other) const
{
    auto* that = dynamic_cast<const XIP232DeviceID*> (other);

    return that != nullptr
        && XDeviceID::XisTheSameID (other)
        && zu232Version == that->zu232Version
        && xsameBytes (targetIP, that->targetIP)
        && targetPort == that->targetPort
        && devicePort == that->devicePort
        && mode == that->mode
        && baudRate == that->baudRate
        && lineParameters == that->lineParameters
        && identifier == that->identifier
        && identifierType == that->identifierType;
}

void XIP232DeviceID::XcopyFromIDObject (const XDeviceID* source, bool keepLocal)
{
    XDeviceID::XcopyFromIDObject (source, keepLocal);

    auto* that = dynamic_cast<const XIP232DeviceID*> (source);

    if (that == nullptr || that == this)
        return;

    zu232Version = that->zu232Version;
    versionText = that->versionText;
    xcopyBytes (targetIP, that->targetIP);
    targetPort = that->targetPort;
    targetIPText = that->targetIPText;
    devicePort = that->devicePort;
    mode = that->mode;
    baudRate = that->baudRate;
    lineParameters = that->lineParameters;
    identifier = that->identifier;
    identifierType = that->identifierType;
}
