#pragma once

#include "model/definitions/XObjectDefinitionLibrary.h"

#include <unordered_map>

/**
    The catalogue's look-up by definition ID in one probe: for each ID, the definition that the
    first library of a search order holds under it, which is what asking the libraries one by
    one in that order would find.

    It follows the libraries it indexes through their ID-map listener, so a definition filed or
    taken out later (tests, Lua drivers, user protocols) is found or forgotten at once. A library
    that leaves the search order is let go by the next XsetLibraries; it must still exist then.

    Threads: changed with the libraries (start-up, shutdown, tests); read without a lock
    afterwards, on the same terms as the libraries themselves.

    @see XDefinitionLibraryManager, XObjectDefinitionLibrary
*/
class XDefinitionIDIndex : public XObjectDefinitionLibrary::XIDMapListener
{
public:
    XDefinitionIDIndex() = default;

    /** Stops following the libraries. */
    ~XDefinitionIDIndex() override;

    /** Follows these libraries in this search order (earlier ones win) and rebuilds the index
        from what they hold; libraries of the previous order that are not in it are let go. */
    void XsetLibraries (const juce::Array<XObjectDefinitionLibrary*>& searchOrder);

    /** The definition the search order finds for that ID, or null. Logs nothing. */
    XObjectDefinition* XgetDefinition (juce::uint32 definitionID) const;

private:
    struct Entry
    {
        XObjectDefinition* definition;
        int rank;       ///< position of its library in the search order
    };

    void xdefinitionFiled (XObjectDefinitionLibrary& library, XObjectDefinition& definition) override;
    void xdefinitionIDRemoved (XObjectDefinitionLibrary& library, juce::uint32 definitionID) override;
    void xlibraryEmptied (XObjectDefinitionLibrary& library) override;

    /** Asks the libraries in order again for one ID and stores (or drops) the answer. */
    void xresearch (juce::uint32 definitionID);

    juce::Array<XObjectDefinitionLibrary*> libraries;
    std::unordered_map<juce::uint32, Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (XDefinitionIDIndex)
};
