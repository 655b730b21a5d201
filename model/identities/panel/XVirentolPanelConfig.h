#pragma once

#include <juce_core/juce_core.h>

/**
    The panel configuration of a panel-type device (touch, PC, console and site manager devices,
    the Murvel and Tactra panels, the Devozi control device) as the compile step builds it: the
    configuration text and the optional user-protocol block, carried to the device proxy that
    uploads them.

    The MD5 hash of the configuration tells whether the device already holds it; after a good
    upload the proxy keeps a copy in the cache file "<device ID>_Panel.xml" in the application
    data folder.

    Reference-counted: the compile step and the proxy share it. Filled on the message thread,
    read by the proxy's thread after filling has ended; no lock.

    @see XVirentolMiniPanelConfig
*/
class XVirentolPanelConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XVirentolPanelConfig>;

    XVirentolPanelConfig();
    ~XVirentolPanelConfig() override;

    /** A new buffer of the given length for the configuration (zero-filled; the caller fills
        it), replacing the previous one. */
    juce::uint8* XcreatePanelConfigBuffer (juce::uint32 length);

    /** The same for the user-protocol block. */
    juce::uint8* XcreatePanelGenericProtocolBuffer (juce::uint32 length);

    /** The MD5 digest of the configuration buffer, 32 lower-case hex digits; also kept in hash. */
    juce::String XgenerateHash();

    /** Writes the configuration buffer to the cache file. False, logged, for device ID 0 or
        when the file cannot be replaced or written (a partly written file is removed). */
    bool XwriteToCacheFile();

    /** The cache file of this device in the application data folder. */
    juce::File XgetCacheFile() const;

    const juce::uint8* XgetPanelConfigBuffer() const noexcept          { return configBuffer.get(); }
    juce::uint32 XgetPanelConfigLength() const noexcept                { return configLength; }
    const juce::uint8* XgetPanelGenericProtocolBuffer() const noexcept { return protocolBuffer.get(); }
    juce::uint32 XgetPanelGenericProtocolLength() const noexcept       { return protocolLength; }

    //==============================================================================
    juce::uint64 deviceID = 0;
    juce::String hash;

    static const char* const C_cacheFileSuffix;   // "_Panel.xml"

private:
    juce::uint32 configLength = 0;
    juce::HeapBlock<juce::uint8> configBuffer;
    juce::uint32 protocolLength = 0;
    juce::HeapBlock<juce::uint8> protocolBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPanelConfig)
};
