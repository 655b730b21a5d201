#pragma once

#include <juce_core/juce_core.h>

/**
    The configuration image of a mini panel: a fixed area of C_imageSize bytes, 0xFF where
    nothing is written, into which the mini panel compiler appends control records of
    C_recordSize bytes (so at most 240), advancing the write position and the length.

    Only the used part, rounded up to whole kilobytes, is hashed (MD5), uploaded and kept in the
    cache file "<device ID>_MiniPanel.dat" in the application data folder. The mini device
    proxy reads the cache back when it is created and compares its hash with the netlist hash
    the device reports.

    Reference-counted: the compile step and the proxy share it. Filled on the message thread,
    read by the proxy's thread after filling has ended; no lock.

    @see XVirentolPanelConfig
*/
class XVirentolMiniPanelConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XVirentolMiniPanelConfig>;

    XVirentolMiniPanelConfig();
    ~XVirentolMiniPanelConfig() override;

    /** The MD5 digest of the used part of the image (XgetUsedImageSize bytes), 32 lower-case
        hex digits; also kept in hash. */
    juce::String XgenerateHash();

    /** Writes the used part of the image to the cache file. False, logged, for device ID 0 or
        when the file cannot be replaced or written (a partly written file is removed). */
    bool XwriteToCacheFile();

    /** Reads the cache file into the start of the image; its size becomes the length. False,
        logged, for device ID 0, a missing, oversized or unreadable file; the image is then
        blank (all 0xFF) with length 0, so nothing stale is hashed as if it had been loaded. */
    bool XloadFromCacheFile();

    /** The length rounded up to a multiple of 1024 (0 for 0), within the image. */
    int XgetUsedImageSize() const noexcept;

    /** The cache file of this device in the application data folder. */
    juce::File XgetCacheFile() const;

    /** Fills the image with 0xFF and sets the length and write position to 0. */
    void XclearImage() noexcept;

    //==============================================================================
    static constexpr int C_imageSize = 15360;
    static constexpr int C_recordSize = 64;
    static constexpr int C_blockSize = 1024;

    juce::uint64 deviceID = 0;
    juce::String hash;
    juce::uint8 image[C_imageSize];
    juce::int32 writePosition = 0;
    juce::int32 length = 0;

    static const char* const C_cacheFileSuffix;   // "_MiniPanel.dat"

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolMiniPanelConfig)
};
