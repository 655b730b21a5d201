#pragma once

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

/** The value type of a parameter value held in a juce::var. */
enum QueltaValueDataType : int
{
    QueltaValueDataTypeInteger = 0,
    QueltaValueDataTypeBoolean = 1,
    QueltaValueDataTypeDouble = 2,
    QueltaValueDataTypeString = 3,
    QueltaValueDataTypeBinary = 4
};

/**
    Static helpers used throughout the system: address and hex text, typed value conversion,
    file and resource names, fixed-size character fields, validators, hashes, CRC-32, zip
    unpacking and firmware-image checks, and the shared constant texts and colour names.

    Every helper is a function of its arguments (and the read-only constants below); all may run
    on any thread at once. No helper throws or logs unless its description says so.
*/
class XUtility
{
public:
    //==============================================================================
    // Time stamps
    //==============================================================================

    /** The current local date and time as "YYYY-MM-DD hh:mm:ss.mmm" (23 characters); the clock
        is read once. Used to start every log line. */
    static juce::String XgetCurrentTimeStamp();

    /** The local date and time of the given instant in the log's time-stamp form
        ("%4d-%02d-%02d %02d:%02d:%02d.%03d"; a year below 1000 is padded with blanks). Instants
        before 1970 are allowed. Empty only when the platform cannot convert the instant. */
    static juce::String XformatTimeStamp (juce::int64 millisecondsSinceEpoch);

    //==============================================================================
    // Conversion and validation helpers
    //==============================================================================

    /** True when both texts are the same, case counting: what juce::String's == answers, but
        as one byte compare (a String holds UTF-8, so equal texts are equal bytes) instead of a
        character-by-character decode. For tag matching that runs per element of a file. */
    static bool XsameText (const juce::String& a, const juce::String& b) noexcept
    {
        const auto* first = a.getCharPointer().getAddress();
        const auto* second = b.getCharPointer().getAddress();
        return first == second || (*first == *second && std::strcmp (first, second) == 0);
    }

    /** Reads an integer as the C library's atoi does (leading white space, one optional sign,
        decimal digits up to the first other character, 0 without digits), independent of the
        locale; values beyond the int range saturate instead of wrapping. Every integer read from
        a file goes through this. Null reads as 0. */
    static int XparseInt (const char* text) noexcept;
    static int XparseInt (const juce::String& text) noexcept;

    /** Reads a 64-bit integer as atoll does (leading white space, one sign, decimal digits up to
        the first other character, 0 without digits); values beyond the range saturate. */
    static juce::int64 XparseInt64 (const char* text) noexcept;
    static juce::int64 XparseInt64 (const juce::String& text) noexcept;

    /** Reads an unsigned 64-bit integer over the whole range, as strtoull does: a leading minus
        gives the two's complement, values beyond 2^64 - 1 saturate. */
    static juce::uint64 XparseUInt64 (const juce::String& text) noexcept;

    /** The low 32 bits of XparseInt64: what atoi gives for a 32-bit field that is written as an
        unsigned number above 2147483647. */
    static juce::uint32 XparseLow32 (const juce::String& text) noexcept;

    /** Reads the longest decimal floating-point number at the start of the text, as strtod does
        in the "C" locale, whatever the process locale: leading white space, sign (kept on a
        zero: "-0" is -0.0), digits, fraction, exponent; no hex, "inf" or "nan". 0 when the text
        does not start with a number. A value beyond the double range becomes the largest finite
        value of that sign, one too small becomes 0. The one reader of floating-point numbers
        from files. Null reads as 0. */
    static double XparseDouble (const char* text) noexcept;
    static double XparseDouble (const juce::String& text) noexcept;

    // Network addresses. An IPv4 address is 4 bytes in text order, a MAC address 6 bytes.

    /** Parses dotted-quad text ("192.168.1.10": four decimal numbers 0 to 255, no blanks) into
        address[0..3]. On failure the 4 bytes are zeroed and the result is false; a null address
        gives false and writes nothing. */
    static bool XconvertStringToIPAddress (const juce::String& text, juce::uint8* address);

    /** The same parse as a number with the first byte most significant; 0 for invalid text
        (and for "0.0.0.0"). */
    static juce::uint32 XconvertStringToIPAddress (const juce::String& text);

    /** "a.b.c.d" in decimal without leading zeros; the empty text for a null address. */
    static juce::String XconvertIpAddressToString (const juce::uint8* address);

    /** Parses six hex pairs separated by ":" or "-" (mixed allowed; the last pair may be one
        digit; text after the sixth pair is ignored) into mac[0..5]. On failure the 6 bytes are
        zeroed and the result is false; a null mac gives false and writes nothing. */
    static bool XconvertStringToMacAddress (const juce::String& text, juce::uint8* mac);

    /** "00-1A-2B-3C-4D-5E" (upper case, 17 characters); the empty text for a null mac. */
    static juce::String XconvertMacAddressToString (const juce::uint8* mac);

    /** "001A2B3C4D5E" (upper case, 12 characters, for file names); empty for a null mac. */
    static juce::String XconvertMacAddressToFileNameUse (const juce::uint8* mac);

    /** Turns a 12-character file-name MAC into "xx-xx-xx-xx-xx-xx" (letter case kept, digits
        not checked); any other length gives the empty text. */
    static juce::String XconvertMacFileNameToMacAddressString (const juce::String& fileNameMac);

    /** True for a Dante name that is a maker's device MAC text: exactly 17 UTF-8 bytes with "-"
        at character positions 2, 5, 8, 11 and 14. */
    static bool XisQueltaDanteName (const juce::String& danteName);

    /** Checks a static Ethernet setup (4 bytes each; a null pointer counts as 0.0.0.0). True
        when DHCP is on, or when no address is 0.0.0.0 and IP and gateway share the mask's
        network. Otherwise false, with errorText set to the user message that explains why
        (current language); errorText is left alone on success. */
    static bool XvalidateEthernetSetup (const juce::uint8* ip, const juce::uint8* gateway,
                                        const juce::uint8* subnetMask, bool dhcp,
                                        juce::String& errorText);

    // Hex and display text (lower-case hex, "0a 1b ff").

    /** The byte of two hex digit characters; a character that is not a hex digit counts as 0. */
    static juce::uint8 XconvertHexToNum (juce::juce_wchar high, juce::juce_wchar low) noexcept;

    /** Every UTF-8 byte of the text as two hex digits, blank-separated; empty for empty text. */
    static juce::String XconvertStringToHexDisplayStirng (const juce::String& text);

    /** The block's bytes as two hex digits each, blank-separated; empty for an empty block. */
    static juce::String XconvertMemoryBlockToDisplayString (const juce::MemoryBlock& block);

    /** count bytes as two hex digits each, blank-separated; empty for null data or count < 1. */
    static juce::String XconvertBinaryDataToDisplayString (const juce::uint8* data, int count);

    /** The same form as XconvertBinaryDataToDisplayString; empty for null data or count 0. */
    static juce::String XformatHexStringData (const juce::uint8* data, unsigned int count);

    /** The block as printable text: bytes from 0x80 up, CR and LF become ".", zero bytes are
        dropped, every other byte is kept as its character. Empty for an empty block. */
    static juce::String XconvertByteToASCII (const juce::MemoryBlock& block);

    /** False when any byte is 0x80 or above, CR or LF (the block is better shown as hex);
        true otherwise, also for an empty block. */
    static bool XisASCIIHexData (const juce::MemoryBlock& block);

    /** Debugging hook kept for callers; it has no effect and reads nothing. */
    static void XdumpBuffer (const juce::String& title, const juce::uint8* data, int count) noexcept;

    // Typed parameter values.

    /** Sets value from text as the given type: integer as atoi reads it, boolean true only for
        "1", double as a decimal number prefix (0 when there is none), text as is, binary from
        hex text. An unknown type leaves value unchanged. Independent of the process locale. */
    static void XconvertStringToVarDataValue (juce::var& value, QueltaValueDataType type, const juce::String& text);

    /** The text of value as the given type: decimal integer, "1"/"0", a double with six
        significant digits ("%g" form, "." as decimal point), the text, or the binary block as
        lower-case hex without separators. Empty for an unknown type. Locale-independent. */
    static juce::String XconvertVarDataValueToString (const juce::var& value, QueltaValueDataType type);

    // Texts and names.

    /** The file's name without the last "." and what follows (empty for ".name"). */
    static juce::String XgetFileName (const juce::File& file);

    /** Makes a file readable and writable (a folder also enterable) by its owner only: mode
        0600 or 0700. False when the mode could not be set. */
    static bool XrestrictToOwner (const juce::File& file);

    /** The name under which an embedded resource is stored: "-" and "." become "_". */
    static juce::String XconvertFileNameToResourceName (const juce::String& fileName);

    /** The label with every line feed replaced by a blank, for web panels. */
    static juce::String XconvertLabelStringToWebLabelString (const juce::String& label);

    /** Removes one pair of enclosing double quotes, then turns every backslash-quote into a
        quote. No other escape is touched. */
    static juce::String XunescapeString (const juce::String& text);

    /** Copies the text's UTF-8 bytes into a fixed field of size bytes, zero-filling the rest; a
        text of size bytes or more fills the field with no terminator. Null or size < 1 does
        nothing. */
    static void XfillCharArrayWithString (char* array, int size, const juce::String& text);

    /** The text stored in a fixed field: its bytes up to the first zero or 0xFF byte (erased
        flash), or all size bytes. Invalid UTF-8 bytes are kept as the character of the same
        number rather than dropped. Empty for null or size < 1. */
    static juce::String XcreateStringFromCharArray (const char* array, int size);

    /** Splits "name@number" at the first "@": name before it, index the atoi of what follows.
        Without "@" the name is empty and the index is the atoi of the whole text; with "@" as
        the first character the name is the whole text and the index 0. */
    static void XbreakActionEventString (const juce::String& eventText, juce::String& name, int& index);

    /** True for a text that is empty or holds only white space: a label or name of blanks
        counts as none. */
    static bool XisBlankText (const juce::String& text) noexcept;

    // Validators.

    /** True for a non-empty text of digits, "." and "-" with "-" only first and at most one
        "." (a lone "-" or "." also passes: the check is for typing, not for a full number). */
    static bool XisDoubleNumberString (const juce::String& text);

    /** True when the "%Y-%m-%d %H:%M:%S" local time text lies strictly within 30 seconds of the
        system clock; isAhead is set to whether it lies beyond the upper bound. */
    static bool XvalidateTimeWithSystemClock (const juce::String& timeText, bool& isAhead);

    /** The same check against the given time (milliseconds since 1970) instead of the computer's
        clock. */
    static bool XvalidateTimeWithClock (const juce::String& timeText, juce::int64 nowMilliseconds, bool& isAhead);

    /** True when deviceVersion is at least requiredVersion, both read as major, minor, patch
        separated by blank, ".", "-" or "_" ("4.6.3 Beta2" is 4, 6, 3; "6.0" is 6, 0, 0). An
        empty required version accepts anything; otherwise an empty device version fails. */
    static bool XcheckDeviceVersion (const juce::String& requiredVersion, const juce::String& deviceVersion);

    /** True when the file holds a FILE_HASH attribute whose 32 lower-case hex digits are the
        MD5 of the file's text with those 32 characters blanked. False for a missing file, a
        folder, no FILE_HASH or a mismatch. */
    static bool XvalidateFileSignature (const juce::File& file);

    /** True when the name holds none of "=", double quote and blank. Otherwise false, with
        invalidChars set to those of the three that occur, each once, in that order; invalidChars
        is left alone for a valid name. */
    static bool Xvalidate3rdPartyControlName (const juce::String& name, juce::String& invalidChars);

    //==============================================================================
    // Hashes, CRC-32, zip and firmware-image helpers
    //==============================================================================
    // All of these may run on any thread; they share nothing but the read-only CRC table.
    // Every byte buffer, file and archive handed in is treated as untrusted: sizes are checked
    // before anything is read or allocated.

    /** The MD5 digest of a file's content as 32 lower-case hex digits; the empty text when the
        file is missing, is a folder, cannot be opened or is empty. */
    static juce::String XgenerateFileHashCode (const juce::File& file);

    /** A 32-bit key for a block: the text hash (h * 31 + c) of the block's MD5 digest text.
        Stable across runs and platforms, so it may be stored. */
    static juce::uint32 Xgenerate32BitHashForMemoryBlock (const juce::MemoryBlock& block);
    /** As above, for size bytes at data (null or a size below 1 hash as the empty block). */
    static juce::uint32 Xgenerate32BitHashForMemoryBlock (const void* data, int size);

    /** A 64-bit key for a block: the text hash (h * 101 + c) of the block's MD5 digest text. */
    static juce::uint64 Xgenerate64BitHashForMemoryBlock (const juce::MemoryBlock& block);
    /** As above, for size bytes at data (null or a size below 1 hash as the empty block). */
    static juce::uint64 Xgenerate64BitHashForMemoryBlock (const void* data, int size);

    /** Kept for callers that prepare the CRC table before use. The table is built at compile
        time for the reflected polynomial 0xEDB88320, so this only checks that the caller asks
        for that polynomial; it is complete before any thread can read it. */
    static void XinitializeCRC32Table (juce::uint32 polynomial);

    /** Runs the table-driven reflected CRC-32 register over size bytes, starting from crc, and
        returns the register without the final inversion: the standard CRC-32 of a buffer is
        ~XcalculateCRC32 (0xFFFFFFFF, data, size). A size below 1 or null data returns crc. */
    static juce::uint32 XcalculateCRC32 (juce::uint32 crc, const juce::uint8* data, int size) noexcept;

    /** The entry names of a zip archive in archive order; empty when the file is missing, is a
        folder or is no readable archive. */
    static juce::StringArray XgetZipFileNames (const juce::File& zipFile);

    /** True when the bytes read as a zip archive with at least one entry. */
    static bool XisZipData (const void* data, size_t size);

    /** Unpacks the first entry of a zip archive held in memory into the start of output, which
        grows to the entry's size when smaller and is never shrunk. False when there is no entry,
        it cannot be read completely, is empty or is larger than C_maxUnzippedEntrySize. */
    static bool XunzipMemoryToMemory (const void* data, size_t size, juce::MemoryBlock& output);

    /** As XunzipMemoryToMemory, for the first entry whose name equals entryName exactly (letter
        case counts). */
    static bool XunzipIndividualFileMemoryToMemory (const void* data, size_t size,
                                                    const juce::String& entryName,
                                                    juce::MemoryBlock& output);

    /** Reads the 14-byte trailer of a Virentol USB firmware image (ASCII hex text): the record
        count, the record length in characters and the two 8-bit values handed on to the USB
        upgrade. False, outputs untouched, for a null image or a length outside 14 to
        C_virentolImageMaxSize. */
    static bool XgetVirentolFirmwareInfo (const juce::uint8* image, juce::uint32 imageLength,
                                          juce::uint32& recordCount, juce::uint32& recordLength,
                                          juce::uint32& firstValue, juce::uint32& secondValue);

    /** Writes the model texts into a Virentol USB firmware image in place: decodes the records
        to the binary form, copies firstText to offset 0x4000 and secondText to 0x4030 (no
        terminating zero) and re-encodes every record with upper-case hex and a new checksum.
        The trailer is not touched. Returns false and leaves the image unchanged when the records
        do not fit the image before its trailer, the record length is below 4, or memory runs out. */
    static bool XinsertModelStringIntoVirentolFirmware (juce::uint8* image, juce::uint32 imageLength,
                                                        juce::uint32 recordCount, juce::uint32 recordLength,
                                                        const juce::String& firstText,
                                                        const juce::String& secondText);

    /** Reads the target/data segment at position in a parameter buffer ("/target:data;...\r").
        On success target and data point into the buffer (data is null when empty) and position
        moves to the next segment; on false all four outputs are cleared and position is kept.
        Call it in a loop until it returns false. */
    static bool XobtainNextTargetDataPairFromBuffer (const juce::uint8* buffer, int bufferSize, int& position,
                                                     const juce::uint8*& target, int& targetLength,
                                                     const juce::uint8*& data, int& dataLength);

    /** Appends "target:data" and a carriage return at position, turning the previous segment's
        carriage return into ";", and moves position past it. False, nothing written, when the
        segment and its two separators do not fit. Logs an error for "/CTL" and "/D_B" targets,
        whose data must be zero-terminated rather than numeric. */
    static bool XaddNextNumericSegmentToBuffer (juce::uint8* buffer, int bufferSize, int& position,
                                                const juce::uint8* target, int targetLength,
                                                const juce::uint8* data, int dataLength);

    /** Reads a FIR coefficient text file (decimal numbers separated by line breaks, blanks or
        commas) into coefficients as big-endian IEEE-754 floats, 4 bytes each. On failure
        errorText gets the user message, coefficients is left unchanged and the result is false;
        more than maxTaps numbers is a failure. Number parsing ignores the locale. */
    /** True for an existing regular file: not a folder, pipe or device, whose open or read could
        block for ever or never end. Every reader of a file it is handed asks this first. */
    static bool XisRegularFile (const juce::File& file);

    static bool XloadFIRCoefficientFromFile (const juce::File& file, juce::MemoryBlock& coefficients,
                                             int maxTaps, juce::String& errorText);

    /** Loads a whole file into a new byte array owned by data. False (data null, size 0) when the
        path is no readable file, the file is empty or larger than C_maxLoadedFileSize. */
    static bool XloadDataFromFile (const juce::String& path, std::unique_ptr<juce::uint8[]>& data,
                                   juce::uint32& size);

    /** The reflected CRC-32 table (polynomial 0xEDB88320), computed at compile time. */
    static const std::array<juce::uint32, 256> C_crcLookupTable;
    /** Always true: the table is filled before any code runs. */
    static constexpr bool C_crc32Initialized = true;

    /** Largest Virentol USB firmware image, and the size of its decoded binary form. */
    static constexpr juce::uint32 C_virentolImageMaxSize = 0x20100E;
    /** Offsets of the two model text fields in the decoded binary form. */
    static constexpr int C_virentolModelTextOffset1 = 0x4000;
    static constexpr int C_virentolModelTextOffset2 = 0x4030;

    /** Largest zip entry unpacked into memory: protects against archives that announce or
        expand to huge sizes. */
    static constexpr juce::int64 C_maxUnzippedEntrySize = 256 * 1024 * 1024;
    /** Largest file that XloadDataFromFile and XloadFIRCoefficientFromFile read whole. */
    static constexpr juce::int64 C_maxLoadedFileSize = 256 * 1024 * 1024;

    /** The largest FIR coefficient file that is read (4,096 values need far less). */
    static constexpr juce::int64 C_maxCoefficientFileSize = 16 * 1024 * 1024;

    //==============================================================================
    // Constant texts and colour names
    //==============================================================================

    /** The colour tables: 140 rows indexed alike. Row 0 "DEFAULT" and row 1 "TransparentBlack"
        (both opaque white), then the web colours spelled with "Grey", in the order they would
        have if spelled with "Gray". The colour number is the row index plus 1. */
    static constexpr int C_numColours = 140;
    static const std::array<const char*, C_numColours> C_colourNameString;
    static const std::array<int, C_numColours> C_colourID;
    static const std::array<juce::uint32, C_numColours> C_colourARGB;

    static const juce::String C_stringEmpty;
    static const juce::String C_string0;
    static const juce::String C_string1;

    /** Addresses that the interface scan drops: "127.0.0.1", "0.0.0.0". */
    static const juce::String C_filterOutIPs[2];

    static const juce::String C_validDecimalChar;          // "0123456789-"
    static const juce::String C_validDoubleChar;           // "0123456789.-"
    static const juce::String C_decimalChar;               // "."
    static const juce::String C_minusSignChar;             // "-"
    static const juce::String C_validHexChar;              // "0123456789AaBbCcDdEeFf"
    static const juce::String C_validMacSeparacter;        // ":-"
    static const juce::String C_validSimplePasswordCharacter;
    static const juce::String C_validDanteDeviceNameChar;
    static const juce::String C_invalid3rdPartyNameChar;   // "=", double quote, blank
    static const juce::String C_versionSeparatorChar;      // blank, ".", "-", "_"
    static const juce::String C_signatureHashName;         // "FILE_HASH"
    static const juce::String C_signatureEmptyHash;        // 32 blanks
    static const juce::String C_timeFormat;                // "%Y-%m-%d %H:%M:%S"
    static const juce::String C_d_bTargetPrefix;           // "/D_B"
    static const juce::String C_ctlTargetPrefix;           // "/CTL"
    static const juce::String C_cr;                        // carriage return
    static const juce::String C_escapedCr;                 // backslash, "r"
    static const juce::String C_defaultColourName;         // "DEFAULT"
    static const juce::String C_transparentColourName;     // "TransparentBlack"

private:
    XUtility() = delete;
};
