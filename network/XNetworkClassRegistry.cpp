#include "network/XNetworkClassRegistry.h"
#include "model/core/XObjectFactory.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XFamilyDeviceProxy.h"
#include "network/proxy/XIP232DeviceProxy.h"

namespace
{
    /** A device proxy built around the identity record the factory passes (taken over). */
    template <typename ProxyType>
    XBaseObject* xconstructProxy (const void* data)
    {
        return new ProxyType (static_cast<XDeviceID*> (const_cast<void*> (data)));
    }
}

void XregisterNetworkClasses()
{
    XObjectFactory::XregisterClass ("XDeviceProxy", xconstructProxy<XDeviceProxy>);
    XObjectFactory::XregisterClass ("XDanteDeviceProxy", xconstructProxy<XDanteDeviceProxy>);
    XObjectFactory::XregisterClass ("XIP232DeviceProxy", xconstructProxy<XIP232DeviceProxy>);

    for (auto* className : XFamilyDeviceProxy::C_familyClassNames)
        if (! XObjectFactory::XisClassRegistered (className))
            XObjectFactory::XregisterClass (className, xconstructProxy<XFamilyDeviceProxy>);
}
