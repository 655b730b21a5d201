#pragma once

#include "model/compiler/XDSPQueltaPreset.h"

/**
    The preset bank of a Virentol DSP device: 200 slots at construction (70 once
    XinitializePresetHeader ran) of one 20,992-byte block each:

    | Offset | Size   | Content                                                 |
    |--------|--------|---------------------------------------------------------|
    | 0      | 1      | enable byte: 0 defined, 0xFF empty                       |
    | 1      | 32     | preset name, UTF-8, zero-padded                          |
    | 33     | 32     | hash, 32 lowercase hex digits                            |
    | 65     | 1      | no-mute flag: 0xFF set, 0 not                            |
    | 512    | 4,094  | value enable bytes: 0 when value i is present            |
    | 4,608  | 16,376 | value i, big-endian signed 32-bit, at 4,608 + 4 × i       |

    The cache file holds every slot's block in order, 0xFF blocks for empty slots.

    Threads as XDSPQueltaPreset.
*/
class XDSPVirentolPreset : public XDSPQueltaPreset
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDSPVirentolPreset>;
    using XDSPQueltaPreset::XwriteNextPresetValue;

    static constexpr juce::uint32 C_blockSize = 20992;
    static constexpr juce::uint32 C_numOfCompiledPresets = 70;
    static constexpr juce::uint32 C_maxNumOfValues = 4094;
    static constexpr int C_nameOffset = 1;
    static constexpr int C_hashOffset = 33;
    static constexpr int C_noMuteOffset = 65;
    static constexpr int C_valueEnableOffset = 512;
    static constexpr int C_valueOffset = 4608;

    XDSPVirentolPreset();
    ~XDSPVirentolPreset() override;

    void XinitializePresetHeader (juce::uint64 deviceID) override;
    bool XenablePreset (juce::uint16 preset, const juce::String& name, bool noMute) override;
    bool XhasPreset (juce::uint16 preset) override;
    juce::String XgenerateHash (juce::uint16 preset) override;
    juce::String XgetPresetName (juce::uint16 preset) override;
    bool XloadFromCacheFile() override;
    bool XwriteToCacheFile() override;
    bool XwriteNextPresetValue (juce::uint16 preset, int value) override;
    bool XwriteNextDisabledPresetValue (juce::uint16 preset) override;
    juce::uint32 xgetFilledSize (juce::uint16 preset) override;
    bool xloadFromStream (juce::InputStream& stream) override;

private:
    /** The slot's block when it has one and the preset is in range; null otherwise. */
    juce::uint8* xgetWritableBlock (juce::uint16 preset);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPVirentolPreset)
};
