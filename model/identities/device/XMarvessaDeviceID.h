#pragma once

#include "model/identities/device/XDeviceID.h"

/**
    The identity record of a Marvessa DSP device: the base identity plus the addresses of the
    device's two Dante interfaces, numbered 1 and 2. Only the XML form changes; comparison, copy
    and the version are those of the base, so the interface records of a proxy's record keep
    their initial values and only the reader fills them.

    Element "DEVICE_MARVESSA" of "Devices.xml". Its interface attributes differ from those of the
    Dante identity, and stored device lists rely on that: interfaces 1 and 2, names "DANTE_MAC_"
    and "DANTE_IP_", gateway before subnet mask, and DHCP as a number.

    Threads: no lock; see XDeviceID.
*/
class XMarvessaDeviceID : public XDeviceID
{
public:
    XMarvessaDeviceID();
    ~XMarvessaDeviceID() override;

    bool XloadDeviceIDXMLAttribute (const juce::XmlElement* element) override;
    bool XupdateDeviceIDXML (juce::OutputStream* stream) override;
    bool XupdateDeviceIDXMLAttribute (juce::OutputStream* stream) override;

    /** One Dante interface of the device. */
    struct XDanteInterface
    {
        juce::uint8 mac[6] = {};
        juce::uint8 ip[4] = {};
        juce::uint8 gateway[4] = {};
        juce::uint8 subnetMask[4] = {};
        juce::uint8 dhcp = 1;
    };

    static constexpr int C_numInterfaces = 2;

    /** Interface 1 first. */
    XDanteInterface danteInterfaces[C_numInterfaces];

    static const char* const C_elementName;
};
