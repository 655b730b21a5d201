// XDevoziDSPDeviceProxy: the upload of a compiled project (commands 13 and 14) and the local
// images loaded from the cache files when the device definition becomes known.

#include "network/proxy/XDevoziDSPDeviceProxy.h"

#include "model/compiler/XDeviceImageCacheFile.h"
#include "foundation/XDeviceText.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/services/XDevoziService.h"
#include "network/transport/XTransportFailure.h"

namespace
{
    constexpr int actionLocalStatus = 5;    // "f"
    constexpr int actionDataRenewed = 8;    // "i"

    constexpr int C_labelLoadingPreset = 261;
    constexpr int C_labelLoading3rdParty = 489;
    constexpr int C_labelLoadingGroupList = 697;

    const char* const C_loadPrefix = "XDevoziDSPDeviceProxy->xloadDeviceNetlistPresetSchematic: ";
    const char* const C_cachePrefix = "XDevoziDSPDeviceProxy::XsetDeviceDefinitionCache: ";
    const char* const C_emptyHash = "                                ";     // 32 blanks
    const char* const C_dataFolderPath = "/root/data/";

    void xerror (const char* prefix, const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, prefix + text);
    }

    juce::File xdataFile (const juce::String& name)
    {
        return XSystemSetting::XgetApplicationDataFolder().getChildFile (name);
    }

    /** True when every driver definition of a cached driver file carries the ID asked for (and
        there is one): a file renamed or copied under another driver's name is not sent. */
    bool xisDriverFileOf (const juce::uint8* data, juce::uint32 size, juce::uint32 driverID)
    {
        auto root = juce::parseXML (XDeviceText::XfromBytes (data, (size_t) size));
        if (root == nullptr)
            return false;
        int found = 0;
        for (auto* library : root->getChildWithTagNameIterator ("LIBRARY"))
            for (auto* driver : library->getChildWithTagNameIterator ("DRIVER_DEF"))
                for (auto* definition : driver->getChildWithTagNameIterator ("DEFINITION"))
                {
                    if ((juce::uint32) definition->getStringAttribute ("ID").getLargeIntValue() != driverID)
                        return false;
                    ++found;
                }
        return found > 0;
    }

    void xprogress (XDeviceID* device, bool start, int label)
    {
        if (auto* service = XDevoziService::XgetExistingInstance())
            service->XreportLocalProgress (device, start, ! start, label, start ? 0.0 : 1.0);
    }
}

//==============================================================================
bool XDevoziDSPDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                                                   juce::var a5, juce::var a6, juce::var a7)
{
    if (command != XProxyCommandLoadDSPImages && command != XProxyCommandForceLoadDSPImages)
    {
        XDevoziDeviceProxy::XperformRemoteCommand (command, a1, a2, a3, a4, a5, a6, a7);
        return false;
    }

    auto* netlist = dynamic_cast<XDSPQueltaNetlist*> (a1.getObject());
    auto* schematic = dynamic_cast<XDSPQueltaSchematic*> (a2.getObject());
    auto* presets = dynamic_cast<XDSPQueltaPreset*> (a3.getObject());
    auto* configuration = dynamic_cast<XDSPQuelta3rdPartyControlConfig*> (a4.getObject());

    if (netlist == nullptr || schematic == nullptr || presets == nullptr || configuration == nullptr)
        return false;

    // What an earlier request of this thread met at the connection is not this upload's.
    XTransportFailure::XclearCause();

    // At most C_maxConcurrentUploads uploads at a time in the whole program.
    for (;;)
    {
        {
            const juce::ScopedLock scope (C_deviceLoadingLock);

            if (C_concurrentProcessing < C_maxConcurrentUploads)
            {
                ++C_concurrentProcessing;
                break;
            }
        }

        xclock().XsleepMilliseconds (C_uploadSlotWaitMs);
    }

    const bool done = xloadDeviceNetlistPresetSchematic (netlist, presets, schematic, configuration, (bool) a5, a6.toString(),
                                                         a7.toString(), command == XProxyCommandForceLoadDSPImages);

    {
        const juce::ScopedLock scope (C_deviceLoadingLock);

        if (C_concurrentProcessing > 0)
            --C_concurrentProcessing;
    }

    XendLoad (done);

    if (! done)
        xsettleReadyStatusAfterFailedLoad ([this]
        {
            const auto held = xaskHeldImages();

            if (! held.has_value())
                return -1;

            return held->netlistSize != 0 && held->netlistHash.isNotEmpty() && held->schematicSize != 0
                           && held->schematicHash.isNotEmpty() ? 1 : 0;
        });

    return done;
}

//==============================================================================
std::unique_ptr<XDeviceID> XDevoziDSPDeviceProxy::xcheckUploadInputs (const char* prefix, const XDSPQueltaNetlist* netlist,
                                                                      const XDSPQueltaPreset* presets, const XDSPQueltaSchematic* schematic,
                                                                      const XDSPQuelta3rdPartyControlConfig* configuration)
{
    if (netlist == nullptr || presets == nullptr || schematic == nullptr || configuration == nullptr)
    {
        xerror (prefix, "Null netlist, preset, schematic or config passed in!");
        return {};
    }

    auto device = xcopyIdentityForRequest();

    if (device == nullptr || xgetDevoziID() == nullptr)
    {
        xerror (prefix, "Invalid Device ID object");
        return {};
    }

    return device;
}

void XDevoziDSPDeviceProxy::xfailTransfer()
{
    transferInProgress = false;

    if (unverifiedImages.load())
        xforgetUnverifiedImageHashes();
}

bool XDevoziDSPDeviceProxy::xsendLocalFile (const juce::File& file, const juce::String& devicePath)
{
    std::unique_ptr<juce::uint8[]> data;
    juce::uint32 size = 0;
    auto device = xcopyIdentityForRequest();
    return device != nullptr && XUtility::XloadDataFromFile (file.getFullPathName(), data, size)
           && XDevoziService::XloadDeviceFile (device.get(), devicePath, data.get(), size);
}

bool XDevoziDSPDeviceProxy::xloadNetlistAndSchematic (XDSPQueltaNetlist& netlist, XDSPQueltaSchematic& schematic)
{
    auto device = xcopyIdentityForRequest();
    return device != nullptr && XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Dev/NetlistInit", "1")
           && XDevoziService::XsetDeviceConfigInfo (device.get(), {}, C_emptyHash, 0, C_emptyHash, 0)
           && XDevoziService::XloadDeviceNetlist (device.get(), netlist.XgetBuffer(), netlist.netlistSize)
           && XDevoziService::XloadDeviceSchematic (device.get(), schematic.buffer.get(), schematic.bufferSize)
           && XDevoziService::XsetDeviceConfigInfo (device.get(), schematic.projectID, netlist.hash, netlist.netlistSize, schematic.hash,
                                                    schematic.bufferSize);
}

bool XDevoziDSPDeviceProxy::xsendControllerFiles (XDSPDevoziNetlist* netlist)
{
    auto device = xcopyIdentityForRequest();
    const auto controller = xdataFile ("ProjectControlSchematic.xml");

    if (XUtility::XisRegularFile (controller) && ! xsendLocalFile (controller, juce::String (C_dataFolderPath) + "ProjectControlSchematic.xml"))
    {
        xloadError (C_loadPrefix, "error loading controller config file");
        return false;
    }

    const juce::String protocolPath = juce::String (C_dataFolderPath) + "CustomGenericProtocolConf.xml";

    if (netlist != nullptr && netlist->genericProtocolBufferSize > 0)
    {
        if (device == nullptr
            || ! XDevoziService::XloadDeviceFile (device.get(), protocolPath, netlist->genericProtocolBuffer.get(),
                                                  netlist->genericProtocolBufferSize))
        {
            XLogger::Xlog (XLogLevelError, "XDevoziDSPDeviceProxy::xloadDeviceNetlistPresetSchematic error updating device generic protocol definition!");
            return false;
        }
    }
    else if (device == nullptr || ! XDevoziService::XdeleteDeviceFile (device.get(), protocolPath))
    {
        xloadError (C_loadPrefix, "error deleting device generic protocol definition!");
        return false;
    }

    if (netlist == nullptr)
        return true;

    // Driver IDs separated by blanks, line feeds, carriage returns or tabs; a driver's cached
    // definition goes only under its own ID's file name.
    auto ids = juce::StringArray::fromTokens (netlist->luaDriverList, " \n\r\t", {});
    ids.removeEmptyStrings();

    for (const auto& text : ids)
    {
        if (! text.containsOnly ("0123456789") || text.length() > 9)
            continue;

        const auto driverID = (juce::uint32) text.getLargeIntValue();
        const auto fileName = XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileName (driverID);
        const auto cached = XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (driverID);
        std::unique_ptr<juce::uint8[]> data;
        juce::uint32 size = 0;

        if (driverID == 0 || fileName.isEmpty() || ! XUtility::XloadDataFromFile (cached, data, size))
            continue;

        if (! xisDriverFileOf (data.get(), size, driverID))
        {
            xloadError (C_loadPrefix, "Lua driver cache file " + cached + " does not hold driver " + juce::String (driverID) + "; not sent");
            continue;
        }

        if (device == nullptr
            || ! XDevoziService::XloadDeviceFile (device.get(), juce::String (C_dataFolderPath) + "LuaDriverCache/" + fileName, data.get(), size))
            xloadError (C_loadPrefix, "error updating Lua device driver definition!");
    }

    return true;
}

bool XDevoziDSPDeviceProxy::xloadDeviceNetlistPresetSchematic (XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets,
                                                               XDSPQueltaSchematic* schematic,
                                                               XDSPQuelta3rdPartyControlConfig* configuration, bool tactraAttached,
                                                               const juce::String& deviceName, const juce::String& projectPath, bool force)
{
    auto device = xcheckUploadInputs (C_loadPrefix, netlist, presets, schematic, configuration);

    if (device == nullptr)
        return false;

    // Inputs are checked before anything goes out: a project without group IDs, or with more
    // than one group message holds, never leaves half a project on the device.
    if (schematic->projectGroupIDs.isEmpty())
    {
        xloadError (C_loadPrefix, "error updating empty device group ID!");
        return false;
    }

    if (schematic->projectGroupIDs.size() > C_maxGroupIDs)
    {
        xloadError (C_loadPrefix, "error updating device group ID! " + juce::String (schematic->projectGroupIDs.size())
                                  + " group IDs, at most " + juce::String (C_maxGroupIDs));
        return false;
    }

    bool loadNetlist = true;

    if (! force)
    {
        juce::String netlistHash, schematicHash;
        juce::uint32 netlistSize = 0, schematicSize = 0;

        if (! XDevoziService::XreadDeviceConfigInfo (device.get(), schematic->projectID, netlistHash, netlistSize, schematicHash, schematicSize))
        {
            xloadError (C_loadPrefix, "error reading Netlist or Schematic info!");
            return false;
        }

        if (netlistHash == netlist->hash && schematicSize == schematic->bufferSize && schematicHash == schematic->hash)
        {
            // The same hashes, written by a load whose read-back failed, say nothing of the images.
            if (unverifiedImages.load())
            {
                XLogger::Xlog (XLogLevelInfo, juce::String (C_loadPrefix) + "the device's netlist and schematic were not verified "
                                                  "after the last load; loading them again");
            }
            else
            {
                XLogger::Xlog (XLogLevelInfo, juce::String (C_loadPrefix) + "No need to load same netlist to device. Return.");
                loadNetlist = false;
            }
        }
    }

    const auto presetCount = (juce::uint16) juce::jmin ((juce::uint32) XDSPQueltaPreset::C_maxNumOfPresets, presets->XgetNumOfPresets());

    for (juce::uint16 n = 0; n < presetCount; ++n)
        presets->XgenerateHash (n);

    juce::Array<juce::uint16> removals;
    int changedPresets = 0;

    for (juce::uint16 n = 0; n < (juce::uint16) XDSPQueltaPreset::C_maxNumOfPresets; ++n)
    {
        if (presets->XhasPreset (n))
        {
            if (presets->XgetHash (n) != presetImage->XgetHash (n))
                ++changedPresets;
        }
        else if (presetImage->XgetHash (n).isNotEmpty())
        {
            removals.add (n);
        }
    }

    const bool presetsToDo = changedPresets > 0 || ! removals.isEmpty();

    // The 3rd-party data: the image, or two zero bytes for none.
    const juce::uint8 noConfiguration[2] = { 0, 0 };
    const bool hasConfiguration = configuration->XgetNumOfConfig() != 0 && configuration->XgetBuffer() != nullptr
                                  && configuration->XgetImageSize() > 0;
    const juce::uint8* configurationData = hasConfiguration ? configuration->XgetBuffer() : noConfiguration;
    const auto configurationLength = hasConfiguration ? (juce::uint32) configuration->XgetImageSize() : 2u;

    transferStepCount = (presetsToDo ? 2 * changedPresets : 0) + (loadNetlist ? 4 : 0) + 3;
    transferStepsDone = 0;
    transferInProgress = true;
    unverifiedImages = true;

    auto* devoziNetlist = dynamic_cast<XDSPDevoziNetlist*> (netlist);

    if (loadNetlist)
    {
        if (! xloadNetlistAndSchematic (*netlist, *schematic))
        {
            xloadError (C_loadPrefix, "error updating device Netlist/Schematic!");
            xfailTransfer();
            return false;
        }

        if (devoziNetlist != nullptr && devoziNetlist->cardCount > 0
            && ! XDevoziService::XloadDeviceCardConfigInfo (device.get(), devoziNetlist->XgetCardTypeBytes(),
                                                            4 * juce::jmin (devoziNetlist->cardCount, (juce::uint32) XDSPDevoziNetlist::C_maxNumOfCards)))
        {
            xloadError (C_loadPrefix, "error loading card config to device");
            xfailTransfer();
            return false;
        }
    }

    if (presetsToDo)
    {
        for (juce::uint16 n = 0; n < (juce::uint16) XDSPQueltaPreset::C_maxNumOfPresets; ++n)
        {
            if (! presets->XhasPreset (n) || presets->XgetHash (n) == presetImage->XgetHash (n))
                continue;

            juce::uint32 length = 0;
            const auto* data = presets->XgetFilledPresetBuffer (n, &length);
            bool sent = data != nullptr && length > 0;

            if (sent)
            {
                xprogress (device.get(), true, C_labelLoadingPreset);
                sent = XDevoziService::XsendTCPBinaryCommand (device.get(), QueltaDevoziCommandUpload, "/Dev/Preset/" + juce::String (n + 1),
                                                              data, length);
                if (sent)
                    xprogress (device.get(), false, C_labelLoadingPreset);
            }

            if (! sent)
            {
                xloadError (C_loadPrefix, "error loading preset data for Preset ID:" + juce::String (n));
                xfailTransfer();
                return false;
            }
        }

        if (! removals.isEmpty() && ! XDevoziService::XremoveDevicePreset (device.get(), removals))
        {
            xloadError (C_loadPrefix, "error deleting old preset data");
            xfailTransfer();
            return false;
        }
    }

    xprogress (device.get(), true, C_labelLoading3rdParty);

    if (! XDevoziService::XsendTCPBinaryCommand (device.get(), QueltaDevoziCommandUpload, "/Dev/3rdPartyConfig", configurationData,
                                                 configurationLength))
    {
        xloadError (C_loadPrefix, "error updating device 3rd Party Config!");
        xfailTransfer();
        return false;
    }

    xprogress (device.get(), false, C_labelLoading3rdParty);

    if (devoziNetlist != nullptr)
    {
        if (devoziNetlist->networkLogicLength > 0
            && ! XDevoziService::XloadDeviceFile (device.get(), juce::String (C_dataFolderPath) + "NetworkLogicConfig.xml",
                                                  devoziNetlist->XgetNetworkLogicTable(),
                                                  juce::jmin (devoziNetlist->networkLogicLength, XDSPDevoziNetlist::C_networkTableSize)))
            xloadError (C_loadPrefix, "error uploading Logic network config buffer");

        if (devoziNetlist->networkVoltageLength > 0
            && ! XDevoziService::XloadDeviceFile (device.get(), juce::String (C_dataFolderPath) + "NetworkVoltageConfig.xml",
                                                  devoziNetlist->XgetNetworkVoltageTable(),
                                                  juce::jmin (devoziNetlist->networkVoltageLength, XDSPDevoziNetlist::C_networkTableSize)))
            xloadError (C_loadPrefix, "error uploading Voltage network config buffer");
    }

    {
        juce::MemoryBlock groups;

        for (auto id : schematic->projectGroupIDs)
        {
            juce::uint8 bytes[8];

            for (int i = 0; i < 8; ++i)
                bytes[i] = (juce::uint8) (id >> (56 - 8 * i));

            groups.append (bytes, 8);
        }

        xprogress (device.get(), true, C_labelLoadingGroupList);

        if (! XDevoziService::XsendTCPBinaryCommand (device.get(), QueltaDevoziCommandProjectGroup, "/Dev/GroupID",
                                                     static_cast<const juce::uint8*> (groups.getData()), (juce::uint32) groups.getSize()))
        {
            xloadError (C_loadPrefix, "error updating device group ID!");
            xfailTransfer();
            return false;
        }

        xprogress (device.get(), false, C_labelLoadingGroupList);
    }

    const bool scheduleOption = devoziNetlist != nullptr && devoziNetlist->optionFlags[1] != 0;
    const bool controllerOption = devoziNetlist != nullptr && devoziNetlist->optionFlags[2] != 0;

    if (scheduleOption)
    {
        const auto scheduler = xdataFile ("systemScheduler.conf");

        if (XUtility::XisRegularFile (scheduler) && ! xsendLocalFile (scheduler, juce::String (C_dataFolderPath) + "scheduler.conf"))
        {
            xloadError (C_loadPrefix, "error loading scheduler config file");
            xfailTransfer();
            return false;
        }
    }

    if (controllerOption && ! xsendControllerFiles (devoziNetlist))
    {
        xfailTransfer();
        return false;
    }

    if (! XDevoziService::XsendTCPCommand (device.get(), QueltaDevoziCommandSet, "/Dev/Scheduler/Enable", scheduleOption ? "1" : "0")
        || ! XDevoziService::XsendTCPCommand (device.get(), QueltaDevoziCommandSet, "/Dev/Controller/Enable", controllerOption ? "1" : "0"))
    {
        xloadError (C_loadPrefix, "Device option setup error");
        xfailTransfer();
        return false;
    }

    juce::String knownBackupHash, knownTactraHash;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
        {
            knownBackupHash = id->projectHash;
            knownTactraHash = id->tactraConfigHash;
        }
    }

    const auto backup = xdataFile ("TempProjectXML.zip");

    if (scheduleOption && projectPath.isNotEmpty() && XUtility::XisRegularFile (backup))
    {
        if (XUtility::XgenerateFileHashCode (backup) != knownBackupHash && ! xsendLocalFile (backup, C_projectBackupFileName))
        {
            xloadError (C_loadPrefix, "error loading project backup file");
            xfailTransfer();
            return false;
        }
    }
    else if (projectBackupPresent.load())
    {
        XDevoziService::XdeleteDeviceFile (device.get(), C_projectBackupFileName);
    }

    if (tactraAttached)
    {
        const auto tactra = xdataFile (juce::String (XgetDeviceIDValue()) + "temp_TactraConfig.xml");

        if (XUtility::XisRegularFile (tactra) && XUtility::XgenerateFileHashCode (tactra) != knownTactraHash
            && ! xsendLocalFile (tactra, C_tactraConfigFileName))
        {
            xfailTransfer();
            return false;
        }
    }
    else if (tactraConfigPresent.load())
    {
        XDevoziService::XdeleteDeviceFile (device.get(), C_tactraConfigFileName);
    }

    // The read-back: never skipped, so images still held from before are never compared.
    if (! xclaimOnlineCheck (XCheckEntry::waitWhenBusy))
    {
        xloadError (C_loadPrefix, "Netlist verification error");
        xfailTransfer();
        return false;
    }

    const bool checked = xrunOnlineCheck (loadNetlist, false, false);
    xreleaseOnlineCheck();

    if (! checked || netlistImage->hash != netlist->hash || schematicImage->hash != schematic->hash)
    {
        xloadError (C_loadPrefix, "Netlist verification error");
        xfailTransfer();
        return false;
    }

    presetImage->XgenerateAllHash();

    for (juce::uint16 n = 0; n < (juce::uint16) XDSPQueltaPreset::C_maxNumOfPresets; ++n)
    {
        if (presets->XhasPreset (n) && presets->XgetHash (n) != presetImage->XgetHash (n))
        {
            xloadError (C_loadPrefix, "Preset:" + juce::String (n) + " verification error!");
            xfailTransfer();
            return false;
        }
    }

    {
        auto& heldConfiguration = XgetConfigImage();
        auto* local = heldConfiguration.XgetWritableBuffer();
        const auto capacity = (juce::uint32) heldConfiguration.XgetImageSize();
        const bool read = local != nullptr && capacity >= 2 && XDevoziService::XreadDevice3rdPartyConfig (device.get(), local, capacity);
        const int count = read ? ((local[0] << 8) | local[1]) : -1;
        const bool same = read && count == configuration->XgetNumOfConfig()
                          && (count == 0 || heldConfiguration.XgenerateHash() == configuration->XgenerateHash());

        if (! same)
        {
            xloadError (C_loadPrefix, "3rd party config verification error!");
            xfailTransfer();
            return false;
        }
    }

    if (! netlistImage->XwriteToCacheFile() || ! schematicImage->XwriteToCacheFile() || ! presetImage->XwriteToCacheFile()
        || ! XgetConfigImage().XwriteToCacheFile())
    {
        xloadError (C_loadPrefix, "error saving netlist, schematic, preset or 3rd party config to cache file!");
        xfailTransfer();
        return false;
    }

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
        {
            id->netlistHash = netlistImage->hash;
            id->netlistSize = netlist->netlistSize;
            id->schematicHash = schematicImage->hash;
            id->schematicSize = schematicImage->bufferSize;
        }
    }

    unverifiedImages = false;

    XpostActionText (actionDataRenewed);
    return xfinishUpload (C_loadPrefix, deviceName, loadNetlist, true, schematic->powerOnPreset);
}

bool XDevoziDSPDeviceProxy::xfinishUpload (const char* prefix, const juce::String& deviceName, bool netlistLoaded, bool powerOnPreset,
                                           juce::uint16 preset)
{
    auto device = xcopyIdentityForRequest();

    if (device == nullptr)
        return false;

    if (powerOnPreset && ! XDevoziService::XsendDevicePowerOnPresetRequest (device.get(), preset))
    {
        xloadError (prefix, "error setting device power on preset!");
        return false;
    }

    if (! xsendLoadedDeviceName (device.get(), deviceName, juce::String (prefix)))
    {
        xloadError (prefix, "error setting device name!");
        return false;
    }

    if (netlistLoaded && ! XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Dev/NetlistRun", "1"))
    {
        xloadError (prefix, "error issuing netlist run command to device!");
        return false;
    }

    bool wan = false;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
            wan = id->remote;
    }

    if (wan)
    {
        if (auto* service = XDevoziService::XgetExistingInstance())
        {
            service->XdisconnectRemoteDevice (device.get(), false);
            service->XreconnectRemoteDeviceUpdateConnection (device.get());
        }
    }

    if (! XupdateAllDSPValueFromNetwork())
    {
        xloadError (prefix, "error reading back current value from device!");
        return false;
    }

    XsetReadyStatus (QueltaDeviceReady);
    return true;
}

//==============================================================================
void XDevoziDSPDeviceProxy::XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition)
{
    XDevoziDeviceProxy::XsetDeviceDefinitionCache (definition);
    const juce::uint64 deviceID = XgetDeviceIDValue();
    juce::String netlistHash, schematicHash, name;
    juce::uint32 schematicSize = 0;

    {
        const juce::ScopedLock scope (identityLock);
        auto* id = xgetDevoziID();

        if (id == nullptr)
            return;

        netlistHash = id->netlistHash;
        schematicHash = id->schematicHash;
        schematicSize = id->schematicSize;
        name = id->name;
    }

    const int cores = definition != nullptr && definition->processor != nullptr ? definition->processor->coreCount : 1;

    // A device this computer has never held a netlist of has no cache file: its buffer is made
    // later, when the device is read or loaded, so a long device list does not start with a
    // megabyte per processor.
    const bool cached = XDeviceImageCacheFile::XcacheFileExists (deviceID, XDSPQueltaNetlist::C_cacheFileSuffix);

    if (cores > (int) XDSPQueltaNetlist::C_maxNumOfCores)
        XLogger::Xlog (XLogLevelError, "XDSPDevoziNetlist::XinitializeNetlistHeader: exceed max number of core");
    else if (cached || netlistImage->XgetBuffer() != nullptr)
        netlistImage->XinitializeNetlistHeader (deviceID, (juce::uint32) juce::jmax (1, cores));

    // A device that never had an image read on this computer (the usual state of a listed
    // device) has no cache file at all: said in one line, not as three failed loads.
    const bool schematicCached = XDeviceImageCacheFile::XcacheFileExists (deviceID, XDSPQueltaSchematic::C_cacheFileSuffix);
    const bool presetCached = XDeviceImageCacheFile::XcacheFileExists (deviceID, XDSPQueltaPreset::C_cacheFileSuffix);
    const bool noCache = ! cached && ! schematicCached && ! presetCached;

    if (noCache)
        XLogger::Xlog (XLogLevelInfo, juce::String (C_cachePrefix) + "no local cache of device " + name + " ("
                                          + juce::String (deviceID) + "); netlist and schematic hash values cleared");

    bool clearNetlist = false, clearSchematic = false;

    if (! cached || ! netlistImage->XloadFromCacheFile() || netlistImage->XgenerateHash() != netlistHash)
    {
        if (! noCache)
        {
            xerror (C_cachePrefix, "netlist local cache and hash mismatch. Device : " + name);
            xerror (C_cachePrefix, "clearing device ID netlist hash value");
        }

        clearNetlist = true;
    }

    schematicImage->XsetDeviceID (deviceID, {}, XDSPQueltaSchematic::C_noPowerOnPreset);

    if (! schematicCached || ! schematicImage->XloadFromCacheFile() || schematicImage->XgenerateHash() != schematicHash
        || schematicImage->bufferSize != schematicSize)
    {
        if (! noCache)
        {
            xerror (C_cachePrefix, "schematic local cache and hash mismatch. Device : " + name);
            xerror (C_cachePrefix, "clearing device ID schematic hash value");
        }

        clearSchematic = true;
    }

    presetImage->XinitializePresetHeader (deviceID);

    if (! noCache && (! presetCached || ! presetImage->XloadFromCacheFile()))
        xerror (C_cachePrefix, "Error loading preset local cache");

    presetImage->XgenerateAllHash();

    if (clearNetlist || clearSchematic)
    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
        {
            if (clearNetlist)
                id->netlistHash = {};

            if (clearSchematic)
                id->schematicHash = {};
        }
    }
}
