#pragma once

#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XProxyCommandType.h"

/**
    The physical device of a control panel that takes an uploaded panel configuration: the
    Devozi control panel, the Tactra touch panel and the wall panels. A push hands the upload
    over as one proxy command with its arguments; the panel families' own proxies carry it out.

    Threads: message thread.

    @see XDevoziControlPhysicalDevice, XTactraPhysicalDevice
*/
class XPanelPhysicalDevice : public XPhysicalDevice
{
public:
    explicit XPanelPhysicalDevice (XDeviceProxy* proxy) : XPhysicalDevice (proxy) {}
    ~XPanelPhysicalDevice() override = default;

    /** Hands the command to the device's proxy in the given processing mode; true once taken.
        The panel proxies' upload commands are not available yet: this logs so and answers
        false. */
    virtual bool XstartPanelUpload (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XPanelPhysicalDevice)
};
