#pragma once

#include "model/identities/parameter/XDSPParameterDescription.h"

/**
    One 3rd-party control configuration of a DSP module: the parameter (by its description, from
    which the packed key is derived) published under a name. Only the name and the description
    are saved and cloned; the other fields are display data filled at the first listing of the
    device's configurations. The three name pointers refer to texts owned by the device, the
    module and the parameter definition, which outlive the entry.

    Message thread only.

    @see XDSP3rdPartyControlList, XDSP3rdPartyConfigComparator
*/
class XDSP3rdPartyConfigData
{
public:
    XDSP3rdPartyConfigData() = default;

    /** The packed key, computed from the description on first use. */
    int XgetKey() noexcept;

    /** Fills the description from a packed key, module type the most significant byte. */
    void XsetKey (int key) noexcept;

    bool listed = false;
    int itemNumber = 0;
    const juce::String* deviceName = nullptr;
    const juce::String* moduleName = nullptr;
    juce::uint16 deviceProjectID = 0;
    juce::uint16 moduleID = 0;
    int channel = 0;
    int aux = 0;
    const juce::String* parameterName = nullptr;
    juce::uint8 dataType = 0;
    bool readOnly = true;
    juce::String maximumText;
    juce::String minimumText;
    int maximumRaw = 0;
    int minimumRaw = 0;
    bool toggleSupported = false;
    bool incrementSupported = false;
    juce::String name;
    XDSPParameterDescription description;
    int keyCache = -1;

    static const juce::String C_3rdPartyNameTag;
    static const juce::String C_endQuote;

    /** Label IDs of the data type names: "None", "Boolean", "String", "Number". */
    static const int C_typeNameID[4];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSP3rdPartyConfigData)
};

/**
    The order of listed configurations: device name, module name (code-point order, case
    counts), channel, aux (signed, so -1 first), parameter. Entries without their names compare
    equal.
*/
class XDSP3rdPartyConfigComparator
{
public:
    static int compareElements (XDSP3rdPartyConfigData* a, XDSP3rdPartyConfigData* b) noexcept;
};
