#pragma once

#include <juce_core/juce_core.h>

/**
    The 3rd-party control configuration image of a DSP device: the compiled list of raw-string
    controls that the device runs by itself. Shared through reference-counted pointers; the count
    is not atomic, so an image is used from one thread at a time.

    A fresh buffer is all 0xFF (erased flash) except the record count at its start (one byte for
    the Virentol family, two big-endian bytes for the Devozi family). The hash covers the whole
    buffer, so two images with the same records hash alike. The image is cached per device as
    "<deviceID>_3rdParty.dat", written for the record only (nothing reads it back).

    @see XDSPVirentol3rdPartyControlConfig, XDSPDevozi3rdPartyControlConfig
*/
class XDSPQuelta3rdPartyControlConfig : public juce::ReferenceCountedObject
{
public:
    XDSPQuelta3rdPartyControlConfig();
    ~XDSPQuelta3rdPartyControlConfig() override;

    /** Allocates a new buffer of the image size, fills it with 0xFF, sets byte 0 (the number of
        configurations) to 0, the write position to 0 and the device ID to 0. */
    virtual void XinitializeBuffer();

    /** The number of configurations in the image (byte 0 of the buffer; 0 without a buffer). */
    virtual int XgetNumOfConfig();

    /** MD5 of the whole buffer as 32 lowercase hex digits (not kept). */
    juce::String XgenerateHash() const;

    /** Writes the whole buffer to "<deviceID>_3rdParty.dat", replacing the old file only once the
        new one is complete. False (logged) without a device ID or when the file cannot be
        written. Called on the thread that owns the image. */
    bool XwriteToCacheFile();

    juce::uint64 XgetDeviceID() const noexcept             { return deviceID; }
    void XsetDeviceID (juce::uint64 id) noexcept           { deviceID = id; }

    int XgetMaxNumOfConfig() const noexcept          { return maxNumOfConfig; }
    int XgetImageSize() const noexcept               { return imageSize; }
    juce::int64 XgetWritePosition() const noexcept   { return writePosition; }
    const juce::uint8* XgetBuffer() const noexcept   { return buffer.get(); }

    /** The buffer for a copy read back from a device (image size bytes). */
    juce::uint8* XgetWritableBuffer() noexcept       { return buffer.get(); }

    using Ptr = juce::ReferenceCountedObjectPtr<XDSPQuelta3rdPartyControlConfig>;

protected:
    int maxNumOfConfig = 0;
    juce::HeapBlock<juce::uint8> buffer;
    int imageSize = 0;
    juce::int64 writePosition = 0;
    juce::uint64 deviceID = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPQuelta3rdPartyControlConfig)
};
