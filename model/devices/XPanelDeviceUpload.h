#pragma once

#include <juce_core/juce_core.h>

#include "network/proxy/XProxyCommandType.h"

class XDevoziBaseDevice;
class XVirentolPanelConfig;
class XControlBaseComponent;
class XPanelPhysicalDevice;
class XPhysicalDevice;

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

    /** The same steps for any image: the device file's bytes land in `bytes`. */
    static bool XwriteAndReadBack (XDevoziBaseDevice& device, juce::MemoryBlock& bytes, const juce::File& deviceFile,
                                   const juce::String& workName, int xmlType, bool flag1, bool flag2, bool flag3,
                                   const juce::String& logPrefix, bool& readFailed);

    /** The same steps for any element writer (the device's element under another name, for
        instance); the device's modified state is the caller's. */
    static bool XwriteAndReadBack (const std::function<bool (juce::OutputStream*)>& writeElement, const juce::File& deviceFile,
                                   const juce::String& workName, int xmlType, const juce::String& logPrefix,
                                   juce::MemoryBlock& bytes, bool& readFailed);

    /** The device file of a push: the mapped device ID in decimal (with its sign) followed by
        "temp_" and the name, in the application data folder. The name is ours, never the
        user's, so the file stays in that folder whatever the device is called. */
    static juce::File XgetDeviceFile (juce::int64 deviceID, const juce::String& fileName);

    /** Hands an upload to the panel (mode 0, pooled). Once it is taken the panel and its proxy
        hold no configuration until the upload ends: both ready statuses become 3, and the
        proxy announces its status only when it was another. False when not taken. */
    static bool XstartUpload (XPanelPhysicalDevice& panel, XProxyCommandType command, const juce::Array<juce::var>& arguments);

    /** The hand-off every panel push ends with. No panel (none mapped, or one of another
        class): message 12, the name, message 15. Images not ready: message 68 and the name.
        Otherwise the panel joins the watch list, hashImages runs and the upload starts
        (XstartUpload); when it is not taken, failureMessage and the name. Each message ends
        with a line feed. True once the upload was taken. */
    static bool XhandOver (const juce::String& deviceName, XPanelPhysicalDevice* panel, bool imagesReady,
                           const std::function<void()>& hashImages, XProxyCommandType command,
                           const juce::Array<juce::var>& arguments, int failureMessage,
                           juce::Array<XPhysicalDevice*>& watchList, juce::String& message);

    /** The user-described protocols of these IDs written into the protocol file and read into
        the configuration's protocol buffer; the file is deleted afterwards. Never fails a push. */
    static void XaddProtocols (XVirentolPanelConfig& configuration, const juce::Array<int>& protocolIDs, const juce::File& protocolFile);

    /** The user-described protocols of these IDs written into the protocol file and read back
        into bytes; the file is deleted afterwards. False (bytes empty) without IDs or when
        nothing could be read. */
    static bool XreadProtocols (const juce::Array<int>& protocolIDs, const juce::File& protocolFile, juce::MemoryBlock& bytes);

    /** Gives a file that holds passwords mode 0600. */
    static void XmakePrivate (const juce::File& file);

    /** Every control of every page of the device, in child order. */
    static void XforEachControl (const XDevoziBaseDevice& device, const std::function<void (XControlBaseComponent&)>& visit);

    /** The IDs once each, in first-seen order, separated by one blank. */
    static juce::String XjoinUnique (const juce::Array<int>& ids);

    static constexpr int C_streamBufferSize = 32768;

private:
    XPanelDeviceUpload() = delete;
};
