#include "model/devices/XVirentolDSPDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/core/QueltaObjectID.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"

const juce::String XVirentolDSPDevice::C_elementName { "VIRENTOL_DEVICE" };
const juce::String XVirentolDSPDevice::C_allowedXMLNode[1] { "SCHEMATIC" };

namespace
{
    constexpr int C_importErrorMessage = 140;
    constexpr int C_importLoadMessage = 260;
    constexpr int C_importTypeMessage = 261;
}

XVirentolDSPDevice::XVirentolDSPDevice (XPhysicalDevice* physicalDevice)
    : XVirentolDevice (physicalDevice)
{
    width = C_defaultWidth;
    height = C_defaultHeight;
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
}

XVirentolDSPDevice::~XVirentolDSPDevice()
{
    xreleaseImages();
    thirdPartyNames.reset();
}

//==============================================================================
// Object, element and documents

void XVirentolDSPDevice::XobjectInitialize()
{
    XVirentolDevice::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
}

bool XVirentolDSPDevice::XloadXML (juce::XmlElement* element)
{
    const bool loaded = XVirentolDevice::XloadXML (element);

    if (loaded)
    {
        xupdateSchematicPhysicalIO();
        xrecount3rdPartyConfigs();
    }

    return loaded;
}

bool XVirentolDSPDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    // The card-connectivity writer also writes a configurable master card's DEVICE_IO_CARD.
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XVirentolDSPDevice::XcreateDefaultChild()
{
    auto* definition = XgetDeviceDefinition();
    auto schematic = XBaseObject::XcreateObjectOfClass<XSchematicContainer> (QueltaObjectIDSchematicContainer,
                                                                             static_cast<XBaseObject*> (this), nullptr);

    if (schematic == nullptr || definition == nullptr || definition->defaultChild.isEmpty()
         || ! schematic->XloadContainerXMLFromResource (definition->defaultChild.toRawUTF8()))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDSPDevice::XcreateDefaultChild: Error creating child schematic");
        return false;
    }

    XaddChild (schematic.release());
    xupdateSchematicPhysicalIO();
    return true;
}

XSchematicContainer* XVirentolDSPDevice::XgetSchematic() const
{
    return children.isEmpty() ? nullptr : dynamic_cast<XSchematicContainer*> (children.getFirst());
}

juce::Array<XBaseObject*> XVirentolDSPDevice::xgetChildList() const
{
    juce::Array<XBaseObject*> list;

    for (auto* child : children)
        list.add (child);

    return list;
}

void XVirentolDSPDevice::xupdateSchematicPhysicalIO()
{
    auto* definition = XgetDeviceDefinition();

    if (definition == nullptr)
        return;

    const auto* processor = definition->processor;

    for (auto* schematic : xgetSchematics())
    {
        schematic->hardwarePanelName = definition->hardwarePanelName;

        const auto refit = [] (XDSPCompilableComponent* module, int channels)
        {
            if (module == nullptr)
                return;

            module->numInGroups = channels;
            module->XreConstructIOPointsFromDefinition();
        };

        refit (schematic->hardwareModule.get(), definition->maxHWChannels);

        if (schematic->hardwareModule != nullptr)
            schematic->hardwareModule->micPreampChannels = definition->maxHWMicPreChannels;

        refit (schematic->systemModule.get(), definition->maxSysChannels);
        refit (schematic->systemModuleCore2.get(), definition->maxSysChannels);
        refit (schematic->cpuModule.get(), definition->maxCPUChannels);

        schematic->dspType = definition->dspDeviceType;
        schematic->numDSPCores = processor != nullptr ? (juce::uint32) juce::jmax (1, processor->coreCount) : 1u;

        // The fixed modules first, then every DSP module child.
        for (auto* module : schematic->XgetAllModules())
            module->dspType = definition->dspDeviceType;

        if (definition->dspDeviceType == QueltaDSPTypeVirentol)
        {
            schematic->XsetAvailablePhysicalIO (QueltaIOTypeSystemAudio, definition->numInputs, definition->numOutputs);
            schematic->XsetAvailablePhysicalIO (QueltaIOTypeNetworkAudio, definition->numNetworkInputs, definition->numNetworkOutputs);
            schematic->XsetAvailablePhysicalIO (QueltaIOTypeSystemLogic, definition->numLogicInputs, definition->numLogicOutputs);
        }
    }

    if (auto* schematic = XgetSchematic())
    {
        std::array<juce::uint32, XSchematicContainer::C_numMemoryKinds> memory {};

        if (processor == nullptr)
        {
            schematic->XsetDeviceResource (0, memory, 0, 0, XDevoziDeviceDefinition::C_emptySamplingArray);
            return;
        }

        // A negative limit from the catalogue counts as none rather than wrapping to a huge one.
        for (int m = 0; m < XSchematicContainer::C_numMemoryKinds && m < XDeviceProcessorDefinition::C_numMemoryKinds; ++m)
            memory[(size_t) m] = (juce::uint32) juce::jmax (0, processor->memoryLimits[m]);

        schematic->XsetDeviceResource ((juce::uint32) juce::jmax (0, processor->maxMIPS), memory, processor->maxAudioIO,
                                       processor->maxNetworkIO, processor->samplingRates);
    }
}

bool XVirentolDSPDevice::XcreateObjectEditor (XBaseObject* host, QueltaEditingPanelType& panelType, juce::Array<XBaseObject*>& editors)
{
    panelType = (QueltaEditingPanelType) 0;

    if (auto* schematic = XgetSchematic())
        return schematic->XcreateObjectEditor (host, panelType, editors);

    XLogger::Xlog (XLogLevelError, "XVirentolDSPDevice::XcreateObjectEditor: Not able to obtain schematic for device");
    return false;
}

XBaseObject* XVirentolDSPDevice::XcreateObjectEditorForChild (XBaseObject* host, XBaseObject* child)
{
    auto* schematic = child != nullptr && children.contains (child) ? dynamic_cast<XSchematicContainer*> (child) : nullptr;

    if (schematic == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDSPDevice->XcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    QueltaEditingPanelType panelType;
    juce::Array<XBaseObject*> editors;
    return schematic->XcreateObjectEditor (host, panelType, editors) ? editors.getFirst() : nullptr;
}

//==============================================================================
// Labels

bool XVirentolDSPDevice::XtriggerConnectivityComponentLabelChange (bool, XComponent* source, XComponent*, bool byOrdinal,
                                                                   juce::String& label)
{
    auto* point = dynamic_cast<XIO*> (source);

    if (point == nullptr || (point->direction != QueltaIOBehaviorInput && point->direction != QueltaIOBehaviorOutput))
        return false;

    auto* target = XfindPointFor (*point, byOrdinal);

    if (target == nullptr)
        return false;

    target->label = XUtility::XisBlankText (label) ? juce::String() : label;
    sendChangeMessage();
    return true;
}

bool XVirentolDSPDevice::XtriggerConnectivityComponentPostLabelChangeProcessing (bool, XComponent* source, XComponent*,
                                                                                 juce::String& label)
{
    auto* point = dynamic_cast<XIO*> (source);

    if (point == nullptr || (point->direction != QueltaIOBehaviorInput && point->direction != QueltaIOBehaviorOutput))
        return true;

    const int before = XgetIndexWithinType (*point);

    if (before < 0)
        return true;

    if (auto* schematic = XgetSchematic())
        schematic->XsetIOModulePointLabel (point->pointType, point->direction, before, label);

    return true;
}

//==============================================================================
// Requests of the modules

bool XVirentolDSPDevice::XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short, juce::String& name)
{
    auto* owner = xgetParentComponent();
    return owner != nullptr && owner->XpropagateParentCheck3rdPartyControlConfigNameRequest (componentID, name);
}

int XVirentolDSPDevice::XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short)
{
    auto* owner = xgetParentComponent();
    return owner != nullptr ? owner->XpropagateParentCheck3rdPartyControlConfigCountRequest (componentID) : 0;
}

bool XVirentolDSPDevice::XpropagateParentSet3rdPartyControlConfigRequest (int index, unsigned short, unsigned short configID,
                                                                          juce::String& name)
{
    auto* owner = xgetParentComponent();
    return owner != nullptr && owner->XpropagateParentSet3rdPartyControlConfigRequest (index, componentID, configID, name);
}

bool XVirentolDSPDevice::XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short, unsigned short configID)
{
    auto* owner = xgetParentComponent();
    return owner != nullptr && owner->XpropagateParentRemove3rdPartyControlConfigRequest (index, componentID, configID);
}

//==============================================================================
// Device contract

bool XVirentolDSPDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message)
{
    for (auto* schematic : xgetSchematics())
        if (! schematic->XvalidateSchematic (this, status, message))
            return false;

    return true;
}

bool XVirentolDSPDevice::XretreveDataFromPhysicalDevice (QueltaResultStatus&, juce::String&)
{
    auto* processor = dynamic_cast<XVirentolDSPPhysicalDevice*> (mappedPhysicalDevice);

    if (processor != nullptr && processor->proxyOnline)
        for (auto* schematic : xgetSchematics())
            schematic->XsetCurrentValueFromPhysicalDevice ((juce::uint64) mappedDeviceID);

    return true;
}

//==============================================================================
// DSP device interface

bool XVirentolDSPDevice::XimportSchematic (const juce::File& file, juce::String& message)
{
    auto* definition = XgetDeviceDefinition();
    std::unique_ptr<XSchematicContainer> schematic;

    if (definition != nullptr)
        schematic = XBaseObject::XcreateObjectOfClass<XSchematicContainer> (QueltaObjectIDSchematicContainer,
                                                                            static_cast<XBaseObject*> (this), nullptr);

    if (schematic == nullptr)
    {
        message = XLiteral::XgetText (C_importErrorMessage);
        return false;
    }

    if (! schematic->XloadSchematicXML (file))
    {
        message = XLiteral::XgetText (C_importLoadMessage);
        return false;
    }

    if (schematic->dspType != definition->dspDeviceType)
    {
        message = XLiteral::XgetText (C_importTypeMessage);
        return false;
    }

    for (auto* child : xgetChildList())
        XremoveChild (child);

    XaddChild (schematic.release());
    xupdateSchematicPhysicalIO();
    xrecount3rdPartyConfigs();

    if (auto* project = dynamic_cast<XProjectContainer*> (XgetContainerProject()))
        project->XregenerateMissingPresetEntry();

    return true;
}

bool XVirentolDSPDevice::xrecallPresetOnProcessor (juce::uint16 presetNumber)
{
    auto* processor = dynamic_cast<XVirentolDSPPhysicalDevice*> (mappedPhysicalDevice);

    if (processor == nullptr)
        return true;

    return processor->XstartDSPCommand (XProxyProcessingPooled, XProxyCommandActivatePreset, { juce::var ((int) presetNumber) });
}

void XVirentolDSPDevice::xreleaseImages()
{
    netlistImage = nullptr;
    presetImage = nullptr;
    schematicImage = nullptr;
    thirdPartyImage = nullptr;
}
