#pragma once

#include "model/identities/device/XDeviceID.h"

/**
    The identity record of a ZU232 adapter, a serial-over-IP device that joins an RS-232/RS-485
    port to the network: the base identity plus the adapter's version, the target address and
    port, its own port and its serial settings (mode, baud rate, line parameters, identifier and
    identifier type).

    Element "DEVICE_ZU232" of "Devices.xml". A new record is named "ZU-232" with DHCP off.

    Unlike the other identity records this one may be shared: the setup screens hold their copy
    through a counted pointer and hand it, wrapped in a juce::var, to the configuration command.
    A proxy's own record is never counted. The count is never copied.

    Line parameters have the layout of a UART line-control register: bits 0-1 data bits (0 to 3
    for 5 to 8 bits), bit 2 two stop bits, bits 3-5 parity (0 none, 1 odd, 3 even, 5 mark,
    7 clear).

    Threads: the count changes atomically; the members have no lock (see XDeviceID).
*/
class XIP232DeviceID : public XDeviceID,
                       public juce::ReferenceCountedObject
{
public:
    XIP232DeviceID();
    ~XIP232DeviceID() override;

    bool XloadDeviceIDXMLAttribute (const juce::XmlElement* element) override;
    bool XupdateDeviceIDXML (juce::OutputStream* stream) override;
    bool XupdateDeviceIDXMLAttribute (juce::OutputStream* stream) override;
    bool XisTheSameID (const XDeviceID* other) const override;
    void XcopyFromIDObject (const XDeviceID* source, bool keepLocal) override;

    /** The adapter's version text (not the base version), set by the service from the version
        byte; empty after reading a file. */
    const juce::String& XgetDeviceVersion() const override;

    //==============================================================================
    juce::uint8 zu232Version = 0;       // major in the high four bits, minor in the low four
    juce::String versionText;
    juce::String targetIPText;
    juce::uint8 targetIP[4] = {};
    juce::uint16 targetPort = 0;
    juce::uint16 devicePort = 0;
    juce::uint8 mode = 2;
    juce::uint32 baudRate = 115200;
    juce::uint8 lineParameters = 3;     // 8 data bits, 1 stop bit, no parity
    juce::uint16 identifier = 0;
    juce::uint8 identifierType = 0;

    using Ptr = juce::ReferenceCountedObjectPtr<XIP232DeviceID>;

    //==============================================================================
    /** The vendor every ZU232 physical device reports. */
    static const juce::String C_defaultManufacture;

    /** The target address shown when no record is at hand, as bytes and as text. */
    static const juce::uint8 C_defaultIPAddress[4];
    static const juce::String C_defaultIPAddressString;

    /** Name and model name of a new record. */
    static const char* const C_defaultName;

    static const char* const C_elementName;
};
