#pragma once

#include <juce_core/juce_core.h>

/**
    The cache files of the panel configurations: one file per device in the application data
    folder, named by the device ID in decimal and a suffix, holding exactly the bytes that were
    uploaded.

    Threads: no state; the caller keeps one writer per file.
*/
class XPanelCacheFile
{
public:
    /** The cache file of a device: the application data folder, "/", the device ID in unsigned
        decimal and the suffix. A non-existent file when the data folder is not known yet. */
    static juce::File XgetCacheFile (juce::uint64 deviceID, const char* suffix);

    /** Replaces the cache file with the bytes. Log lines start with logPrefix (the class and
        method). False, logged, for device ID 0, when the old file cannot be removed, or when the
        new one cannot be opened or written; a partly written file is removed. */
    static bool XwriteCacheFile (juce::uint64 deviceID, const char* suffix, const void* data, size_t size,
                                 const juce::String& logPrefix);

private:
    XPanelCacheFile() = delete;
};
