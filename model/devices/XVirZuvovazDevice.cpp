#include "model/devices/XVirZuvovazDevice.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/components/XNamedComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/panels/XProjectWebServerContainer.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XVirZuvovazDevice::C_elementName { "VIRZUVOVAZ_DEVICE" };

namespace
{
    constexpr int C_importErrorMessage = 140;     // "Error loading design from file. Please retry."
    constexpr int C_loadErrorMessage = 260;       // "Error Loading in design for device. Please retry."
    constexpr int C_wrongDesignMessage = 261;     // "The device design is NOT suitable for this type of device. ..."

    constexpr int C_touchPanelWidth = 800, C_touchPanelHeight = 430;
    constexpr int C_devoziPanelWidth = 699, C_devoziPanelHeight = 395;
}

XVirZuvovazDevice::XVirZuvovazDevice (XPhysicalDevice* physicalDevice)
    : XVirentolBaseDevice (physicalDevice)
{
}

XVirZuvovazDevice::~XVirZuvovazDevice()
{
    webFiles = nullptr;
    panelImages = nullptr;
    miniPanelConfig = nullptr;
    panelConfig = nullptr;
    thirdPartyNames.reset();
    xreleaseImages();
}

int XVirZuvovazDevice::XgetCompileType() const
{
    auto* d = XgetVirentolDefinition();
    return d != nullptr ? d->compileType : QueltaVirentolCompileTypeNone;
}

XSchematicContainer* XVirZuvovazDevice::xgetSchematic() const
{
    return dynamic_cast<XSchematicContainer*> (children.getFirst());
}

XProjectContainer* XVirZuvovazDevice::xfindProject() const
{
    for (auto* p = parent; p != nullptr; p = p->parent)
        if (auto* project = p->XgetAsProject())
            return dynamic_cast<XProjectContainer*> (project);

    return nullptr;
}

//==============================================================================
// Queries

bool XVirZuvovazDevice::XisDSPDevice()
{
    return xhasDSPRole();
}

bool XVirZuvovazDevice::xhasDSPRole() const
{
    return XgetCompileType() == QueltaVirentolCompileTypeDSP;
}

QueltaObjectID XVirZuvovazDevice::XgetNetworkViewGUIObjectID()
{
    return (QueltaObjectID) C_networkViewObjectID;
}

juce::String XVirZuvovazDevice::XgetDeviceVendor()
{
    if (auto* d = XgetVirentolDefinition())
        return d->manufacturer;

    return C_queltaVendorName;
}

juce::String XVirZuvovazDevice::XgetDeviceImageName()
{
    if (mappedPhysicalDevice != nullptr)
        return mappedPhysicalDevice->XgetDeviceImageName();

    if (auto* d = XgetVirentolDefinition())
        return d->image;

    return C_deviceDefaultImageName;
}

//==============================================================================
// Default documents

std::unique_ptr<XBaseObject> XVirZuvovazDevice::xcreatePage (int objectType, int pageWidth, int pageHeight)
{
    std::unique_ptr<XBaseObject> page (XBaseObject::XcreateObject ((QueltaObjectID) objectType, this, nullptr));

    if (page == nullptr)
        return nullptr;

    if (auto* named = dynamic_cast<XNamedComponent*> (page.get()))
        named->XsetName (C_deviceDefaultScreenName);

    if (pageWidth > 0)
        if (auto* container = dynamic_cast<XBaseContainer*> (page.get()))
            container->XsetContainerSize (pageWidth, pageHeight);

    return page;
}

bool XVirZuvovazDevice::XcreateDefaultChild()
{
    auto* d = XgetVirentolDefinition();

    if (d == nullptr)
        return false;

    const auto fromTemplate = [this, d] (int objectType, const char* error) -> bool
    {
        std::unique_ptr<XBaseObject> document (XBaseObject::XcreateObject ((QueltaObjectID) objectType, this, nullptr));
        auto* container = dynamic_cast<XBaseContainer*> (document.get());

        if (container == nullptr || d->defaultChild.isEmpty()
            || ! container->XloadContainerXMLFromResource (XUtility::XconvertFileNameToResourceName (d->defaultChild).toRawUTF8()))
        {
            XLogger::Xlog (XLogLevelError, juce::String ("XVirZuvovazDevice::XcreateDefaultChild: ") + error);
            return false;
        }

        XaddChild (document.release());
        return true;
    };

    switch (d->compileType)
    {
        case QueltaVirentolCompileTypeDSP:
            if (! fromTemplate (C_schematicObjectID, "Error creating child schematic"))
                return false;

            xupdateSchematicPhysicalIO();
            return true;

        case QueltaVirentolCompileTypeMini:
            return fromTemplate (C_miniPanelObjectID, "Error creating child mini panel");

        case QueltaVirentolCompileTypeTouch:
        case QueltaVirentolCompileTypePC:
        case QueltaVirentolCompileTypeDevoziControl:
        {
            const bool touch = d->compileType == QueltaVirentolCompileTypeTouch;
            const bool pc = d->compileType == QueltaVirentolCompileTypePC;
            auto page = pc    ? xcreatePage (C_pcPanelObjectID, 0, 0)
                      : touch ? xcreatePage (C_touchPanelObjectID, C_touchPanelWidth, C_touchPanelHeight)
                              : xcreatePage (C_devoziPanelObjectID, C_devoziPanelWidth, C_devoziPanelHeight);

            if (page == nullptr)
            {
                XLogger::Xlog (XLogLevelError, "XVirZuvovazDevice::XcreateDefaultChild: Error creating child PC panel");
                return false;
            }

            XaddChild (page.release());
            return true;
        }

        case QueltaVirentolCompileTypeSiteManager:
        {
            std::unique_ptr<XBaseObject> webServer (XBaseObject::XcreateObject ((QueltaObjectID) C_webServerObjectID, this, nullptr));
            std::unique_ptr<XBaseObject> thirdParty (XBaseObject::XcreateObject ((QueltaObjectID) C_thirdPartyControlObjectID, this, nullptr));
            std::unique_ptr<XBaseObject> schedule (XBaseObject::XcreateObject ((QueltaObjectID) C_scheduleObjectID, this, nullptr));

            if (webServer == nullptr || thirdParty == nullptr || schedule == nullptr)
            {
                XLogger::Xlog (XLogLevelError, "XVirZuvovazDevice::XcreateDefaultChild: Error creating child web panel");
                return false;
            }

            if (auto* container = dynamic_cast<XBaseContainer*> (webServer.get()))
                container->XcreateDefaultChild();

            XaddChild (webServer.release());
            XaddChild (thirdParty.release());
            XaddChild (schedule.release());
            return true;
        }

        default:
            return false;   // a placeholder holds no document
    }
}

void XVirZuvovazDevice::xupdateSchematicPhysicalIO()
{
    auto* d = XgetVirentolDefinition();

    if (d == nullptr || d->compileType != QueltaVirentolCompileTypeDSP)
        return;

    const auto setChannels = [] (XDSPCompilableComponent* module, int channels)
    {
        if (module == nullptr)
            return;

        module->numInGroups = channels;
        module->numOutGroups = channels;
        module->XreConstructIOPointsFromDefinition();
    };

    for (auto* schematic : xgetSchematics())
    {
        schematic->hardwarePanelName = d->hardwarePanelName;
        setChannels (schematic->hardwareModule.get(), d->hardwareModuleChannels);

        if (schematic->hardwareModule != nullptr)
            schematic->hardwareModule->micPreampChannels = 0;

        setChannels (schematic->systemModule.get(), d->systemModuleChannels);
        setChannels (schematic->systemModuleCore2.get(), d->systemModuleChannels);
        setChannels (schematic->cpuModule.get(), d->cpuModuleChannels);

        schematic->dspType = d->dspDeviceType;
        schematic->numDSPCores = 1;

        for (auto* module : schematic->XgetAllModules())
            module->dspType = d->dspDeviceType;

        if (d->dspDeviceType == 0)
        {
            schematic->XsetAvailablePhysicalIO (QueltaIOTypeSystemAudio, d->numInputs, d->numOutputs);
            schematic->XsetAvailablePhysicalIO (QueltaIOTypeNetworkAudio, d->numNetworkInputs, d->numNetworkOutputs);
            schematic->XsetAvailablePhysicalIO (QueltaIOTypeSystemLogic, d->numLogicInputs, d->numLogicOutputs);
        }
    }

    // The limits go to the last document only when that one is a schematic.
    if (auto* last = dynamic_cast<XSchematicContainer*> (children.getLast()))
    {
        std::array<juce::uint32, XSchematicContainer::C_numMemoryKinds> memory {};

        for (int m = 0; m < XVirentolDeviceDefinition::C_numMemoryKinds && m < (int) memory.size(); ++m)
            memory[(size_t) m] = (juce::uint32) juce::jmax (0, d->memoryLimits[m]);

        last->XsetDeviceResource ((juce::uint32) juce::jmax (0, d->maxMIPS), memory, d->maxAudioIO, d->maxNetworkIO, d->samplingRates);
    }
}

//==============================================================================
// XML

bool XVirZuvovazDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XVirentolBaseDevice::XupdateXMLAttribute (stream, flag1, flag2);
}

bool XVirZuvovazDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    XVirentolBaseDevice::XloadXMLAttribute (element);
    return true;
}

bool XVirZuvovazDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XModuleConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XVirZuvovazDevice::XupdateXMLWithNodeName (juce::OutputStream* stream, const juce::String& elementName, bool flag, bool, bool)
{
    return XXMLUtility::XappendText (stream, "\n<" + elementName)
        && XModuleConnectivityComponent::XupdateXML (stream, false, flag, true)
        && XXMLUtility::XappendText (stream, "\n</" + elementName + ">");
}

bool XVirZuvovazDevice::XloadXML (juce::XmlElement* element)
{
    if (! XModuleConnectivityComponent::XloadXML (element))
        return false;

    // A device that is not known right now stays unmapped and keeps the ID for the next save.
    if (mappedDeviceID > 0)
    {
        const auto storedID = mappedDeviceID;

        if (! xmapPhysicalDeviceQuietly (storedID))
            mappedDeviceID = storedID;
    }

    xupdateSchematicPhysicalIO();

    xrecount3rdPartyConfigs();
    return true;
}

//==============================================================================
// Requests from the documents

bool XVirZuvovazDevice::XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short, juce::String& configName)
{
    auto* up = xgetParentComponent();
    return XisDSPDevice() && up != nullptr && up->XpropagateParentCheck3rdPartyControlConfigNameRequest (componentID, configName);
}

int XVirZuvovazDevice::XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short)
{
    auto* up = xgetParentComponent();
    return (XisDSPDevice() && up != nullptr) ? up->XpropagateParentCheck3rdPartyControlConfigCountRequest (componentID) : 0;
}

bool XVirZuvovazDevice::XpropagateParentSet3rdPartyControlConfigRequest (int index, unsigned short, unsigned short moduleID,
                                                                        juce::String& configName)
{
    auto* up = xgetParentComponent();
    return XisDSPDevice() && up != nullptr && up->XpropagateParentSet3rdPartyControlConfigRequest (index, componentID, moduleID, configName);
}

bool XVirZuvovazDevice::XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short, unsigned short moduleID)
{
    auto* up = xgetParentComponent();
    return XisDSPDevice() && up != nullptr && up->XpropagateParentRemove3rdPartyControlConfigRequest (index, componentID, moduleID);
}

//==============================================================================
// Point labels

bool XVirZuvovazDevice::XtriggerConnectivityComponentLabelChange (bool, XComponent* source, XComponent*,
                                                                  bool byNumberWithinType, juce::String& label)
{
    auto* point = dynamic_cast<XIO*> (source);

    if (! XisDSPDevice() || point == nullptr
        || (point->direction != QueltaIOBehaviorInput && point->direction != QueltaIOBehaviorOutput))
        return false;

    auto* target = XfindPointFor (*point, byNumberWithinType);

    if (target == nullptr)
        return false;

    target->label = XUtility::XisBlankText (label) ? juce::String() : label;
    sendChangeMessage();
    return true;
}

bool XVirZuvovazDevice::XtriggerConnectivityComponentPostLabelChangeProcessing (bool, XComponent* source, XComponent*, juce::String& label)
{
    if (! XisDSPDevice())
        return false;

    auto* point = dynamic_cast<XIO*> (source);
    auto* schematic = xgetSchematic();

    if (point == nullptr || schematic == nullptr
        || (point->direction != QueltaIOBehaviorInput && point->direction != QueltaIOBehaviorOutput))
        return true;

    const int index = XgetIndexWithinType (*point);

    if (index < 0)
        return true;   // not one of the device's own points

    schematic->XsetIOModulePointLabel (point->pointType, point->direction, index, label);
    return true;
}

//==============================================================================
// DSP-device interface

bool XVirZuvovazDevice::XimportSchematic (const juce::File& file, juce::String& message)
{
    auto imported = XisDSPDevice() ? XBaseObject::XcreateObjectOfClass<XSchematicContainer> ((QueltaObjectID) C_schematicObjectID, this, nullptr)
                                   : nullptr;

    if (imported == nullptr)
    {
        message = XLiteral::XgetText (C_importErrorMessage);
        return false;
    }

    if (! imported->XloadSchematicXML (file))
    {
        message = XLiteral::XgetText (C_loadErrorMessage);
        return false;
    }

    if (imported->dspType != 0)
    {
        message = XLiteral::XgetText (C_wrongDesignMessage);
        return false;
    }

    juce::Array<XBaseObject*> old;

    for (auto* child : children)
        old.add (child);

    for (auto* child : old)
        XremoveChild (child);

    XaddChild (imported.release());
    xupdateSchematicPhysicalIO();

    if (auto* project = xfindProject())
        project->XregenerateMissingPresetEntry();

    return true;
}

void XVirZuvovazDevice::XgetDSPModuleParameterRange (juce::uint16 moduleID, juce::uint8 parameter, double& minimum, double& maximum,
                                                     int& rawMinimum, int& rawMaximum, juce::String& unit)
{
    auto* schematic = XisDSPDevice() ? xgetSchematic() : nullptr;
    auto* module = schematic != nullptr ? dynamic_cast<XComponent*> (schematic->XgetChildComponent (moduleID)) : nullptr;

    if (module != nullptr)
        XCompilableComponent::XgetModuleParameterRange (module->definition, parameter, maximum, minimum, rawMaximum, rawMinimum, unit);
}

bool XVirZuvovazDevice::xrecallPresetOnProcessor (juce::uint16 presetID)
{
    // No processor mapped: nothing to switch. A processor without its proxy refuses (false).
    auto* processor = mappedDeviceID != 0 ? dynamic_cast<XVirentolDSPPhysicalDevice*> (mappedPhysicalDevice) : nullptr;

    if (processor == nullptr)
        return true;

    return processor->XstartDSPCommand (XProxyProcessingPooled, XProxyCommandActivatePreset, { juce::var ((int) presetID) });
}
