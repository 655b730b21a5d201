#include "gui/registry/XGUIClassRegistry.h"

#include "gui/base/XGUIComponent.h"
#include "gui/devices/X3rdPartyDeviceGUIComponent.h"
#include "gui/devices/XDanteDeviceGUIComponent.h"
#include "gui/devices/XDeviceGUIComponent.h"
#include "gui/devices/XGenericDeviceGUIComponent.h"
#include "gui/devices/XIP232DeviceGUIComponent.h"
#include "gui/io/XGUIIO.h"
#include "model/core/XObjectFactory.h"

namespace
{
    /** Views are built on the model the factory passes as creation data (an XBaseObject, as
        XcreateGUIObject passes it). */
    template <typename ViewType>
    XBaseObject* xconstructView (const void* data)
    {
        auto* object = static_cast<const XBaseObject*> (data);
        return new ViewType (dynamic_cast<XComponent*> (const_cast<XBaseObject*> (object)));
    }

    bool xisView (const XBaseObject& object)
    {
        return dynamic_cast<const XGUIComponent*> (&object) != nullptr;
    }
}

void XregisterGUIClasses()
{
    XObjectFactory::XsetViewTest (xisView);
    XObjectFactory::XregisterClass ("XGUIIO", xconstructView<XGUIIO>);
    XObjectFactory::XregisterClass ("XDeviceGUIComponent", xconstructView<XDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XDanteDeviceGUIComponent", xconstructView<XDanteDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("X3rdPartyDeviceGUIComponent", xconstructView<X3rdPartyDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XIP232DeviceGUIComponent", xconstructView<XIP232DeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XGenericDeviceGUIComponent", xconstructView<XGenericDeviceGUIComponent>);
}
