#pragma once

#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XProxyCommandType.h"

/**
    The physical device of a control panel that takes an uploaded panel configuration: the
    Devozi control panel, the Tactra touch panel, the wall panels and the Virentol mini, PC
    and touch panels. A push hands the upload
    over as one proxy command with its arguments; the panel families' own proxies carry it out.
    Like the other devices of both families, a panel takes firmware updates and recoveries.

    Threads: message thread.

    @see XDevoziControlPhysicalDevice, XTactraPhysicalDevice, XVirentolMiniPhysicalDevice
*/
class XPanelPhysicalDevice : public XVirentolPhysicalDevice
{
public:
    explicit XPanelPhysicalDevice (XDeviceProxy* proxy) : XVirentolPhysicalDevice (proxy) {}
    ~XPanelPhysicalDevice() override = default;

    /** Hands the command to the device's proxy in the given processing mode: pooled, true once
        a processor took it; immediate, the command's result. False without a Virentol-family
        proxy (the Devozi panel proxies derive from it). */
    virtual bool XstartPanelUpload (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XPanelPhysicalDevice)
};
