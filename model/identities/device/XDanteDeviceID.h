#pragma once

#include "model/identities/device/XDeviceID.h"

/**
    The identity record of a Dante network-audio device: the base identity plus its Dante
    manufacturer and model identifiers, vendor, product, model and version texts, current and
    available sampling rates and encodings, capability mask, clocking preferences, numbers of
    Dante channels and the addresses of up to two network interfaces (numbered 0 and 1).

    Element "DEVICE_DANTE" of "Devices.xml".

    Counts come from devices and files, so they are kept to what the record can hold: the number
    of interfaces to 0 to C_maxInterfaces, the channel counts to 0 to C_maxChannels, and each list
    of available values to C_maxAvailableValues entries. Users read the counts through the
    getters, which apply the same limits to values a service stored directly.

    Threads: no lock; see XDeviceID.
*/
class XDanteDeviceID : public XDeviceID
{
public:
    XDanteDeviceID();
    ~XDanteDeviceID() override;

    bool XloadDeviceIDXMLAttribute (const juce::XmlElement* element) override;
    bool XupdateDeviceIDXML (juce::OutputStream* stream) override;
    bool XupdateDeviceIDXMLAttribute (juce::OutputStream* stream) override;
    bool XisTheSameID (const XDeviceID* other) const override;
    void XcopyFromIDObject (const XDeviceID* source, bool keepLocal) override;

    /** The number of interfaces in use, 0 to C_maxInterfaces. */
    int XgetNumInterfaces() const noexcept     { return juce::jlimit (0, C_maxInterfaces, numInterfaces); }

    /** The Dante receive channels, 0 to C_maxChannels. */
    int XgetNumInputs() const noexcept         { return juce::jlimit (0, C_maxChannels, numInputs); }

    /** The Dante transmit channels, 0 to C_maxChannels. */
    int XgetNumOutputs() const noexcept        { return juce::jlimit (0, C_maxChannels, numOutputs); }

    //==============================================================================
    juce::uint64 manufacturerID = 0;
    juce::uint64 modelID = 0;
    juce::String vendorName;
    juce::String productType;
    juce::String productVersion;
    juce::String danteModelName;
    juce::String softwareVersion;
    juce::String firmwareVersion;
    juce::uint64 samplingRate = 0;
    juce::Array<juce::uint64> availableSamplingRates;
    juce::uint64 encoding = 0;
    juce::Array<juce::uint64> availableEncodings;
    juce::uint32 capabilityMask = 0;
    bool clockPreferredMaster = false;
    bool clockSlaveOnly = false;
    juce::int32 numInputs = 0;
    juce::int32 numOutputs = 0;
    juce::int32 numInterfaces = 0;
    juce::uint8 interfaceMAC[2][6] = {};
    juce::uint8 interfaceIP[2][4] = {};
    juce::uint8 interfaceSubnet[2][4] = {};
    juce::uint8 interfaceGateway[2][4] = {};
    juce::uint8 interfaceDNS[2][4] = {};
    bool interfaceDHCP[2] = {};

    //==============================================================================
    static constexpr int C_maxInterfaces = 2;

    /** The most channels per direction a Dante device offers. */
    static constexpr int C_maxChannels = 512;

    /** The most entries kept of a list of available sampling rates or encodings. */
    static constexpr int C_maxAvailableValues = 64;

    /** The encoding code the setup dialog shows as "RAW 32". */
    static constexpr juce::uint64 C_raw32Encoding = 4864;

    static const char* const C_elementName;

private:
    static void xreadValueList (const juce::XmlElement* element, const juce::String& attributeName,
                                juce::Array<juce::uint64>& list);
    static juce::String xvalueListText (const juce::Array<juce::uint64>& list);
};
