#include "gui/registry/XGUIClassRegistry.h"

#include "gui/base/XGUIComponent.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XGUIControlButtonComponent.h"
#include "gui/controls/XGUIControlCANButtonComponent.h"
#include "gui/controls/XGUIControlCANDialComponent.h"
#include "gui/controls/XGUIControlCTLTextBoxComponent.h"
#include "gui/controls/XGUIControlCTLTextEditorComponent.h"
#include "gui/controls/XGUIControlDialComponent.h"
#include "gui/controls/XGUIControlLedComponent.h"
#include "gui/controls/XGUIControlMeterComponent.h"
#include "gui/controls/XGUIControlMiniButtonComponent.h"
#include "gui/controls/XGUIControlMiniDialComponent.h"
#include "gui/controls/XGUIControlMurvelComponent.h"
#include "gui/controls/XGUIControlPresetButtonComponent.h"
#include "gui/controls/XGUIControlPresetUpdateComponent.h"
#include "gui/controls/XGUIControlTextBoxComponent.h"
#include "gui/controls/graph/XGUIControlGraphComponent.h"
#include "gui/ctl/XGUICTLModuleComponent.h"
#include "gui/drawing/XGUIDrawingEllipseComponent.h"
#include "gui/drawing/XGUIDrawingImageComponent.h"
#include "gui/drawing/XGUIDrawingLabelComponent.h"
#include "gui/drawing/XGUIDrawingLineComponent.h"
#include "gui/drawing/XGUIDrawingPageButtonComponent.h"
#include "gui/drawing/XGUIDrawingPageLogoutButtonComponent.h"
#include "gui/drawing/XGUIDrawingPanelLogoutButtonComponent.h"
#include "gui/drawing/XGUIDrawingRectangleComponent.h"
#include "gui/drawing/XGUIDrawingWebBrowserComponent.h"
#include "gui/dsp/XGUIAWDSPModuleComponent.h"
#include "gui/dsp/XGUIDSPFeedbackModuleComponent.h"
#include "gui/dsp/XGUIDSPIOModuleComponent.h"
#include "gui/dsp/XGUIDSPModuleComponent.h"
#include "gui/dsp/XGUIDSPPhysicalIO.h"
#include "gui/dsp/XGUIDSPPhysicalIOCardComponent.h"
#include "gui/devices/X3rdPartyDeviceGUIComponent.h"
#include "gui/devices/XDanteDeviceGUIComponent.h"
#include "gui/danteview/XDVDanteOverviewGUIComponent.h"
#include "gui/danteview/XDVDanteStripGUIComponents.h"
#include "gui/devices/XDeviceGUIComponent.h"
#include "gui/devices/XGenericDeviceGUIComponent.h"
#include "gui/devices/XDevoziControlDeviceGUIComponent.h"
#include "gui/devices/XDevoziDSPDeviceGUIComponent.h"
#include "gui/devices/XIP232DeviceGUIComponent.h"
#include "gui/devices/XMarvessaDSPDeviceGUIComponent.h"
#include "gui/devices/XMurvelDeviceGUIComponent.h"
#include "gui/devices/XVirentolDSPDeviceGUIComponent.h"
#include "gui/devices/XVirentolDeviceGUIComponent.h"
#include "gui/devices/XVirentolMiniDeviceGUIComponent.h"
#include "gui/devices/XVirentolPCDeviceGUIComponent.h"
#include "gui/devices/XVirentolSMDeviceGUIComponent.h"
#include "gui/devices/XVirentolTouchDeviceGUIComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "gui/io/XGUIShapedIO.h"
#include "gui/system/XGUISystemComponent.h"
#include "gui/system/XGUISystemDanteConnectionDetail.h"
#include "gui/system/XGUISystemIO.h"
#include "gui/system/XGUISystemLink.h"
#include "gui/networkview/tiles/XNVDanteDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVDevoziControlDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVDevoziDSPDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVDevoziKPLIODeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVIP232DeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVMarvessaDSPDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVMurvelDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVVirentolDSPDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVVirentolMiniDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVVirentolPCDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVVirentolSMDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVVirentolTouchDeviceGUIComponent.h"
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
    XObjectFactory::XregisterClass ("XGUILink", xconstructView<XGUILink>);

    // The schematic point kinds: the two bases draw as the plain point, the kinds as their tabs.
    for (auto* name : { "XGUIDSPIO", "XGUICTLIO" })
        XObjectFactory::XregisterClass (name, xconstructView<XGUIIO>);

    XObjectFactory::XregisterClass ("XGUIDSPLocalAudioIO", xconstructView<XGUIDSPLocalAudioIO>);
    XObjectFactory::XregisterClass ("XGUIDSPLocalLogicIO", xconstructView<XGUIDSPLocalLogicIO>);
    XObjectFactory::XregisterClass ("XGUIDSPLocalControlIO", xconstructView<XGUIDSPLocalControlIO>);
    XObjectFactory::XregisterClass ("XGUICTLLogicIO", xconstructView<XGUICTLLogicIO>);
    XObjectFactory::XregisterClass ("XGUICTLNumericIO", xconstructView<XGUICTLNumericIO>);
    XObjectFactory::XregisterClass ("XGUICTLByteStreamIO", xconstructView<XGUICTLByteStreamIO>);

    // The system drawing's points, cables and blocks, and the Dante view's channels and
    // subscriptions.
    XObjectFactory::XregisterClass ("XGUISystemDanteConnectionDetailIO", xconstructView<XGUISystemDanteConnectionDetailIO>);
    XObjectFactory::XregisterClass ("XGUISystemIO", xconstructView<XGUISystemIO>);
    XObjectFactory::XregisterClass ("XGUISystemAudioIO", xconstructView<XGUISystemAudioIO>);
    XObjectFactory::XregisterClass ("XGUISystemLogicIO", xconstructView<XGUISystemLogicIO>);
    XObjectFactory::XregisterClass ("XGUISystemControlIO", xconstructView<XGUISystemControlIO>);
    XObjectFactory::XregisterClass ("XGUISystemNetworkAudioIO", xconstructView<XGUISystemNetworkAudioIO>);
    XObjectFactory::XregisterClass ("XGUISystemNetworkLogicIO", xconstructView<XGUISystemNetworkLogicIO>);
    XObjectFactory::XregisterClass ("XGUISystemNetworkControlIO", xconstructView<XGUISystemNetworkControlIO>);
    XObjectFactory::XregisterClass ("XGUISystemRS232IO", xconstructView<XGUISystemRS232IO>);
    XObjectFactory::XregisterClass ("XGUISystemRS485IO", xconstructView<XGUISystemRS485IO>);
    XObjectFactory::XregisterClass ("XGUISystemPotIO", xconstructView<XGUISystemPotIO>);
    XObjectFactory::XregisterClass ("XGUISystemEthernetIO", xconstructView<XGUISystemEthernetIO>);
    XObjectFactory::XregisterClass ("XGUISystemUSBIO", xconstructView<XGUISystemUSBIO>);

    XObjectFactory::XregisterClass ("XGUISystemLink", xconstructView<XGUISystemLink>);
    XObjectFactory::XregisterClass ("XGUISystemNetworkLink", xconstructView<XGUISystemNetworkLink>);
    XObjectFactory::XregisterClass ("XGUISystemDanteConnectionDetailLink", xconstructView<XGUISystemDanteConnectionDetailLink>);

    XObjectFactory::XregisterClass ("XGUISystemComponent", xconstructView<XGUISystemComponent>);
    XObjectFactory::XregisterClass ("XGUICTLModuleComponent", xconstructView<XGUICTLModuleComponent>);
    XObjectFactory::XregisterClass ("XGUICTLFeedbackModuleComponent", xconstructView<XGUICTLFeedbackModuleComponent>);
    XObjectFactory::XregisterClass ("XGUICTLIOModuleComponent", xconstructView<XGUICTLIOModuleComponent>);
    XObjectFactory::XregisterClass ("XGUIDSPModuleComponent", xconstructView<XGUIDSPModuleComponent>);
    XObjectFactory::XregisterClass ("XGUIDSPPhysicalIOCardComponent", xconstructView<XGUIDSPPhysicalIOCardComponent>);
    XObjectFactory::XregisterClass ("XGUIDSPPhysicalAudioIO", xconstructView<XGUIDSPPhysicalAudioIO>);
    XObjectFactory::XregisterClass ("XGUIDSPPhysicalLogicIO", xconstructView<XGUIDSPPhysicalLogicIO>);
    XObjectFactory::XregisterClass ("XGUIDSPPhysicalControlIO", xconstructView<XGUIDSPPhysicalControlIO>);

    XObjectFactory::XregisterClass ("XGUIDSPIOModuleComponent", xconstructView<XGUIDSPIOModuleComponent>);
    XObjectFactory::XregisterClass ("XGUIDSPFeedbackModuleComponent", xconstructView<XGUIDSPFeedbackModuleComponent>);
    XObjectFactory::XregisterClass ("XGUIAWDSPModuleComponent", xconstructView<XGUIAWDSPModuleComponent>);

    for (auto* name : { "XGUIDSPLink", "XGUICTLLink" })
        XObjectFactory::XregisterClass (name, xconstructView<XGUILink>);

    // The DSP local wires in the local wire colour, the control-logic wires in theirs.
    for (auto* name : { "XGUIDSPLocalAudioLink", "XGUIDSPLocalLogicLink", "XGUIDSPLocalControlLink" })
        XObjectFactory::XregisterClass (name, xconstructView<XGUIColouredLinkKind<XGUIConstant::C_localLinkColour>>);

    for (auto* name : { "XGUICTLLogicLink", "XGUICTLNumericLink", "XGUICTLByteStreamLink" })
        XObjectFactory::XregisterClass (name, xconstructView<XGUIColouredLinkKind<XGUIConstant::C_ctlLinkColour>>);

    // The network-view tiles, by the network-view GUI object IDs of the physical devices.
    XObjectFactory::XregisterClass ("XNVDeviceGUIComponent", xconstructView<XNVDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVVirentolDeviceGUIComponent", xconstructView<XNVVirentolDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVVirentolDSPDeviceGUIComponent", xconstructView<XNVVirentolDSPDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVVirentolMiniDeviceGUIComponent", xconstructView<XNVVirentolMiniDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVVirentolTouchDeviceGUIComponent", xconstructView<XNVVirentolTouchDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVVirentolPCDeviceGUIComponent", xconstructView<XNVVirentolPCDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVVirentolSMDeviceGUIComponent", xconstructView<XNVVirentolSMDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVDanteDeviceGUIComponent", xconstructView<XNVDanteDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVDevoziDSPDeviceGUIComponent", xconstructView<XNVDevoziDSPDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVDevoziControlDeviceGUIComponent", xconstructView<XNVDevoziControlDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVIP232DeviceGUIComponent", xconstructView<XNVIP232DeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVMurvelDeviceGUIComponent", xconstructView<XNVMurvelDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVDevoziKPLIODeviceGUIComponent", xconstructView<XNVDevoziKPLIODeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XNVMarvessaDSPDeviceGUIComponent", xconstructView<XNVMarvessaDSPDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XDeviceGUIComponent", xconstructView<XDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XDanteDeviceGUIComponent", xconstructView<XDanteDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XDVDanteOverviewGUIComponent", xconstructView<XDVDanteOverviewGUIComponent>);
    XObjectFactory::XregisterClass ("XDVDanteDetailGUIComponent", xconstructView<XDVDanteDetailGUIComponent>);
    XObjectFactory::XregisterClass ("XDVDanteHorTransmitterGUIComponent", xconstructView<XDVDanteHorTransmitterGUIComponent>);
    XObjectFactory::XregisterClass ("XDVDanteVerReceiverGUIComponent", xconstructView<XDVDanteVerReceiverGUIComponent>);
    XObjectFactory::XregisterClass ("X3rdPartyDeviceGUIComponent", xconstructView<X3rdPartyDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XIP232DeviceGUIComponent", xconstructView<XIP232DeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XGenericDeviceGUIComponent", xconstructView<XGenericDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XVirentolDeviceGUIComponent", xconstructView<XVirentolDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XVirentolDSPDeviceGUIComponent", xconstructView<XVirentolDSPDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XVirentolMiniDeviceGUIComponent", xconstructView<XVirentolMiniDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XVirentolTouchDeviceGUIComponent", xconstructView<XVirentolTouchDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XVirentolPCDeviceGUIComponent", xconstructView<XVirentolPCDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XVirentolSMDeviceGUIComponent", xconstructView<XVirentolSMDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XDevoziDSPDeviceGUIComponent", xconstructView<XDevoziDSPDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XDevoziControlDeviceGUIComponent", xconstructView<XDevoziControlDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XMurvelDeviceGUIComponent", xconstructView<XMurvelDeviceGUIComponent>);
    XObjectFactory::XregisterClass ("XMarvessaDSPDeviceGUIComponent", xconstructView<XMarvessaDSPDeviceGUIComponent>);

    // The control-panel widgets.
    XObjectFactory::XregisterClass ("XGUIControlDialComponent", xconstructView<XGUIControlDialComponent>);
    XObjectFactory::XregisterClass ("XGUIControlMeterComponent", xconstructView<XGUIControlMeterComponent>);
    XObjectFactory::XregisterClass ("XGUIControlButtonComponent", xconstructView<XGUIControlButtonComponent>);
    XObjectFactory::XregisterClass ("XGUIControlLedComponent", xconstructView<XGUIControlLedComponent>);
    XObjectFactory::XregisterClass ("XGUIControlPresetButtonComponent", xconstructView<XGUIControlPresetButtonComponent>);
    XObjectFactory::XregisterClass ("XGUIControlPresetUpdateComponent", xconstructView<XGUIControlPresetUpdateComponent>);
    XObjectFactory::XregisterClass ("XGUIControlTextBoxComponent", xconstructView<XGUIControlTextBoxComponent>);

    // The EQ and filter graphs.
    XObjectFactory::XregisterClass ("XGUIControlGraphComponent", xconstructView<XGUIControlGraphComponent>);
    // The drawing items and the text, wall, mini and CAN widgets.
    XObjectFactory::XregisterClass ("XGUIDrawingLabelComponent", xconstructView<XGUIDrawingLabelComponent>);
    XObjectFactory::XregisterClass ("XGUIDrawingImageComponent", xconstructView<XGUIDrawingImageComponent>);
    XObjectFactory::XregisterClass ("XGUIDrawingPageButtonComponent", xconstructView<XGUIDrawingPageButtonComponent>);
    XObjectFactory::XregisterClass ("XGUIDrawingRectangleComponent", xconstructView<XGUIDrawingRectangleComponent>);
    XObjectFactory::XregisterClass ("XGUIDrawingLineComponent", xconstructView<XGUIDrawingLineComponent>);
    XObjectFactory::XregisterClass ("XGUIDrawingEllipseComponent", xconstructView<XGUIDrawingEllipseComponent>);
    XObjectFactory::XregisterClass ("XGUIDrawingWebBrowserComponent", xconstructView<XGUIDrawingWebBrowserComponent>);
    XObjectFactory::XregisterClass ("XGUIDrawingPageLogoutButtonComponent", xconstructView<XGUIDrawingPageLogoutButtonComponent>);
    XObjectFactory::XregisterClass ("XGUIDrawingPanelLogoutButtonComponent", xconstructView<XGUIDrawingPanelLogoutButtonComponent>);
    XObjectFactory::XregisterClass ("XGUIControlCTLTextBoxComponent", xconstructView<XGUIControlCTLTextBoxComponent>);
    XObjectFactory::XregisterClass ("XGUIControlCTLTextEditorComponent", xconstructView<XGUIControlCTLTextEditorComponent>);
    XObjectFactory::XregisterClass ("XGUIControlMurvelComponent", xconstructView<XGUIControlMurvelComponent>);
    XObjectFactory::XregisterClass ("XGUIControlMiniButtonComponent", xconstructView<XGUIControlMiniButtonComponent>);
    XObjectFactory::XregisterClass ("XGUIControlMiniDialComponent", xconstructView<XGUIControlMiniDialComponent>);
    XObjectFactory::XregisterClass ("XGUIControlCANButtonComponent", xconstructView<XGUIControlCANButtonComponent>);
    XObjectFactory::XregisterClass ("XGUIControlCANDialComponent", xconstructView<XGUIControlCANDialComponent>);
}
