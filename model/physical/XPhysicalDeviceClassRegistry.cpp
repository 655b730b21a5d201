#include "model/physical/XPhysicalDeviceClassRegistry.h"
#include "model/core/XObjectFactory.h"
#include "model/physical/XDantePhysicalDevice.h"
#include "model/physical/XIP232PhysicalDevice.h"
#include "model/physical/XMarvessaDSPPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/physical/XVirentolSMPhysicalDevice.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "model/physical/XKPLOrlinaPhysicalDevice.h"
#include "model/physical/XVirentolMiniPhysicalDevice.h"
#include "model/physical/XVirentolPCPhysicalDevice.h"
#include "model/physical/XVirentolTouchPhysicalDevice.h"

namespace
{
    template <typename DeviceType>
    XBaseObject* xconstructDevice (const void* data)
    {
        return new DeviceType (static_cast<XDeviceProxy*> (const_cast<void*> (data)));
    }

    const char* const C_familyClassNames[] =
    {
        "XVirentolPhysicalDevice", "XVirentolDSPPhysicalDevice", "XVirentolMiniPhysicalDevice",
        "XVirentolTouchPhysicalDevice", "XVirentolPCPhysicalDevice", "XVirentolSMPhysicalDevice",
        "XDevoziDSPPhysicalDevice", "XDevoziControlPhysicalDevice", "XTactraPhysicalDevice", "XMurvelPhysicalDevice",
        "XDevoziKPLIOPhysicalDevice", "XKPLOrlinaPhysicalDevice"
    };
}

void XregisterPhysicalDeviceClasses()
{
    XObjectFactory::XregisterClass ("XPhysicalDevice", xconstructDevice<XPhysicalDevice>);
    XObjectFactory::XregisterClass ("XDantePhysicalDevice", xconstructDevice<XDantePhysicalDevice>);
    XObjectFactory::XregisterClass ("XIP232PhysicalDevice", xconstructDevice<XIP232PhysicalDevice>);
    XObjectFactory::XregisterClass ("XMarvessaDSPPhysicalDevice", xconstructDevice<XMarvessaDSPPhysicalDevice>);
    XObjectFactory::XregisterClass ("XVirentolDSPPhysicalDevice", xconstructDevice<XVirentolDSPPhysicalDevice>);
    XObjectFactory::XregisterClass ("XDevoziControlPhysicalDevice", xconstructDevice<XDevoziControlPhysicalDevice>);
    XObjectFactory::XregisterClass ("XTactraPhysicalDevice", xconstructDevice<XTactraPhysicalDevice>);
    XObjectFactory::XregisterClass ("XMurvelPhysicalDevice", xconstructDevice<XMurvelPhysicalDevice>);
    XObjectFactory::XregisterClass ("XKPLOrlinaPhysicalDevice", xconstructDevice<XKPLOrlinaPhysicalDevice>);
    XObjectFactory::XregisterClass ("XVirentolMiniPhysicalDevice", xconstructDevice<XVirentolMiniPhysicalDevice>);
    XObjectFactory::XregisterClass ("XVirentolPCPhysicalDevice", xconstructDevice<XVirentolPCPhysicalDevice>);
    XObjectFactory::XregisterClass ("XVirentolTouchPhysicalDevice", xconstructDevice<XVirentolTouchPhysicalDevice>);
    XObjectFactory::XregisterClass ("XVirentolSMPhysicalDevice", xconstructDevice<XVirentolSMPhysicalDevice>);

    for (auto* className : C_familyClassNames)
        if (! XObjectFactory::XisClassRegistered (className))
            XObjectFactory::XregisterClass (className, xconstructDevice<XVirentolPhysicalDevice>);
}
