#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class XDeviceGenericParameterID;
class XDSPGenericParameterID;

/**
    The checks and choices of the dialogs, kept apart from their widgets so that each rule is
    one function: what a page-size field accepts, which CAN bus ID and preset numbers are free,
    which item of a preferences list a stored value selects, how a preset detail cell reads.
    Pure functions; any thread.
*/
namespace XDialogRules
{
    //==============================================================================
    // Page size

    /** The smallest and largest page side a page-size field accepts. */
    constexpr int C_minPageSide = 200;
    constexpr int C_maxPageSide = 3000;

    /** What a page-size field keeps after Return or losing the focus: the typed value when the
        text is digits only and within 200 to 3000 (leading zeros dropped), else stored. */
    int XacceptPageSide (const juce::String& text, int stored);

    //==============================================================================
    // CAN panels

    /** No free bus ID: all sixteen are used. */
    constexpr int C_noFreeBusID = 99;

    /** The lowest bus ID from 0 to 15 that no panel uses, or C_noFreeBusID. */
    int XlowestFreeCANBusID (const juce::Array<int>& usedBusIDs);

    //==============================================================================
    // Preferences

    /** The values of the offline detection and polling lists, in list order. */
    const juce::Array<int>& XofflineToleranceValues();
    const juce::Array<int>& XpollingIntervalValues();

    /** The item (0-based) that a stored offline tolerance selects; -1 leaves the selection as
        it was (more than 12 seconds). */
    int XofflineToleranceItem (int seconds);

    /** The item (0-based) that a stored polling interval selects; -1 leaves the selection as it
        was (more than 300 seconds). */
    int XpollingIntervalItem (int seconds);

    /** The height of the preferences' sample text for a font-size index: 15 times its scale,
        13.5 for an index outside 0 to 5. */
    float XsampleTextHeight (int index);

    /** The region numbers the region lists offer for a brand, in list order (an item's ID is
        the number + 1): 1 to 7 for brand 0; none for any other brand. "All" (0) is never
        offered. */
    juce::Array<int> XofferedRegions (int brand);

    /** The language numbers the language lists offer for a brand, in list order (an item's ID
        is the number + 1): English, the two Chinese, German, French and Spanish for brand 0;
        none for any other brand. Italian (4) is never offered: its texts are not complete. */
    juce::Array<int> XofferedLanguages (int brand);

    //==============================================================================
    // Device control address and device attributes

    /** What the control IP field keeps after Return or losing the focus. Empty text keeps ip
        and answers true; a dotted-quad IPv4 address other than 0.0.0.0 becomes ip (true);
        anything else leaves ip as it was and answers false (the caller warns). */
    bool XacceptControlIP (const juce::String& text, juce::String& ip);

    /** How a value field shows attribute index of attributes for a field of type typeCode:
        empty when the attribute is missing, stored with another type, or of type 0 or above 13.
        Bytes as lower-case hex pairs, integers in decimal, doubles and floats to six
        significant digits, booleans "1" or "0", texts as stored. */
    juce::String XdeviceAttrText (const XDeviceGenericParameterID& attributes, int index, int typeCode);

    /** Stores the typed text of a value field into attribute index when it exists and has type
        typeCode; false (nothing changed) otherwise, and for empty binary text. Binary text is cut
        at blanks, tabs, CR and LF; every non-empty token is one byte, its hex digits read with
        other characters ignored and the low 8 bits kept. Integers are read as a decimal start
        (0 without digits) and keep the low bits of their width; booleans store 1 for non-zero. */
    bool XstoreDeviceAttrText (XDeviceGenericParameterID& attributes, int index, int typeCode, const juce::String& text);

    //==============================================================================
    // Key attributes of a user-protocol control binding

    /** The key attribute's value as its field shows it (the forms of XdeviceAttrText). */
    juce::String XkeyAttrText (const XDSPGenericParameterID& identity, int index, int typeCode);

    /** Stores typed text into key attribute index as XstoreDeviceAttrText does, except that
        binary text keeps empty pieces: every piece between two separators, or after a trailing
        one, is one byte (0 when empty), so "01  ab" gives 01 00 ab. */
    bool XstoreKeyAttrText (XDSPGenericParameterID& identity, int index, int typeCode, const juce::String& text);

    /** True for the type codes that declare an attribute (1 to 13): a description of another
        type gets none when a protocol fills an identity. */
    constexpr bool XtypeHasAttribute (int typeCode) noexcept   { return typeCode >= 1 && typeCode <= 13; }

    /** The key attribute that the row of a description shows: the number of descriptions
        before it that got an attribute; -1 for a row whose type gets none. */
    int XkeyAttrIndexOfRow (const juce::Array<int>& descriptionTypes, int row);

    /** Binary text as bytes: pieces cut at blanks, tabs, CR and LF, each piece's hex digits
        read with other characters ignored and the low 8 bits kept. Empty pieces give 0 when
        emptyPiecesCount is set and are skipped otherwise. Empty text gives no bytes. */
    std::vector<juce::uint8> XparseBinaryText (const juce::String& text, bool emptyPiecesCount);

    //==============================================================================
    // Project presets

    /** How many preset numbers a project can hold. */
    constexpr int C_maxPresets = 200;

    /** Presets from this 0-based number on are unknown to devices that hold 70 presets. */
    constexpr int C_smallDevicePresets = 70;

    /** The 1-based numbers from 1 to count whose 0-based number is free in names (one entry per
        0-based number, an empty text where no preset is; entries past the end count as free).
        count is bounded by C_maxPresets. */
    juce::Array<int> XofferedPresetNumbers (const juce::StringArray& names, int count);

    /** True when a preset can be copied at all: some number below C_maxPresets is free. */
    bool XcanCopyPreset (const juce::StringArray& names);

    /** True when a preset other than row already has exactly this name (case-sensitive). */
    bool XisDuplicatePresetName (const juce::StringArray& names, int row, const juce::String& name);

    /** The "In Ch." cell of a preset detail row: the 1-based channel, label 551 ("N/A") for 255
        or more. */
    juce::String XdetailInputChannelText (int inputChannel);

    /** The "Ch./Band" cell: the 1-based channel or band, label 551 ("N/A") when negative. */
    juce::String XdetailBandText (int band);
}
