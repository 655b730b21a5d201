#include "model/definitions/XObjectDefinitionLibrary.h"
#include "foundation/XLogger.h"

#include "HVBinaryData.h"

namespace
{
    /** The bytes of an embedded resource up to its first zero byte, as UTF-8; empty when there
        is no resource of that name. */
    juce::String xreadResourceText (const char* resourceName)
    {
        if (resourceName == nullptr)
            return {};

        int size = 0;
        const auto* data = HVBinaryData::getNamedResource (resourceName, size);

        if (data == nullptr || size <= 0)
            return {};

        int length = 0;

        while (length < size && data[length] != 0)
            ++length;

        return juce::String::fromUTF8 (data, length);
    }
}

//==============================================================================
XObjectDefinitionLibrary::XObjectDefinitionLibrary (const char* libraryClassName) noexcept
    : className (libraryClassName)
{
}

XObjectDefinitionLibrary::~XObjectDefinitionLibrary() = default;

void XObjectDefinitionLibrary::XcleanupLibraries()
{
    nameMap.clear();
    idMap.clear();
    removedList.clearQuick();
    removedList.minimiseStorageOverheads();

    // Told before the definitions go, so that no index holds a deleted one afterwards.
    if (idMapListener != nullptr)
        idMapListener->xlibraryEmptied (*this);

    ownedDefinitions.clear();
}

bool XObjectDefinitionLibrary::xaddDefinition (XObjectDefinition* definition)
{
    if (definition == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XObjectDefinitionLibrary::xaddDefinition: Null definition to add, skipping");
        return false;
    }

    if (auto* held = idMap[definition->definitionID])
    {
        // Re-installing a definition in place (Lua drivers) adds the held object again: it
        // stays the library's.
        XLogger::Xlog (XLogLevelError, "XObjectDefinitionLibrary::xaddDefinition: try to add in duplicate definition id="
                                         + juce::String (definition->definitionID));
        return held == definition;
    }

    idMap.set (definition->definitionID, definition);

    if (idMapListener != nullptr)
        idMapListener->xdefinitionFiled (*this, *definition);

    // A removed definition taken back is owned already.
    if (! removedList.contains (definition))
        ownedDefinitions.add (definition);

    const auto key = definition->XgetNameKey();

    if (nameMap.contains (key))
    {
        XLogger::Xlog (XLogLevelError, "XObjectDefinitionLibrary::xaddDefinition: try to add in duplicate definition name="
                                         + definition->name);
        return true;
    }

    nameMap.set (key, definition);
    return true;
}

void XObjectDefinitionLibrary::xremoveDefinition (XObjectDefinition* definition)
{
    if (definition == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XObjectDefinitionLibrary::xremoveDefinition: Null definition to remove, skipping");
        return;
    }

    idMap.remove (definition->definitionID);

    if (idMapListener != nullptr)
        idMapListener->xdefinitionIDRemoved (*this, definition->definitionID);

    nameMap.remove (definition->XgetNameKey());
    removedList.addIfNotAlreadyThere (definition);
}

//==============================================================================
bool XObjectDefinitionLibrary::XloadLibraryXML (const char* resourceName)
{
    return XloadLibraryXMLText (xreadResourceText (resourceName), juce::String (juce::CharPointer_UTF8 (resourceName)));
}

bool XObjectDefinitionLibrary::XloadLibraryXMLText (const juce::String& text, const juce::String& sourceName)
{
    // juce::XmlDocument is tolerant where the libraries need it: comments before the
    // declaration, repeated attributes (the first counts) and mismatched end tags.
    juce::XmlDocument document (text);
    const auto root = document.getDocumentElement();

    if (root == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XObjectDeifnitionLibrary->XloadLibraryXML: Cannot Parse XML from resource:"
                                         + sourceName + " *** Error : " + document.getLastParseError());
        return false;
    }

    return XloadLibraryElement (*root, sourceName);
}

bool XObjectDefinitionLibrary::XloadLibraryElement (const juce::XmlElement& root, const juce::String& sourceName)
{
    if (! root.getTagName().equalsIgnoreCase ("QUELTA"))
    {
        XLogger::Xlog (XLogLevelWarning, "XObjectDeifnitionLibrary->XloadLibraryXML: Empty library, no definition found"
                                           + sourceName);
        return true;
    }

    for (auto* library : root.getChildIterator())
    {
        if (! library->getTagName().equalsIgnoreCase ("LIBRARY"))
            continue;

        for (auto* element : library->getChildIterator())
            if (element->getTagName().equalsIgnoreCase ("DEFINITION") && ! xloadComponentDefinition (element))
                return false;
    }

    return true;
}

//==============================================================================
XObjectDefinition* XObjectDefinitionLibrary::XgetDefinition (unsigned int definitionID) const
{
    return idMap[definitionID];
}

XObjectDefinition* XObjectDefinitionLibrary::XgetDefinition (juce::String definitionName) const
{
    return nameMap[XObjectDefinition::XgetNameKey (definitionName)];
}

juce::Array<unsigned int> XObjectDefinitionLibrary::XgetDefinitionIDList() const
{
    juce::Array<unsigned int> ids;
    ids.ensureStorageAllocated (idMap.size());

    for (juce::HashMap<juce::uint32, XObjectDefinition*>::Iterator it (idMap); it.next();)
    {
        if (auto* definition = it.getValue())
        {
            ids.add (definition->definitionID);
        }
        else
        {
            XLogger::Xlog (XLogLevelError, "XObjectDeifnitionLibrary->XgetDefinitionIDList: Detected Null definition in hashmap");
            ids.add (0);
        }
    }

    return ids;
}

//==============================================================================
bool XObjectDefinitionLibrary::xfileLoadedDefinition (std::unique_ptr<XObjectDefinition> definition, juce::XmlElement* element)
{
    if (definition->XloadXML (element) == 0)
    {
        XLogger::Xlog (XLogLevelError, juce::String (className)
                                         + "->xloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return false;
    }

    // A definition the library refuses (its ID is taken) goes with this scope.
    if (xaddDefinition (definition.get()))
        definition.release();

    return true;
}
