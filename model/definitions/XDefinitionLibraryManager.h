#pragma once

#include "model/definitions/XObjectDefinition.h"

#include <map>

/**
    The catalogue of every definition: answers look-ups by definition ID (the object-type ID of
    the objects made from it) and by name.

    For now the catalogue is one table that definitions are added to; the definition libraries
    and their start-up load fill it through XaddDefinition.

    Message thread for changes; look-ups take no lock because the catalogue is complete before
    the network threads start.
*/
class XDefinitionLibraryManager
{
public:
    /** The definition with that ID, or null (logged at WARNING). */
    static XObjectDefinition* XgetDefinition (unsigned int definitionID);

    /** The definition with that name (exact, case counts), or null (logged at WARNING). */
    static XObjectDefinition* XgetDefinition (juce::String name);

    /** Adds a definition, which the catalogue then owns. A null definition or one whose ID is
        already taken is refused (logged, deleted) and the result is false. A name already
        taken keeps its first definition for look-ups by name. */
    static bool XaddDefinition (XObjectDefinition* definition);

    /** Deletes every definition (shutdown, and tests between cases). */
    static void XcleanupLibraries();

    /** The static instance. */
    static XDefinitionLibraryManager C_Singleton;

    ~XDefinitionLibraryManager();

private:
    XDefinitionLibraryManager() = default;

    std::map<unsigned int, std::unique_ptr<XObjectDefinition>> byID;
    std::map<juce::String, XObjectDefinition*> byName;
};
