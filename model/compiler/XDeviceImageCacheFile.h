#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    The cache files that keep one copy of each device image per device in the application data
    folder ("<deviceID>_Netlist.dat", "_Preset.dat", "_3rdParty.dat", "_Schematic.xml").

    A cache is written to a temporary file beside it and moved over the old one only when every
    byte was written, so a crash or a full disk never leaves a half-written cache behind.

    Called on whichever thread owns the image at the time (the message thread or a proxy thread).
*/
class XDeviceImageCacheFile
{
public:
    /** The data folder's file "<deviceID in decimal><suffix>". */
    static juce::File XgetCacheFile (juce::uint64 deviceID, const char* suffix);

    /** Whether the device has that cache file (a file, not a folder). Where a listing of the
        data folder is in force on the calling thread (XScopedFolderListing), it answers from
        the listing instead of asking the file system. */
    static bool XcacheFileExists (juce::uint64 deviceID, const char* suffix);

    /** While one lives, XcacheFileExists on the thread that made it answers from one listing
        of the data folder read when it was made: a start-up that makes a proxy for each of a
        thousand listed devices asks for three cache files per device, nearly all missing, and
        one folder read costs less than those thousands of look-ups. Cache files written through
        this class on the same thread meanwhile join the listing. Not nested: an inner one
        changes nothing. Made and ended on one thread. */
    class XScopedFolderListing
    {
    public:
        XScopedFolderListing();
        ~XScopedFolderListing();

        XScopedFolderListing (const XScopedFolderListing&) = delete;
        XScopedFolderListing& operator= (const XScopedFolderListing&) = delete;

        struct XListing;

    private:
        std::unique_ptr<XListing> listing;    // null for an inner one
    };

    /** Writes the cache through writeBody and moves it into place. logPrefix names the caller
        ("XDSPQueltaNetlist->XwriteToCacheFile"); removeErrorText is the caller's line for an old
        cache that cannot be replaced. False with a log line on any failure; the old file then
        stays as it was. */
    static bool XwriteCacheFile (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeBody,
                                 const juce::String& logPrefix, const juce::String& removeErrorText);

    /** Writes size bytes as the whole cache file (see above). */
    static bool XwriteCacheFile (const juce::File& target, const void* data, size_t size,
                                 const juce::String& logPrefix, const juce::String& removeErrorText);

    /** Opens the cache of a device for reading. Null with the caller's log line ("<logPrefix>:
        Cannot load, device ID 0", "File Not Found" and the path, "Cannot open file:" and the path)
        when there is no device ID, no such file (or a folder) or it cannot be opened. */
    static std::unique_ptr<juce::FileInputStream> XopenCacheFile (juce::uint64 deviceID, const char* suffix,
                                                                   const juce::String& logPrefix);

    static constexpr int C_streamBufferSize = 32768;
};
