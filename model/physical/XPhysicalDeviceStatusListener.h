#pragma once

#include <juce_core/juce_core.h>

class XComponent;

/**
    Implemented by whatever follows a physical device (device models mapped to it, views). The
    physical device keeps the listeners in its status list, adds each once, and calls them on
    the message thread.

    So far only the notice that the device goes away is declared; the status notices (online,
    ready, name, flags) come with the physical device classes.

    @see XPhysicalDevice
*/
class XPhysicalDeviceStatusListener
{
public:
    virtual ~XPhysicalDeviceStatusListener() = default;

    /** The physical device is about to be deleted; every pointer to it must be dropped now. */
    virtual void XdeviceDestroyedHandler (XComponent* destroyed) { juce::ignoreUnused (destroyed); }
};
