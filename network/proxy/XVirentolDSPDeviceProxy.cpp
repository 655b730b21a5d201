#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "model/compiler/XDeviceImageCacheFile.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XProxyClock.h"
#include "network/services/XVirentolService.h"
#include "network/transport/XTransportFailure.h"
#include "network/virentol/XVirentolCPUPresetLoadMessage.h"

namespace
{
    constexpr int actionDataRenewed = 8;    // "i"

    constexpr int C_labelReadingCurrentValue = 256;
    constexpr int C_labelLoadingPreset = 261;

    constexpr juce::uint32 C_netlistInfoSize = 4096;
    constexpr juce::uint32 C_emptySize = 0xFFFFFFFFu;
    constexpr juce::uint8 C_presetAbsent = 0xFF;

    const char* const C_checkPrefix = "XVirentolDSPDeviceProxy->xcheckDSPDeviceOnlineAction: ";
    const char* const C_loadPrefix = "XVirentolDSPDeviceProxy->xloadDeviceNetlistPresetSchematic: ";

    XVirentolService* xservice()
    {
        return XVirentolService::XgetInstance();
    }

    void xerror (const char* prefix, const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, prefix + text);
    }

    int xperiodicSetting()
    {
        XSystemSetting::XensureInitialized();
        return XSystemSetting::C_Singleton.DSP_PERIODIC_READ;
    }
}

XVirentolDSPDeviceProxy::XVirentolDSPDeviceProxy (XDeviceID* newIdentity)
    : XVirentolDeviceProxy (newIdentity),
      netlistImage (new XDSPVirentolNetlist()),
      schematicImage (new XDSPQueltaSchematic()),
      presetImage (new XDSPVirentolPreset()),
      random (juce::Time::currentTimeMillis())
{
    schematicImage->XsetDeviceID (0, {}, XDSPQueltaSchematic::C_noPowerOnPreset);
    const int period = xperiodicSetting();
    periodicReadPhase = period > 0 ? -random.nextInt (period) : 0;
    XDSPProxyManager::XgetInstance();
}

XVirentolDSPDeviceProxy::~XVirentolDSPDeviceProxy()
{
    const juce::ScopedLock scope (imageLock);

    for (auto& proxy : listedProxies)
    {
        if (proxy == nullptr)
            continue;

        if (proxy->useCount.fetch_sub (1) <= 1)
        {
            proxy->useCount = 0;
            XControlDSPProxy::C_needDSPProxyCleanup = true;
        }
    }

    listedProxies.clear();
}

XDSPVirentol3rdPartyControlConfig& XVirentolDSPDeviceProxy::XgetConfigImage()
{
    const juce::ScopedLock scope (imageLock);

    if (configImage == nullptr)
    {
        configImage = new XDSPVirentol3rdPartyControlConfig();
        configImage->XsetDeviceID (XgetDeviceIDValue());
    }

    return *configImage;
}

int XVirentolDSPDeviceProxy::XgetNumListedDSPProxies() const
{
    const juce::ScopedLock scope (imageLock);
    return listedProxies.size();
}

//==============================================================================
void XVirentolDSPDeviceProxy::XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition)
{
    XVirentolDeviceProxy::XsetDeviceDefinitionCache (definition);
    const juce::uint64 deviceID = XgetDeviceIDValue();

    juce::String netlistHash, schematicHash;
    juce::uint32 schematicSize = 0;

    {
        const juce::ScopedLock scope (identityLock);
        auto* id = xgetVirentolID();

        if (id == nullptr)
            return;

        netlistHash = id->netlistHash;
        schematicHash = id->schematicHash;
        schematicSize = id->schematicSize;
    }

    const int cores = definition != nullptr && definition->processor != nullptr ? definition->processor->coreCount : 1;

    // As for the Devozi processors: without a cache file the buffer is made when the device is
    // read or loaded.
    const bool cached = XDeviceImageCacheFile::XcacheFileExists (deviceID, XDSPQueltaNetlist::C_cacheFileSuffix);

    if (cores != 1)
        XLogger::Xlog (XLogLevelError, "XDSPVirentolNetlist::XinitializeNetlistHeader: number of core must be 1");
    else if (cached || netlistImage->XgetBuffer() != nullptr)
        netlistImage->XinitializeNetlistHeader (deviceID, 1);

    // A device that never had an image read on this computer (the usual state of a listed
    // device) has no cache file at all: said in one line, not as three failed loads.
    const bool schematicCached = XDeviceImageCacheFile::XcacheFileExists (deviceID, XDSPQueltaSchematic::C_cacheFileSuffix);
    const bool presetCached = XDeviceImageCacheFile::XcacheFileExists (deviceID, XDSPQueltaPreset::C_cacheFileSuffix);
    const bool noCache = ! cached && ! schematicCached && ! presetCached;

    if (noCache)
        XLogger::Xlog (XLogLevelInfo, "XVirentolDSPDeviceProxy::XsetDeviceDefinitionCache: no local cache of device "
                                          + juce::String (deviceID) + "; netlist and schematic hash values cleared");

    bool clearNetlist = false, clearSchematic = false;

    if (! cached || ! netlistImage->XloadFromCacheFile() || netlistImage->XgenerateHash() != netlistHash)
    {
        if (! noCache)
        {
            XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy::XsetDeviceDefinitionCache: netlist local cache and hash mismatch");
            XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy::XsetDeviceDefinitionCache: clearing device ID hash value");
        }

        clearNetlist = true;
    }

    schematicImage->XsetDeviceID (deviceID, {}, XDSPQueltaSchematic::C_noPowerOnPreset);

    if (! schematicCached || ! schematicImage->XloadFromCacheFile() || schematicImage->XgenerateHash() != schematicHash
        || schematicImage->bufferSize != schematicSize)
    {
        if (! noCache)
        {
            XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy::XsetDeviceDefinitionCache: schematic local cache and hash mismatch");
            XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy::XsetDeviceDefinitionCache: clearing device ID schematic hash value");
        }

        clearSchematic = true;
    }

    presetImage->XinitializePresetHeader (deviceID);

    if (! noCache && (! presetCached || ! presetImage->XloadFromCacheFile()))
        XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy::XsetDeviceDefinitionCache: Error loading preset local cache");

    presetImage->XgenerateAllHash();

    {
        const juce::ScopedLock scope (imageLock);

        if (configImage != nullptr)
            configImage->XsetDeviceID (deviceID);
    }

    if (clearNetlist || clearSchematic)
    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetVirentolID())
        {
            if (clearNetlist)
                id->netlistHash = {};

            if (clearSchematic)
                id->schematicHash = {};
        }
    }
}

//==============================================================================
bool XVirentolDSPDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOnlineAction:
        {
            XDSPProxyManager::XgetInstance().XupdateDSPProxyOnlineStatus (XgetDeviceIDValue(), true);

            // Without the service's TCP client (network not started) nothing can be read, and
            // trying again 5 s later changes nothing: said once, no attempt made.
            auto* service = xservice();
            if (service == nullptr || service->XgetTCPClient() == nullptr)
            {
                XLogger::Xlog (XLogLevelWarning, "XVirentolDSPDeviceProxy->XperformRemoteCommand: no TCP client; going online read of device "
                                                     + juce::String (XgetDeviceIDValue()) + " not available");
                return false;
            }

            const bool wasOnline = XisProxyOnline();

            for (int attempt = 0; attempt < C_onlineAttempts; ++attempt)
            {
                if (xcheckDSPDeviceOnlineAction (false, true, true))
                {
                    XsetReadyStatus (QueltaDeviceReady);
                    return true;
                }

                if (! xwaitBeforeOnlineRetry (C_onlineRetryWaitMs, wasOnline))
                    return false;
            }

            XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy->XperformRemoteCommand: Online Full Read action failed after all retry.");
            return false;
        }

        case XProxyCommandOfflineAction:
            XDSPProxyManager::XgetInstance().XupdateDSPProxyOnlineStatus (XgetDeviceIDValue(), false);
            return true;

        case XProxyCommandRecheckDSPDevice:
            if (! xcheckDSPDeviceOnlineAction (false, true, true))
                return false;

            XsetReadyStatus (QueltaDeviceReady);
            return true;

        case XProxyCommandReadAllDSPValues:
            return XupdateAllDSPValueFromNetwork();

        default:
            return XVirentolDeviceProxy::XperformRemoteCommand (command);
    }
}

bool XVirentolDSPDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1)
{
    if (command != XProxyCommandActivatePreset)
        return XVirentolDeviceProxy::XperformRemoteCommand (command, a1);

    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    const int preset = (int) a1;

    // The service logs its own failure text.
    return service != nullptr && device != nullptr && preset >= 0 && preset <= 0xFFFF
           && service->XsendDevicePresetRecallRequest (device.get(), (juce::uint16) preset);
}

bool XVirentolDSPDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3,
                                                     juce::var a4, juce::var a5)
{
    if (command != XProxyCommandLoadDSPImages && command != XProxyCommandForceLoadDSPImages)
        return XVirentolDeviceProxy::XperformRemoteCommand (command, a1, a2, a3, a4, a5);

    auto* netlist = dynamic_cast<XDSPQueltaNetlist*> (a1.getObject());
    auto* schematic = dynamic_cast<XDSPQueltaSchematic*> (a2.getObject());
    auto* presets = dynamic_cast<XDSPQueltaPreset*> (a3.getObject());
    auto* configuration = dynamic_cast<XDSPQuelta3rdPartyControlConfig*> (a4.getObject());

    if (netlist == nullptr || schematic == nullptr || presets == nullptr || configuration == nullptr)
        return false;

    XTransportFailure::XclearCause();     // what an earlier request of this thread met is not this upload's
    const bool done = xloadDeviceNetlistPresetSchematic (netlist, presets, schematic, configuration, a5.toString(),
                                                         command == XProxyCommandForceLoadDSPImages);
    XendLoad (done);

    if (! done)
        xsettleReadyStatusAfterFailedLoad ([this]
        {
            const auto held = xaskHeldImages();
            return ! held.has_value() ? -1 : xholdsNoImages (*held) ? 0 : 1;
        });

    return done;
}

//==============================================================================
bool XVirentolDSPDeviceProxy::xcheckDSPDeviceOnlineAction (bool force, bool readValues, bool store)
{
    if (! xclaimOnlineCheck (XCheckEntry::skipWhenBusy))
    {
        XLogger::Xlog (XLogLevelWarning, "XDeviceProxy->xstartOnlineCheckProcess: --- Online checking already in progress! Skip this one.");
        return true;
    }

    const bool done = xrunOnlineCheck (force, readValues, store);
    xreleaseOnlineCheck();
    return done;
}

bool XVirentolDSPDeviceProxy::xrunOnlineCheck (bool force, bool readValues, bool store)
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    auto* held = xgetVirentolID();

    if (service == nullptr || device == nullptr || held == nullptr)
    {
        xerror (C_checkPrefix, "Invalid Device ID object");
        return false;
    }

    juce::String knownNetlistHash, knownSchematicHash;
    juce::uint32 knownSchematicSize = 0;

    {
        const juce::ScopedLock scope (identityLock);
        knownNetlistHash = held->netlistHash;
        knownSchematicHash = held->schematicHash;
        knownSchematicSize = held->schematicSize;
    }

    unsigned int netlistSize = 0, schematicSize = 0;
    juce::String netlistHash, schematicHash;

    if (! service->XsendNetlistInfoRequest (device.get(), &netlistSize, netlistHash)
        || ! service->XsendSchematicInfoRequest (device.get(), &schematicSize, schematicHash))
    {
        xerror (C_checkPrefix, "error reading Netlist or Schematic info!");
        XsetReadyStatus (QueltaDeviceReadyCommunicationError);
        return false;
    }

    if (netlistSize == C_emptySize || schematicSize == C_emptySize)
    {
        XLogger::Xlog (XLogLevelInfo, juce::String (C_checkPrefix) + "Empty Netlist and Schematic");
        XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
        return false;
    }

    bool renewed = false;

    if (force || netlistHash != knownNetlistHash || netlistImage->XgetBuffer() == nullptr)
    {
        if (netlistImage->XgetBuffer() == nullptr)
            netlistImage->XinitializeNetlistHeader (XgetDeviceIDValue(), 1);

        if (netlistImage->XgetBuffer() == nullptr
            || ! service->XreadNetlistFromDevice (device.get(), netlistImage->XgetBuffer(), netlistImage->bufferSize))
        {
            xerror (C_checkPrefix, "error reading Netlist Data from Device!");
            XsetReadyStatus (QueltaDeviceReadyCommunicationError);
            return false;
        }

        netlistImage->XUpdateCacheFromBuffer (netlistImage->bufferSize);
        netlistImage->XgenerateHash();

        if (store)
        {
            {
                const juce::ScopedLock scope (identityLock);
                held->netlistHash = netlistImage->hash;
                held->netlistSize = C_netlistInfoSize;
            }

            if (! netlistImage->XwriteToCacheFile())
                xerror (C_checkPrefix, "error writing Netlist to cache file!");

            renewed = true;
        }
    }

    if (force || schematicSize != knownSchematicSize || schematicHash != knownSchematicHash)
    {
        // The size comes from the device: nothing is allocated for a size no schematic has.
        if (schematicSize > C_maxSchematicSize)
        {
            xerror (C_checkPrefix, "schematic size " + juce::String (schematicSize) + " reported by the device is larger than "
                                       + juce::String (C_maxSchematicSize) + " bytes; not read");
            XsetReadyStatus (QueltaDeviceReadyCommunicationError);
            return false;
        }

        auto* buffer = schematicImage->XcreateSchematicBuffer (schematicSize);

        if ((buffer == nullptr && schematicSize > 0)
            || (schematicSize > 0 && ! service->XreadSchematicFromDevice (device.get(), buffer, schematicSize))
            || (store && ! schematicImage->XwriteToCacheFile()))
        {
            xerror (C_checkPrefix, "error reading Schematic Data from Device!");
            XsetReadyStatus (QueltaDeviceReadyCommunicationError);
            return false;
        }

        schematicImage->XgenerateHash();

        if (store)
        {
            {
                const juce::ScopedLock scope (identityLock);
                held->schematicHash = schematicImage->hash;
                held->schematicSize = schematicSize;
            }

            if (! schematicImage->XwriteToCacheFile())
            {
                xerror (C_checkPrefix, "error writing Schematic to cache file!");
                return false;
            }

            renewed = true;
        }
    }

    juce::uint8 states[C_numPresetSlots] = {};
    juce::String names[C_numPresetSlots], hashes[C_numPresetSlots];

    if (! service->XsendPresetInfoRequest (device.get(), states, names, hashes))
    {
        xerror (C_checkPrefix, "error reading preset info!");
        return false;
    }

    bool presetsChanged = false;

    for (juce::uint16 n = 0; n < C_numPresetSlots; ++n)
    {
        if (states[n] != C_presetAbsent)
        {
            const auto mine = presetImage->XgetHash (n);

            if (hashes[n] != mine && hashes[n].isNotEmpty())
            {
                juce::uint32 length = 0;
                auto* buffer = presetImage->XgetEntirePresetBuffer (n, &length);

                if (buffer == nullptr || ! service->XreadPresetDataFromDevice (device.get(), n, buffer, length))
                {
                    xerror (C_checkPrefix, "error reading preset data!");
                    return false;
                }

                presetImage->XgenerateHash (n);
                presetsChanged = true;
            }
            else if (hashes[n].isEmpty() && mine.isNotEmpty())
            {
                presetImage->XclearPreset (n);
                presetsChanged = true;
            }
        }
        else if (presetImage->XhasPreset (n))
        {
            presetImage->XclearPreset (n);
            presetsChanged = true;
        }
    }

    if (presetsChanged && store)
        presetImage->XwriteToCacheFile();

    {
        const juce::ScopedLock scope (identityLock);
        held->presetHashes.clear();

        for (juce::uint16 n = 0; n < C_numPresetSlots; ++n)
            if (presetImage->XhasPreset (n) && hashes[n].isNotEmpty())
                held->XsetDevicePresetHash (n, hashes[n]);
    }

    if (readValues && ! XupdateAllDSPValueFromNetwork())
    {
        xerror (C_checkPrefix, "error reading or applying Current Value from Device!");
        return false;
    }

    if (renewed || presetsChanged)
        XpostActionText (actionDataRenewed);

    return true;
}

//==============================================================================
bool XVirentolDSPDeviceProxy::XupdateAllDSPValueFromNetwork()
{
    bool expected = false;

    if (! valueReadRunning.compare_exchange_strong (expected, true))
        return true;

    if (! transferInProgress.load())
    {
        transferStepCount = 1;
        transferStepsDone = 0;
    }

    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    bool done = false;

    if (service != nullptr && device != nullptr)
    {
        juce::HeapBlock<juce::uint8> block (XDSPVirentolPreset::C_blockSize, true);
        XVirentolCPUPresetLoadMessage message;

        if (message.XinitializeMessage (nullptr, nullptr, 0))
        {
            message.XloadCommand (XVirentolCPUPresetReadData, (juce::uint16) C_currentValueSlot, 0);
            done = service->xtcpSendCommandSequenceAndGetReply (device.get(), XVirentolCommandSequenceRead, XVirentolCPUPresetReadBegin,
                                                                XVirentolCPUPresetReadEnd, XVirentolDataLoadPreset, 512, &message,
                                                                block.get(), XDSPVirentolPreset::C_blockSize, false,
                                                                C_labelReadingCurrentValue)
                   && xapplyCurrentValues (block.get(), XDSPVirentolPreset::C_blockSize);
        }
    }

    transferInProgress = false;
    transferStepCount = 0;
    transferStepsDone = 0;
    valueReadRunning = false;
    return done;
}

bool XVirentolDSPDeviceProxy::xapplyCurrentValues (const juce::uint8* block, juce::uint32 size)
{
    juce::uint32 first = 0;
    XDSPQueltaParameterID probe;

    if (netlistImage->XgetBuffer() == nullptr || netlistImage->numOfCores == 0
        || ! netlistImage->XobtainParamIDFromIndex (first, probe))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy->xapplyDeviceCurrentValueToDSPProxy: Invalid Netlist Data");
        return false;
    }

    if (block[0] != 0)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy->xapplyDeviceCurrentValueToDSPProxy: Current Preset Value not enabled");
        return false;
    }

    auto& registry = XDSPProxyManager::XgetInstance();
    const auto deviceID = XgetDeviceIDValue();

    // The processor's parameters are keyed as the controls bound to them key theirs.
    auto parameterAt = [this] (juce::uint32 index, XDSPQueltaParameterID& parameter)
    {
        if (! netlistImage->XobtainParamIDFromIndex (index, parameter))
            return false;

        parameter.XsetDSPType (QueltaDSPTypeVirentol);
        parameter.XregenerateProxyKey();
        return true;
    };

    // The keys first, then the filed proxies in one look-up: fifty processors going online at
    // once would otherwise queue on the registry's lock for every one of their parameters.
    std::vector<juce::int64> keys;
    std::vector<juce::int32> values;
    std::vector<bool> elsewhere;     // a parameter filed under another physical ID than this device's

    for (juce::uint32 index = 0; index < XDSPVirentolNetlist::C_numOfParamIndex; ++index)
    {
        XDSPQueltaParameterID parameter;

        if (! parameterAt (index, parameter))
            break;

        const auto at = (juce::uint32) XDSPVirentolPreset::C_valueOffset + 4 * index;

        if (at + 4 > size)
            break;

        keys.push_back (parameter.XgetCachedProxyKey());
        values.push_back ((juce::int32) juce::ByteOrder::bigEndianInt (block + at));
        elsewhere.push_back (parameter.XgetDevicePhysicalID() != deviceID);
    }

    const auto filed = registry.XfindProxies (deviceID, keys);

    for (size_t index = 0; index < keys.size(); ++index)
    {
        XDSPProxy::Ptr proxy = filed[index];

        if (proxy == nullptr || elsewhere[index])
        {
            XDSPQueltaParameterID parameter;

            if (! parameterAt ((juce::uint32) index, parameter))
                continue;

            if (proxy == nullptr)
            {
                if (auto created = registry.XgetOrCreateProxy (deviceID, &parameter))
                {
                    const juce::ScopedLock scope (imageLock);

                    if (! listedProxies.contains (created))
                    {
                        listedProxies.add (created);
                        ++created->useCount;
                    }
                }
            }

            proxy = registry.XfindProxy (parameter.XgetDevicePhysicalID(), parameter.XgetCachedProxyKey());
        }

        if (proxy != nullptr)
            proxy->XapplyPushedValue (juce::var ((int) values[(size_t) index]));
    }

    return true;
}

//==============================================================================
void XVirentolDSPDeviceProxy::xresetPeriodicPhase (int range)
{
    if (periodicReadPhase.load() > 0)
        periodicReadPhase = range > 0 ? -random.nextInt (range) : 0;
}

bool XVirentolDSPDeviceProxy::xqueuePeriodicRead()
{
    return XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReadAllDSPValues);
}

void XVirentolDSPDeviceProxy::XtimerCallback()
{
    const int period = xperiodicSetting();
    XVirentolDeviceProxy::XtimerCallback();

    if (period > 0 && XgetHeartbeatCountdown() > 0)
    {
        const int before = periodicReadPhase.fetch_add (1);

        if (before > period)
        {
            periodicReadPhase = 0;

            if (! xqueuePeriodicRead())
                XLogger::Xlog (XLogLevelError, "XVirentolDSPDeviceProxy::timerCallback: Error trying to sync DSP data!");
        }
    }
    else if (period > 0)
    {
        xresetPeriodicPhase (period);
    }
    else
    {
        xresetPeriodicPhase (60);
    }
}

//==============================================================================
void XVirentolDSPDeviceProxy::xfailTransfer()
{
    transferInProgress = false;

    // What the processor now reports was written by this upload and not verified.
    if (unverifiedImages.load())
        xforgetUnverifiedImageHashes();
}

std::optional<XVirentolDeviceProxy::XHeldImages> XVirentolDSPDeviceProxy::xaskHeldImages()
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    XHeldImages images;

    // Without the service's TCP client (network not started) the processor cannot be asked.
    if (service == nullptr || service->XgetTCPClient() == nullptr || device == nullptr
        || ! service->XsendNetlistInfoRequest (device.get(), &images.netlistSize, images.netlistHash)
        || ! service->XsendSchematicInfoRequest (device.get(), &images.schematicSize, images.schematicHash))
        return std::nullopt;

    return images;
}

bool XVirentolDSPDeviceProxy::xholdsNoImages (const XHeldImages& images) noexcept
{
    return images.netlistSize == C_emptySize || images.schematicSize == C_emptySize;
}

bool XVirentolDSPDeviceProxy::XrefreshReportedImageHashes()
{
    const auto images = xaskHeldImages();

    if (! images.has_value())
    {
        XLogger::Xlog (XLogLevelWarning, "XVirentolDSPDeviceProxy->XrefreshReportedImageHashes: the images the device holds could not "
                                         "be read; the hashes of the last check stand");
        return false;
    }

    const bool empty = xholdsNoImages (*images);
    const bool unverified = unverifiedImages.load();
    const juce::ScopedLock scope (identityLock);

    if (auto* held = xgetVirentolID())
    {
        const auto heldNetlist = empty || unverified ? juce::String() : images->netlistHash;
        const auto heldSchematic = empty || unverified ? juce::String() : images->schematicHash;

        if (unverified && ! empty)
            XLogger::Xlog (XLogLevelInfo, "XVirentolDSPDeviceProxy->XrefreshReportedImageHashes: device " + held->name.quoted()
                                              + " holds images of a load that was not verified; they are to be loaded again");
        else if (held->netlistHash != heldNetlist || held->schematicHash != heldSchematic)
            XLogger::Xlog (XLogLevelInfo, "XVirentolDSPDeviceProxy->XrefreshReportedImageHashes: device " + held->name.quoted()
                                              + (empty ? " holds no netlist and schematic" : " holds other images than last read")
                                              + "; its hashes are renewed");

        held->netlistHash = heldNetlist;
        held->schematicHash = heldSchematic;
    }

    return true;
}

bool XVirentolDSPDeviceProxy::xloadDeviceNetlistPresetSchematic (XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets,
                                                                 XDSPQueltaSchematic* schematic,
                                                                 XDSPQuelta3rdPartyControlConfig* configuration,
                                                                 const juce::String& deviceName, bool force)
{
    if (netlist == nullptr || presets == nullptr || schematic == nullptr || configuration == nullptr)
    {
        xloadError (C_loadPrefix, "Null netlist, preset, schematic or config passed in!");
        return false;
    }

    auto* service = xservice();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
    {
        xloadError (C_loadPrefix, "Invalid Device ID object");
        return false;
    }

    bool imagesNeeded = true;

    if (! force)
    {
        unsigned int netlistSize = 0, schematicSize = 0;
        juce::String netlistHash, schematicHash;

        if (! service->XsendNetlistInfoRequest (device.get(), &netlistSize, netlistHash)
            || ! service->XsendSchematicInfoRequest (device.get(), &schematicSize, schematicHash))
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
                imagesNeeded = false;
            }
        }
    }

    presets->XgenerateAllHash();

    juce::uint8 mask[C_numPresetSlots];
    int changedPresets = 0;

    for (juce::uint16 n = 0; n < C_numPresetSlots; ++n)
    {
        if (presets->XhasPreset (n))
        {
            mask[n] = 0;

            if (presets->XgetHash (n) != presetImage->XgetHash (n))
                ++changedPresets;
        }
        else
        {
            mask[n] = C_presetAbsent;
        }
    }

    const bool sendConfiguration = configuration->XgetNumOfConfig() != 0 && configuration->XgetBuffer() != nullptr
                                   && configuration->XgetImageSize() > 0;

    if (imagesNeeded || changedPresets > 0 || sendConfiguration)
    {
        transferStepCount = (sendConfiguration ? 2 : 0) + 2 * changedPresets + (imagesNeeded ? 5 : 1);
        transferStepsDone = 0;
        transferInProgress = true;
        unverifiedImages = true;

        if (imagesNeeded)
        {
            const bool loaded = service->XloadNetlistInfoToDevice (device.get(), 0, {})
                                && service->XloadSchematicInfoToDevice (device.get(), 0, {})
                                && service->XloadNetlistToDevice (device.get(), netlist->XgetBuffer(), netlist->bufferSize)
                                && (schematic->bufferSize == 0
                                    || service->XloadSchematicToDevice (device.get(), schematic->buffer.get(), schematic->bufferSize))
                                && service->XloadNetlistInfoToDevice (device.get(), C_netlistInfoSize, netlist->hash)
                                && service->XloadSchematicInfoToDevice (device.get(), schematic->bufferSize, schematic->hash);

            if (! loaded)
            {
                xloadError (C_loadPrefix, "error updating device Netlist/Schematic!");
                xfailTransfer();
                return false;
            }
        }

        for (juce::uint16 n = 0; n < C_numPresetSlots && changedPresets > 0; ++n)
        {
            if (! presets->XhasPreset (n) || presets->XgetHash (n) == presetImage->XgetHash (n))
                continue;

            juce::uint32 length = 0;
            const auto* data = presets->XgetFilledPresetBuffer (n, &length);
            XVirentolCPUPresetLoadMessage message;
            bool sent = data != nullptr && length > 0 && message.XinitializeMessage (nullptr, nullptr, 0);

            if (sent)
            {
                message.XloadCommand (XVirentolCPUPresetLoadData, n, 0);
                sent = service->xtcpSendCommandSequenceAndGetReply (device.get(), XVirentolCommandSequenceLoad, XVirentolCPUPresetLoadBegin,
                                                                    XVirentolCPUPresetLoadEnd, XVirentolDataLoadPreset, 512, &message,
                                                                    const_cast<juce::uint8*> (data), length, false, C_labelLoadingPreset);
            }

            if (! sent)
            {
                xloadError (C_loadPrefix, "error loading preset data for Preset ID:" + juce::String (n));
                xfailTransfer();
                return false;
            }
        }

        if (sendConfiguration
            && ! service->Xload3rdPartyConfigToDevice (device.get(), const_cast<juce::uint8*> (configuration->XgetBuffer()),
                                                       (unsigned int) configuration->XgetImageSize()))
        {
            xloadError (C_loadPrefix, "error updating device 3rd Party Config!");
            xfailTransfer();
            return false;
        }

        // The read-back: never skipped, so an image still held from before is never compared.
        if (! xclaimOnlineCheck (XCheckEntry::waitWhenBusy))
        {
            xloadError (C_loadPrefix, "Netlist verification error");
            xfailTransfer();
            return false;
        }

        const bool checked = xrunOnlineCheck (imagesNeeded, false, false);
        xreleaseOnlineCheck();

        if (! checked || netlistImage->hash != netlist->hash || schematicImage->hash != schematic->hash)
        {
            xloadError (C_loadPrefix, "Netlist verification error");
            xfailTransfer();
            return false;
        }

        presetImage->XgenerateAllHash();

        for (juce::uint16 n = 0; n < C_numPresetSlots; ++n)
        {
            if (presets->XhasPreset (n) && presets->XgetHash (n) != presetImage->XgetHash (n))
            {
                xloadError (C_loadPrefix, "Preset:" + juce::String (n) + " verification error!");
                xfailTransfer();
                return false;
            }
        }

        auto& ownConfig = XgetConfigImage();

        if (sendConfiguration)
        {
            const auto size = (unsigned int) juce::jmin (configuration->XgetImageSize(), ownConfig.XgetImageSize());
            const bool read = ownConfig.XgetWritableBuffer() != nullptr && size == (unsigned int) configuration->XgetImageSize()
                              && service->Xread3rdPartyConfigFromDevice (device.get(), ownConfig.XgetWritableBuffer(), size);

            if (! read || ownConfig.XgenerateHash() != configuration->XgenerateHash())
            {
                xloadError (C_loadPrefix, "3rd party config verification error!");
                xfailTransfer();
                return false;
            }
        }

        if (! netlistImage->XwriteToCacheFile() || ! schematicImage->XwriteToCacheFile() || ! presetImage->XwriteToCacheFile()
            || ! ownConfig.XwriteToCacheFile())
        {
            xloadError (C_loadPrefix, "error saving netlist, schematic, preset or 3rd party config to cache file!");
            return false;
        }

        {
            const juce::ScopedLock scope (identityLock);

            if (auto* held = xgetVirentolID())
            {
                held->netlistHash = netlistImage->hash;
                held->netlistSize = C_netlistInfoSize;
                held->schematicHash = schematicImage->hash;
                held->schematicSize = schematicImage->bufferSize;

                held->presetHashes.clear();

                for (juce::uint16 n = 0; n < C_numPresetSlots; ++n)
                    if (presetImage->XhasPreset (n))
                        held->XsetDevicePresetHash (n, presetImage->XgetHash (n));
            }
        }

        unverifiedImages = false;

        XpostActionText (actionDataRenewed);
    }

    if (! service->XloadPresetMaskToDevice (device.get(), mask))
    {
        xloadError (C_loadPrefix, "error loading preset mask");
        xfailTransfer();
        return false;
    }

    if (! service->XsendDeviceNameChangeRequest (device.get(), deviceName))
    {
        xloadError (C_loadPrefix, "error setting device name!");
        return false;
    }

    if (! service->xtcpSendSimpleCPUActionCommandMessage (device.get(), XVirentolCPUInitialize, 1))
    {
        xloadError (C_loadPrefix, "error initializing device!");
        return false;
    }

    if (imagesNeeded && ! service->XsendDeviceNetlistRunRequest (device.get()))
    {
        xloadError (C_loadPrefix, "error issuing netlist run command to device!");
        return false;
    }

    if (! XupdateAllDSPValueFromNetwork())
    {
        xloadError (C_loadPrefix, "error reading back current value from device!");
        return false;
    }

    XsetReadyStatus (QueltaDeviceReady);
    return true;
}
