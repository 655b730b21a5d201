#pragma once

#include <juce_core/juce_core.h>

#include "model/core/QueltaPropertyID.h"

/** One property as the selected objects entered it. */
struct XPropertyData
{
    int propertyID = 0;
    juce::var value;
    bool present = false;
    bool multiple = false;
    bool readOnly = false;
    bool sameValue = false;
    bool optionsSet = false;
    juce::StringArray choiceTexts;
    juce::Array<int> choiceValues;
};

/**
    The exchange record between the selected objects and the property grid: every selected
    object enters its properties (XaddPropertyData, XsetPropertyOptions); the list merges what
    several objects enter for one property (first value, whether they agree, read-only if any
    says so, choices common to all) and the grid shows one row per present property.

    Message thread only.
*/
class XPropertyDataList
{
public:
    static constexpr int C_numProperties = 211;

    XPropertyDataList();

    /** Enters one object's value of a property. */
    void XaddPropertyData (QueltaPropertyID id, bool readOnly, const juce::var& value);

    /** Enters one object's choices; later objects narrow them to the texts all of them offer. */
    void XsetPropertyOptions (QueltaPropertyID id, const juce::StringArray& texts, const juce::Array<int>& values);

    /** Makes the property absent again (for a subclass that hides a property of its base). */
    void XremovePropertyData (QueltaPropertyID id);

    /** Makes every property absent and clears the multiple-entry flag. */
    void XclearAll();

    /** The entry of a property, or null for an ID outside the table. */
    const XPropertyData* XgetPropertyData (QueltaPropertyID id) const noexcept;

    /** True when any property received a second entry since the last XclearAll. */
    bool XhasMultipleEntries() const noexcept { return multipleEntries; }

private:
    XPropertyData* xentry (QueltaPropertyID id) noexcept;

    bool multipleEntries = false;
    XPropertyData entries[C_numProperties];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XPropertyDataList)
};
