#pragma once

#include <juce_core/juce_core.h>

/**
    The identity record of one device: its 64-bit device ID, name, model name and firmware
    version, its MAC and IPv4 configuration, and the hash texts of the presets it holds.

    Each device family adds what its devices report in a subclass (XVirentolDeviceID,
    XDanteDeviceID, XDevoziDeviceID, XIP232DeviceID, XMarvessaDeviceID). A record is filled by a
    network service from an information message, held by the device's proxy, compared with later
    reports (XisTheSameID) and refreshed from them (XcopyFromIDObject), and kept as one element of
    "Devices.xml" (one element name per family) or, for the computer's own identity, as the
    "DEVICE" element of "SystemDevice.xml".

    The members are public: the services and proxies fill them directly. Whoever writes the IP or
    the subnet mask bytes directly calls XupdateBroadcast afterwards, so that the IP text, the
    broadcast and its text follow.

    Element writers write an element without children: a line feed, "<", the element name, the
    attributes (each a blank, the name, "=" and the quoted value), ">", a line feed and the closing
    tag. Every writer stops with false at the first failed write. Readers never fail: a missing or
    malformed attribute gives 0, the empty text, a zero address or false.

    Threads: no lock; a record shared between threads is protected by its owner.

    @see XDeviceListFile, XSystemSetting
*/
class XDeviceID
{
public:
    XDeviceID();
    virtual ~XDeviceID();

    //==============================================================================
    /** Loads the record from an identity element (through the virtual attribute reader). */
    virtual bool XloadDeviceIDXML (const juce::XmlElement* element);

    /** Reads the attributes of this record's family from the element; always true (a null
        element changes nothing). Subclasses read the base attributes first. */
    virtual bool XloadDeviceIDXMLAttribute (const juce::XmlElement* element);

    /** Writes the whole identity element of this record's family. */
    virtual bool XupdateDeviceIDXML (juce::OutputStream* stream);

    /** Writes the attributes of this record's family, the base attributes first. */
    virtual bool XupdateDeviceIDXMLAttribute (juce::OutputStream* stream);

    /** True when the persistent identity of both records is equal; false for a null record or
        one of another family. */
    virtual bool XisTheSameID (const XDeviceID* other) const;

    /** True when both records give the device the same IP address, subnet mask, gateway and
        DHCP flag: where the device lives and how it is reached. */
    bool XhasSameAddressSetup (const XDeviceID& other) const;

    /** Copies the source's persistent members into this record. With keepLocal the record keeps
        what only this computer knows (its preset hashes, and in some families more). */
    virtual void XcopyFromIDObject (const XDeviceID* source, bool keepLocal);

    /** The firmware version text. */
    virtual const juce::String& XgetDeviceVersion() const;

    //==============================================================================
    /** Stores the IP (4 bytes, first dotted number first) and recomputes the IP text and the
        broadcast. A null address is ignored. */
    void XsetDeviceIP (const juce::uint8* address);

    /** Stores the hash text of a preset; preset numbers of 200 and above are ignored. */
    void XsetDevicePresetHash (juce::uint16 presetNumber, const juce::String& hash);

    /** Recomputes the IP text, the broadcast ((IP AND mask) OR NOT mask, byte by byte) and the
        broadcast text from the IP and the subnet mask. */
    void XupdateBroadcast();

    //==============================================================================
    juce::uint64 deviceID = 0;
    juce::String name;
    juce::String modelName;
    juce::String version;
    juce::String ipText;
    juce::String broadcastText { "255.255.255.255" };
    juce::uint8 mac[6] = {};
    juce::uint8 ip[4] = {};
    juce::uint8 gateway[4] = {};
    juce::uint8 subnetMask[4] = {};
    juce::uint8 broadcast[4] = { 255, 255, 255, 255 };
    bool dhcp = true;
    juce::HashMap<juce::int16, juce::String> presetHashes { C_numHashSlots };

    // Run-time state of the views and proxies: never compared, copied, loaded or saved.
    juce::uint32 statusFlag = 0;
    juce::uint32 localStatusFlags = 0;
    juce::String localProgressText;
    double localProgress = 0.0;

    //==============================================================================
    /** Preset numbers with a hash run from 0 to C_numPresets - 1. */
    static constexpr int C_numPresets = 200;
    // The hash map starts small and grows as hashes are set: most records hold none.
    static constexpr int C_numHashSlots = 8;

    /** Bit of localStatusFlags set while a local progress is reported. */
    static constexpr juce::uint32 C_localProgressFlag = 1;

    /** Bit of localStatusFlags set when the last configuration load failed. */
    static constexpr juce::uint32 C_localLoadErrorFlag = 0x40;

    /** The element name of the base frame, the one "SystemDevice.xml" uses. */
    static const char* const C_elementName;

protected:
    //==============================================================================
    // Helpers of the element writers and readers of every family.

    /** Writes a line feed, "<" and the name, the attributes through the virtual writer, then
        ">", a line feed and the closing tag. */
    bool xwriteElement (juce::OutputStream* stream, const char* elementName);

    /** One attribute: a blank, the name, "=", the value in double quotes (written as given). */
    static bool xwriteAttribute (juce::OutputStream* stream, const juce::String& attributeName, const juce::String& value);

    /** The same with a device-reported or user text, escaped for XML. */
    static bool xwriteTextAttribute (juce::OutputStream* stream, const juce::String& attributeName, const juce::String& text);

    static bool xwriteAddressAttribute (juce::OutputStream* stream, const juce::String& attributeName, const juce::uint8* address);
    static bool xwriteMacAttribute (juce::OutputStream* stream, const juce::String& attributeName, const juce::uint8* macAddress);

    /** "TRUE" or "FALSE". */
    static bool xwriteBoolAttribute (juce::OutputStream* stream, const juce::String& attributeName, bool flag);

    /** The decimal number at the start of the attribute's text as the C library's strtoll reads
        it (leading blanks, one sign, digits up to the first other character), kept in 64 bits
        two's complement so that the caller's cast keeps the low bits of the member's width;
        unsigned values up to 2^64 - 1 survive. Missing or no digits give 0. */
    static juce::uint64 xreadNumber (const juce::XmlElement* element, const juce::String& attributeName);

    /** The same conversion of a text. */
    static juce::uint64 xparseNumber (const juce::String& text);

    /** True only for the exact text "TRUE". */
    static bool xreadFlag (const juce::XmlElement* element, const juce::String& attributeName);

    /** The attribute's text; empty when missing. */
    static juce::String xreadText (const juce::XmlElement* element, const juce::String& attributeName);

    /** Dotted IPv4 text into 4 bytes; malformed or missing gives 0.0.0.0. */
    static void xreadAddress (const juce::XmlElement* element, const juce::String& attributeName, juce::uint8* address);

    /** Six hex pairs separated by ":" or "-" into 6 bytes; anything else gives all zeros. */
    static void xreadMac (const juce::XmlElement* element, const juce::String& attributeName, juce::uint8* macAddress);

    /** Whether two byte arrays (addresses) are equal. */
    template <size_t N>
    static bool xsameBytes (const juce::uint8 (&a)[N], const juce::uint8 (&b)[N]) noexcept
    {
        return std::equal (a, a + N, b);
    }

    /** Copies a byte array (address) of the same size. */
    template <size_t N>
    static void xcopyBytes (juce::uint8 (&target)[N], const juce::uint8 (&source)[N]) noexcept
    {
        std::copy (source, source + N, target);
    }

    /** The key under which the local password of a device of the given family is kept outside
        the device list. */
    static juce::String xgetPasswordKey (const char* elementName, juce::uint64 id);

    /** Keeps a local password (not empty) outside the device list. An empty password removes
        nothing: a record whose look-up failed must not wipe what the keyring holds. */
    static void xkeepLocalPassword (const char* elementName, juce::uint64 id, const juce::String& password);

    /** The local password of a device of the family kept outside the device list; empty when
        there is none. */
    static juce::String xfindLocalPassword (const char* elementName, juce::uint64 id);
};
