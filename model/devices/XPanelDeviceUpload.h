#pragma once

#include <juce_core/juce_core.h>

class XDevoziBaseDevice;
class XVirentolPanelConfig;
class XControlBaseComponent;

/**
    The file steps the panel devices share when they push: their element written through a
    private work file into the device file and read back into the panel configuration, the
    user-described protocols their controls use, and the walk over their controls.

    The files hold the panel's passwords: they get mode 0600 and none stays behind.

    Message thread only.

    @see XDevoziControlDevice, XMurvelDevice
*/
class XPanelDeviceUpload
{
public:
    /** Writes the device's element (common header of that type, XupdateXML with the flags)
        into `workName` and moves it over `deviceFile`, then reads the file into the
        configuration's buffer with its hash and deletes it. Logs with `logPrefix`; on a failed
        write or move answers false with `readFailed` false, on a failed read-back with
        `readFailed` true. No file stays behind. */
    static bool XwriteAndReadBack (XDevoziBaseDevice& device, XVirentolPanelConfig& configuration, const juce::File& deviceFile,
                                   const juce::String& workName, int xmlType, bool flag1, bool flag2, bool flag3,
                                   const juce::String& logPrefix, bool& readFailed);

    /** The same steps for any element writer: the file's bytes end in `bytes` instead of a
        panel configuration. */
    static bool XwriteAndReadBack (const std::function<bool (juce::OutputStream*)>& writeElement, const juce::File& deviceFile,
                                   const juce::String& workName, int xmlType, const juce::String& logPrefix,
                                   juce::MemoryBlock& bytes, bool& readFailed);

    /** The user-described protocols of these IDs written into the protocol file and read into
        the configuration's protocol buffer; the file is deleted afterwards. Never fails a push. */
    static void XaddProtocols (XVirentolPanelConfig& configuration, const juce::Array<int>& protocolIDs, const juce::File& protocolFile);

    /** Every control of every page of the device, in child order. */
    static void XforEachControl (const XDevoziBaseDevice& device, const std::function<void (XControlBaseComponent&)>& visit);

    /** The IDs once each, in first-seen order, separated by one blank. */
    static juce::String XjoinUnique (const juce::Array<int>& ids);

    static constexpr int C_streamBufferSize = 32768;

private:
    XPanelDeviceUpload() = delete;
};
