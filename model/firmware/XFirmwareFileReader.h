#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <utility>
#include <vector>

/**
    The one way firmware files and the archives inside them are read. A firmware file comes from
    the user and is treated as hostile: its size is checked before anything is allocated, it is
    read whole with one allocation, and an archive is opened only when its entry count and every
    entry's size are within bounds.

    Every operation may run on any thread; nothing is shared.

    @see XQueltaFirmware, XDevoziFirmware, XDevoziRecoveryFirmware
*/
class XFirmwareFileReader
{
public:
    /** Largest firmware file that is read: every image the devices take is far smaller, and a
        file is held in memory whole (with its unpacked parts) while it is checked and sent. */
    static constexpr juce::int64 C_maxFirmwareFileSize = 128 * 1024 * 1024;

    /** Most entries an archive may hold: a bundle carries three parts, a package of I/O-card
        images a few dozen; more is no firmware file and would cost time for every entry. */
    static constexpr int C_maxArchiveEntries = 1024;

    /** Result of XreadFile. */
    enum class Result
    {
        ok,
        notAFile,       ///< no path, missing, a folder or not a regular file
        badSize,        ///< empty or above C_maxFirmwareFileSize (not read)
        unreadable      ///< could not be opened or read whole
    };

    /** Reads a whole regular file into contents, sized once to the file's length. contents is
        left empty unless the result is ok. */
    static Result XreadFile (const juce::File& file, juce::MemoryBlock& contents);

    /** As XreadFile, and on badSize logs the size refusal for the caller's class and operation
        (logPrefix, e.g. "XQueltaFirmware::XloadFirmwareFile") and sets errorText to message 211. */
    static Result XreadFile (const juce::File& file, juce::MemoryBlock& contents,
                             const char* logPrefix, juce::String& errorText);

    /** The file's size when it is a regular file, -1 otherwise. */
    static juce::int64 XgetRegularFileSize (const juce::File& file);

    /** Receives the bytes of an unpacked entry chunk by chunk, in order; returning false stops
        the unpacking (which then fails). */
    using ChunkHandler = std::function<bool (const juce::uint8* data, size_t size)>;

    /** Unpacks entry index of the archive held in memory, handing its bytes to handler in chunks.
        False when the bytes are no archive, the archive has more than C_maxArchiveEntries
        entries, the entry is missing, announces more than XUtility::C_maxUnzippedEntrySize bytes
        or delivers fewer than it announces, or handler stops it. An empty entry succeeds with no
        call. */
    static bool XinflateEntry (const void* data, size_t size, int index, const ChunkHandler& handler);

    /** The same for the first entry named entryName exactly (letter case counts). */
    static bool XinflateEntry (const void* data, size_t size, const juce::String& entryName,
                               const ChunkHandler& handler);

    /** Unpacks the entry named entryName whole into output (replacing its content). */
    static bool XunpackEntry (const void* data, size_t size, const juce::String& entryName,
                              juce::MemoryBlock& output);

    /** Unpacks the named entries of the archive file, each whole into its block, in one opening
        of the file: a file that is no regular file, is empty or above C_maxFirmwareFileSize is
        refused unread, and the archive is read from the file as the entries are unpacked (never
        held in memory). False, with every block emptied, when any entry fails as XunpackEntry
        would. */
    static bool XunpackEntries (const juce::File& file, const std::vector<std::pair<juce::String, juce::MemoryBlock*>>& entries);

    /** True when the bytes are an archive with 1 to C_maxArchiveEntries entries, every one of
        which unpacks completely within XUtility::C_maxUnzippedEntrySize, and all of them
        together within that size too. Unpacks into a small scratch buffer, keeping nothing. */
    static bool XcheckArchive (const void* data, size_t size);

    /** The entry names in archive order; false (names empty) when the file is no readable
        archive or holds more than C_maxArchiveEntries entries. */
    static bool XlistEntryNames (const juce::File& file, juce::StringArray& names);

    /** Big-endian reads of untrusted bytes; the caller checks the bounds. */
    static juce::uint32 XreadBigEndian32 (const juce::uint8* bytes) noexcept;
    static void XwriteBigEndian32 (juce::uint8* bytes, juce::uint32 value) noexcept;

private:
    XFirmwareFileReader() = delete;
};
