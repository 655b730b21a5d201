#pragma once

#include "model/definitions/XCardBasedDeviceDefinition.h"
#include "model/identities/XUniqueName.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"

class XDeviceGenericParameterID;

/**
    A Lua device driver: a card-based device definition of another maker's device plus the Lua
    script that drives it, the device parameters a user enters per device, and bookkeeping texts
    (signature, version, author, dates). The system stores, edits and hands the scripts on; it
    never runs them.

    The signature ("SIGN") only tells drivers apart across installations. Anyone can write any
    signature into a driver file, so it proves nothing about where a driver came from.

    Driver IDs lie in 4,000,000 to 5,999,999: official drivers below 4,500,000, the user's own
    from 4,500,000 up. Each installed driver has a cached file "Lua_<ID>.xml" in the
    "LuaDriverCache" folder of the application data folder; the status flags say whether it is
    there and whether its version matches.

    Message thread only (start-up, editors, project loading); the static checkers and
    C_maxCustomDriverID have no lock.

    @see XLuaDeviceDriverDefinitionLibrary, XLuaDeviceDriverManager
*/
class XLuaDeviceDriverDefinition : public XCardBasedDeviceDefinition
{
public:
    /** A new custom driver: the card-based defaults, then XinitDefinitionForLuaDriver. */
    XLuaDeviceDriverDefinition();
    ~XLuaDeviceDriverDefinition() override;

    /** The card-based attributes, then this level's texts, counts and "DEVICE_PARAM_ID"
        children; then the status. Answers the card-based result (0: nothing of this level
        changed). Line breaks inside the script come back as they were written. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The complete DEFINITION element. False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream) override;

    /** The card-based copy, then the script, the custom flag and copies of the parameter
        descriptions when the target is a Lua driver. */
    void XcloneObject (XObjectDefinition* target) override;

    /** The defaults of a new custom driver: a free name from "NewDriver", a free description
        from "Custom Lua Driver", the default script, version "1.0.0", the user's full name as
        author, the current local time as both dates, custom, no parameters. */
    void XinitDefinitionForLuaDriver() override;

    /** Recomputes installed, loading and version-differs from the cached driver file. */
    void XupdateDriverDefinitionStatus();

    /** Rebuilds the device attributes of an identity from the parameter descriptions, each
        holding its default value converted by its type. Null: nothing. */
    void XinitializeDeviceParameterIDData (XDeviceGenericParameterID* identity) const;

    //==============================================================================
    /** The cache folder: the application data folder + "/LuaDriverCache/" (empty while the
        data folder is not known). */
    static juce::String XgetLuaDriverCachedDirectory();

    /** "Lua_" + the ID in unsigned decimal + ".xml". */
    static juce::String XgetLuaDriverCachedFileName (juce::uint32 driverID);

    /** The cache folder followed by the file name of that driver (empty without a folder). */
    static juce::String XgetLuaDriverCachedFileFullName (juce::uint32 driverID);

    /** The script a new driver starts with (an embedded resource). */
    static juce::String XgetDefaultScript();

    //==============================================================================
    juce::String signature;           ///< "SIGN": an identity of the driver, not a proof of origin
    juce::String version;             ///< "VERSION"
    juce::String script;              ///< "LUA_SCRIPT"
    bool custom = false;              ///< "CUSTOM"
    juce::String downloadLocation;    ///< "DL_URL": kept, never written or used
    juce::String author;              ///< "AUTHOR"
    juce::String createdDate;         ///< "C_DATE"
    juce::String modifiedDate;        ///< "M_DATE"
    bool installed = false;           ///< a valid cached file for this ID exists
    bool loading = false;             ///< read by the palette; set by nothing here
    bool versionDiffers = false;      ///< installed, with another version in the cached file
    juce::uint16 numInputs = 0;       ///< "NUM_IN"
    juce::uint16 numOutputs = 0;      ///< "NUM_OUT"
    juce::uint16 numNetworkInputs = 0;    ///< "NUM_NET_IN"
    juce::uint16 numNetworkOutputs = 0;   ///< "NUM_NET_OUT"
    juce::OwnedArray<XGenericParameterIDDescription> deviceParamIDs;   ///< "DEVICE_PARAM_ID"

    /** The highest custom driver ID known; re-installation raises it. */
    static juce::uint32 C_maxCustomDriverID;

    /** Driver names and descriptions in use, kept in step with the library. */
    static XUniqueName C_nameChecker;
    static XUniqueName C_descriptionChecker;

    static constexpr juce::uint32 C_firstLuaDriverID = 4000000;
    static constexpr juce::uint32 C_firstCustomDriverID = 4500000;
    static constexpr juce::uint32 C_lastLuaDriverID = 5999999;

    static const char* const C_cacheFolderName;        // "LuaDriverCache"
    static const char* const C_defaultName;            // "NewDriver"
    static const char* const C_defaultDescription;     // "Custom Lua Driver"
    static const char* const C_defaultVersion;         // "1.0.0"
};
