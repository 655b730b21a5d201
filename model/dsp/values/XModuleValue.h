#pragma once

#include "model/identities/parameter/XDSPParameterDescription.h"
#include "foundation/XUtility.h"

/**
    One parameter value of a module's value set: the value, the type code that decides its text
    form, and the four numbers (module type, channel, aux, parameter) its key is packed from.

    The first seven fields are display fields; only the preset list of a module fills them, and
    the three name pointers refer to texts owned by the device, the module and the definition.

    Message thread only.

    @see XModulePreset
*/
class XModuleValue
{
public:
    XModuleValue() = default;

    /** The packed key (module type << 24 | channel << 16 | aux << 8 | parameter), computed from
        the description on first use and cached. */
    int XgetKey() noexcept;

    /** Fills the description from a packed key, most significant byte first, and caches the key. */
    void XsetKey (int key) noexcept;

    /** Stores a copy of the value and derives the type code from its kind. */
    void XsetVarValue (const juce::var& newValue);

    /** A copy of a value. A memory block is copied through replaceAll: the toolkit's own copy of
        an empty block hands a null pointer to memcpy. */
    static juce::var XcopyValue (const juce::var& value);

    /** True when the two values are equal as juce::var compares them. Two memory blocks are
        compared by size first: the toolkit compares an empty block by handing a null pointer to
        memcmp. */
    static bool XsameValue (const juce::var& a, const juce::var& b);

    /** True when the two blocks hold the same bytes; safe for empty blocks, unlike the toolkit's
        comparison. */
    static bool XsameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept;

    /** The type code a value of this kind is written with: integers 0, booleans 1, doubles 2,
        strings 3, anything else (memory blocks, void, arrays, objects) 4. */
    static int XgetValueTypeOf (const juce::var& value) noexcept;

    /** The value as the signed 32-bit number the device images carry: a double is truncated
        and saturated at the int range (NaN gives 0), so a value from a file never converts
        out of range. */
    static int XgetIntValueOf (const juce::var& value) noexcept;

    /** Packs the four numbers into a key. */
    static int XpackKey (juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter) noexcept
    {
        return (int) (((juce::uint32) moduleType << 24) | ((juce::uint32) channel << 16)
                      | ((juce::uint32) aux << 8) | (juce::uint32) parameter);
    }

    //==============================================================================
    bool displayFilled = false;
    const juce::String* deviceName = nullptr;
    const juce::String* moduleName = nullptr;
    int displayChannel = 0;
    int displayAux = 0;
    const juce::String* parameterName = nullptr;
    juce::String displayText;
    juce::var value { 0 };
    int valueType = QueltaValueDataTypeInteger;
    XDSPParameterDescription description;
    int cachedKey = -1;

    //==============================================================================
    static const juce::String C_presetValueTypeTag;
    static const juce::String C_presetValueTag;
    static const juce::String C_endQuote;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XModuleValue)
};
