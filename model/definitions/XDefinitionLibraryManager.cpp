#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "foundation/XLogger.h"

#include <utility>

namespace
{
    /** Holds definitions added at run time whose class no catalogue library takes. */
    class XSupplementaryDefinitionLibrary : public XObjectDefinitionLibrary
    {
    public:
        XSupplementaryDefinitionLibrary() : XObjectDefinitionLibrary ("XSupplementaryDefinitionLibrary") {}

        bool xloadComponentDefinition (juce::XmlElement* element) override
        {
            return xloadDefinitionOfType<XObjectDefinition> (element);
        }
    };
}

XDefinitionLibraryManager XDefinitionLibraryManager::C_Singleton;

const char* const XDefinitionLibraryManager::C_embeddedLibraryResources[19] =
{
    "QueltaIOConf_xml",
    "QueltaLinkConf_xml",
    "QueltaDeviceModelComponentConf_xml",
    "QueltaDeviceProcessorConf_xml",
    "QueltaIOBoardConf_xml",
    "QueltaControlComponentConf_xml",
    "QueltaContainerConf_xml",
    "QueltaEditorConf_xml",
    "QueltaMiniPanelConf_xml",
    "QueltaAWDSPComponentConf_xml",
    "QueltaDSPComponentConf_xml",
    "QueltaCTLComponentConf_xml",
    "QueltaSystemComponentConf_xml",
    "QueltaVirentolDeviceComponentConf_xml",
    "QueltaDevoziDeviceComponentConf_xml",
    "Quelta3rdPartyDeviceConf_xml",
    "Quelta3rdPartyControlComponentConf_xml",
    "QueltaGenericControlComponentConf_xml",
    "QueltaGenericProtocolConf_xml"
};

//==============================================================================
XDefinitionLibraryManager::XDefinitionLibraryManager()
    : supplementaryLibrary (std::make_unique<XSupplementaryDefinitionLibrary>())
{
    xbuildSearchOrders();
}

XDefinitionLibraryManager::~XDefinitionLibraryManager() = default;

void XDefinitionLibraryManager::xbuildSearchOrders()
{
    searchByID = { &dspLibrary, &devoziDeviceLibrary, &virentolDeviceLibrary, &systemComponentLibrary,
                   &controlLibrary, &thirdPartyControlLibrary, &genericControlLibrary, &containerLibrary,
                   &ioLibrary, &linkLibrary, &editorLibrary, &miniPanelLibrary, &deviceModelLibrary,
                   &processorLibrary, &ctlLibrary, &awdspLibrary, &ioBoardLibrary };

    // By name the AW DSP modules come before the control-logic blocks.
    searchByName = searchByID;
    searchByName.swap (searchByName.indexOf (&ctlLibrary), searchByName.indexOf (&awdspLibrary));

    for (auto* order : { &searchByID, &searchByName })
    {
        if (genericProtocolLibrary != nullptr)
            order->add (genericProtocolLibrary.get());

        order->add (supplementaryLibrary.get());
    }

    idIndex.XsetLibraries (searchByID);
}

//==============================================================================
bool XDefinitionLibraryManager::XloadEmbeddedLibraries()
{
    juce::StringArray names;

    for (auto* name : C_embeddedLibraryResources)
        names.add (name);

    return XloadLibraries (names);
}

bool XDefinitionLibraryManager::XloadLibraries (const juce::StringArray& resourceNames)
{
    auto& m = C_Singleton;

    XObjectDefinitionLibrary* const targets[] =
    {
        &m.ioLibrary, &m.linkLibrary, &m.deviceModelLibrary, &m.processorLibrary, &m.ioBoardLibrary,
        &m.controlLibrary, &m.containerLibrary, &m.editorLibrary, &m.miniPanelLibrary, &m.awdspLibrary,
        &m.dspLibrary, &m.ctlLibrary, &m.systemComponentLibrary, &m.virentolDeviceLibrary,
        &m.devoziDeviceLibrary, &m.devoziDeviceLibrary, &m.thirdPartyControlLibrary,
        &m.genericControlLibrary, m.genericProtocolLibrary.get()
    };

    static_assert (juce::numElementsInArray (targets) == juce::numElementsInArray (C_embeddedLibraryResources),
                   "one target library per resource");

    for (int i = 0; i < (int) juce::numElementsInArray (targets); ++i)
    {
        const auto resourceName = resourceNames[i];

        if (targets[i] == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XDefinitionLibraryManager->XloadEmbeddedLibraries: No library installed for "
                                             + resourceName);
            return false;
        }

        if (! targets[i]->XloadLibraryXML (resourceName.toRawUTF8()))
            return false;
    }

    return true;
}

//==============================================================================
XObjectDefinition* XDefinitionLibraryManager::XgetDefinition (unsigned int definitionID)
{
    if (auto* definition = C_Singleton.idIndex.XgetDefinition (definitionID))
        return definition;

    XLogger::Xlog (XLogLevelWarning, "XDefinitionLibraryManager->XgetDefinition: Definition ID not found: "
                                       + juce::String (definitionID));
    return nullptr;
}

XObjectDefinition* XDefinitionLibraryManager::XgetDefinition (juce::String name)
{
    for (auto* library : C_Singleton.searchByName)
        if (auto* definition = library->XgetDefinition (name))
            return definition;

    XLogger::Xlog (XLogLevelWarning, "XDefinitionLibraryManager->XgetDefinition: Definition Name not found: " + name);
    return nullptr;
}

XDeviceModelDefinition* XDefinitionLibraryManager::XgetDeviceModelDefinition (juce::uint16 modelID)
{
    return C_Singleton.deviceModelLibrary.XgetModelDefinition (modelID);
}

juce::Array<unsigned int> XDefinitionLibraryManager::XgetDefinitionIDList (QueltaDefintionLibraryType libraryType)
{
    if (auto* library = C_Singleton.xgetLibraryForType ((int) libraryType))
        return library->XgetDefinitionIDList();

    return {};
}

XObjectDefinitionLibrary* XDefinitionLibraryManager::xgetLibraryForType (int libraryType) const
{
    auto& m = const_cast<XDefinitionLibraryManager&> (*this);

    switch (libraryType)
    {
        case QueltaDefintionLibraryTypeControl:             return &m.controlLibrary;
        case QueltaDefintionLibraryTypeContainer:           return &m.containerLibrary;
        case QueltaDefintionLibraryTypeEditor:              return &m.editorLibrary;
        case QueltaDefintionLibraryTypeMiniPanel:           return &m.miniPanelLibrary;
        case QueltaDefintionLibraryTypeDSP:                 return &m.dspLibrary;
        case QueltaDefintionLibraryTypeCTL:                 return &m.ctlLibrary;
        case QueltaDefintionLibraryTypeSystemComponent:     return &m.systemComponentLibrary;
        case QueltaDefintionLibraryTypeVirentolDevice:      return &m.virentolDeviceLibrary;
        case QueltaDefintionLibraryTypeDevoziDevice:        return &m.devoziDeviceLibrary;
        case QueltaDefintionLibraryTypeThirdPartyControl:   return &m.thirdPartyControlLibrary;
        case QueltaDefintionLibraryTypeGenericControl:      return &m.genericControlLibrary;
        case QueltaDefintionLibraryTypeGenericProtocol:     return m.genericProtocolLibrary.get();
        default:                                            return nullptr;
    }
}

//==============================================================================
void XDefinitionLibraryManager::XinstallGenericProtocolLibrary (std::unique_ptr<XObjectDefinitionLibrary> library)
{
    // The earlier library goes only after the search orders (and the index) have let it go.
    auto earlier = std::exchange (C_Singleton.genericProtocolLibrary, std::move (library));
    C_Singleton.xbuildSearchOrders();
}

void XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (std::unique_ptr<XObjectDefinitionLibrary> library)
{
    C_Singleton.luaDeviceDriverLibrary = std::move (library);
}

XObjectDefinitionLibrary* XDefinitionLibraryManager::XgetGenericProtocolLibrary() noexcept
{
    return C_Singleton.genericProtocolLibrary.get();
}

XObjectDefinitionLibrary* XDefinitionLibraryManager::XgetLuaDeviceDriverLibrary() noexcept
{
    return C_Singleton.luaDeviceDriverLibrary.get();
}

//==============================================================================
XObjectDefinitionLibrary* XDefinitionLibraryManager::xgetLibraryForDefinition (XObjectDefinition& definition)
{
    auto* d = &definition;

    // Most derived classes first: several of them share a base.
    if (dynamic_cast<XLuaDeviceDriverDefinition*> (d) != nullptr && luaDeviceDriverLibrary != nullptr)
        return luaDeviceDriverLibrary.get();

    if (dynamic_cast<XCardBasedDeviceDefinition*> (d) != nullptr)   return &devoziDeviceLibrary;
    if (dynamic_cast<XVirentolDeviceDefinition*> (d) != nullptr)    return &virentolDeviceLibrary;
    if (dynamic_cast<XIOBoardDefinition*> (d) != nullptr)           return &ioBoardLibrary;
    if (dynamic_cast<XDSPModuleDefinition*> (d) != nullptr)         return &dspLibrary;
    if (dynamic_cast<XMiniPanelDefinition*> (d) != nullptr)         return &miniPanelLibrary;
    if (dynamic_cast<XContainerDefinition*> (d) != nullptr)         return &containerLibrary;
    if (dynamic_cast<XSystemComponentDefinition*> (d) != nullptr)   return &systemComponentLibrary;
    if (dynamic_cast<XControlDefinition*> (d) != nullptr)           return &controlLibrary;
    if (dynamic_cast<XAWDSPModuleDefinition*> (d) != nullptr)       return &awdspLibrary;
    if (dynamic_cast<XDeviceModelDefinition*> (d) != nullptr)       return &deviceModelLibrary;
    if (dynamic_cast<XDeviceProcessorDefinition*> (d) != nullptr)   return &processorLibrary;
    if (dynamic_cast<XEditorDefinition*> (d) != nullptr)            return &editorLibrary;
    if (dynamic_cast<XIODefinition*> (d) != nullptr)                return &ioLibrary;
    if (dynamic_cast<XLinkDefinition*> (d) != nullptr)              return &linkLibrary;

    return supplementaryLibrary.get();
}

bool XDefinitionLibraryManager::XaddDefinition (std::unique_ptr<XObjectDefinition> owned)
{
    if (owned == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDefinitionLibraryManager->XaddDefinition: Null definition to add, skipping");
        return false;
    }

    if (! C_Singleton.xgetLibraryForDefinition (*owned)->xaddDefinition (owned.get()))
        return false;

    owned.release();
    return true;
}

void XDefinitionLibraryManager::XcleanupLibraries()
{
    auto& m = C_Singleton;

    XObjectDefinitionLibrary* const libraries[] =
    {
        &m.ioLibrary, &m.linkLibrary, &m.deviceModelLibrary, &m.processorLibrary, &m.ioBoardLibrary,
        &m.controlLibrary, &m.containerLibrary, &m.editorLibrary, &m.miniPanelLibrary, &m.awdspLibrary,
        &m.dspLibrary, &m.ctlLibrary, &m.systemComponentLibrary, &m.virentolDeviceLibrary,
        &m.devoziDeviceLibrary, &m.thirdPartyControlLibrary, &m.genericControlLibrary,
        m.genericProtocolLibrary.get(), m.luaDeviceDriverLibrary.get(), m.supplementaryLibrary.get()
    };

    for (auto* library : libraries)
        if (library != nullptr)
            library->XcleanupLibraries();
}
