#pragma once

#include <juce_core/juce_core.h>

/**
    A value table of a user-described protocol ("VALUE_TABLE"): a non-linear translation between
    the value a device uses (device value), the raw value the user interface works with (UI value)
    and the text shown for it (display text), with up to four decimals for finding an entry by a
    typed display number. Every look-up is an exact match on an integer key.

    Maps: device value to UI value and to display text (one entry per device value, the first
    entry of a device value wins); UI value to device value (the first entry of a UI value wins);
    and five display-number maps, map k keyed by the entry's display number times 10^k truncated
    toward zero (map 0 always, map k from 1 on only when k is not above the number of decimals;
    the first entry of a key wins).

    The protocol description owns its tables, reads them with XloadXML and then enters them under
    their table ID (dropping a table with a negative or repeated ID). A table is filled once and
    only read afterwards, from any thread; it has no lock.

    @see XGenericStringToValueTable, XDSPGenericParameterID
*/
class XGenericValueTable
{
public:
    XGenericValueTable();
    ~XGenericValueTable();

    /** Fills this new table from a "VALUE_TABLE" element: "TABLE_ID" (absent: -1),
        "NUM_DECIMAL" (absent: 0, above 4 stored as 4) and one "ENTRY" child per entry with "DSP",
        "UI" and "DS". A repeated device value is logged and keeps its first UI value and text. */
    void XloadXML (const juce::XmlElement* element);

    /** Writes the table as one "VALUE_TABLE" element, entries in ascending device value. False at
        the first failed write. */
    bool XupdateXML (juce::OutputStream* stream) const;

    /** Replaces this table by a copy of another: ID, decimals and every map. */
    void XcopyFrom (const XGenericValueTable& other);

    //==============================================================================
    int XgetTableID() const noexcept           { return tableID; }
    int XgetNumOfDecimal() const noexcept      { return numOfDecimal; }

    /** Look-ups; false when the table has no entry for the key. */
    bool XgetUIValueFromDeviceValue (int deviceValue, int& uiValue) const;
    bool XgetDisplayTextFromDeviceValue (int deviceValue, juce::String& text) const;
    bool XgetDeviceValueFromUIValue (int uiValue, int& deviceValue) const;

    /** The display text of a UI value through its device value; empty when either map misses. */
    juce::String XgetDisplayTextFromUIValue (int uiValue) const;

    /** The UI value of a display number: maps min(decimals, 4) down to 0, each keyed by the number
        times 10^k truncated toward zero. False when the decimals are negative, or no map holds its
        key (keys outside the 32-bit range are never held). */
    bool XgetUIValueFromDisplayNumber (double displayNumber, int& uiValue) const;

    int XgetNumOfEntries() const               { return deviceToUI.size(); }

    static constexpr int C_maxNumOfDecimal = 4;

private:
    int tableID = -1;
    int numOfDecimal = 0;
    juce::HashMap<int, int> deviceToUI;
    juce::HashMap<int, juce::String> deviceToText;
    juce::HashMap<int, int> uiToDevice;
    juce::HashMap<int, int> displayNumberToUI[C_maxNumOfDecimal + 1];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericValueTable)
};
