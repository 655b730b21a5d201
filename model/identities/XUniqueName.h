#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <set>

/**
    The names in use within one scope (a container's children, the 3rd-party control
    configurations, scheduler entries, protocol definitions, Lua drivers), letter case ignored,
    and the derivation of a free name from a taken one.

    Names are kept in upper case, so "Amp" and "AMP" are one name.

    Message thread only; no lock.

    @see XBaseContainer
*/
class XUniqueName
{
public:
    XUniqueName() = default;
    ~XUniqueName() = default;

    /** Registers a name; a name already registered is logged and not added twice. */
    void XaddName (const juce::String& name);

    /** True when the name is registered (letter case ignored). */
    bool XisNameUsed (const juce::String& name) const;

    /** Unregisters the name; nothing happens when it is not registered. */
    void XreleaseName (const juce::String& name);

    /** A candidate for a free name: the name itself when it is free, else the name with its
        trailing number raised ("Gain_3" gives "Gain_4") or "-1" appended ("Gain" gives
        "Gain-1"). The result is not checked: repeat until XisNameUsed is false. */
    juce::String XgenerateName (const juce::String& name) const;

    /** The first free name of the chain name, XgenerateName (name), XgenerateName of that, ...
        (not registered). The same answer as walking the chain from its start, but a chain
        walked before is taken up where the last walk ended, so giving a thousand children one
        name costs a thousand steps, not half a million. maxSteps bounds the walk; past it the
        last candidate is answered. */
    juce::String XobtainFreeName (const juce::String& name, int maxSteps);

    /** The number of registered names. */
    int XgetNumNames() const noexcept { return (int) names.size(); }

private:
    static juce::String xkey (const juce::String& name) { return name.toUpperCase(); }

    /** A run of decimal digits (no leading zeros) plus one, as text. */
    static juce::String xincrementDecimal (const juce::String& digits);

    std::set<juce::String> names;

    /** For a name (exact text) whose chain was walked: the last candidate the walk answered.
        Every candidate before it was taken then and, since names are only released through
        XreleaseName, which forgets all of these, is still taken. */
    std::map<juce::String, juce::String> chainEnds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUniqueName)
};
