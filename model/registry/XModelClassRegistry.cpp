#include "model/registry/XModelClassRegistry.h"
#include "model/dsp/values/XModuleValueRules.h"
#include "model/core/XObjectFactory.h"
#include "model/core/components/XContainerEditingAttributes.h"
#include "model/core/containers/XContainerDXFExport.h"
#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/system/XSystemComponent.h"
#include "model/system/XSystemDanteConnectionDetail.h"
#include "model/system/XSystemLinks.h"
#include "model/system/XSystemNetworkAudioIO.h"
#include "model/core/connectivity/XDeviceIOCard.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/points/XCompilableLink.h"
#include "model/dsp/points/XCtlIO.h"
#include "model/dsp/points/XCtlLink.h"
#include "model/dsp/points/XDSPPhysicalIO.h"
#include "model/dsp/points/XLocalIO.h"
#include "model/dsp/points/XLocalLink.h"
#include "model/dsp/modules/XDSPActionTriggerCompilableComponent.h"
#include "model/dsp/modules/XDSPFeedbackModuleComponent.h"
#include "model/dsp/schematic/XDSPSchematicClasses.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/controls/display/XControlLedComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/controls/panel/XControlCANButtonComponent.h"
#include "model/controls/panel/XControlCANDialComponent.h"
#include "model/controls/panel/XControlMiniButtonComponent.h"
#include "model/controls/panel/XControlMiniDialComponent.h"
#include "model/controls/wall/XControlMurvelControlComponent.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/controls/preset/XControlPresetUpdateComponent.h"
#include "model/controls/text/XControlCTLTextBoxComponent.h"
#include "model/controls/text/XControlCTLTextEditorComponent.h"
#include "model/controls/text/XControlTextBoxComponent.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/drawing/XDrawingEllipseComponent.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingLineComponent.h"
#include "model/drawing/XDrawingPageLogoutButtonComponent.h"
#include "model/drawing/XDrawingPanelLogoutButtonComponent.h"
#include "model/drawing/XDrawingRectangleComponent.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"
#include "model/project/XProjectContainer.h"
#include "model/ctl/XCTLClassRegistry.h"
#include "model/devices/X3rdPartyDevice.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDanteLuaDevice.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XDevoziKPLIODevice.h"
#include "model/devices/XGenericDevice.h"
#include "model/devices/XMarvessaDSPDevice.h"
#include "model/devices/XKPLOrlinaDevice.h"
#include "model/devices/XMurvelDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirentolMiniDevice.h"
#include "model/devices/XVirentolPCDevice.h"
#include "model/devices/XVirentolTouchDevice.h"
#include "model/devices/XVirZuvovazDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/physical/XPhysicalDeviceClassRegistry.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectThirdPartyControlContainer.h"
#include "model/identities/device/XSystemDeviceFile.h"
#include "model/panels/XControlPanelPCContainer.h"
#include "model/panels/XControlPanelMiniContainer.h"
#include "model/panels/XControlPanelTouchContainer.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/panels/XControlPanelLuaContainer.h"
#include "model/panels/MurvelPanelContainer.h"
#include "model/panels/XDevoziControlPanelContainer.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/panels/XControlPanelCANContainer.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/panels/XProjectWebServerContainer.h"
#include "model/panels/XLuaDriverContainer.h"

namespace
{
    /** The constructor every plain model class registers: a default-constructed object. */
    template <typename ClassType>
    XBaseObject* xconstruct (const void*)
    {
        return new ClassType();
    }

    /** The constructor of the device models: the creation data is the physical device, or null. */
    template <typename ClassType>
    XBaseObject* xconstructDevice (const void* data)
    {
        return new ClassType (static_cast<XPhysicalDevice*> (const_cast<void*> (data)));
    }
}

// One line per model class, under the class name the object-type ID table uses. Classes whose
// constructor takes the creation data register their own function instead of xconstruct.
void XregisterModelClasses()
{
    // The settings hold the system device but cannot see the identity classes.
    XSystemDeviceFile::XinstallSystemDeviceOperations();

    // The DXF document writer prints containers through the model.
    XContainerDXFExport::XinstallInDocumentWriter();

    // The parameter proxies compare and copy values by the model's rules.
    XModuleValueRules::XinstallInProxies();

    // Physical devices (created by the registry around a device proxy)
    XregisterPhysicalDeviceClasses();

    // Editing attributes
    XObjectFactory::XregisterClass ("XComponentEditingAttributes", xconstruct<XComponentEditingAttributes>);
    XObjectFactory::XregisterClass ("XContainerEditingAttributes", xconstruct<XContainerEditingAttributes>);
    XObjectFactory::XregisterClass ("XDSPComponentEditingAttributes", xconstruct<XDSPComponentEditingAttributes>);

    // Points and links
    XObjectFactory::XregisterClass ("XIO", xconstruct<XIO>);
    XObjectFactory::XregisterClass ("XLink", xconstruct<XLink>);
    XObjectFactory::XregisterClass ("XCompilableIO", xconstruct<XCompilableIO>);
    XObjectFactory::XregisterClass ("XCompilableLink", xconstruct<XCompilableLink>);
    XObjectFactory::XregisterClass ("XLocalAudioIO", xconstruct<XLocalAudioIO>);
    XObjectFactory::XregisterClass ("XLocalLogicIO", xconstruct<XLocalLogicIO>);
    XObjectFactory::XregisterClass ("XSystemIO", xconstruct<XSystemIO>);
    XObjectFactory::XregisterClass ("XSystemLink", xconstruct<XSystemLink>);
    XObjectFactory::XregisterClass ("XSystemNetworkAudioIO", xconstruct<XSystemNetworkAudioIO>);
    XObjectFactory::XregisterClass ("XSystemNetworkLogicIO", xconstruct<XSystemNetworkLogicIO>);
    XObjectFactory::XregisterClass ("XSystemAudioIO", xconstruct<XSystemAudioIO>);
    XObjectFactory::XregisterClass ("XSystemLogicIO", xconstruct<XSystemLogicIO>);
    XObjectFactory::XregisterClass ("XLocalControlIO", xconstruct<XLocalControlIO>);
    XObjectFactory::XregisterClass ("XSystemNetworkControlIO", xconstruct<XSystemNetworkControlIO>);
    XObjectFactory::XregisterClass ("XSystemControlIO", xconstruct<XSystemControlIO>);
    XObjectFactory::XregisterClass ("XSystemEthernetIO", xconstruct<XSystemEthernetIO>);
    XObjectFactory::XregisterClass ("XSystemRS232IO", xconstruct<XSystemRS232IO>);
    XObjectFactory::XregisterClass ("XSystemRS485IO", xconstruct<XSystemRS485IO>);
    XObjectFactory::XregisterClass ("XSystemPotIO", xconstruct<XSystemPotIO>);
    XObjectFactory::XregisterClass ("XSystemDanteConnectionDetailIO", xconstruct<XSystemDanteConnectionDetailIO>);
    XObjectFactory::XregisterClass ("XDSPPhysicalAudioIO", xconstruct<XDSPPhysicalAudioIO>);
    XObjectFactory::XregisterClass ("XDSPPhysicalLogicIO", xconstruct<XDSPPhysicalLogicIO>);
    XObjectFactory::XregisterClass ("XDSPPhysicalControlIO", xconstruct<XDSPPhysicalControlIO>);
    XObjectFactory::XregisterClass ("XCtlLogicIO", xconstruct<XCtlLogicIO>);
    XObjectFactory::XregisterClass ("XCtlNumericIO", xconstruct<XCtlNumericIO>);
    XObjectFactory::XregisterClass ("XCtlByteStreamIO", xconstruct<XCtlByteStreamIO>);
    XObjectFactory::XregisterClass ("XSystemUSBIO", xconstruct<XSystemUSBIO>);
    XObjectFactory::XregisterClass ("XLocalAudioLink", xconstruct<XLocalAudioLink>);
    XObjectFactory::XregisterClass ("XLocalLogicLink", xconstruct<XLocalLogicLink>);
    XObjectFactory::XregisterClass ("XSystemNetworkAudioLink", xconstruct<XSystemNetworkAudioLink>);
    XObjectFactory::XregisterClass ("XSystemNetworkLogicLink", xconstruct<XSystemNetworkLogicLink>);
    XObjectFactory::XregisterClass ("XSystemAudioLink", xconstruct<XSystemAudioLink>);
    XObjectFactory::XregisterClass ("XSystemLogicLink", xconstruct<XSystemLogicLink>);
    XObjectFactory::XregisterClass ("XLocalControlLink", xconstruct<XLocalControlLink>);
    XObjectFactory::XregisterClass ("XSystemNetworkControlLink", xconstruct<XSystemNetworkControlLink>);
    XObjectFactory::XregisterClass ("XSystemControlLink", xconstruct<XSystemControlLink>);
    XObjectFactory::XregisterClass ("XSystemEthernetLink", xconstruct<XSystemEthernetLink>);
    XObjectFactory::XregisterClass ("XSystemRS232Link", xconstruct<XSystemRS232Link>);
    XObjectFactory::XregisterClass ("XSystemRS485Link", xconstruct<XSystemRS485Link>);
    XObjectFactory::XregisterClass ("XSystemPotLink", xconstruct<XSystemPotLink>);
    XObjectFactory::XregisterClass ("XSystemDanteConnectionDetailLink", xconstruct<XSystemDanteConnectionDetailLink>);
    XObjectFactory::XregisterClass ("XCtlLogicLink", xconstruct<XCtlLogicLink>);
    XObjectFactory::XregisterClass ("XCtlNumericLink", xconstruct<XCtlNumericLink>);
    XObjectFactory::XregisterClass ("XCtlByteStreamLink", xconstruct<XCtlByteStreamLink>);
    XObjectFactory::XregisterClass ("XSystemUSBLink", xconstruct<XSystemUSBLink>);
    XObjectFactory::XregisterClass ("XDeviceIOCard", [] (const void* data) -> XBaseObject*
        { return new XDeviceIOCard (static_cast<const XIOBoardDefinition*> (data)); });

    // DSP modules and their values
    XObjectFactory::XregisterClass ("XDSPCompilableComponent", xconstruct<XDSPCompilableComponent>);
    XObjectFactory::XregisterClass ("XDSPActionTriggerCompilableComponent", xconstruct<XDSPActionTriggerCompilableComponent>);
    XObjectFactory::XregisterClass ("XDSPFeedbackModuleComponent", xconstruct<XDSPFeedbackModuleComponent>);
    XObjectFactory::XregisterClass ("XModulePreset", xconstruct<XModulePreset>);
    XObjectFactory::XregisterClass ("XDSP3rdPartyControlList", xconstruct<XDSP3rdPartyControlList>);
    XregisterDSPSchematicClasses();

    // Control-panel controls
    XObjectFactory::XregisterClass ("XControlButtonComponent", xconstruct<XControlButtonComponent>);
    XObjectFactory::XregisterClass ("XControlDialComponent", xconstruct<XControlDialComponent>);
    XObjectFactory::XregisterClass ("XControlGraphComponent", xconstruct<XControlGraphComponent>);
    XObjectFactory::XregisterClass ("XControlLedComponent", xconstruct<XControlLedComponent>);
    XObjectFactory::XregisterClass ("XControlMeterComponent", xconstruct<XControlMeterComponent>);
    XObjectFactory::XregisterClass ("XControlMiniButtonComponent", xconstruct<XControlMiniButtonComponent>);
    XObjectFactory::XregisterClass ("XControlMiniDialComponent", xconstruct<XControlMiniDialComponent>);
    XObjectFactory::XregisterClass ("XControlCANButtonComponent", xconstruct<XControlCANButtonComponent>);
    XObjectFactory::XregisterClass ("XControlCANDialComponent", xconstruct<XControlCANDialComponent>);
    XObjectFactory::XregisterClass ("XControlMurvelControlComponent", xconstruct<XControlMurvelControlComponent>);
    XObjectFactory::XregisterClass ("XControlPresetButtonComponent", xconstruct<XControlPresetButtonComponent>);
    XObjectFactory::XregisterClass ("XControlPresetUpdateComponent", xconstruct<XControlPresetUpdateComponent>);
    XObjectFactory::XregisterClass ("XControlTextBoxComponent", xconstruct<XControlTextBoxComponent>);
    XObjectFactory::XregisterClass ("XControlCTLTextBoxComponent", xconstruct<XControlCTLTextBoxComponent>);
    XObjectFactory::XregisterClass ("XControlCTLTextEditorComponent", xconstruct<XControlCTLTextEditorComponent>);

    // System drawing equipment
    XObjectFactory::XregisterClass ("XSystemComponent", xconstruct<XSystemComponent>);

    // Drawing items
    XObjectFactory::XregisterClass ("XDrawingLabelComponent", xconstruct<XDrawingLabelComponent>);
    XObjectFactory::XregisterClass ("XDrawingImageComponent", xconstruct<XDrawingImageComponent>);
    XObjectFactory::XregisterClass ("XDrawingRectangleComponent", xconstruct<XDrawingRectangleComponent>);
    XObjectFactory::XregisterClass ("XDrawingLineComponent", xconstruct<XDrawingLineComponent>);
    XObjectFactory::XregisterClass ("XDrawingEllipseComponent", xconstruct<XDrawingEllipseComponent>);
    XObjectFactory::XregisterClass ("XDrawingWebBrowserComponent", xconstruct<XDrawingWebBrowserComponent>);
    XObjectFactory::XregisterClass ("XDrawingPageButtonComponent", xconstruct<XDrawingPageButtonComponent>);
    XObjectFactory::XregisterClass ("XDrawingPageLogoutButtonComponent", xconstruct<XDrawingPageLogoutButtonComponent>);
    XObjectFactory::XregisterClass ("XDrawingPanelLogoutButtonComponent", xconstruct<XDrawingPanelLogoutButtonComponent>);

    // Project document and lists
    XObjectFactory::XregisterClass ("XProjectContainer", xconstruct<XProjectContainer>);
    XObjectFactory::XregisterClass ("XProjectPresetContainer", xconstruct<XProjectPresetContainer>);
    XObjectFactory::XregisterClass ("XProjectPreset", xconstruct<XProjectPreset>);
    XObjectFactory::XregisterClass ("XProjectScheduleContainer", xconstruct<XProjectScheduleContainer>);
    XObjectFactory::XregisterClass ("XProjectScheduleComponent", xconstruct<XProjectScheduleComponent>);
    XObjectFactory::XregisterClass ("XProjectThirdPartyControlContainer", xconstruct<XProjectThirdPartyControlContainer>);
    XObjectFactory::XregisterClass ("XProjectThirdPartyControlComponent", xconstruct<XProjectThirdPartyControlComponent>);

    // Control panels and the containers of panels
    XObjectFactory::XregisterClass ("XControlPanelPCContainer", xconstruct<XControlPanelPCContainer>);
    XObjectFactory::XregisterClass ("XControlPanelMiniContainer", xconstruct<XControlPanelMiniContainer>);
    XObjectFactory::XregisterClass ("XControlPanelTouchContainer", xconstruct<XControlPanelTouchContainer>);
    XObjectFactory::XregisterClass ("XControlPanelWebContainer", xconstruct<XControlPanelWebContainer>);
    XObjectFactory::XregisterClass ("XControlPanelLuaContainer", xconstruct<XControlPanelLuaContainer>);
    XObjectFactory::XregisterClass ("MurvelPanelContainer", xconstruct<MurvelPanelContainer>);
    XObjectFactory::XregisterClass ("XDevoziControlPanelContainer", xconstruct<XDevoziControlPanelContainer>);
    XObjectFactory::XregisterClass ("XExpandableControlPanelContainer", xconstruct<XExpandableControlPanelContainer>);
    XObjectFactory::XregisterClass ("XControlPanelCANContainer", xconstruct<XControlPanelCANContainer>);
    XObjectFactory::XregisterClass ("XCANControllerContainer", xconstruct<XCANControllerContainer>);
    XObjectFactory::XregisterClass ("XProjectWebServerContainer", xconstruct<XProjectWebServerContainer>);
    XObjectFactory::XregisterClass ("XLuaDriverContainer", xconstruct<XLuaDriverContainer>);

    // Control-logic schematic and blocks
    XregisterControlLogicClasses();

    // Device models
    XObjectFactory::XregisterClass ("X3rdPartyDevice", [] (const void* data) -> XBaseObject*
        { return new X3rdPartyDevice (static_cast<XPhysicalDevice*> (const_cast<void*> (data))); });
    XObjectFactory::XregisterClass ("XDanteDevice", xconstructDevice<XDanteDevice>);
    XObjectFactory::XregisterClass ("XDanteConnectionDetailDevice", xconstructDevice<XDanteConnectionDetailDevice>);
    XObjectFactory::XregisterClass ("XDanteLuaDevice", xconstructDevice<XDanteLuaDevice>);
    XObjectFactory::XregisterClass ("XGenericDevice", xconstructDevice<XGenericDevice>);
    XObjectFactory::XregisterClass ("XDevoziControlDevice", xconstructDevice<XDevoziControlDevice>);
    XObjectFactory::XregisterClass ("XDevoziDSPDevice", xconstructDevice<XDevoziDSPDevice>);
    XObjectFactory::XregisterClass ("XDevoziKPLIODevice", xconstructDevice<XDevoziKPLIODevice>);
    XObjectFactory::XregisterClass ("XMarvessaDSPDevice", xconstructDevice<XMarvessaDSPDevice>);
    XObjectFactory::XregisterClass ("XMurvelDevice", xconstructDevice<XMurvelDevice>);
    XObjectFactory::XregisterClass ("XVirZuvovazDevice", xconstructDevice<XVirZuvovazDevice>);
    XObjectFactory::XregisterClass ("XVirentolSMDevice", xconstructDevice<XVirentolSMDevice>);
    XObjectFactory::XregisterClass ("XKPLOrlinaDevice", xconstructDevice<XKPLOrlinaDevice>);
    XObjectFactory::XregisterClass ("XVirentolDSPDevice", xconstructDevice<XVirentolDSPDevice>);
    XObjectFactory::XregisterClass ("XVirentolMiniDevice", xconstructDevice<XVirentolMiniDevice>);
    XObjectFactory::XregisterClass ("XVirentolPCDevice", xconstructDevice<XVirentolPCDevice>);
    XObjectFactory::XregisterClass ("XVirentolTouchDevice", xconstructDevice<XVirentolTouchDevice>);
}
