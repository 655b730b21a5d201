#pragma once

#include "model/compiler/XDSPQueltaPreset.h"

/**
    The preset bank of a Devozi DSP device: 200 slots of an 80-byte header and up to 1 MiB of
    text:

    | Offset | Size   | Content                                  |
    |--------|--------|------------------------------------------|
    | 0      | 2      | preset number, big-endian                |
    | 2      | 4      | text length, big-endian                  |
    | 6      | 1      | no-mute flag: 0xFF set, 0 not            |
    | 7      | 32     | preset name, UTF-8, zero-padded          |
    | 39     | 32     | hash, 32 lowercase hex digits            |
    | 80     | length | "target:value" records, ';' between them, CR after the last |

    A slot holds only the header until values are written; the text grows as they come (up to
    the 1 MiB cap), so a bank of 200 presets does not take 200 MiB. The cache file holds, for
    every preset with values, its header and its text, in slot order.

    Threads as XDSPQueltaPreset.
*/
class XDSPDevoziPreset : public XDSPQueltaPreset
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDSPDevoziPreset>;
    using XDSPQueltaPreset::XwriteNextPresetValue;

    static constexpr juce::uint32 C_headerSize = 80;
    static constexpr juce::uint32 C_maxTextSize = 1048576;
    static constexpr juce::uint32 C_blockSize = C_headerSize + C_maxTextSize;
    static constexpr int C_noMuteOffset = 6;
    static constexpr int C_nameOffset = 7;
    static constexpr int C_hashOffset = 39;

    XDSPDevoziPreset();
    ~XDSPDevoziPreset() override;

    void XinitializePresetHeader (juce::uint64 deviceID) override;
    bool XenablePreset (juce::uint16 preset, const juce::String& name, bool noMute) override;

    /** A block with values: an enabled preset without values is not sent. */
    bool XhasPreset (juce::uint16 preset) override;
    juce::String XgenerateHash (juce::uint16 preset) override;
    juce::String XgetPresetName (juce::uint16 preset) override;
    bool XloadFromCacheFile() override;
    bool XwriteToCacheFile() override;

    /** Appends "target:value" and CR, turning the previous record's CR into ';'. */
    bool XwriteNextPresetValue (juce::uint16 preset, const juce::String& target, int value) override;
    juce::uint32 xgetFilledSize (juce::uint16 preset) override;
    bool xloadFromStream (juce::InputStream& stream) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPDevoziPreset)
};
