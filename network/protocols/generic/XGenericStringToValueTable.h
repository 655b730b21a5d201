#pragma once

#include <juce_core/juce_core.h>

/**
    A text look-up table of a user-described protocol ("STRING_TO_INT_TABLE"): translates a text
    that travels on the wire to an integer used inside the system and back. Texts are keyed by
    their 32-bit text hash (juce::String::hashCode), so two texts with the same hash are one key.

    Owned by its protocol description, which reads it with XloadXML and enters it under its table
    ID. Filled once and only read afterwards, from the user-protocol service threads; no lock.

    @see XGenericValueTable
*/
class XGenericStringToValueTable
{
public:
    XGenericStringToValueTable();
    ~XGenericStringToValueTable();

    /** Fills this new table from a "STRING_TO_INT_TABLE" element: "TABLE_ID" (absent: -1) and one
        "ENTRY" child per entry with "DSP_STR" and "DSP_INT". Entries without a text are skipped;
        a repeated text or integer is logged and skipped. */
    void XloadXML (const juce::XmlElement* element);

    /** Writes the table as one element, entries in ascending integer. False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream) const;

    /** Replaces this table by a copy of another: ID and both maps. */
    void XcopyFrom (const XGenericStringToValueTable& other);

    int XgetTableID() const noexcept       { return tableID; }
    int XgetNumOfEntries() const           { return valueToText.size(); }

    /** The integer of a wire text; false (the caller reads 0) when the table does not hold it. */
    bool XgetValueFromText (const juce::String& text, int& value) const;

    /** The wire text of an integer; empty (no bytes sent) when the table does not hold it. */
    juce::String XgetTextFromValue (int value) const;

    /** The text of a value the table does not list: empty. */
    static const juce::String C_emptyString;

private:
    int tableID = -1;
    juce::HashMap<int, int> textToValue;
    juce::HashMap<int, juce::String> valueToText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericStringToValueTable)
};
