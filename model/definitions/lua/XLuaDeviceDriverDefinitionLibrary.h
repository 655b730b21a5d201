#pragma once

#include "model/definitions/XObjectDefinitionLibrary.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"

/**
    The library of Lua device drivers: filled at start-up from the official driver list and from
    the cached files of the drivers installed on this computer (it has no embedded resource), and
    by the Lua driver editor. Besides the base maps it keeps the driver names and descriptions
    in XLuaDeviceDriverDefinition's two checkers and an index from the hash of a custom driver's
    signature to its ID, through which a project finds the local driver its device was made with.

    The one instance lives in the library manager's Lua slot; the manager's ID and name
    look-ups never search it (XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition does).
    Message thread only; no lock.

    @see XLuaDeviceDriverDefinition, XDefinitionLibraryManager
*/
class XLuaDeviceDriverDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XLuaDeviceDriverDefinitionLibrary();
    ~XLuaDeviceDriverDefinitionLibrary() override;

    /** Releases the names and descriptions of every driver from the checkers, then the base
        clean-up. The signature index stays until the library goes. */
    void XcleanupLibraries() override;

    /** The base add; then the NAME and DESC enter the checkers and, for a custom driver (ID
        4,500,000 or more) with a signature, the index maps the signature to this ID alone. */
    bool xaddDefinition (XObjectDefinition* definition) override;

    /** Drops the index entries of a custom driver's ID, releases NAME and DESC, then the base
        remove. */
    void xremoveDefinition (XObjectDefinition* definition) override;

    /** Creates a driver (with the new-driver defaults), reads it and adds it; false (logged,
        deleted) when it has no usable ID. */
    bool xloadComponentDefinition (juce::XmlElement* element) override;

    /** Installs one entry of the official list: the held driver of that ID reads it in place,
        or a new driver is made; failures are logged and a new driver is then deleted. */
    void XreloadComponentDefinition (juce::XmlElement* element);

    /** Installs the drivers of one cached driver file; false when the file is missing, refused
        or not of type 15, or when a DEFINITION in it could not be installed. */
    bool XinstallLuaDriverXML (const juce::String& path);

    //==============================================================================
    /** The ID the signature index holds for a signature, 0 when none. */
    juce::uint32 XgetDriverIDForSignature (const juce::String& signature) const;

    /** The installed driver that a project device should use, asked when loading a project.
        The device was saved with a driver ID and that driver's signature. When a custom driver
        installed here carries the same signature under another ID, the user decides (through
        XMessageBox) whether the device moves to it: a signature names a driver but proves
        nothing about its origin, so it never re-maps a device silently. Answers the driver ID
        to use: the stored one unless the user accepts the other. */
    juce::uint32 XchooseDriverForProjectDevice (const juce::String& deviceName, juce::uint32 storedDriverID,
                                                const juce::String& storedSignature) const;

    /** The number of entries of the signature index. */
    int XgetNumSignatureEntries() const noexcept    { return signatureIndex.size(); }

    //==============================================================================
    /** The IDs of the drivers installed on this computer: every "Lua_<ID>.xml" of the cache
        folder with an ID in the Lua driver band, ascending, each once. */
    static juce::Array<juce::uint32> XgetLocallyInstalledDriverIDs();

    /** Start-up, after the embedded libraries and the user's protocol file: installs the
        official driver list, then re-installs the given drivers (by default those of the cache
        folder) and shows the report in a warning box when any failed. Answers the
        re-installation's result. Message thread. */
    static bool XinstallDriversAtStartUp();
    static bool XinstallDriversAtStartUp (const juce::Array<juce::uint32>& installedDriverIDs);

    /** The Lua library in the catalogue's slot, or null before it is installed. */
    static XLuaDeviceDriverDefinitionLibrary* XgetInstalled();

    /** The key of a signature in the index: the 64-bit text hash of definition names. */
    static juce::int64 XhashSignature (const juce::String& signature)   { return XObjectDefinition::XgetNameKey (signature); }

    /** True for an ID inside the band of Lua drivers (4,000,000 to 5,999,999). */
    static bool XisLuaDriverID (juce::uint32 driverID) noexcept;

    /** Whether the bytes are a cached driver file of that driver: a Lua driver file whose driver
        definitions (at least one) all carry that ID. Nothing is logged. */
    static bool XisCachedDriverFileOf (const void* data, size_t size, juce::uint32 driverID);

private:
    /** After a held driver was read again in place: the checkers and the name map follow a
        changed name and description (the new ones registered here when registerNewNames). */
    void xfollowRename (XObjectDefinition& held, const juce::String& oldName, const juce::String& oldDescription,
                        bool registerNewNames);

    void xreleaseAllNames();
    void xforgetSignatureOf (juce::uint32 driverID);
    void xsetSignature (juce::uint32 driverID, const juce::String& signature);

    juce::HashMap<juce::int64, juce::uint32> signatureIndex;

    JUCE_DECLARE_NON_COPYABLE (XLuaDeviceDriverDefinitionLibrary)
};
