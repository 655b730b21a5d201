#pragma once

#include "model/definitions/XObjectDefinition.h"

/**
    One definition library: the definitions of one family of object types, found by definition
    ID and by the 64-bit key of their name (XObjectDefinition::XgetNameKey), loaded from a named
    embedded XML resource. Subclasses create the concrete definition of each DEFINITION element.

    The library owns every definition in its ID map and every definition taken out through
    xremoveDefinition; XcleanupLibraries deletes them all.

    Filled on the message thread during start-up; read afterwards without a lock, also from the
    network threads, because nothing changes it once the network services run.

    @see XDefinitionLibraryManager
*/
class XObjectDefinitionLibrary
{
public:
    /** Follows what a library holds by ID: told after a definition is filed under its ID, after
        an ID is taken out and after the library is emptied. The catalogue keeps its index by ID
        with it, on the thread that changes the library. */
    class XIDMapListener
    {
    public:
        virtual ~XIDMapListener() = default;
        virtual void xdefinitionFiled (XObjectDefinitionLibrary& library, XObjectDefinition& definition) = 0;
        virtual void xdefinitionIDRemoved (XObjectDefinitionLibrary& library, juce::uint32 definitionID) = 0;
        virtual void xlibraryEmptied (XObjectDefinitionLibrary& library) = 0;
    };

    /** The class name heads the library's log lines. */
    explicit XObjectDefinitionLibrary (const char* libraryClassName) noexcept;
    virtual ~XObjectDefinitionLibrary();

    /** Deletes every definition (held and removed) and empties the library. */
    virtual void XcleanupLibraries();

    /** Takes a loaded definition into the maps. A null definition, or one whose ID the library
        holds already, is logged and refused: the answer is false and the caller keeps (and
        should delete) it; adding the very definition held under that ID logs the same line and
        answers true. A name already taken is logged; the definition is then kept and found by
        ID only. True when the library owns the definition. */
    virtual bool xaddDefinition (XObjectDefinition* definition);

    /** Takes a definition out of both maps (by its ID and name keys) into the removed list; it
        stays readable and owned until XcleanupLibraries. */
    virtual void xremoveDefinition (XObjectDefinition* definition);

    /** Creates, loads and files the definition of one DEFINITION element. False ends the load of
        the library file. */
    virtual bool xloadComponentDefinition (juce::XmlElement* element) = 0;

    /** Loads the embedded resource of that name (for example "QueltaIOConf_xml"). False when it
        is missing or does not parse, or when a definition in it is invalid; a root other than
        "QUELTA" loads nothing and counts as success. */
    bool XloadLibraryXML (const char* resourceName);

    /** Loads library XML given as text; the source name appears in the log lines. */
    bool XloadLibraryXMLText (const juce::String& text, const juce::String& sourceName);

    /** Loads the LIBRARY elements of an already parsed root element. */
    bool XloadLibraryElement (const juce::XmlElement& root, const juce::String& sourceName);

    /** The definition with that ID, or null. Logs nothing. */
    XObjectDefinition* XgetDefinition (unsigned int definitionID) const;

    /** The definition with that name (exact, case counts), or null. Logs nothing. */
    XObjectDefinition* XgetDefinition (juce::String definitionName) const;

    /** The IDs of all definitions held, in the map's own (slot) order. */
    juce::Array<unsigned int> XgetDefinitionIDList() const;

    int XgetNumDefinitions() const noexcept     { return idMap.size(); }

    const char* XgetLibraryClassName() const noexcept   { return className; }

    /** Sets the one listener of the ID map (null for none); it must outlive its registration. */
    void xsetIDMapListener (XIDMapListener* listener) noexcept  { idMapListener = listener; }

protected:
    /** The usual loader: creates a DefinitionType, loads it, and files it; an invalid definition
        is logged with the library's class name and deleted (false). A definition the library
        refuses as a duplicate is deleted as well (true: the load goes on). */
    template <typename DefinitionType>
    bool xloadDefinitionOfType (juce::XmlElement* element)
    {
        auto definition = std::make_unique<DefinitionType>();
        return xfileLoadedDefinition (std::move (definition), element);
    }

    bool xfileLoadedDefinition (std::unique_ptr<XObjectDefinition> definition, juce::XmlElement* element);

    juce::HashMap<juce::uint32, XObjectDefinition*> idMap;      ///< the held definitions by ID
    juce::HashMap<juce::int64, XObjectDefinition*> nameMap;     ///< by name key; entries also in idMap
    juce::Array<XObjectDefinition*> removedList;                ///< taken out of the maps, still owned

private:
    /** Every definition the library took, held or removed: objects made from a removed
        definition may still refer to it, so it lives until the library is cleaned up. */
    juce::OwnedArray<XObjectDefinition> ownedDefinitions;

    const char* className;
    XIDMapListener* idMapListener = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XObjectDefinitionLibrary)
};
