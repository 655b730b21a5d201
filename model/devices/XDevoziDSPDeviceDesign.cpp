// The Devozi DSP device's design files, the preset recall on its processor and its associated
// control devices.

#include "model/devices/XDevoziDSPDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/XUniqueName.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"

namespace
{
    constexpr int C_designLoadErrorText = 140;
    constexpr int C_designReadErrorText = 260;
    constexpr int C_designTypeErrorText = 261;
    constexpr int C_designFileType = 1;

    const char* const C_exportWorkName = "temp_Schematic.xml";
}

//==============================================================================
// Design files

bool XDevoziDSPDevice::XexportSchematic (const juce::File& target)
{
    const auto workFile = XSystemSetting::XgetApplicationDataFolder().getChildFile (C_exportWorkName);

    if (workFile.exists() && ! workFile.isDirectory())
        workFile.deleteFile();

    auto* schematic = XgetSchematic();

    if (schematic == nullptr)
        return false;

    workFile.create();

    // The design leaves the device's own cards behind: another device puts its own back.
    auto scratch = XBaseObject::XcreateObjectOfClass<XSchematicContainer> ((QueltaObjectID) C_schematicObjectID, this, nullptr);

    if (scratch == nullptr)
    {
        workFile.deleteFile();
        return false;
    }

    schematic->XobjectClone (scratch.get(), true);
    schematic->XcontainerClone (scratch.get());
    scratch->XclearAllCardModuleFromSchematic();

    // The processor facts a design is checked against when it is imported travel with it.
    scratch->dspType = schematic->dspType;
    scratch->numDSPCores = schematic->numDSPCores;
    scratch->samplingRate = schematic->samplingRate;

    if (! workFile.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XexportSchematic: Error creating temp file");
        return false;
    }

    {
        std::unique_ptr<juce::FileOutputStream> stream (workFile.createOutputStream (XPanelDeviceUpload::C_streamBufferSize));

        if (stream == nullptr || stream->failedToOpen())
        {
            workFile.deleteFile();
            return false;
        }

        const bool written = XXMLUtility::XwriteXMLHeader (stream.get(), (QueltaXMLType) C_designFileType)
                          && scratch->XupdateXML (stream.get(), true, false, false)
                          && (embeddedControlDevice == nullptr || embeddedControlDevice->XupdateXML (stream.get(), true, false, false))
                          && XXMLUtility::XwriteXMLFooter (stream.get())
                          && (stream->flush(), stream->getStatus().wasOk());

        if (! written)
        {
            XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XexportSchematic: Error writing schematic XML");
            stream.reset();
            workFile.deleteFile();
            return false;
        }
    }

    if (! XXMLUtility::XmoveTempFileOverTarget (workFile, target))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XexportSchematic: Error copying temp file");
        workFile.deleteFile();
        return false;
    }

    return true;
}

bool XDevoziDSPDevice::XimportSchematic (const juce::File& source, juce::String& message)
{
    const auto previousChildren = juce::Array<XBaseObject*> (children.getRawDataPointer(), children.size());
    auto* d = XgetDeviceDefinition();
    auto loaded = XBaseObject::XcreateObjectOfClass<XSchematicContainer> ((QueltaObjectID) C_schematicObjectID, this, nullptr);

    if (d == nullptr || loaded == nullptr)
    {
        message = XLiteral::XgetText (C_designLoadErrorText);
        return false;
    }

    const int previousRate = XgetSchematicSamplingRate();

    if (! loaded->XloadSchematicXML (source))
    {
        message = XLiteral::XgetText (C_designReadErrorText);
        return false;
    }

    if (loaded->dspType != QueltaDSPTypeDevozi)
    {
        message = XLiteral::XgetText (C_designTypeErrorText);
        return false;
    }

    for (auto* child : previousChildren)
        XremoveChild (child);

    auto* schematic = loaded.release();
    XaddChild (schematic);
    xupdateSchematicPhysicalIO();

    auto* project = dynamic_cast<XProjectContainer*> (xfindProject());

    if (project != nullptr)
        project->XregenerateMissingPresetEntry();

    // The device's own cards go back into the design.
    const auto boardNamed = [] (const juce::String& cardName)
    {
        return cardName.isEmpty() ? nullptr : dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (cardName));
    };

    for (unsigned int slot = 1; slot <= (unsigned int) C_numSlots; ++slot)
        if (auto* board = boardNamed (cardNames[slot - 1]))
            schematic->XreplaceCardModuleToSchematic ((unsigned int) board->cardModuleID, slot, board->maxPoints);

    if (! d->fixedArchitecture)
    {
        if (d->danteOptionAvailable)
        {
            if (auto* board = boardNamed (danteOptionName))
                schematic->XreplaceNetworkCardModuleToSchematic ((unsigned int) board->cardModuleID, C_danteSlot, (unsigned int) danteNumPoints);
        }
        else
        {
            xplaceDefaultDanteCard (*schematic, false);
        }

        if (d->networkGPIOAvailable)
        {
            if (auto* board = boardNamed (d->networkLogicCardName))
                schematic->XreplaceNetworkCardModuleToSchematic ((unsigned int) board->cardModuleID, C_networkLogicSlot, (unsigned int) netLogicNumPoints);

            if (auto* board = boardNamed (d->networkVoltageCardName))
                schematic->XreplaceNetworkCardModuleToSchematic ((unsigned int) board->cardModuleID, C_networkControlSlot, (unsigned int) netControlNumPoints);
        }
    }

    if (! d->fixedModules && d->presetTrigger)
        schematic->XreplaceCardModuleToSchematic (C_presetTriggerModuleID, C_presetTriggerSlot, 8);

    // A design made at another rate runs at the device's: cards and modules the rate does not
    // take are dealt with, and the user is told which modules no longer fit.
    if (schematic->samplingRate != previousRate)
    {
        schematic->samplingRate = previousRate;
        XremoveReplaceInvalidIOCardConfig ((QueltaDSPSamplingRate) previousRate);
        schematic->resourcesDirty = true;
        schematic->XsetDeviceResource (schematic->mipsLimit, schematic->memoryLimits, schematic->defaultAudioBuffers,
                                       schematic->defaultNetworkBuffers, schematic->allowedSamplingRates);
        schematic->samplingRate = previousRate;

        juce::String check;

        if (! schematic->XreValidateDSPModule (d->processorName, check))
            XMessageBox::XshowWarningMessage (check);
    }

    // The design's own control device replaces the device's.
    embeddedControlDevice.reset();
    std::unique_ptr<XBaseObject> control (XBaseObject::XcreateObject ((QueltaObjectID) C_embeddedControlDeviceObjectID, this, nullptr));
    juce::XmlElement* controlElement = nullptr;
    std::unique_ptr<juce::XmlElement> root;

    if (source.existsAsFile())
    {
        auto problem = XUserDefinitionFile::Problem::none;
        juce::String parserError;
        root = XUserDefinitionFile::XparseFile (source, problem, parserError);

        if (root != nullptr)
            for (auto* child : root->getChildIterator())
                if (child->getTagName().equalsIgnoreCase (XDevoziControlDevice::C_elementName))
                {
                    controlElement = child;
                    break;
                }
    }
    else
    {
        XLogger::Xlog (XLogLevelWarning, "XDevoziDSPDevice::XimportSchematic: the design file is gone; no control device taken");
    }

    if (controlElement != nullptr && dynamic_cast<XDevoziControlDevice*> (control.get()) != nullptr && control->XloadXML (controlElement))
    {
        xretargetControlDevice (control.get(), componentID, 0);
        embeddedControlDevice = std::move (control);
    }

    xaddDefaultControlDeviceToAssociateList();

    if (project != nullptr)
        xregenerateAssociationsInProject();

    return true;
}

//==============================================================================
// Presets on the processor

bool XDevoziDSPDevice::xrecallPresetOnProcessor (juce::uint16 presetID)
{
    auto* physical = dynamic_cast<XDevoziDSPPhysicalDevice*> (mappedPhysicalDevice);

    if (physical == nullptr)
        return true;

    return physical->XstartDSPCommand (XProxyProcessingPooled, XProxyCommandActivatePreset, { juce::var ((int) presetID) });
}

//==============================================================================
// Associated control devices

void XDevoziDSPDevice::xaddDefaultControlDeviceToAssociateList()
{
    if (embeddedControlDevice != nullptr)
    {
        if (! associatedControlDeviceIDs.contains (C_embeddedControlDeviceID))
            associatedControlDeviceIDs.insert (0, C_embeddedControlDeviceID);

        return;
    }

    associatedControlDeviceIDs.removeFirstMatchingValue (C_embeddedControlDeviceID);
}

void XDevoziDSPDevice::XreGenerateAssociatedControlDeviceObject()
{
    auto* container = dynamic_cast<XBaseContainer*> (parent);

    if (container == nullptr)
        return;

    associatedControlDevices.clearQuick();

    for (auto id : associatedControlDeviceIDs)
    {
        if (id == C_embeddedControlDeviceID)
            associatedControlDevices.add (dynamic_cast<XBaseDevice*> (embeddedControlDevice.get()));
        else
            associatedControlDevices.add (dynamic_cast<XBaseDevice*> (container->XgetChildComponent (id)));
    }
}

void XDevoziDSPDevice::XaddAssociatedControlDevice (XBaseDevice* controlDevice)
{
    auto* control = dynamic_cast<XDevoziControlDevice*> (controlDevice);

    if (control == nullptr || associatedControlDevices.contains (controlDevice)
        || associatedControlDeviceIDs.contains (control->componentID))
        return;

    associatedControlDevices.add (controlDevice);
    associatedControlDeviceIDs.add (control->componentID);
    sendChangeMessage();
    XpropagateParentModifiedState (true);
}

void XDevoziDSPDevice::XremoveAssoicatedControlDevice (XBaseDevice* controlDevice)
{
    auto* control = dynamic_cast<XDevoziControlDevice*> (controlDevice);

    if (control == nullptr || ! associatedControlDevices.contains (controlDevice)
        || ! associatedControlDeviceIDs.contains (control->componentID))
        return;

    associatedControlDevices.removeFirstMatchingValue (controlDevice);
    associatedControlDeviceIDs.removeFirstMatchingValue (control->componentID);
    sendChangeMessage();
    XpropagateParentModifiedState (true);
}
