#pragma once

#include <juce_graphics/juce_graphics.h>

class XControlBaseComponent;
class XDSP3rdPartyParameterID;

/**
    The rules of the 3rd-party command editor, its test screen, the control name dialog and the
    native string dialog, kept apart from their widgets: which positions the position lists
    offer, what the port and range fields accept, which role each byte of a command plays, where
    its cell sits, what the test status line says, which names are refused.
    Pure functions on the values given; any thread.
*/
namespace X3rdPartyRules
{
    //==============================================================================
    // Who may read and write

    /** True for the button kinds whose value can be read back (4, 5, 6, 8, 10 to 13); every
        button writes. Dials read and write; LEDs and meters only read. */
    bool XbuttonReads (int buttonType) noexcept;

    /** What Ok does to a bound control's own range: an unset maximum, minimum or step takes
        the parameter's maximum, minimum or 1; when any was filled the control is marked
        modified. Answers whether any was filled. */
    bool XfillUnsetRange (XControlBaseComponent& control, int maximum, int minimum);

    //==============================================================================
    // Position lists

    /** The numbers a start list and a length list offer (the item ID is the number), and
        whether the two lists are enabled. */
    struct XPositionChoices
    {
        juce::Array<int> starts, lengths;
        bool enabled = false;
    };

    /** Checksum start and length: empty and disabled unless the checksum type is 1 or 2 and a
        command has bytes; otherwise from the shortest non-empty command. */
    XPositionChoices XcheckSumChoices (const XDSP3rdPartyParameterID& parameter);

    /** Value start and length in the write command, or in the expected reply: empty and
        disabled without bytes or without a value format. The length list of a binary format
        offers only its width (4, 2, 1; 3 for the processor format). */
    XPositionChoices XvalueChoices (const XDSP3rdPartyParameterID& parameter, bool reply);

    /** Whether a value start and length fit in a command of commandBytes bytes. */
    bool XvalueFits (int start, int length, int commandBytes) noexcept;

    /** The value length a value format fixes (4, 2, 1, 3), or 0 when it fixes none. */
    int XfixedValueLength (int valueFormat) noexcept;

    //==============================================================================
    // Fields

    enum class XEntry
    {
        unchanged,   // nothing to store (equal, or not a number)
        stored,
        refused      // the caller warns
    };

    /** The port field: the text's leading decimal number (0 when there is none); equal to port
        changes nothing, outside 1 to 65535 is refused (message 143). */
    XEntry XacceptPort (const juce::String& text, int& port);

    /** The device range fields (maximum when isMaximum, else minimum): the text must be a plain
        decimal number; it is scaled by 10 to the power scaleDecimals (0 to 4) and rounded half
        up. Equal: unchanged; a maximum below the minimum or a minimum above the maximum is
        refused (messages 145 and 146). Values beyond the 32-bit range are held at its ends. */
    XEntry XacceptLimit (const juce::String& text, bool isMaximum, int scaleDecimals, int& maximum, int& minimum);

    /** The decimals a 3rd-party range field scales by: DSP_DECIMAL (1 to 4) for the decimal
        text value format, else 0. */
    int XrangeScale (const XDSP3rdPartyParameterID& parameter) noexcept;

    /** True when the connection test row shows: TCP, an IPv4 address other than 0.0.0.0 and a
        port of 1 to 65534. */
    bool XshowsConnectionTest (const XDSP3rdPartyParameterID& parameter);

    /** The connection test status text (label) and colour by the test status 0 to 3. */
    int XconnectionStatusLabel (int status) noexcept;
    juce::Colour XconnectionStatusColour (int status);

    //==============================================================================
    // Bytes of a command

    enum class XByteRole
    {
        none,
        framing,    // start byte or end byte
        checksum,
        value
    };

    /** What colours the bytes of one command: framing, checksum range and type, value range
        (1-based, end excluded; an empty range when there is no value or it is not coloured). */
    struct XByteRules
    {
        bool hasStart = false;
        int endCount = 0;           // 0, 1 or 2 end bytes
        int checkSumType = 0;
        int checkSumStart = 0, checkSumEnd = 0;
        bool hasValue = false;
        int valueStart = 0, valueEnd = 0;
    };

    /** The rules of a parameter's command: the write command's value range when valueRange is
        1, the reply's when 2, none when 0. */
    XByteRules XbyteRulesOf (const XDSP3rdPartyParameterID& parameter, int valueRange);

    /** The role of the byte at 1-based position p of a command of n bytes. Both bytes of a CR
        and LF ending are framing; the processor checksum is the byte before the end bytes. */
    XByteRole XbyteRole (int p, int n, const XByteRules& rules) noexcept;

    /** The colour a role fills its cell with (transparent for none). */
    juce::Colour XroleColour (XByteRole role);

    /** Top left corner of the cell of byte p (1-based) in the editor's preview: the start byte
        one cell left of the first row, 15 bytes a row after it, rows 30 pixels apart. */
    juce::Point<int> XeditorCellOrigin (int p, bool hasStart, int top) noexcept;

    /** Top left corner of the cell of byte p in the test screen: 15 a row from x 180. */
    juce::Point<int> XtestCellOrigin (int p, int top) noexcept;

    /** True when a byte is drawn as a character above its hex digits (33 to 126). */
    constexpr bool XisPrintable (juce::uint8 byte) noexcept   { return byte >= 33 && byte <= 126; }

    /** Replies this long or longer count as no reply. */
    constexpr int C_maxShownReply = 99;

    //==============================================================================
    // Test status line

    struct XStatusLine
    {
        bool shown = false;
        juce::String text;
        juce::Colour colour;
    };

    /** The test screen's status line for a reply: none over UDP; a read reply of 1 to 99 bytes
        that interprets shows its value with the unit (black), one that does not an error; a
        write reply of 1 to 99 bytes "Reply received"; anything else "No reply message detected
        yet ... " (all red). */
    XStatusLine XtestStatus (bool readTest, XDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& reply);

    //==============================================================================
    // 3rd-party control object names

    /** Longest name, in characters. */
    constexpr int C_maxNameLength = 32;

    /** What typing a name gives: 0 when acceptable, 154 with the offending characters in
        invalidChars, 280 for a valid name that is too long. */
    int XcheckTypedName (const juce::String& name, juce::String& invalidChars);

    /** How many names a device may hold: 100 for the maker's processors of DSP type 0, else
        1000. */
    int XnameLimit (bool dspTypeZero) noexcept;

    //==============================================================================
    // Native control string dialog

    struct XNativeLayout
    {
        bool showWrite = false, showRead = false;
        int writeTop = 10, readTop = 100, height = 90;
    };

    /** Which groups show and where: without a control none (height 90); a periodically
        broadcast parameter the read group only at 90 (height 180); else write at 90 and read
        at 180 (height 270). */
    XNativeLayout XnativeLayout (bool hasControl, bool periodicBroadcast) noexcept;

    //==============================================================================
    // User-protocol control dialog

    /** Height of the generic control screen with rows key rows: 330 + 25 x rows + 30. */
    constexpr int XgenericScreenHeight (int rows) noexcept   { return 330 + 25 * rows + 30; }

    /** The decimals list's item for a stored number of decimals: 1 to 4 for 0 to 3, 0 (no
        item: the text shows as typed) for any other number. */
    constexpr int XdecimalsItem (int decimals) noexcept      { return decimals >= 0 && decimals <= 3 ? decimals + 1 : 0; }
}
