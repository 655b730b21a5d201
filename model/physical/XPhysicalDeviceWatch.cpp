#include "model/physical/XPhysicalDeviceWatch.h"

#include "model/physical/XPhysicalDevice.h"

XPhysicalDeviceWatch::~XPhysicalDeviceWatch()
{
    XsetDevice (nullptr);
}

void XPhysicalDeviceWatch::XsetDevice (XPhysicalDevice* newDevice)
{
    if (newDevice == device)
        return;

    if (device != nullptr)
        device->XremoveStatusListener (this);

    device = newDevice;

    if (device != nullptr)
        device->XaddStatusListener (this);
}

void XPhysicalDeviceWatch::XdeviceDestroyedHandler (XComponent* destroyed)
{
    if (device == nullptr || destroyed != static_cast<XComponent*> (device))
        return;

    auto* gone = device;
    XsetDevice (nullptr);

    if (onGone)
        onGone (*gone);
}
