// XDevoziDSPDeviceProxy: going online (the full read), the read of all values, the network tick
// and the commands other than the upload.

#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "foundation/XDeviceText.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XProxyClock.h"
#include "network/services/XDevoziService.h"

namespace
{
    constexpr int actionResources = 4;      // "e"
    constexpr int actionDataRenewed = 8;    // "i"

    constexpr juce::uint32 C_sizeUnknown = 0xFFFFFFFFu;
    constexpr juce::uint8 C_presetAbsent = 0xFF;

    const char* const C_checkPrefix = "XDevoziDSPDeviceProxy->xcheckDSPDeviceOnlineAction: ";
    const char* const C_commandPrefix = "XDevoziDSPDeviceProxy->XperformRemoteCommand: ";

    void xerror (const char* prefix, const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, prefix + text);
    }

    int xperiodicSetting()
    {
        XSystemSetting::XensureInitialized();
        return XSystemSetting::C_Singleton.DSP_PERIODIC_READ;
    }

    /** Scheduler or controller: enabled flag and the hash of its file on the device. */
    void xreadOptionState (XDeviceID* device, const char* operation, const char* target, const char* file, bool& enabled,
                           juce::String& hash)
    {
        enabled = false;
        hash = {};
        juce::StringPairArray values;
        if (! XDevoziDSPDeviceProxy::xreadTargets (device, false, juce::String ("XDevoziService->") + operation
                                                                   + ": Error writing TCP message to remote. Checking whether need to retry...",
                                                   { target }, values))
            return;
        enabled = values[target] == "1";
        if (! enabled)
            return;
        juce::uint32 size = 0;
        if (! XDevoziService::XreadDeviceFileInfo (device, file, size, hash))
        {
            XLogger::Xlog (XLogLevelError, juce::String ("XDevoziService->") + operation + ": Error reading file hash");
            enabled = false;
            hash = {};
        }
    }
}

const char* const XDevoziDSPDeviceProxy::C_diagnosticFileName = "/root/report";
const char* const XDevoziDSPDeviceProxy::C_projectBackupFileName = "/root/data/ProjectFileBackup.xml";
const char* const XDevoziDSPDeviceProxy::C_tactraConfigFileName = "/root/data/TactraConfig.xml";
juce::CriticalSection XDevoziDSPDeviceProxy::C_deviceLoadingLock;
int XDevoziDSPDeviceProxy::C_concurrentProcessing = 0;

bool XDevoziDSPDeviceProxy::xreadTargets (XDeviceID* device, bool asText, const juce::String& failureText,
                                          const juce::StringArray& targets, juce::StringPairArray& values)
{
    XDevoziNumericMessage numeric;
    XDevoziStringMessage text;
    XDevoziMessage& message = asText ? static_cast<XDevoziMessage&> (text) : numeric;
    const auto command = asText ? QueltaDevoziCommandGetStr : QueltaDevoziCommandGet;
    bool built = device != nullptr && message.XinitializeMessage (command, 0);

    for (const auto& target : targets)
        built = built && message.XaddSegment (command, target, "0") > 0;

    juce::MemoryBlock reply;
    juce::uint32 length = 0;

    if (! built || ! XDevoziService::xtcpSendControlCommandAndGetReply (device, &message, reply, length))
    {
        XLogger::Xlog (XLogLevelError, failureText);
        return false;
    }

    // An "Ok" that cannot be read leaves the values as they were.
    XDevoziNumericMessage numericAnswer;
    XDevoziStringMessage textAnswer;
    XDevoziMessage& answer = asText ? static_cast<XDevoziMessage&> (textAnswer) : numericAnswer;

    if (! answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), length))
        return true;

    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;

    while (answer.XinterpretNextSegment (target, targetLength, value, valueLength))
    {
        const auto name = XDeviceText::XfromBytes (target, (size_t) targetLength);

        if (targets.contains (name))
            values.set (name, value != nullptr ? XDeviceText::XfromBytes (value, (size_t) valueLength) : juce::String());
    }

    return true;
}

XDevoziDSPDeviceProxy::XDevoziDSPDeviceProxy (XDeviceID* newIdentity)
    : XDevoziDeviceProxy (newIdentity),
      netlistImage (new XDSPDevoziNetlist()),
      schematicImage (new XDSPQueltaSchematic()),
      presetImage (new XDSPDevoziPreset()),
      random (juce::Time::currentTimeMillis())
{
    // The images belong to the device from the start; the definition cache loads them later. The
    // netlist's buffer (over a megabyte) is made when there is something to put in it: a cache
    // file, a read from the device or an upload.
    const auto deviceID = XgetDeviceIDValue();
    schematicImage->XsetDeviceID (deviceID, {}, XDSPQueltaSchematic::C_noPowerOnPreset);
    presetImage->XinitializePresetHeader (deviceID);
    const int period = xperiodicSetting();
    periodicReadPhase = period > 0 ? -random.nextInt (period) : 0;
    XDSPProxyManager::XgetInstance();
}

XDevoziDSPDeviceProxy::~XDevoziDSPDeviceProxy()
{
    const juce::ScopedLock scope (heldLock);

    for (auto& proxy : heldProxies)
    {
        if (proxy == nullptr)
            continue;

        if (proxy->useCount.fetch_sub (1) <= 1)
        {
            proxy->useCount = 0;
            XControlDSPProxy::C_needDSPProxyCleanup = true;
        }
    }

    heldProxies.clear();
}

int XDevoziDSPDeviceProxy::XgetNumHeldDSPProxies() const
{
    const juce::ScopedLock scope (heldLock);
    return heldProxies.size();
}

//==============================================================================
bool XDevoziDSPDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOnlineAction:
            return xgoOnline();

        case XProxyCommandOfflineAction:
        {
            XDSPProxyManager::XgetInstance().XupdateDSPProxyOnlineStatus (XgetDeviceIDValue(), false);
            auto device = xcopyIdentityForRequest();
            auto* service = XDevoziService::XgetExistingInstance();
            const bool disconnected = service != nullptr && device != nullptr && service->XdisconnectRemoteDevice (device.get(), true);
            XsetDeviceIDStatusFlag (0);
            diagnosticFilePresent = false;
            logFileFlag = false;

            if (! disconnected)
            {
                XLogger::Xlog (XLogLevelError, juce::String (C_commandPrefix) + "Error performing device offline action");
                return false;
            }

            return true;
        }

        case XProxyCommandReadAllDSPValues:
            return XupdateAllDSPValueFromNetwork();

        case XProxyCommandReadResourceInfo:
            return xreadResourceUsage();

        case XProxyCommandRecheckDSPDevice:
            return xrefreshReportedImageHashes();

        default:
            return XDevoziDeviceProxy::XperformRemoteCommand (command);
    }
}

bool XDevoziDSPDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1)
{
    switch (command)
    {
        case XProxyCommandActivatePreset:
        {
            auto device = xcopyIdentityForRequest();
            return device != nullptr && XDevoziService::XsendTCPCommand (device.get(), QueltaDevoziCommandSet, "/Dev/CurrentPreset",
                                                                         juce::String ((int) a1));
        }

        case XProxyCommandReadDiagnosticReport:
            return xreadDeviceFileToLocalFile (C_diagnosticFileName, a1.toString(), false);

        case XProxyCommandReadProjectBackup:
            return xreadDeviceFileToLocalFile (C_projectBackupFileName, a1.toString(), true);

        case XProxyCommandReadTactraConfig:
            return xreadDeviceFileToLocalFile (C_tactraConfigFileName, a1.toString(), false);

        case XProxyCommandSetSamplingRate:
            return xsetSamplingRate ((int) a1);

        default:
            return XDevoziDeviceProxy::XperformRemoteCommand (command, a1);
    }
}

//==============================================================================
bool XDevoziDSPDeviceProxy::xgoOnline()
{
    XDSPProxyManager::XgetInstance().XupdateDSPProxyOnlineStatus (XgetDeviceIDValue(), true);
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

    XLogger::Xlog (XLogLevelError, juce::String (C_commandPrefix) + "Online Full Read action failed after all retry.");
    return false;
}

std::optional<XVirentolDeviceProxy::XHeldImages> XDevoziDSPDeviceProxy::xaskHeldImages()
{
    auto device = xcopyIdentityForRequest();
    juce::String projectID;
    XHeldImages images;

    if (device == nullptr
        || ! XDevoziService::XreadDeviceConfigInfo (device.get(), projectID, images.netlistHash, images.netlistSize,
                                                    images.schematicHash, images.schematicSize)
        || images.netlistSize == C_sizeUnknown || images.schematicSize == C_sizeUnknown)
        return std::nullopt;

    return images;
}

bool XDevoziDSPDeviceProxy::xrefreshReportedImageHashes()
{
    const auto images = xaskHeldImages();

    if (! images.has_value())
    {
        XLogger::Xlog (XLogLevelWarning, juce::String (C_commandPrefix) + "the images the device holds could not be read; "
                                             "the hashes of the last check stand");
        return false;
    }

    const bool unverified = unverifiedImages.load();
    const juce::ScopedLock scope (identityLock);

    if (auto* id = xgetDevoziID())
    {
        // What a failed upload wrote is reported as held, but was never read back intact.
        const auto heldNetlist = images->netlistSize == 0 || unverified ? juce::String() : images->netlistHash;
        const auto heldSchematic = images->schematicSize == 0 || unverified ? juce::String() : images->schematicHash;

        if (unverified && (images->netlistSize != 0 || images->schematicSize != 0))
            XLogger::Xlog (XLogLevelInfo, juce::String (C_commandPrefix) + "device " + id->name.quoted()
                                              + " holds images of a load that was not verified; they are to be loaded again");

        if (id->netlistHash != heldNetlist || id->schematicHash != heldSchematic)
            XLogger::Xlog (XLogLevelInfo, juce::String (C_commandPrefix) + "device " + id->name.quoted()
                                              + " holds other images than last read; its hashes are renewed");

        id->netlistHash = heldNetlist;
        id->schematicHash = heldSchematic;
    }

    return true;
}

bool XDevoziDSPDeviceProxy::xcheckDSPDeviceOnlineAction (bool force, bool readValues, bool writeCache)
{
    if (! xclaimOnlineCheck (XCheckEntry::skipWhenBusy))
    {
        XLogger::Xlog (XLogLevelWarning, "XDeviceProxy->xstartOnlineCheckProcess: --- Online checking already in progress! Skip this one.");
        return true;
    }

    const bool done = xrunOnlineCheck (force, readValues, writeCache);
    xreleaseOnlineCheck();
    return done;
}

bool XDevoziDSPDeviceProxy::xreadConfigInfo (const char* prefix, juce::String& netlistHash, juce::uint32& netlistSize,
                                             juce::String& schematicHash, juce::uint32& schematicSize, bool schematicSizeCounts)
{
    auto device = xcopyIdentityForRequest();
    juce::String projectID;

    if (device == nullptr
        || ! XDevoziService::XreadDeviceConfigInfo (device.get(), projectID, netlistHash, netlistSize, schematicHash, schematicSize)
        || netlistSize == C_sizeUnknown || (schematicSizeCounts && schematicSize == C_sizeUnknown))
    {
        xerror (prefix, "error reading device config!");
        XsetReadyStatus (QueltaDeviceReadyCommunicationError);
        return false;
    }

    return true;
}

bool XDevoziDSPDeviceProxy::xreadNetlist (const char* prefix, juce::uint32 reportedSize, bool writeCache, bool& changed)
{
    auto device = xcopyIdentityForRequest();

    // A buffer made only now has the cores the processor's definition gives, as a cached one.
    if (netlistImage->XgetBuffer() == nullptr)
    {
        const auto* definition = XgetDeviceDefinitionCache();
        const int cores = definition != nullptr && definition->processor != nullptr ? definition->processor->coreCount : 1;
        netlistImage->XinitializeNetlistHeader (XgetDeviceIDValue(), (juce::uint32) juce::jlimit (1, (int) XDSPQueltaNetlist::C_maxNumOfCores, cores));
    }

    // The size comes from the device: the image takes no more than its buffer holds.
    if (device == nullptr || netlistImage->XgetBuffer() == nullptr || reportedSize > netlistImage->bufferSize
        || ! XDevoziService::XreadDeviceNetlist (device.get(), netlistImage->XgetBuffer(), netlistImage->bufferSize))
    {
        if (reportedSize > netlistImage->bufferSize)
            xerror (prefix, "netlist size " + juce::String (reportedSize) + " reported by the device is larger than the netlist buffer");

        xerror (prefix, "error reading Netlist Data from Device!");
        return false;
    }

    netlistImage->XUpdateCacheFromBuffer (reportedSize);
    netlistImage->XgenerateHash();

    if (writeCache)
    {
        {
            const juce::ScopedLock scope (identityLock);

            if (auto* id = xgetDevoziID())
            {
                id->netlistHash = netlistImage->hash;
                id->netlistSize = reportedSize;
            }
        }

        changed = true;

        if (! netlistImage->XwriteToCacheFile())
            xerror (prefix, "error writing Netlist to cache file!");
    }

    return true;
}

void XDevoziDSPDeviceProxy::xtreatAsEmptyDevice (const char* prefix, bool writeCache)
{
    XLogger::Xlog (XLogLevelInfo, juce::String (prefix) + "detected empty device!");

    for (juce::uint16 n = 0; n < (juce::uint16) presetImage->XgetNumOfPresets(); ++n)
        presetImage->XclearPreset (n);

    if (writeCache)
        presetImage->XwriteToCacheFile();

    XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
}

bool XDevoziDSPDeviceProxy::xrunOnlineCheck (bool force, bool readValues, bool writeCache)
{
    auto device = xcopyIdentityForRequest();

    if (device == nullptr || xgetDevoziID() == nullptr)
    {
        xerror (C_checkPrefix, "Invalid Device ID object");
        return false;
    }

    // A device known from its heartbeat alone has no control port yet: the check waits for the
    // device's information (the going-online attempts try again after their pause).
    if (static_cast<const XDevoziDeviceID*> (device.get())->controlPort == 0)
    {
        XLogger::Xlog (XLogLevelWarning, juce::String (C_checkPrefix) + "control port not known yet; waiting for the device's information");
        return false;
    }

    bool changed = false;
    auto fail = [&]
    {
        if (changed)
            XpostActionText (actionDataRenewed);
        return false;
    };

    // The clock: both flags are announced whatever the result.
    juce::String clock;

    if (XDevoziService::XreadDeviceRTClock (device.get(), clock))
    {
        xapplyClockCheck (clock);
    }
    else
    {
        XupdateDeviceIDLocalStatusFlag (C_clockNotSynchronized, true);
        XupdateDeviceIDLocalStatusFlag (C_clockAhead, false);
    }

    xcheckDSPDeviceConfigFileStatus (changed);

    juce::String netlistHash, schematicHash;
    juce::uint32 netlistSize = 0, schematicSize = 0;

    if (! xreadConfigInfo (C_checkPrefix, netlistHash, netlistSize, schematicHash, schematicSize, true))
        return fail();

    bool scheduler = false, controller = false;
    juce::String schedulerHash, controllerHash;
    xreadOptionState (device.get(), "XreadDeviceSchedulerInfo", "/Dev/Scheduler/Enable", "/root/data/scheduler.conf", scheduler, schedulerHash);
    xreadOptionState (device.get(), "XreadDeviceControllerInfo", "/Dev/Controller/Enable", "/root/data/ProjectControlSchematic.xml",
                      controller, controllerHash);

    juce::String knownNetlistHash, knownSchematicHash;
    juce::uint32 knownSchematicSize = 0;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
        {
            if (id->scheduler != scheduler || id->schedulerHash != schedulerHash || id->controller != controller
                || id->controllerHash != controllerHash)
            {
                id->scheduler = scheduler;
                id->schedulerHash = schedulerHash;
                id->controller = controller;
                id->controllerHash = controllerHash;
                changed = true;
            }

            knownNetlistHash = id->netlistHash;
            knownSchematicHash = id->schematicHash;
            knownSchematicSize = id->schematicSize;
        }
    }

    if (netlistSize != 0 && netlistHash.isNotEmpty() && (force || netlistHash != knownNetlistHash))
    {
        if (! xreadNetlist (C_checkPrefix, netlistSize, writeCache, changed))
            return fail();
    }

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
            id->netlistHash = netlistHash;
    }

    if (schematicSize != 0 && schematicHash.isNotEmpty()
        && (force || schematicSize != knownSchematicSize || schematicHash != knownSchematicHash))
    {
        if (! xreadSchematic (schematicSize) || (writeCache && ! schematicImage->XwriteToCacheFile()))
        {
            xerror (C_checkPrefix, "error reading Schematic Data from Device!");
            return fail();
        }

        schematicImage->XgenerateHash();

        if (writeCache)
        {
            {
                const juce::ScopedLock scope (identityLock);

                if (auto* id = xgetDevoziID())
                {
                    id->schematicHash = schematicImage->hash;
                    id->schematicSize = schematicImage->bufferSize;
                }
            }

            changed = true;

            if (! schematicImage->XwriteToCacheFile())
            {
                xerror (C_checkPrefix, "error writing Schematic to cache file!");
                return fail();
            }
        }
    }

    if (netlistSize == 0 || netlistHash.isEmpty() || schematicSize == 0 || schematicHash.isEmpty())
    {
        xtreatAsEmptyDevice (C_checkPrefix, writeCache);
        return fail();
    }

    bool presetsChanged = false;

    if (! xreadPresets (writeCache, presetsChanged))
    {
        changed = changed || presetsChanged;
        return fail();
    }

    changed = changed || presetsChanged;

    if (readValues && ! XupdateAllDSPValueFromNetwork())
    {
        xerror (C_checkPrefix, "error reading or applying Current Value from Device!");
        return fail();
    }

    if (changed)
        XpostActionText (actionDataRenewed);

    return true;
}

bool XDevoziDSPDeviceProxy::xreadSchematic (juce::uint32 size)
{
    // The size comes from the device: nothing is allocated for a size no schematic has.
    if (size > C_maxSchematicSize)
    {
        xerror (C_checkPrefix, "schematic size " + juce::String (size) + " reported by the device is larger than "
                                   + juce::String (C_maxSchematicSize) + " bytes; not read");
        return false;
    }

    auto device = xcopyIdentityForRequest();

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::XreadDeviceSchematic: Null device to send to! Operation aborted!");
        return false;
    }

    // Read into a buffer of its own first: a cut or oversized answer leaves the image as it was.
    juce::HeapBlock<juce::uint8> received (juce::jmax ((juce::uint32) 1, size), true);
    juce::uint32 got = 0;

    if (! XDevoziService::XreadDeviceSchematic (device.get(), received.get(), size, got))
        return false;

    auto* buffer = schematicImage->XcreateSchematicBuffer (size);

    if (buffer == nullptr)
        return false;

    std::memcpy (buffer, received.get(), size);
    schematicImage->bufferSize = size;
    return true;
}

bool XDevoziDSPDeviceProxy::xreadPresets (bool writeCache, bool& presetsChanged)
{
    auto device = xcopyIdentityForRequest();
    constexpr int count = XDSPQueltaPreset::C_maxNumOfPresets;
    juce::uint8 present[count] = {};
    juce::int32 sizes[count] = {};
    juce::String names[count], hashes[count];

    if (device == nullptr || ! XDevoziService::XreadDevicePresetInfo (device.get(), present, sizes, names, hashes))
    {
        xerror (C_checkPrefix, "error reading preset info!");
        return false;
    }

    const auto textLimit = (juce::int32) (presetImage->XgetBlockSize() - XDSPDevoziPreset::C_headerSize);

    for (juce::uint16 n = 0; n < (juce::uint16) count; ++n)
    {
        if (present[n] == C_presetAbsent || sizes[n] <= 0)
        {
            juce::uint32 length = 0;

            if (presetImage->xgetBlock (n) != nullptr && presetImage->XgetFilledPresetBuffer (n, &length) != nullptr
                && length > XDSPDevoziPreset::C_headerSize)
            {
                presetImage->XclearPreset (n);
                presetsChanged = true;
            }

            continue;
        }

        const auto mine = presetImage->XgetHash (n);

        if (hashes[n] == mine)
            continue;

        if (hashes[n].isEmpty())
        {
            presetImage->XclearPreset (n);
            presetsChanged = true;
            continue;
        }

        juce::uint32 capacity = 0;
        auto* buffer = presetImage->XgetEntirePresetBuffer (n, &capacity);

        // The size comes from the device: a preset larger than its block is refused.
        if (sizes[n] > textLimit || buffer == nullptr
            || ! XDevoziService::XreadDevicePresetData (device.get(), n, buffer, capacity))
        {
            if (sizes[n] > textLimit)
                xerror (C_checkPrefix, "preset " + juce::String (n) + " size " + juce::String (sizes[n])
                                           + " reported by the device is larger than a preset");

            xerror (C_checkPrefix, "error reading preset data!");
            return false;
        }

        presetImage->XupdatePresetDataSize (n, sizes[n]);
        presetImage->XgenerateHash (n);
        presetsChanged = true;
    }

    if (presetsChanged && writeCache)
        presetImage->XwriteToCacheFile();

    const juce::ScopedLock scope (identityLock);

    if (auto* id = xgetDevoziID())
    {
        id->presetHashes.clear();

        for (juce::uint16 n = 0; n < (juce::uint16) count; ++n)
            if (presetImage->XhasPreset (n) && hashes[n].isNotEmpty())
                id->XsetDevicePresetHash (n, hashes[n]);
    }

    return true;
}

void XDevoziDSPDeviceProxy::xcheckDSPDeviceConfigFileStatus (bool& changed)
{
    auto device = xcopyIdentityForRequest();

    if (device == nullptr || xgetDevoziID() == nullptr)
        return;

    auto present = [&] (const char* path, juce::String* hash)
    {
        juce::uint32 size = 0;
        juce::String text;
        const bool found = XDevoziService::XreadDeviceFileInfo (device.get(), path, size, text) && size != 0;

        if (hash != nullptr)
            *hash = found ? text : juce::String();

        return found;
    };

    const auto mode = C_devoziDeviceProxyMode.load();
    juce::String backupHash, tactraHash;

    diagnosticFilePresent = mode != 0 && present (C_diagnosticFileName, nullptr);
    logFileFlag = mode == 1 && present (C_logfileFileName, nullptr);
    projectBackupPresent = mode == 1 && present (C_projectBackupFileName, &backupHash);
    tactraConfigPresent = present (C_tactraConfigFileName, &tactraHash);

    const juce::ScopedLock scope (identityLock);

    if (auto* id = xgetDevoziID())
    {
        if (id->projectHash != backupHash || id->tactraConfigHash != tactraHash)
        {
            id->projectHash = backupHash;
            id->tactraConfigHash = tactraHash;
            changed = true;
        }
    }
}

//==============================================================================
bool XDevoziDSPDeviceProxy::XupdateAllDSPValueFromNetwork()
{
    bool expected = false;

    if (! valueReadRunning.compare_exchange_strong (expected, true))
        return true;

    const juce::ScopedLock scope (valueReadLock);
    auto& registry = XDSPProxyManager::XgetInstance();
    juce::Array<XDSPParameterID*> wanted;
    registry.XgetAllDSPProxyParametersForDevice (XgetDeviceIDValue(), wanted);

    if (! transferInProgress.load())
    {
        transferStepCount = 1;
        transferStepsDone = 0;
    }

    bool done = true;
    auto* service = XDevoziService::XgetExistingInstance();

    if ((service != nullptr && service->isThreadRunning()) || ! wanted.isEmpty())
    {
        auto device = xcopyIdentityForRequest();
        juce::HeapBlock<juce::uint8> buffer (C_currentValueBufferSize);
        juce::uint32 length = C_currentValueBufferSize;
        done = device != nullptr && buffer != nullptr && XDevoziService::XreadDeviceCurrentDSPValue (device.get(), buffer.get(), length)
               && xapplyDeviceCurrentValueToDSPProxy (buffer.get(), juce::jmin (length, C_currentValueBufferSize));
    }

    transferInProgress = false;
    transferStepCount = 0;
    transferStepsDone = 0;
    valueReadRunning = false;
    return done;
}

bool XDevoziDSPDeviceProxy::xapplyDeviceCurrentValueToDSPProxy (const juce::uint8* buffer, juce::uint32 length)
{
    if (buffer == nullptr || length == 0)
        return true;

    auto& registry = XDSPProxyManager::XgetInstance();
    const auto deviceID = XgetDeviceIDValue();
    const int size = (int) juce::jmin (length, (juce::uint32) std::numeric_limits<int>::max());
    int position = 0;

    while (position < size)
    {
        // The CR after the last record, or the zero padding after it, ends the buffer.
        if (buffer[position] == '\r' || buffer[position] == 0)
            break;

        if (buffer[position] != '/')
        {
            // Dumps of the bytes around the record, kept inside the buffer.
            const int before = juce::jmax (0, position - 30);
            XLogger::Xlog (XLogLevelError, "Found wrong target -30 : "
                                               + juce::String::toHexString (buffer + before, position - before, 1));
            XLogger::Xlog (XLogLevelError, "Found wrong target 0 : "
                                               + juce::String::toHexString (buffer + position, juce::jmin (50, size - position), 1));
            break;
        }

        const juce::uint8* target = nullptr;
        const juce::uint8* data = nullptr;
        int targetLength = 0, dataLength = 0;

        if (! XUtility::XobtainNextTargetDataPairFromBuffer (buffer, size, position, target, targetLength, data, dataLength))
            break;

        XDSPQueltaParameterID parameter;
        parameter.XsetDSPType (QueltaDSPTypeDevozi);
        parameter.XsetDevicePhysicalID (deviceID);

        if (! parameter.XdecodeParameterFromControlString (XDeviceText::XfromBytes (target, (size_t) targetLength)))
            continue;

        parameter.XregenerateProxyKey();

        if (! registry.XhasDSPProxy (deviceID, parameter))
        {
            auto created = registry.XgetOrCreateProxy (deviceID, &parameter);

            if (created == nullptr)
                continue;

            const juce::ScopedLock scope (heldLock);

            if (! heldProxies.contains (created))
            {
                heldProxies.add (created);
                ++created->useCount;
            }
        }

        registry.XupdateDSPProxyValueFromNetwork (&parameter, data != nullptr ? XDeviceText::XfromBytes (data, (size_t) dataLength)
                                                                                : juce::String());
    }

    return true;
}

//==============================================================================
void XDevoziDSPDeviceProxy::xresetPeriodicPhase (int range)
{
    if (periodicReadPhase.load() > 0)
        periodicReadPhase = range > 0 ? -random.nextInt (range) : 0;
}

bool XDevoziDSPDeviceProxy::xqueuePeriodicRead()
{
    return XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReadAllDSPValues);
}

void XDevoziDSPDeviceProxy::XtimerCallback()
{
    const int period = xperiodicSetting();
    XDevoziDeviceProxy::XtimerCallback();

    if (period > 0 && XgetHeartbeatCountdown() > 0)
    {
        const int before = periodicReadPhase.fetch_add (1);

        if (before > period)
        {
            periodicReadPhase = 0;

            if (! xqueuePeriodicRead())
                XLogger::Xlog (XLogLevelError, "XDevoziDSPDeviceProxy::timerCallback: Error trying to sync DSP data!");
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

bool XDevoziDSPDeviceProxy::XsetDeviceIDStatusFlag (juce::uint32 flag)
{
    juce::uint32 previous = 0;

    {
        const juce::ScopedLock scope (identityLock);

        if (identity != nullptr)
            previous = identity->statusFlag;
    }

    if (! XDevoziDeviceProxy::XsetDeviceIDStatusFlag (flag))
        return false;

    auto* service = XDevoziService::XgetExistingInstance();

    // Only a device that is online is read again. Going offline clears every bit (the offline
    // action), and a device that stopped answering would hold each of the file reads below for
    // the whole reply wait (55 s), one after the other, on a fresh connection each; the online
    // action reads the files anyway when the device is back.
    if ((previous & C_statusFilesChanged) != 0 && (flag & C_statusFilesChanged) == 0 && XisProxyOnline())
    {
        auto device = xcopyIdentityForRequest();

        if (service != nullptr && device != nullptr)
            service->XdisconnectRemoteDevice (device.get(), false);

        bool changed = false;
        xcheckDSPDeviceConfigFileStatus (changed);

        if (service != nullptr && device != nullptr)
            service->XreconnectRemoteDeviceUpdateConnection (device.get());

        if (changed)
            XpostActionText (actionDataRenewed);

        // The read of all values (up to 1 MiB) runs on a processor thread, not on the thread
        // that reported the status.
        if (! xqueuePeriodicRead())
            XLogger::Xlog (XLogLevelError, "XDevoziDSPDeviceProxy::XsetDeviceIDStatusFlag: Error trying to sync DSP data!");
    }

    if ((previous & C_statusDisconnect) != 0 && (flag & C_statusDisconnect) == 0)
    {
        auto device = xcopyIdentityForRequest();

        if (service != nullptr && device != nullptr)
            service->XdisconnectRemoteDevice (device.get(), true);
    }

    return true;
}

//==============================================================================
bool XDevoziDSPDeviceProxy::xreadResourceUsage()
{
    auto device = xcopyIdentityForRequest();
    static const juce::StringArray targets { "/CPU/PMDA/Used/1", "/CPU/PMDA/Used/2", "/CPU/DMDA/Used/1", "/CPU/DMDA/Used/2",
                                             "/CPU/ExtMem/Used/1", "/CPU/ExtMem/Used/2", "/CPU/Temperature", "/CPU/DspErr/Write" };
    juce::StringPairArray values;

    if (device == nullptr || xgetDevoziID() == nullptr)
        XLogger::Xlog (XLogLevelError, "XDevoziService::XreadDeviceResourceInfo: Null device to send to! Operation aborted!");

    const bool read = device != nullptr && xgetDevoziID() != nullptr
                      && xreadTargets (device.get(), false,
                                       "XDevoziService->XreadDeviceResourceInfo: Error writing TCP message to remote. "
                                       "Checking whether need to retry...",
                                       targets, values);

    // Stored in the identity's order: DMDA 1 and 2, PMDA 1 and 2, external memory 1 and 2,
    // temperature, DSP write errors. A failed read stores zeros, so that a device that no longer
    // answers does not go on showing the figures of its last answer.
    const char* const order[] = { "/CPU/DMDA/Used/1", "/CPU/DMDA/Used/2", "/CPU/PMDA/Used/1", "/CPU/PMDA/Used/2",
                                  "/CPU/ExtMem/Used/1", "/CPU/ExtMem/Used/2", "/CPU/Temperature", "/CPU/DspErr/Write" };
    bool stored = false;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
        {
            for (int i = 0; i < XDevoziDeviceID::C_numResourceFigures && i < (int) std::size (order); ++i)
                id->resourceFigures[i] = read ? XUtility::XparseInt (values[order[i]]) : 0;

            stored = true;
        }
    }

    if (stored)
        XpostActionText (actionResources);

    if (! read || ! stored)
    {
        XLogger::Xlog (XLogLevelError, juce::String (C_commandPrefix) + "Error reading device usage info");
        return false;
    }

    return true;
}

bool XDevoziDSPDeviceProxy::xperformClearAllUserData()
{
    auto device = xcopyIdentityForRequest();
    const bool done = device != nullptr && XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Dev/ClearData", "1");
    XsetReadyStatus (QueltaDeviceReadyNoConfiguration);

    if (done)
        for (juce::uint16 n = 0; n < (juce::uint16) XDSPQueltaPreset::C_maxNumOfPresets; ++n)
            presetImage->XclearPreset (n);

    return done;
}

bool XDevoziDSPDeviceProxy::xsetSamplingRate (int rate)
{
    if (! xperformClearAllUserData())
        return false;

    xclock().XsleepMilliseconds (3000);
    auto device = xcopyIdentityForRequest();
    XDevoziNumericMessage message;
    const bool sent = device != nullptr && message.XinitializeMessage (QueltaDevoziCommandSet, 0)
                      && message.XaddSegment (QueltaDevoziCommandSet, "/Dev/SamplingRate", juce::String (rate)) > 0
                      && XDevoziService::xtcpSendControlCommandNoReply (device.get(), &message);

    if (! sent)
        XLogger::Xlog (XLogLevelError, "XDevoziService->XsendTCPCommandNoReply: Error sending message");

    return sent;
}

XDSPDevozi3rdPartyControlConfig& XDevoziDSPDeviceProxy::XgetConfigImage()
{
    if (configImage == nullptr)
    {
        configImage = new XDSPDevozi3rdPartyControlConfig();
        configImage->XsetDeviceID (XgetDeviceIDValue());
    }

    return *configImage;
}
