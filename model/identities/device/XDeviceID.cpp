#include "model/identities/device/XDeviceID.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/platform/XSecretStore.h"

#include <bitset>

const char* const XDeviceID::C_elementName = "DEVICE";

namespace
{
    // Base attributes, in the writer's order.
    const char* const C_idAttr = "ID";
    const char* const C_nameAttr = "NAME";
    const char* const C_modelNameAttr = "MODEL_NAME";
    const char* const C_versionAttr = "VERSION";
    const char* const C_macAttr = "MAC";
    const char* const C_ipAttr = "IP";
    const char* const C_gatewayAttr = "GATEWAY";
    const char* const C_subnetMaskAttr = "SUBNET_MASK";
    const char* const C_dhcpAttr = "DHCP";
    const char* const C_presetHashPrefix = "PRESET_HASH_";
}

XDeviceID::XDeviceID() = default;

XDeviceID::~XDeviceID()
{
    presetHashes.clear();
}

//==============================================================================
// Setters
void XDeviceID::XsetDeviceIP (const juce::uint8* address)
{
    if (address == nullptr)
        return;

    std::copy (address, address + 4, ip);
    XupdateBroadcast();
}

void XDeviceID::XsetDevicePresetHash (juce::uint16 presetNumber, const juce::String& hash)
{
    if (presetNumber >= C_numPresets)
        return;

    presetHashes.set ((juce::int16) presetNumber, hash);
}

void XDeviceID::XupdateBroadcast()
{
    for (int i = 0; i < 4; ++i)
        broadcast[i] = (juce::uint8) ((ip[i] & subnetMask[i]) | (juce::uint8) ~subnetMask[i]);

    ipText = XUtility::XconvertIpAddressToString (ip);
    broadcastText = XUtility::XconvertIpAddressToString (broadcast);
}

const juce::String& XDeviceID::XgetDeviceVersion() const
{
    return version;
}

//==============================================================================
// XML reading
bool XDeviceID::XloadDeviceIDXML (const juce::XmlElement* element)
{
    return XloadDeviceIDXMLAttribute (element);
}

bool XDeviceID::XloadDeviceIDXMLAttribute (const juce::XmlElement* element)
{
    if (element == nullptr)
        return true;

    deviceID = xreadNumber (element, C_idAttr);
    name = xreadText (element, C_nameAttr);
    modelName = xreadText (element, C_modelNameAttr);
    version = xreadText (element, C_versionAttr);

    xreadMac (element, C_macAttr, mac);
    xreadAddress (element, C_ipAttr, ip);
    xreadAddress (element, C_gatewayAttr, gateway);
    xreadAddress (element, C_subnetMaskAttr, subnetMask);

    dhcp = (juce::uint8) xreadNumber (element, C_dhcpAttr) != 0;

    // The preset hashes in one pass over the attributes rather than 200 look-ups by name: a
    // start-up reads this for every listed device. Only the exact names "PRESET_HASH_0" to
    // "PRESET_HASH_199" count, the first of a repeated name wins and an empty value is no hash.
    presetHashes.clear();
    std::bitset<C_numPresets> seen;
    const juce::String prefix (C_presetHashPrefix);

    for (int i = 0; i < element->getNumAttributes(); ++i)
    {
        const auto& attribute = element->getAttributeName (i);

        if (! attribute.startsWith (prefix))
            continue;

        const auto digits = attribute.substring (prefix.length());

        if (digits.isEmpty() || digits.length() > 3 || ! digits.containsOnly ("0123456789"))
            continue;

        const int n = digits.getIntValue();

        if (n >= C_numPresets || juce::String (n) != digits || seen[(size_t) n])
            continue;

        seen[(size_t) n] = true;
        const auto& hash = element->getAttributeValue (i);

        if (hash.isNotEmpty())
            presetHashes.set ((juce::int16) n, hash);
    }

    XupdateBroadcast();
    return true;
}

//==============================================================================
// XML writing
bool XDeviceID::XupdateDeviceIDXML (juce::OutputStream* stream)
{
    return xwriteElement (stream, C_elementName);
}

bool XDeviceID::XupdateDeviceIDXMLAttribute (juce::OutputStream* stream)
{
    if (! xwriteAttribute (stream, C_idAttr, juce::String (deviceID)))
        return false;

    if (name.isNotEmpty() && ! xwriteTextAttribute (stream, C_nameAttr, name))
        return false;

    if (modelName.isNotEmpty() && ! xwriteTextAttribute (stream, C_modelNameAttr, modelName))
        return false;

    if (version.isNotEmpty() && ! xwriteTextAttribute (stream, C_versionAttr, version))
        return false;

    if (! (xwriteMacAttribute (stream, C_macAttr, mac)
           && xwriteAddressAttribute (stream, C_ipAttr, ip)
           && xwriteAddressAttribute (stream, C_gatewayAttr, gateway)
           && xwriteAddressAttribute (stream, C_subnetMaskAttr, subnetMask)
           && xwriteAttribute (stream, C_dhcpAttr, dhcp ? "1" : "0")))
        return false;

    // Hash texts come from the devices, so they are escaped like every other reported text.
    for (int n = 0; n < C_numPresets; ++n)
        if (presetHashes.contains ((juce::int16) n))
            if (! xwriteTextAttribute (stream, C_presetHashPrefix + juce::String (n), presetHashes[(juce::int16) n]))
                return false;

    return true;
}

//==============================================================================
// Comparison and copy
bool XDeviceID::XisTheSameID (const XDeviceID* other) const
{
    if (other == nullptr)
        return false;

    return deviceID == other->deviceID
        && name == other->name
        && modelName == other->modelName
        && version == other->version
        && std::equal (mac, mac + 6, other->mac)
        && XhasSameAddressSetup (*other);
}

bool XDeviceID::XhasSameAddressSetup (const XDeviceID& other) const
{
    return std::equal (ip, ip + 4, other.ip)
        && std::equal (subnetMask, subnetMask + 4, other.subnetMask)
        && std::equal (gateway, gateway + 4, other.gateway)
        && dhcp == other.dhcp;
}

void XDeviceID::XcopyFromIDObject (const XDeviceID* source, bool keepLocal)
{
    if (source == nullptr || source == this)
        return;

    deviceID = source->deviceID;
    name = source->name;
    modelName = source->modelName;
    version = source->version;
    ipText = source->ipText;
    broadcastText = source->broadcastText;
    std::copy (source->mac, source->mac + 6, mac);
    std::copy (source->ip, source->ip + 4, ip);
    std::copy (source->gateway, source->gateway + 4, gateway);
    std::copy (source->subnetMask, source->subnetMask + 4, subnetMask);
    std::copy (source->broadcast, source->broadcast + 4, broadcast);
    dhcp = source->dhcp;

    if (keepLocal)
        return;

    presetHashes.clear();

    for (juce::HashMap<juce::int16, juce::String>::Iterator i (source->presetHashes); i.next();)
        presetHashes.set (i.getKey(), i.getValue());
}

//==============================================================================
// Helpers of the family writers and readers
bool XDeviceID::xwriteElement (juce::OutputStream* stream, const char* elementName)
{
    if (stream == nullptr)
        return false;

    if (! XXMLUtility::XappendText (stream, XXMLUtility::C_snewline + XXMLUtility::C_slt + elementName))
        return false;

    if (! XupdateDeviceIDXMLAttribute (stream))
        return false;

    return XXMLUtility::XappendText (stream, XXMLUtility::C_sgt + XXMLUtility::C_snewline
                                             + XXMLUtility::C_scloselt + elementName + XXMLUtility::C_sgt);
}

bool XDeviceID::xwriteAttribute (juce::OutputStream* stream, const juce::String& attributeName, const juce::String& value)
{
    return stream != nullptr && XXMLUtility::XwriteAttribute (stream, attributeName, value);
}

bool XDeviceID::xwriteTextAttribute (juce::OutputStream* stream, const juce::String& attributeName, const juce::String& text)
{
    return xwriteAttribute (stream, attributeName, XXMLUtility::XconvertTextForXML (text));
}

bool XDeviceID::xwriteAddressAttribute (juce::OutputStream* stream, const juce::String& attributeName, const juce::uint8* address)
{
    return xwriteAttribute (stream, attributeName, XUtility::XconvertIpAddressToString (address));
}

bool XDeviceID::xwriteMacAttribute (juce::OutputStream* stream, const juce::String& attributeName, const juce::uint8* macAddress)
{
    return xwriteAttribute (stream, attributeName, XUtility::XconvertMacAddressToString (macAddress));
}

bool XDeviceID::xwriteBoolAttribute (juce::OutputStream* stream, const juce::String& attributeName, bool flag)
{
    return xwriteAttribute (stream, attributeName, flag ? XXMLUtility::C_strue : XXMLUtility::C_sfalse);
}

juce::uint64 XDeviceID::xreadNumber (const juce::XmlElement* element, const juce::String& attributeName)
{
    return element != nullptr ? xparseNumber (element->getStringAttribute (attributeName)) : 0;
}

juce::uint64 XDeviceID::xparseNumber (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    bool negative = false;

    if (*p == '+' || *p == '-')
        negative = (p.getAndAdvance() == '-');

    // Beyond 64 bits the value stays at the largest one rather than wrapping round.
    constexpr juce::uint64 largest = std::numeric_limits<juce::uint64>::max();
    juce::uint64 value = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const auto digit = (juce::uint64) (*p - '0');
        value = (value > (largest - digit) / 10) ? largest : value * 10 + digit;
    }

    return negative ? (juce::uint64) 0 - value : value;
}

bool XDeviceID::xreadFlag (const juce::XmlElement* element, const juce::String& attributeName)
{
    return element != nullptr && element->getStringAttribute (attributeName) == XXMLUtility::C_strue;
}

juce::String XDeviceID::xreadText (const juce::XmlElement* element, const juce::String& attributeName)
{
    return element != nullptr ? element->getStringAttribute (attributeName) : juce::String();
}

void XDeviceID::xreadAddress (const juce::XmlElement* element, const juce::String& attributeName, juce::uint8* address)
{
    XUtility::XconvertStringToIPAddress (xreadText (element, attributeName), address);
}

void XDeviceID::xreadMac (const juce::XmlElement* element, const juce::String& attributeName, juce::uint8* macAddress)
{
    XUtility::XconvertStringToMacAddress (xreadText (element, attributeName), macAddress);
}

//==============================================================================
// Local passwords, kept in the keyring instead of the device list
juce::String XDeviceID::xgetPasswordKey (const char* elementName, juce::uint64 id)
{
    return juce::String (elementName) + "/" + juce::String (id);
}

void XDeviceID::xkeepLocalPassword (const char* elementName, juce::uint64 id, const juce::String& password)
{
    if (password.isNotEmpty())
        XSecretStore::XstoreSecretInInstalledStore (xgetPasswordKey (elementName, id), password);
}

juce::String XDeviceID::xfindLocalPassword (const char* elementName, juce::uint64 id)
{
    juce::String password;
    XSecretStore::XlookupSecretInInstalledStore (xgetPasswordKey (elementName, id), password);
    return password;
}

