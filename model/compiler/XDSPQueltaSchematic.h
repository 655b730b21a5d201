#pragma once

#include <juce_core/juce_core.h>

/**
    The schematic image of a DSP device: the bytes of the device's DSP schematic file, which the
    device stores so that the design can be read back from it, with the device ID, the project ID
    text, the power-on preset and the project group IDs that travel with it. Cached per device as
    "<deviceID>_Schematic.xml", byte for byte the schematic file.

    Shared through reference-counted pointers by the device model and its proxy; the count is not
    atomic, so an image is used from one thread at a time (the message thread while compiling,
    the proxy's thread while it is sent, read back or cached).

    @see XDSPQueltaNetlist, XDSPQueltaPreset
*/
class XDSPQueltaSchematic : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDSPQueltaSchematic>;

    static constexpr juce::uint16 C_noPowerOnPreset = 1000;
    static constexpr const char* C_cacheFileSuffix = "_Schematic.xml";

    XDSPQueltaSchematic();
    ~XDSPQueltaSchematic() override;

    void XsetDeviceID (juce::uint64 deviceID, const juce::String& projectID, juce::uint16 powerOnPreset);

    /** Replaces the group IDs with a copy of the given array. */
    void XsetProjectGroupID (const juce::Array<juce::uint64>& groupIDs);

    /** Replaces the buffer by size new bytes (contents undefined) for the caller to fill. */
    juce::uint8* XcreateSchematicBuffer (juce::uint32 size);

    /** MD5 of the buffer as 32 lowercase hex digits; kept as the hash and answered. */
    juce::String XgenerateHash();

    /** Reads the cache file into a new buffer; the hash is not recomputed. False (logged)
        without a device ID, without the file, for a file that cannot be read whole or one larger
        than any schematic (XUtility::C_maxLoadedFileSize); the image then stays as it was. */
    bool XloadFromCacheFile();

    /** Writes the buffer to the cache file, replacing the old one only once the new one is
        complete. False (logged) without a device ID or when the file cannot be written. */
    bool XwriteToCacheFile();

    /** The reading step of XloadFromCacheFile on any stream of the given length. */
    bool xloadFromStream (juce::InputStream& stream, juce::int64 length, const juce::String& sourceName);

    //==============================================================================
    juce::uint64 deviceID = 0;
    juce::String projectID;
    juce::uint16 powerOnPreset = C_noPowerOnPreset;
    juce::Array<juce::uint64> projectGroupIDs;
    juce::String hash;
    juce::uint32 bufferSize = 0;
    juce::HeapBlock<juce::uint8> buffer;

    /** Keys of the AW DSP design description a Marvessa DSP device reports. */
    static const juce::String C_modNameTag, C_classIDTag, C_IDTag, C_ctrlListTag,
                              C_ctrlNameTag, C_ctrlHandleTag, C_ctrlMaskTag, C_ctrlSizeTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPQueltaSchematic)
};
