#pragma once

#include "model/definitions/XComponentDefinitionLibraries.h"
#include "model/definitions/XDefinitionIDIndex.h"
#include "model/definitions/XDeviceDefinitionLibraries.h"
#include "model/definitions/XModuleDefinitionLibraries.h"

#include <memory>

class XLuaDeviceDriverDefinition;

/** The libraries the palette and the ID lists select by number; other values select none. */
enum QueltaDefintionLibraryType : int
{
    QueltaDefintionLibraryTypeControl = 5,
    QueltaDefintionLibraryTypeContainer = 6,
    QueltaDefintionLibraryTypeEditor = 7,
    QueltaDefintionLibraryTypeMiniPanel = 8,
    QueltaDefintionLibraryTypeDSP = 9,
    QueltaDefintionLibraryTypeCTL = 10,
    QueltaDefintionLibraryTypeSystemComponent = 11,
    QueltaDefintionLibraryTypeVirentolDevice = 12,
    QueltaDefintionLibraryTypeDevoziDevice = 13,        ///< Devozi-family and other makers' devices
    QueltaDefintionLibraryTypeThirdPartyControl = 14,
    QueltaDefintionLibraryTypeGenericControl = 15,
    QueltaDefintionLibraryTypeGenericProtocol = 16
};

/**
    The catalogue of the whole system: one static instance, C_Singleton, holds the definition
    libraries and answers the look-ups every other subsystem makes, by definition ID (the
    object-type ID of the objects a definition describes), by name, by 16-bit model ID and by
    library type.

    The libraries are members, in their load order. The user-described protocol library and the
    Lua device driver library belong to the protocol and Lua driver code; it installs them in
    their slots before the start-up load (XinstallGenericProtocolLibrary,
    XinstallLuaDeviceDriverLibrary).

    Threads: loading runs on the message thread at start-up, before any network service starts;
    afterwards the catalogue is only read, from the message thread and from the network threads
    that handle device announcements, without a lock. XaddDefinition and XcleanupLibraries
    belong to start-up, shutdown and tests.
*/
class XDefinitionLibraryManager
{
public:
    //==============================================================================
    /** Loads the embedded libraries in their fixed order, each only when every load before it
        succeeded: IO points, links, device models, processors, IO boards, controls,
        containers, editors, mini panels, AW DSP modules, DSP modules, control-logic blocks,
        system components, Virentol devices, Devozi devices, 3rd-party devices (into the Devozi
        library), 3rd-party controls, generic controls, user-described protocols. True when all
        nineteen loaded; then the shell loads the user's protocol file. The libraries before a
        failure stay complete, the failing one partly filled, the later ones empty. */
    static bool XloadEmbeddedLibraries();

    /** The same load from other resource names, one per library position of the start-up
        order (19 names; a missing name fails that position). Used to check the order. */
    static bool XloadLibraries (const juce::StringArray& resourceNames);

    /** The resource names of the start-up load, in order (19 entries). */
    static const char* const C_embeddedLibraryResources[19];

    //==============================================================================
    /** The definition with that ID from the component libraries (not the Lua driver library),
        searched DSP modules, devices, system components, controls, containers, IO points,
        links, editors, mini panels, device models, processors, control-logic blocks, AW DSP
        modules, IO boards, protocols; null with a WARNING line when none has it. */
    static XObjectDefinition* XgetDefinition (unsigned int definitionID);

    /** The definition with that name (exact, case counts), in the same order except that AW DSP
        modules come before control-logic blocks; null with a WARNING line when none has it. */
    static XObjectDefinition* XgetDefinition (juce::String name);

    /** The device model filed under a 16-bit model ID (a device's boot ID), or null; no log. */
    static XDeviceModelDefinition* XgetDeviceModelDefinition (juce::uint16 modelID);

    /** The IDs of the library a type value 5 to 16 selects; empty for any other value. */
    static juce::Array<unsigned int> XgetDefinitionIDList (QueltaDefintionLibraryType libraryType);

    /** The Lua driver definition with that ID (Lua driver library only), or null (logged).
        Defined with the Lua driver library. */
    static XLuaDeviceDriverDefinition* XgetLuaDeviceDriverDefinition (unsigned int definitionID);

    //==============================================================================
    // Defined with the protocol and Lua driver libraries (user protocol export, Lua driver
    // names, official driver list and the re-installation of locally installed drivers).
    static void XexportGenericProtocolXMLHeader (juce::OutputStream* stream);
    static void XexportGenericProtocolXMLFooter (juce::OutputStream* stream);
    static juce::String XgenerateLuaDriverName (const juce::String& requested);
    static juce::String XgenerateLuaDriverDescription (const juce::String& requested);
    static void XloadLuaOfficalDriverListFromFile();
    static bool XreloadDeviceAndDriverFromLocallyInstalledList (const juce::Array<juce::uint32>& driverIDs, juce::String& message);

    //==============================================================================
    /** Installs the user-described protocol library in its slot (searched last by the
        look-ups, loaded as the nineteenth resource). Replaces and deletes an earlier one. */
    static void XinstallGenericProtocolLibrary (std::unique_ptr<XObjectDefinitionLibrary> library);

    /** Installs the Lua device driver library in its slot (never searched by XgetDefinition). */
    static void XinstallLuaDeviceDriverLibrary (std::unique_ptr<XObjectDefinitionLibrary> library);

    static XObjectDefinitionLibrary* XgetGenericProtocolLibrary() noexcept;
    static XObjectDefinitionLibrary* XgetLuaDeviceDriverLibrary() noexcept;

    //==============================================================================
    /** Adds a definition built elsewhere (tests, extensions) to the library of its class; a
        class that no library holds goes to a supplementary library searched after all others.
        A null definition, or one refused for a duplicate ID, is deleted and the answer is
        false. A name already taken keeps its first definition for look-ups by name. */
    static bool XaddDefinition (std::unique_ptr<XObjectDefinition> definition);

    /** Deletes every definition of every library (shutdown, and tests between cases). */
    static void XcleanupLibraries();

    //==============================================================================
    /** The static instance. */
    static XDefinitionLibraryManager C_Singleton;

    ~XDefinitionLibraryManager();

    // The libraries, in the order of construction, loading and clean-up.
    XIODefinitionLibrary ioLibrary;
    XLinkDefinitionLibrary linkLibrary;
    XDeviceModelDefinitionLibrary deviceModelLibrary;
    XDeviceProcessorDefinitionLibrary processorLibrary;
    XIOBoardDefinitionLibrary ioBoardLibrary;
    XControlDefinitionLibrary controlLibrary;
    XContainerDefinitionLibrary containerLibrary;
    XEditorDefinitionLibrary editorLibrary;
    XMiniPanelDefinitionLibrary miniPanelLibrary;
    XAWDSPDefinitionLibrary awdspLibrary;
    XDSPDefinitionLibrary dspLibrary;
    XCTLDefinitionLibrary ctlLibrary;
    XSystemComponentDefinitionLibrary systemComponentLibrary;
    XVirentolDeviceDefinitionLibrary virentolDeviceLibrary;
    XDevoziDeviceDefinitionLibrary devoziDeviceLibrary;
    XControlDefinitionLibrary thirdPartyControlLibrary;
    XControlDefinitionLibrary genericControlLibrary;

private:
    XDefinitionLibraryManager();

    /** Rebuilds the two search orders (after a slot changed). */
    void xbuildSearchOrders();

    XObjectDefinitionLibrary* xgetLibraryForType (int libraryType) const;
    XObjectDefinitionLibrary* xgetLibraryForDefinition (XObjectDefinition& definition);

    std::unique_ptr<XObjectDefinitionLibrary> genericProtocolLibrary;
    std::unique_ptr<XObjectDefinitionLibrary> luaDeviceDriverLibrary;
    std::unique_ptr<XObjectDefinitionLibrary> supplementaryLibrary;

    // The libraries the look-ups ask, in order; built once so a look-up allocates nothing.
    juce::Array<XObjectDefinitionLibrary*> searchByID, searchByName;

    // What searchByID finds, by ID in one probe: every object the model makes asks for its
    // definition. Declared after the libraries, so it lets go of them before they go.
    XDefinitionIDIndex idIndex;

    JUCE_DECLARE_NON_COPYABLE (XDefinitionLibraryManager)
};
