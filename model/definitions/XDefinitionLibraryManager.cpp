#include "model/definitions/XDefinitionLibraryManager.h"
#include "foundation/XLogger.h"

XDefinitionLibraryManager XDefinitionLibraryManager::C_Singleton;

XDefinitionLibraryManager::~XDefinitionLibraryManager() = default;

XObjectDefinition* XDefinitionLibraryManager::XgetDefinition (unsigned int definitionID)
{
    const auto found = C_Singleton.byID.find (definitionID);

    if (found != C_Singleton.byID.end())
        return found->second.get();

    XLogger::Xlog (XLogLevelWarning, "XDefinitionLibraryManager->XgetDefinition: Definition ID not found: "
                                       + juce::String (definitionID));
    return nullptr;
}

XObjectDefinition* XDefinitionLibraryManager::XgetDefinition (juce::String name)
{
    const auto found = C_Singleton.byName.find (name);

    if (found != C_Singleton.byName.end())
        return found->second;

    XLogger::Xlog (XLogLevelWarning, "XDefinitionLibraryManager->XgetDefinition: Definition Name not found: " + name);
    return nullptr;
}

bool XDefinitionLibraryManager::XaddDefinition (XObjectDefinition* definition)
{
    std::unique_ptr<XObjectDefinition> owned (definition);

    if (owned == nullptr)
        return false;

    const auto id = owned->definitionID;

    if (C_Singleton.byID.find (id) != C_Singleton.byID.end())
    {
        XLogger::Xlog (XLogLevelError, "XDefinitionLibraryManager->XaddDefinition: Duplicate definition ID: " + juce::String (id));
        return false;
    }

    if (owned->name.isNotEmpty() && C_Singleton.byName.find (owned->name) == C_Singleton.byName.end())
        C_Singleton.byName[owned->name] = owned.get();

    C_Singleton.byID[id] = std::move (owned);
    return true;
}

void XDefinitionLibraryManager::XcleanupLibraries()
{
    C_Singleton.byName.clear();
    C_Singleton.byID.clear();
}
