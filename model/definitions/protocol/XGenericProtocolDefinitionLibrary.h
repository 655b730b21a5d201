#pragma once

#include "model/definitions/XObjectDefinitionLibrary.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/identities/XUniqueName.h"

/**
    The library of user-described protocols: filled at start-up from the embedded library
    "QueltaGenericProtocolConf_xml" and then from the user's protocol file
    "ConfigXML/CustomGenericProtocolConf.xml" in the application data folder. User definitions
    only add: an ID the library holds already is refused and the held definition stays.

    Besides the base maps it keeps a name registry (letter case ignored) of the protocols it
    holds, so that new protocols get free names.

    The one instance lives in the library manager's protocol slot (XinstallInCatalogue). Filled
    on the message thread at start-up and only read afterwards; no lock.

    @see XGenericProtocolDefinition, XDefinitionLibraryManager
*/
class XGenericProtocolDefinitionLibrary : public XObjectDefinitionLibrary
{
public:
    XGenericProtocolDefinitionLibrary();
    ~XGenericProtocolDefinitionLibrary() override;

    /** The base clean-up, then the name registry is emptied. */
    void XcleanupLibraries() override;

    /** The base add; a definition the library keeps has its NAME registered. */
    bool xaddDefinition (XObjectDefinition* definition) override;

    /** Releases the NAME from the registry, then the base remove. */
    void xremoveDefinition (XObjectDefinition* definition) override;

    /** Creates and loads a protocol definition from a DEFINITION element; false (logged, deleted)
        when it has no usable ID. A duplicate ID is logged and the new definition deleted. */
    bool xloadComponentDefinition (juce::XmlElement* element) override;

    /** Loads a protocol file from the "ConfigXML" folder of the application data folder into
        this library. A missing file is logged as a warning and answers true. A file that is too
        large, declares entities, does not parse or is not of file type 4 loads nothing, is
        logged and answers false; a definition without a usable ID stops the file with false,
        keeping the ones before it. What the user should be told is left in XgetLastWarning. */
    bool XloadLibraryConfigFile (const char* fileName);

    /** The user-facing text about the last XloadLibraryConfigFile (empty when there is nothing
        to tell: the file loaded, or there was none). */
    const juce::String& XgetLastWarning() const noexcept    { return lastWarning; }

    /** True when a protocol of that name (letter case ignored) is registered. */
    bool XisNameUsed (const juce::String& name) const       { return nameRegistry->XisNameUsed (name); }

    //==============================================================================
    /** Start-up: installs a new protocol library and a new Lua driver library in the catalogue's
        two slots. Call before XDefinitionLibraryManager::XloadEmbeddedLibraries. */
    static void XinstallInCatalogue();

    /** The protocol library in the catalogue's slot, or null before XinstallInCatalogue. */
    static XGenericProtocolDefinitionLibrary* XgetInstalled();

    /** Start-up, after the embedded libraries loaded: loads the user's protocol file into the
        installed library and shows what went wrong, if anything, in a warning box. Answers the
        loader's result (false also without an installed library). Message thread. */
    static bool XloadUserProtocolFile();

    static const char* const C_userProtocolFileName;   // "CustomGenericProtocolConf.xml"
    static const char* const C_userProtocolFolder;     // "ConfigXML"

private:
    std::unique_ptr<XUniqueName> nameRegistry;
    juce::String lastWarning;

    JUCE_DECLARE_NON_COPYABLE (XGenericProtocolDefinitionLibrary)
};
