#pragma once

#include <juce_core/juce_core.h>

/**
    The 3rd-party control configuration image of a DSP device: the compiled list of raw-string
    controls that the device runs by itself. Shared through reference-counted pointers; the count
    is not atomic, so an image is used from one thread at a time.

    A fresh buffer is all 0xFF (erased flash) except byte 0, the number of configurations.

    @see XDSPVirentol3rdPartyControlConfig
*/
class XDSPQuelta3rdPartyControlConfig : public juce::ReferenceCountedObject
{
public:
    XDSPQuelta3rdPartyControlConfig();
    ~XDSPQuelta3rdPartyControlConfig() override;

    /** Allocates a new buffer of the image size, fills it with 0xFF, sets byte 0 (the number of
        configurations) to 0 and the write position to 0. */
    virtual void XinitializeBuffer();

    /** The number of configurations in the image (byte 0 of the buffer; 0 without a buffer). */
    virtual int XgetNumOfConfig();

    int XgetMaxNumOfConfig() const noexcept          { return maxNumOfConfig; }
    int XgetImageSize() const noexcept               { return imageSize; }
    juce::int64 XgetWritePosition() const noexcept   { return writePosition; }
    const juce::uint8* XgetBuffer() const noexcept   { return buffer.get(); }

    using Ptr = juce::ReferenceCountedObjectPtr<XDSPQuelta3rdPartyControlConfig>;

protected:
    int maxNumOfConfig = 0;
    juce::HeapBlock<juce::uint8> buffer;
    int imageSize = 0;
    juce::int64 writePosition = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPQuelta3rdPartyControlConfig)
};
