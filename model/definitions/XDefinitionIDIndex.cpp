#include "model/definitions/XDefinitionIDIndex.h"

XDefinitionIDIndex::~XDefinitionIDIndex()
{
    for (auto* library : libraries)
        library->xsetIDMapListener (nullptr);
}

void XDefinitionIDIndex::XsetLibraries (const juce::Array<XObjectDefinitionLibrary*>& searchOrder)
{
    for (auto* library : libraries)
        if (! searchOrder.contains (library))
            library->xsetIDMapListener (nullptr);

    libraries = searchOrder;
    libraries.removeAllInstancesOf (nullptr);
    entries.clear();

    for (int rank = 0; rank < libraries.size(); ++rank)
    {
        auto* library = libraries.getUnchecked (rank);
        library->xsetIDMapListener (this);

        // Earlier libraries were entered first, so an ID already present keeps their answer.
        for (auto id : library->XgetDefinitionIDList())
            if (auto* definition = library->XgetDefinition (id))
                entries.emplace (id, Entry { definition, rank });
    }
}

XObjectDefinition* XDefinitionIDIndex::XgetDefinition (juce::uint32 definitionID) const
{
    const auto found = entries.find (definitionID);
    return found != entries.end() ? found->second.definition : nullptr;
}

void XDefinitionIDIndex::xdefinitionFiled (XObjectDefinitionLibrary& library, XObjectDefinition& definition)
{
    const auto rank = libraries.indexOf (&library);

    if (rank < 0)
        return;

    const auto [position, added] = entries.emplace (definition.definitionID, Entry { &definition, rank });

    if (! added && position->second.rank >= rank)
        position->second = { &definition, rank };
}

void XDefinitionIDIndex::xdefinitionIDRemoved (XObjectDefinitionLibrary& library, juce::uint32 definitionID)
{
    const auto found = entries.find (definitionID);

    if (found != entries.end() && found->second.rank == libraries.indexOf (&library))
        xresearch (definitionID);
}

void XDefinitionIDIndex::xlibraryEmptied (XObjectDefinitionLibrary& library)
{
    const auto rank = libraries.indexOf (&library);

    if (rank < 0)
        return;

    juce::Array<juce::uint32> affected;

    for (const auto& [id, entry] : entries)
        if (entry.rank == rank)
            affected.add (id);

    for (auto id : affected)
        xresearch (id);
}

void XDefinitionIDIndex::xresearch (juce::uint32 definitionID)
{
    for (int rank = 0; rank < libraries.size(); ++rank)
    {
        if (auto* definition = libraries.getUnchecked (rank)->XgetDefinition (definitionID))
        {
            entries[definitionID] = { definition, rank };
            return;
        }
    }

    entries.erase (definitionID);
}
