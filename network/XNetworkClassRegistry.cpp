#include "network/XNetworkClassRegistry.h"
#include "model/core/XObjectFactory.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XDSP3rdPartyProxy.h"
#include "network/proxy/XDSPGenericProxy.h"
#include "network/proxy/XDSPMarvessaProxy.h"
#include "network/proxy/XDSPQueltaProxy.h"
#include "network/proxy/XDevoziControlDeviceProxy.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"
#include "network/proxy/XFamilyDeviceProxy.h"
#include "network/proxy/XIP232DeviceProxy.h"
#include "network/proxy/XMarvessaDSPDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "network/proxy/XVirentolMiniDeviceProxy.h"
#include "network/proxy/XVirentolPanelDeviceProxy.h"
#include "network/proxy/XVirentolSMDeviceProxy.h"

namespace
{
    /** A device proxy built around the identity record the factory passes (taken over). */
    template <typename ProxyType>
    XBaseObject* xconstructProxy (const void* data)
    {
        return new ProxyType (static_cast<XDeviceID*> (const_cast<void*> (data)));
    }

    /** A parameter proxy: the registry gives it its identity after creation. */
    template <typename ProxyType>
    XBaseObject* xconstructParameterProxy (const void*)
    {
        return new ProxyType();
    }
}

void XregisterNetworkClasses()
{
    XObjectFactory::XregisterClass ("XDeviceProxy", xconstructProxy<XDeviceProxy>);
    XObjectFactory::XregisterClass ("XDanteDeviceProxy", xconstructProxy<XDanteDeviceProxy>);
    XObjectFactory::XregisterClass ("XIP232DeviceProxy", xconstructProxy<XIP232DeviceProxy>);

    // The Virentol-protocol proxies; the panel, DSP and site-manager classes derive from it and
    // take its place as they are built.
    XObjectFactory::XregisterClass ("XVirentolDeviceProxy", xconstructProxy<XVirentolDeviceProxy>);
    XObjectFactory::XregisterClass ("XDevoziControlDeviceProxy", xconstructProxy<XDevoziControlDeviceProxy>);

    XObjectFactory::XregisterClass ("XVirentolDSPDeviceProxy", xconstructProxy<XVirentolDSPDeviceProxy>);
    XObjectFactory::XregisterClass ("XVirentolMiniDeviceProxy", xconstructProxy<XVirentolMiniDeviceProxy>);
    XObjectFactory::XregisterClass ("XVirentolPCDeviceProxy", xconstructProxy<XVirentolPCDeviceProxy>);
    XObjectFactory::XregisterClass ("XVirentolTouchDeviceProxy", xconstructProxy<XVirentolTouchDeviceProxy>);

    XObjectFactory::XregisterClass ("XVirentolSMDeviceProxy", xconstructProxy<XVirentolSMDeviceProxy>);

    // The Devozi text-protocol proxies: the WAN proxy is the Devozi proxy itself.
    XObjectFactory::XregisterClass ("XDevoziDSPDeviceProxy", xconstructProxy<XDevoziDSPDeviceProxy>);
    XObjectFactory::XregisterClass ("XDevoziKPLIODeviceProxy", xconstructProxy<XDevoziKPLIODeviceProxy>);
    XObjectFactory::XregisterClass ("XDevoziWanDeviceProxy", xconstructProxy<XDevoziDeviceProxy>);

    // The Devozi panels that take a control-panel configuration.
    XObjectFactory::XregisterClass ("XMurvelDeviceProxy", xconstructProxy<XMurvelDeviceProxy>);
    XObjectFactory::XregisterClass ("XTactraDeviceProxy", xconstructProxy<XTactraDeviceProxy>);
    XObjectFactory::XregisterClass ("XKPLOrlinaDeviceProxy", xconstructProxy<XKPLOrlinaDeviceProxy>);

    XObjectFactory::XregisterClass ("XMarvessaDSPDeviceProxy", xconstructProxy<XMarvessaDSPDeviceProxy>);

    // The parameter proxies; the registry asks the factory for the user-protocol one.
    XObjectFactory::XregisterClass ("XDSPQueltaProxy", xconstructParameterProxy<XDSPQueltaProxy>);
    XObjectFactory::XregisterClass ("XDSP3rdPartyProxy", xconstructParameterProxy<XDSP3rdPartyProxy>);
    XObjectFactory::XregisterClass ("XDSPGenericProxy", xconstructParameterProxy<XDSPGenericProxy>);
    XObjectFactory::XregisterClass ("XDSPMarvessaProxy", xconstructParameterProxy<XDSPMarvessaProxy>);

    for (auto* className : XFamilyDeviceProxy::C_familyClassNames)
        if (! XObjectFactory::XisClassRegistered (className))
            XObjectFactory::XregisterClass (className, xconstructProxy<XFamilyDeviceProxy>);
}
