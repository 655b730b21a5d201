// The Devozi DSP device's compile (schematic to device images, touch-panel configuration,
// comparison with the mapped device) and push (network tables, protocols and drivers of the
// project controller, the queued upload).

#include "model/devices/XDevoziDSPDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/system/XSystemPorts.h"
#include "model/system/XSystemLinks.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/devices/XDeviceFailureReport.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XDeviceID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"
#include "network/proxy/XDeviceProxy.h"

namespace
{
    constexpr int C_notMappedText1 = 12;
    constexpr int C_notMappedText2 = 15;
    constexpr int C_loadNetlistErrorText = 67;
    constexpr int C_noCompiledDataText = 68;
    constexpr int C_noDesignText = 69;
    constexpr int C_cannotSaveDesignText = 70;
    constexpr int C_internalErrorText = 71;
    constexpr int C_touchPanelFileType = 4;
    constexpr int C_readyStatusLoading = 3;

    const char* const C_schematicWorkName = "temp_Schematic.xml";
    const char* const C_touchPanelFileName = "temp_TactraConfig.xml";
    const char* const C_protocolFileName = "temp_ControlGenericProtocol.xml";

    /** A device's own file in the data folder: its ID in signed decimal, then the name. */
    juce::File xdeviceFile (juce::int64 deviceID, const char* name)
    {
        return XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (deviceID) + name);
    }

    void xappendNotMapped (juce::String& message, const juce::String& deviceName)
    {
        message << XLiteral::XgetText (C_notMappedText1) << deviceName << XLiteral::XgetText (C_notMappedText2) << "\n";
    }

    /** An error the texts of the message table have no sentence for: the internal error text
        with a code that tells the step. */
    bool xfailInternal (QueltaResultStatus& status, juce::String& message, const char* code)
    {
        message << XLiteral::XgetText (C_internalErrorText) << code << "\n";
        status = QueltaResultStatusError;
        return false;
    }

    bool xfailWithName (QueltaResultStatus& status, juce::String& message, int text, const juce::String& deviceName)
    {
        message << XLiteral::XgetText (text) << deviceName << "\n";
        status = QueltaResultStatusError;
        return false;
    }

    bool xisOnline (const XPhysicalDevice& device)
    {
        return device.XhasProxy() ? device.proxyOnline : device.onlineAtCreation;
    }

    /** The peer of a network point of a device: the mapped ID of the device its link comes from
        and the source point's index among the points of its type; (0, 0) when not linked that
        way. */
    template <typename LinkType, typename PointType>
    std::pair<juce::uint64, int> xnetworkPeer (XIO& point)
    {
        if (point.direction != QueltaIOBehaviorInput)
            return { 0, 0 };

        auto* link = dynamic_cast<LinkType*> (point.inputLink);
        auto* source = link != nullptr ? dynamic_cast<PointType*> (link->XreObtainSourceIOObject()) : nullptr;
        auto* device = source != nullptr ? dynamic_cast<XBaseDevice*> (source->parent) : nullptr;

        if (device == nullptr)
            return { 0, 0 };

        return { (juce::uint64) device->mappedDeviceID, source->typeIndex };
    }

    void xwriteNetworkControlEntry (juce::uint8* table, int index, juce::uint64 deviceID, int pointIndex)
    {
        auto* entry = table + index * XDSPDevoziNetlist::C_networkEntrySize;

        for (int b = 0; b < 8; ++b)
            entry[b] = (juce::uint8) (deviceID >> (8 * (7 - b)));

        for (int b = 0; b < 4; ++b)
            entry[8 + b] = (juce::uint8) ((juce::uint32) pointIndex >> (8 * (3 - b)));
    }
}

//==============================================================================
// Compile

bool XDevoziDSPDevice::XcompileDevice (XDeviceIDMap&, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap&, XDSPTypeMap&,
                                       bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                       QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                       QueltaResultStatus& status)
{
    auto* physical = dynamic_cast<XDevoziDSPPhysicalDevice*> (mappedPhysicalDevice);

    if (mappedDeviceID == 0 || physical == nullptr)
    {
        hasTarget = false;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        return true;
    }

    hasTarget = true;
    targetName = physical->proxyIdentity != nullptr ? physical->proxyIdentity->name : juce::String();

    auto* project = dynamic_cast<XProjectContainer*> (xfindProject());
    auto* d = XgetDeviceDefinition();

    if (project == nullptr || project->XgetPresetContainer() == nullptr || d == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XcompileDevice: no project, preset list or definition for " + name);
        return xfailInternal (status, message, "COM0001");
    }

    juce::Array<juce::uint64> groupIDs;

    for (XDeviceIDMap::Iterator i (dspDeviceIDs); i.next();)
        groupIDs.add ((juce::uint64) i.getValue());

    const auto deviceID = (juce::uint64) mappedDeviceID;
    const auto cores = d->processor != nullptr ? (juce::uint32) juce::jmax (1, d->processor->coreCount) : 1u;

    netlistImage = new XDSPDevoziNetlist();
    netlistImage->XinitializeNetlistHeader (deviceID, cores);
    presetImage = new XDSPDevoziPreset();
    presetImage->XinitializePresetHeader (deviceID);
    schematicImage = new XDSPQueltaSchematic();
    schematicImage->XsetDeviceID (deviceID, project->projectID, project->powerOnPreset);
    schematicImage->XsetProjectGroupID (groupIDs);
    thirdPartyImage = new XDSPDevozi3rdPartyControlConfig();
    thirdPartyImage->XsetDeviceID (deviceID);

    auto* presets = project->XgetPresetContainer();

    for (int p = 0; p < XDSPQueltaPreset::C_maxNumOfPresets; ++p)
    {
        const auto number = (juce::uint16) p;
        // Only the presets the project has are asked for their name: asking for one it lacks
        // is an error of its own, and most of the numbers are free.
        auto* preset = presets->XgetProjectPreset (number);
        const auto presetName = preset != nullptr ? presets->XgetPresetName (number) : juce::String();

        if (presetName.isNotEmpty() && preset != nullptr && preset->presetID == number)
            presetImage->XenablePreset (number, presetName, preset->noMute);
        else
            presetImage->XclearPreset (number);
    }

    if (embeddedControlDevice != nullptr)
        xretargetControlDevice (embeddedControlDevice.get(), componentID, mappedDeviceID);

    const int messageLength = message.length();
    const auto fail = [this, &status, &message, messageLength] (const char* code)
    {
        xreleaseImages();
        XraiseResultStatus (status, QueltaResultStatusError);

        // Every refused compile says why; a step that had no sentence of its own gets the code.
        if (message.length() == messageLength)
            message << XLiteral::XgetText (C_internalErrorText) << code << "\n";

        return false;
    };

    if (auto* control = dynamic_cast<XControlSchematicContainer*> (project->XgetControlSchematic());
        control != nullptr && projectControllerEnabled)
    {
        juce::uint32 parameters = 0, meters = 0;

        if (! control->XgenerateNetlistParam (parameters, meters, netlistImage.get(), status, message))
            return fail ("CTL0001");
    }

    juce::String tactraHash;

    if (! XgenericCompileDSPDevice (this, children, name, physical, netlistImage.get(), presetImage.get(), schematicImage.get(),
                                    thirdPartyImage.get(), associatedControlDevices, tactraHash, status, message))
        return fail ("DSP0002");

    netlistImage->optionFlags = { (juce::uint8) (webEnabled ? 1 : 0), (juce::uint8) (schedulerEnabled ? 1 : 0),
                                  (juce::uint8) (projectControllerEnabled ? 1 : 0) };
    xgenerateDeviceCardConfigInfo (netlistImage.get());

    if (! xisOnline (*physical))
        return true;

    targetOnline = true;

    // Compared with what the device holds now, not with what the last check read: a device
    // re-flashed since then would be listed as holding this design, and then loaded anyway.
    if (auto* proxy = physical->XgetDeviceProxy())
        proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandRecheckDSPDevice);

    if (XgetSchematicSamplingRate() != physical->XgetPhysicalDeviceSamplingRate())
    {
        modifiedType = QueltaDSPNetlistModifiedTypeSamplingRate;
        return true;
    }

    if (netlistImage->XgenerateHash() != physical->XgetPhysicalDeviceNetlistHash()
        || schematicImage->hash != physical->XgetPhysicalDeviceSchematicHash()
        || tactraHash != physical->XgetPhysicalTactraConfigFileHash())
    {
        modifiedType = QueltaDSPNetlistModifiedTypeDifferent;
        return true;
    }

    presetImage->XgenerateAllHash();
    modifiedType = QueltaDSPNetlistModifiedTypeSame;

    for (int p = 0; p < XDSPQueltaPreset::C_maxNumOfPresets; ++p)
    {
        if (presetImage->XgetHash ((juce::uint16) p) != physical->XgetPhysicalDevicePresetHash ((juce::uint16) p))
        {
            modifiedType = QueltaDSPNetlistModifiedTypeDifferent;
            break;
        }
    }

    return true;
}

bool XDevoziDSPDevice::XgenericCompileDSPDevice (XBaseDevice* device, const juce::OwnedArray<XBaseObject>& children,
                                                 const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                 XDSPDevoziNetlist* netlist, XDSPDevoziPreset* presets,
                                                 XDSPQueltaSchematic* schematicImage, XDSPDevozi3rdPartyControlConfig* thirdPartyImage,
                                                 const juce::Array<XBaseDevice*>& associatedDevices, juce::String& tactraHash,
                                                 QueltaResultStatus& status, juce::String& message)
{
    auto* physical = dynamic_cast<XDevoziDSPPhysicalDevice*> (physicalDevice);

    if (physical == nullptr)
    {
        xappendNotMapped (message, deviceName);
        return false;
    }

    const auto deviceID = physical->XgetProxyDeviceID();
    const auto workFile = xdeviceFile (deviceID, C_schematicWorkName);

    XSchematicContainer* schematic = nullptr;

    for (auto* child : children)
        if ((schematic = dynamic_cast<XSchematicContainer*> (child)) != nullptr)
            break;

    if (schematic == nullptr)
        return xfailWithName (status, message, C_noDesignText, deviceName);

    juce::String unsupported;

    if (! schematic->XvalidateDSPModules (device, physicalDevice, unsupported))
        return XDeviceFailureReport::XreportUnsupportedModules (status, message, deviceName, unsupported);

    if (! schematic->XcompileSchematic (device, netlist, presets, thirdPartyImage, status, message))
        return false;

    // The schematic image: the saved schematic, read back. The work file goes on every path.
    if (workFile.exists() && ! workFile.isDirectory())
        workFile.deleteFile();

    if (! workFile.create().wasOk() || ! schematic->XsaveSchematicXML (workFile, false))
    {
        workFile.deleteFile();
        return xfailWithName (status, message, C_cannotSaveDesignText, deviceName);
    }

    if (! workFile.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XgenericCompileDSPDevice: the saved schematic of " + deviceName + " is missing");
        return xfailInternal (status, message, "DSP0001");
    }

    {
        juce::FileInputStream input (workFile);
        const auto length = input.getTotalLength();

        // A schematic file is a few hundred kilobytes; one beyond what a device takes is no
        // design to send.
        if (input.failedToOpen() || length < 0 || length > (juce::int64) XSchematicContainer::C_maxDeviceBufferSize)
        {
            workFile.deleteFile();
            return xfailWithName (status, message, C_noCompiledDataText, deviceName);
        }

        auto* buffer = schematicImage->XcreateSchematicBuffer ((juce::uint32) length);

        if (length > 0 && (buffer == nullptr || input.read (buffer, (int) length) != (int) length))
        {
            workFile.deleteFile();
            return xfailWithName (status, message, C_noCompiledDataText, deviceName);
        }

        schematicImage->XgenerateHash();
    }

    workFile.deleteFile();
    tactraHash.clear();

    if (associatedDevices.isEmpty())
        return true;

    // The touch-panel configuration holds the control devices' passwords: private to the user,
    // and a file that could not be written whole does not stay behind.
    const auto touchPanelFile = xdeviceFile (deviceID, C_touchPanelFileName);
    touchPanelFile.deleteFile();

    if (! touchPanelFile.create().wasOk())
        return xfailInternal (status, message, "DSP0003");

    XPanelDeviceUpload::XmakePrivate (touchPanelFile);

    {
        std::unique_ptr<juce::FileOutputStream> stream (touchPanelFile.createOutputStream (XPanelDeviceUpload::C_streamBufferSize));

        if (stream == nullptr || stream->failedToOpen())
        {
            touchPanelFile.deleteFile();
            return xfailInternal (status, message, "DSP0003");
        }

        if (! XXMLUtility::XwriteXMLHeader (stream.get(), (QueltaXMLType) C_touchPanelFileType))
        {
            XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XgenericCompileDSPDevice: Error writing header");
            stream.reset();
            touchPanelFile.deleteFile();
            return xfailInternal (status, message, "DSP0003");
        }

        for (auto* associated : associatedDevices)
            if (auto* control = dynamic_cast<XDevoziControlDevice*> (associated))
                control->XupdateXML (stream.get(), true, false, false);

        if (! XXMLUtility::XwriteXMLFooter (stream.get()) || (stream->flush(), stream->getStatus().failed()))
        {
            XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XgenericCompileDSPDevice: Error writing footer");
            stream.reset();
            touchPanelFile.deleteFile();
            return xfailInternal (status, message, "DSP0003");
        }
    }

    tactraHash = XUtility::XgenerateFileHashCode (touchPanelFile);
    return true;
}

void XDevoziDSPDevice::xgenerateDeviceCardConfigInfo (XDSPDevoziNetlist* netlist)
{
    auto* d = XgetDeviceDefinition();

    if (netlist == nullptr || d == nullptr || ! (d->slotsConfigurable || d->cardsHardCoded))
        return;

    netlist->XclearCardConfig();

    if (d->cardsHardCoded)
    {
        if (d->hardCodedCards.size() > XDSPDevoziNetlist::C_maxNumOfCards)
            return;

        for (int i = 0; i < d->hardCodedCards.size(); ++i)
            netlist->XsetCardType (i, (juce::uint32) d->hardCodedCards[i]);

        netlist->cardCount = (juce::uint32) d->hardCodedCards.size();
        return;
    }

    const int slots = juce::jlimit (0, XDSPDevoziNetlist::C_maxNumOfCards, d->slotCount);

    for (int slot = 0; slot < slots; ++slot)
    {
        auto* card = XgetSlotCard (slot);
        netlist->XsetCardType (slot, card != nullptr ? (juce::uint32) card->objectID : XDSPDevoziNetlist::C_emptyCardSlot);
    }

    netlist->cardCount = (juce::uint32) slots;
}

//==============================================================================
// Push

void XDevoziDSPDevice::xfillNetworkTables (XDSPDevoziNetlist& netlist)
{
    int logic = 0, control = 0;
    auto* controlTable = netlist.XgetNetworkVoltageTable();

    for (auto* point : inputPoints)
    {
        if (point == nullptr)
            continue;

        if (dynamic_cast<XSystemNetworkLogicIO*> (point) != nullptr)
        {
            if (logic < C_numNetworkEntries)
            {
                const auto peer = xnetworkPeer<XSystemNetworkLogicLink, XSystemNetworkLogicIO> (*point);
                netlist.XsetNetworkLogicConfig (logic++, peer.first, peer.second);
            }
        }
        else if (dynamic_cast<XSystemNetworkControlIO*> (point) != nullptr)
        {
            if (control < C_numNetworkEntries)
            {
                const auto peer = xnetworkPeer<XSystemNetworkControlLink, XSystemNetworkControlIO> (*point);
                xwriteNetworkControlEntry (controlTable, control++, peer.first, peer.second);
            }
        }
    }

    for (; logic < C_numNetworkEntries; ++logic)
        netlist.XsetNetworkLogicConfig (logic, 0, 0);

    for (; control < C_numNetworkEntries; ++control)
        xwriteNetworkControlEntry (controlTable, control, 0, 0);
}

void XDevoziDSPDevice::xaddControllerFiles (XDSPDevoziNetlist& netlist, XControlSchematicContainer& controlSchematic,
                                            const juce::File& protocolFile)
{
    juce::Array<int> protocols;

    for (auto* child : controlSchematic.XgetChildren())
        if (auto* bridge = dynamic_cast<XCTLIOModuleComponent*> (child))
            if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (bridge->XgetBoundParameter()))
                protocols.addIfNotAlreadyThere ((int) generic->protocolID);

    netlist.XcreateGenericProtocolBuffer (0);

    juce::MemoryBlock bytes;

    if (XPanelDeviceUpload::XreadProtocols (protocols, protocolFile, bytes))
        if (auto* buffer = netlist.XcreateGenericProtocolBuffer ((juce::uint32) bytes.getSize()))
            bytes.copyTo (buffer, 0, bytes.getSize());

    if (! controlSchematic.installedDrivers.isEmpty())
        netlist.XsetLuaDriverList (XPanelDeviceUpload::XjoinUnique (controlSchematic.installedDrivers));
}

bool XDevoziDSPDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                                     juce::String& message)
{
    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        xreleaseImages();
        xappendNotMapped (message, name);
        return false;
    }

    if (netlistImage != nullptr)
        xfillNetworkTables (*netlistImage);

    const auto protocolFile = xdeviceFile (mappedDeviceID, C_protocolFileName);

    if (protocolFile.exists() && ! protocolFile.isDirectory())
        protocolFile.deleteFile();

    auto* project = dynamic_cast<XProjectContainer*> (xfindProject());
    auto* controlSchematic = project != nullptr ? dynamic_cast<XControlSchematicContainer*> (project->XgetControlSchematic()) : nullptr;

    if (projectControllerEnabled && netlistImage != nullptr && controlSchematic != nullptr)
        xaddControllerFiles (*netlistImage, *controlSchematic, protocolFile);

    const auto projectText = project != nullptr ? project->projectFilePath : juce::String();
    bool result = false;

    if (auto* physical = dynamic_cast<XDevoziDSPPhysicalDevice*> (mappedPhysicalDevice))
    {
        if (netlistImage == nullptr || schematicImage == nullptr || presetImage == nullptr || thirdPartyImage == nullptr)
        {
            message << XLiteral::XgetText (C_noCompiledDataText) << name << "\n";
        }
        else if (XgetSchematic() == nullptr)
        {
            message << XLiteral::XgetText (C_noDesignText) << name << "\n";
        }
        else
        {
            watchList.add (physical);

            // The queued command keeps its own references to the images.
            const juce::Array<juce::var> arguments
            {
                juce::var (static_cast<juce::ReferenceCountedObject*> (netlistImage.get())),
                juce::var (static_cast<juce::ReferenceCountedObject*> (schematicImage.get())),
                juce::var (static_cast<juce::ReferenceCountedObject*> (presetImage.get())),
                juce::var (static_cast<juce::ReferenceCountedObject*> (thirdPartyImage.get())),
                juce::var (! associatedControlDevices.isEmpty()),
                juce::var (name),
                juce::var (projectText)
            };

            const auto command = loadDesign ? XProxyCommandForceLoadDSPImages : XProxyCommandLoadDSPImages;

            // Not ready until the proxy reports that the load has ended. Marked before the
            // hand-over: a load that fails fast settles the status from what the device holds,
            // and a mark made after it would leave the tile saying "No Data".
            auto* proxy = physical->XgetDeviceProxy();
            const int deviceBefore = physical->status;
            const int proxyBefore = proxy != nullptr ? proxy->XgetReadyStatus() : 0;
            physical->status = C_readyStatusLoading;

            if (proxy != nullptr)
                proxy->XsetReadyStatus (C_readyStatusLoading);

            if (physical->XstartDSPCommand (XProxyProcessingPooled, command, arguments))
            {
                result = true;
            }
            else
            {
                physical->status = deviceBefore;

                if (proxy != nullptr)
                    proxy->XsetReadyStatus (proxyBefore);

                message << XLiteral::XgetText (C_loadNetlistErrorText) << name << "\n";
            }
        }
    }
    else
    {
        xappendNotMapped (message, name);
    }

    xreleaseImages();

    if (! result)
        return false;

    // The Dante names follow; a Dante step that cannot be done says so in the message.
    return XDevoziDevice::XpushProjectToPhysicalDevice (watchList, false, skipDante, message);
}
