#pragma once

#include "model/physical/XPanelPhysicalDevice.h"

/** A Devozi control panel found on the network. Threads: message thread. */
class XDevoziControlPhysicalDevice : public XPanelPhysicalDevice
{
public:
    explicit XDevoziControlPhysicalDevice (XDeviceProxy* proxy) : XPanelPhysicalDevice (proxy) {}

    int XgetNetworkViewGUIObjectID() const override     { return 410009; }
};
