#include "model/identities/device/XDanteDeviceID.h"
#include "foundation/XLogger.h"

const char* const XDanteDeviceID::C_elementName = "DEVICE_DANTE";

namespace
{
    // Attributes, in the writer's order.
    const char* const C_manufacturerIDAttr = "DANTE_MANUFACTURER_ID";
    const char* const C_modelIDAttr = "DANTE_MODEL_ID";
    const char* const C_vendorNameAttr = "DANTE_VENDOR_NAME";
    const char* const C_productTypeAttr = "DANTE_PRODUCT_TYPE";
    const char* const C_productVersionAttr = "DANTE_PRODUCT_VERSION";
    const char* const C_modelNameAttr = "DANTE_MODEL_NAME";
    const char* const C_softwareVersionAttr = "DANTE_SW_VERSION";
    const char* const C_firmwareVersionAttr = "DANTE_FW_VERSION";
    const char* const C_samplingRateAttr = "DANTE_SRATE";
    const char* const C_encodingAttr = "DANTE_ENC";
    const char* const C_capabilityMaskAttr = "DANTE_CAP_MASK";
    const char* const C_preferredMasterAttr = "DANTE_CLOCK_PREFERRED_MASTER";
    const char* const C_slaveOnlyAttr = "DANTE_CLOCK_SLAVE_ONLY";
    const char* const C_numInAttr = "DANTE_NUM_IN";
    const char* const C_numOutAttr = "DANTE_NUM_OUT";
    const char* const C_numInterfaceAttr = "DANTE_NUM_INTERFACE";
    const char* const C_availableRatesAttr = "DANTE_AVAIL_SRATE";
    const char* const C_availableEncodingsAttr = "DANTE_AVAIL_ENC";

    // Per interface n (0 or 1), each followed by n.
    const char* const C_interfaceMacPrefix = "DANTE_MAC_ADDRESS_";
    const char* const C_interfaceIPPrefix = "DANTE_IP_ADDRESS_";
    const char* const C_interfaceSubnetPrefix = "DANTE_SUBNET_";
    const char* const C_interfaceGatewayPrefix = "DANTE_GATEWAY_";
    const char* const C_interfaceDNSPrefix = "DANTE_DNS_";
    const char* const C_interfaceDHCPPrefix = "DANTE_DHCP_";

    // The separators of a list of available values; two in a row give an empty entry (0).
    const char* const C_listSeparators = " \n\r\t";
}

XDanteDeviceID::XDanteDeviceID() = default;

XDanteDeviceID::~XDanteDeviceID()
{
    availableSamplingRates.clear();
    availableEncodings.clear();
}

//==============================================================================
// XML reading
bool XDanteDeviceID::XloadDeviceIDXMLAttribute (const juce::XmlElement* element)
{
    if (element == nullptr)
        return true;

    XDeviceID::XloadDeviceIDXMLAttribute (element);

    manufacturerID = xreadNumber (element, C_manufacturerIDAttr);
    modelID = xreadNumber (element, C_modelIDAttr);
    samplingRate = xreadNumber (element, C_samplingRateAttr);
    encoding = xreadNumber (element, C_encodingAttr);

    vendorName = xreadText (element, C_vendorNameAttr);
    productType = xreadText (element, C_productTypeAttr);
    productVersion = xreadText (element, C_productVersionAttr);
    danteModelName = xreadText (element, C_modelNameAttr);
    softwareVersion = xreadText (element, C_softwareVersionAttr);
    firmwareVersion = xreadText (element, C_firmwareVersionAttr);

    // The lists describe the element just read: reading an element again replaces them.
    xreadValueList (element, C_availableRatesAttr, availableSamplingRates);
    xreadValueList (element, C_availableEncodingsAttr, availableEncodings);

    capabilityMask = (juce::uint32) xreadNumber (element, C_capabilityMaskAttr);
    // Counts are held to what the record can hold before they are cut to 32 bits, so that an
    // absurd count gives the most, never a small number by accident.
    numInputs = (juce::int32) juce::jlimit ((juce::int64) 0, (juce::int64) C_maxChannels,
                                            (juce::int64) xreadNumber (element, C_numInAttr));
    numOutputs = (juce::int32) juce::jlimit ((juce::int64) 0, (juce::int64) C_maxChannels,
                                             (juce::int64) xreadNumber (element, C_numOutAttr));

    clockPreferredMaster = xreadFlag (element, C_preferredMasterAttr);
    clockSlaveOnly = xreadFlag (element, C_slaveOnlyAttr);

    if (! element->hasAttribute (C_numInterfaceAttr))
    {
        numInterfaces = 0;
        return true;
    }

    const auto count = (juce::int64) xreadNumber (element, C_numInterfaceAttr);
    numInterfaces = (juce::int32) juce::jlimit ((juce::int64) 0, (juce::int64) C_maxInterfaces, count);

    if (numInterfaces != count)
        XLogger::Xlog (XLogLevelWarning, "XDanteDeviceID::XloadDeviceIDXMLAttribute: Interface count "
                                         + juce::String (count) + " limited to " + juce::String (numInterfaces));

    for (int n = 0; n < numInterfaces; ++n)
    {
        const juce::String number (n);

        xreadMac (element, C_interfaceMacPrefix + number, interfaceMAC[n]);
        xreadAddress (element, C_interfaceIPPrefix + number, interfaceIP[n]);
        xreadAddress (element, C_interfaceSubnetPrefix + number, interfaceSubnet[n]);
        xreadAddress (element, C_interfaceGatewayPrefix + number, interfaceGateway[n]);
        xreadAddress (element, C_interfaceDNSPrefix + number, interfaceDNS[n]);
        interfaceDHCP[n] = xreadFlag (element, C_interfaceDHCPPrefix + number);
    }

    return true;
}

void XDanteDeviceID::xreadValueList (const juce::XmlElement* element, const juce::String& attributeName,
                                     juce::Array<juce::uint64>& list)
{
    // The values go after any the record already holds; the list as a whole stays bounded.
    const auto text = xreadText (element, attributeName);

    if (text.isEmpty())
        return;

    juce::StringArray tokens;
    tokens.addTokens (text, C_listSeparators, {});

    const int room = juce::jmax (0, C_maxAvailableValues - list.size());

    if (tokens.size() > room)
        XLogger::Xlog (XLogLevelWarning, "XDanteDeviceID::XloadDeviceIDXMLAttribute: " + attributeName + " holds "
                                         + juce::String (tokens.size()) + " entries, keeping the first "
                                         + juce::String (room));

    for (int i = 0; i < juce::jmin (tokens.size(), room); ++i)
        list.add (xparseNumber (tokens[i]));
}

//==============================================================================
// XML writing
bool XDanteDeviceID::XupdateDeviceIDXML (juce::OutputStream* stream)
{
    return xwriteElement (stream, C_elementName);
}

juce::String XDanteDeviceID::xvalueListText (const juce::Array<juce::uint64>& list)
{
    juce::StringArray texts;

    for (auto value : list)
        texts.add (juce::String (value));

    return texts.joinIntoString (" ");
}

bool XDanteDeviceID::XupdateDeviceIDXMLAttribute (juce::OutputStream* stream)
{
    if (! XDeviceID::XupdateDeviceIDXMLAttribute (stream))
        return false;

    if (manufacturerID != 0 && ! xwriteAttribute (stream, C_manufacturerIDAttr, juce::String (manufacturerID)))
        return false;

    if (modelID != 0 && ! xwriteAttribute (stream, C_modelIDAttr, juce::String (modelID)))
        return false;

    const std::pair<const char*, const juce::String*> texts[] =
    {
        { C_vendorNameAttr, &vendorName },
        { C_productTypeAttr, &productType },
        { C_productVersionAttr, &productVersion },
        { C_modelNameAttr, &danteModelName },
        { C_softwareVersionAttr, &softwareVersion },
        { C_firmwareVersionAttr, &firmwareVersion },
    };

    for (auto& text : texts)
        if (text.second->isNotEmpty() && ! xwriteTextAttribute (stream, text.first, *text.second))
            return false;

    if (! (xwriteAttribute (stream, C_samplingRateAttr, juce::String (samplingRate))
           && xwriteAttribute (stream, C_encodingAttr, juce::String (encoding))
           && xwriteAttribute (stream, C_capabilityMaskAttr, juce::String (capabilityMask))))
        return false;

    if (clockPreferredMaster && ! xwriteAttribute (stream, C_preferredMasterAttr, "TRUE"))
        return false;

    if (clockSlaveOnly && ! xwriteAttribute (stream, C_slaveOnlyAttr, "TRUE"))
        return false;

    if (! (xwriteAttribute (stream, C_numInAttr, juce::String (XgetNumInputs()))
           && xwriteAttribute (stream, C_numOutAttr, juce::String (XgetNumOutputs()))
           && xwriteAttribute (stream, C_numInterfaceAttr, juce::String (XgetNumInterfaces()))))
        return false;

    for (int n = 0; n < XgetNumInterfaces(); ++n)
    {
        const juce::String number (n);

        if (! (xwriteMacAttribute (stream, C_interfaceMacPrefix + number, interfaceMAC[n])
               && xwriteAddressAttribute (stream, C_interfaceIPPrefix + number, interfaceIP[n])
               && xwriteAddressAttribute (stream, C_interfaceSubnetPrefix + number, interfaceSubnet[n])
               && xwriteAddressAttribute (stream, C_interfaceGatewayPrefix + number, interfaceGateway[n])
               && xwriteAddressAttribute (stream, C_interfaceDNSPrefix + number, interfaceDNS[n])
               && xwriteBoolAttribute (stream, C_interfaceDHCPPrefix + number, interfaceDHCP[n])))
            return false;
    }

    return xwriteAttribute (stream, C_availableRatesAttr, xvalueListText (availableSamplingRates))
        && xwriteAttribute (stream, C_availableEncodingsAttr, xvalueListText (availableEncodings));
}

//==============================================================================
// Comparison and copy
bool XDanteDeviceID::XisTheSameID (const XDeviceID* other) const
{
    auto* that = dynamic_cast<const XDanteDeviceID*> (other);

    if (that == nullptr || ! XDeviceID::XisTheSameID (other))
        return false;

    if (! (XgetNumInputs() == that->XgetNumInputs()
           && XgetNumOutputs() == that->XgetNumOutputs()
           && XgetNumInterfaces() == that->XgetNumInterfaces()
           && vendorName == that->vendorName
           && productType == that->productType
           && productVersion == that->productVersion
           && danteModelName == that->danteModelName
           && softwareVersion == that->softwareVersion
           && firmwareVersion == that->firmwareVersion
           && samplingRate == that->samplingRate
           && encoding == that->encoding
           && capabilityMask == that->capabilityMask
           && clockPreferredMaster == that->clockPreferredMaster
           && clockSlaveOnly == that->clockSlaveOnly))
        return false;

    for (int n = 0; n < XgetNumInterfaces(); ++n)
    {
        if (! (xsameBytes (interfaceMAC[n], that->interfaceMAC[n])
               && xsameBytes (interfaceIP[n], that->interfaceIP[n])
               && xsameBytes (interfaceSubnet[n], that->interfaceSubnet[n])
               && xsameBytes (interfaceGateway[n], that->interfaceGateway[n])
               && xsameBytes (interfaceDNS[n], that->interfaceDNS[n])
               && interfaceDHCP[n] == that->interfaceDHCP[n]))
            return false;
    }

    return true;
}

void XDanteDeviceID::XcopyFromIDObject (const XDeviceID* source, bool keepLocal)
{
    XDeviceID::XcopyFromIDObject (source, keepLocal);

    auto* that = dynamic_cast<const XDanteDeviceID*> (source);

    if (that == nullptr || that == this)
        return;

    // The manufacturer and model IDs stay this record's own.
    vendorName = that->vendorName;
    numInputs = that->numInputs;
    numOutputs = that->numOutputs;
    numInterfaces = that->numInterfaces;
    productType = that->productType;
    productVersion = that->productVersion;
    danteModelName = that->danteModelName;
    softwareVersion = that->softwareVersion;
    firmwareVersion = that->firmwareVersion;
    samplingRate = that->samplingRate;
    encoding = that->encoding;
    capabilityMask = that->capabilityMask;
    clockPreferredMaster = that->clockPreferredMaster;
    clockSlaveOnly = that->clockSlaveOnly;

    availableSamplingRates = that->availableSamplingRates;
    availableEncodings = that->availableEncodings;

    for (int n = 0; n < XgetNumInterfaces(); ++n)
    {
        xcopyBytes (interfaceMAC[n], that->interfaceMAC[n]);
        xcopyBytes (interfaceIP[n], that->interfaceIP[n]);
        xcopyBytes (interfaceSubnet[n], that->interfaceSubnet[n]);
        xcopyBytes (interfaceGateway[n], that->interfaceGateway[n]);
        xcopyBytes (interfaceDNS[n], that->interfaceDNS[n]);
        interfaceDHCP[n] = that->interfaceDHCP[n];
    }
}
