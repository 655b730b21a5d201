#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

/**
    The preset bank image of a DSP device: for each of up to 200 preset slots, the data block the
    device loads (a fixed block of binary values for the Virentol family, a header and a text of
    "target:value" records for the Devozi family), each with its own MD5 hash. The hash is taken
    with the block's hash bytes set to 0xFF, so a device can verify a block the same way.

    A bank is built by the device compile (enable or clear every slot, let the modules append
    their values, XgenerateAllHash), compared with the device through XgetHash, sent through
    XgetFilledPresetBuffer, read back through XgetEntirePresetBuffer and cached per device as
    "<deviceID>_Preset.dat".

    Shared through reference-counted pointers by the device model and its proxy; the count is not
    atomic, so a bank is used from one thread at a time (the message thread while compiling, the
    proxy's thread while presets are sent, read back or cached).

    @see XDSPVirentolPreset, XDSPDevoziPreset
*/
class XDSPQueltaPreset : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDSPQueltaPreset>;

    static constexpr int C_maxNumOfPresets = 200;
    static constexpr const char* C_cacheFileSuffix = "_Preset.dat";

    XDSPQueltaPreset();
    ~XDSPQueltaPreset() override;

    //==============================================================================
    /** Sets the family's preset count and block size and the device ID; empties every slot's
        hash and filled size and refills existing blocks with 0xFF. */
    virtual void XinitializePresetHeader (juce::uint64 deviceID);

    /** Gives the slot a block (an existing one is kept), an empty hash and no values; the family
        then writes its header fields. False (logged) for a slot out of range. */
    virtual bool XenablePreset (juce::uint16 preset, const juce::String& name, bool noMute);

    /** Whether the slot holds a preset the device should receive. */
    virtual bool XhasPreset (juce::uint16 preset);

    /** Computes the slot's hash, keeps it and writes it into the block. */
    virtual juce::String XgenerateHash (juce::uint16 preset) = 0;
    virtual juce::String XgetPresetName (juce::uint16 preset) = 0;

    /** Reads the bank from "<deviceID>_Preset.dat". False (logged) without a device ID, without
        the file or when it cannot be opened. A damaged file loads the presets before the
        damage. */
    virtual bool XloadFromCacheFile() = 0;

    /** Writes the bank to "<deviceID>_Preset.dat", replacing the old file only once the new one
        is complete. False (logged) without a device ID or when the file cannot be written. */
    virtual bool XwriteToCacheFile() = 0;

    /** Appends one value (Virentol) or one target record (Devozi) to an enabled slot. The other
        family's form refuses with a log line. */
    virtual bool XwriteNextPresetValue (juce::uint16 preset, int value);
    virtual bool XwriteNextPresetValue (juce::uint16 preset, const juce::String& target, int value);

    /** Takes the place of a value the preset does not hold (Virentol). */
    virtual bool XwriteNextDisabledPresetValue (juce::uint16 preset);

    /** The bytes of the slot's block that go to the device. */
    virtual juce::uint32 xgetFilledSize (juce::uint16 preset) = 0;

    /** The reading step of XloadFromCacheFile on any stream. */
    virtual bool xloadFromStream (juce::InputStream& stream) = 0;

    //==============================================================================
    /** Sets the slot's filled size after a proxy read its block from the device. Negative
        sizes are refused and sizes beyond the block are cut to block size − 80 (both logged). */
    void XupdatePresetDataSize (juce::uint16 preset, int size);

    /** Releases the slot's block; hash empty; filled size 0. */
    void XclearPreset (juce::uint16 preset);

    /** The slot's block and, in length, what to send of it; null (logged) without a block. */
    const juce::uint8* XgetFilledPresetBuffer (juce::uint16 preset, juce::uint32* length);

    /** The slot's whole block (created, all 0xFF, when missing) and its size in length: where a
        proxy reads a block from the device. */
    juce::uint8* XgetEntirePresetBuffer (juce::uint16 preset, juce::uint32* length);

    void XgenerateAllHash();
    juce::String XgetHash (juce::uint16 preset);

    juce::uint64 XgetDeviceID() const noexcept             { return deviceID; }
    void XsetDeviceID (juce::uint64 id) noexcept           { deviceID = id; }
    juce::uint32 XgetNumOfPresets() const noexcept         { return numOfPresets; }
    juce::uint32 XgetBlockSize() const noexcept            { return blockSize; }

    /** The slot's block as it stands (null without one); its allocation may be shorter than the
        block size, the missing bytes counting as 0xFF. */
    const juce::MemoryBlock* xgetBlock (juce::uint16 preset) const noexcept;

protected:
    /** True for a slot below the number of presets; logs logText and the number otherwise. */
    bool xcheckPreset (juce::uint16 preset, const char* logText) const;

    /** The slot's block with at least bytes allocated (at most the block size), new bytes 0xFF;
        created when missing. */
    juce::uint8* xensureBlock (juce::uint16 preset, juce::uint32 bytes);

    /** Sets the 32 hash bytes at offset to 0xFF, hashes the first count bytes of the block,
        writes the hex digits back and keeps them as the slot's hash. */
    juce::String xhashBlock (juce::uint16 preset, int hashOffset, juce::uint32 count);

    /** Opens the cache file for a loader; null (logged) when it cannot be read. */
    std::unique_ptr<juce::FileInputStream> xopenCacheFile (const char* className) const;

    juce::uint64 deviceID = 0;
    std::array<juce::String, C_maxNumOfPresets> hashes;
    std::array<std::unique_ptr<juce::MemoryBlock>, C_maxNumOfPresets> blocks;
    std::array<juce::uint32, C_maxNumOfPresets> filledSizes {};
    juce::uint32 numOfPresets = C_maxNumOfPresets;
    juce::uint32 blockSize = 0;

    /** Bytes a new block starts with: the whole block, or only the Devozi header. */
    juce::uint32 initialBlockSize = 0;

    static constexpr int C_hashSize = 32;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPQueltaPreset)
};
