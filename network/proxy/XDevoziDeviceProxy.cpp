#include "network/proxy/XDevoziDeviceProxy.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "model/core/components/XNamedComponent.h"
#include "model/identities/XQueltaNetworkConfig.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/proxy/XProxyClock.h"
#include "network/services/XDevoziService.h"
#include "network/transport/XUDPClient.h"

namespace
{
    constexpr int actionOnline = 2;         // "c"
    constexpr int actionCardsChanged = 10;  // "k"
    constexpr int actionClock = 14;         // "o"
    constexpr int actionTCPTest = 6;        // "g"
    constexpr int udpTestRunning = 1;
    constexpr int udpTestFailed = 3;

    // The card group of an IO board's points.
    constexpr int cardPointGroup = 3;
    constexpr juce::int32 noCard = 9999999;
}

const char* const XDevoziDeviceProxy::C_logfileFileName = "/root/tmp/quelta_runtime.log";
const char* const XDevoziDeviceProxy::C_firmwarePath = "/root/tmp/Firmware.zip";
std::atomic<juce::uint8> XDevoziDeviceProxy::C_devoziDeviceProxyMode { 0 };

XDevoziDeviceProxy::XDevoziDeviceProxy (XDeviceID* newIdentity) : XVirentolDeviceProxy (newIdentity)
{
}

XDevoziDeviceProxy::~XDevoziDeviceProxy() = default;

XDevoziDeviceID* XDevoziDeviceProxy::xgetDevoziID() const
{
    return dynamic_cast<XDevoziDeviceID*> (identity.get());
}

//==============================================================================
bool XDevoziDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOnlineAction:
            XsetReadyStatus (QueltaDeviceReady);
            return true;

        case XProxyCommandClearAllUserData:
        {
            if (! xperformClearAllUserData())
                return false;

            if (auto* service = XDevoziService::XgetInstance())
                service->XdisconnectRemoteDevice (identity.get(), true);

            XsetProxyOnlineStatus (false);
            return true;
        }

        case XProxyCommandReconnectWanDevice:
        {
            XDevoziDeviceID query;
            juce::uint64 remembered = 0;

            {
                const juce::ScopedLock scope (identityLock);
                auto* id = xgetDevoziID();

                if (id == nullptr)
                    return false;

                query.XcopyFromIDObject (id, false);
                query.deviceID = remembered = id->deviceID;
                query.ipText = id->ipText;
            }

            auto* service = XDevoziService::XgetExistingInstance();

            if (service == nullptr)
                return xnotAvailable ("WAN device information query");

            service->XsendWanDeviceInfoQueryRequest (query);

            // A device added under the provisional ID takes what it reported, for the dialog
            // that asked to read it.
            if (remembered == C_provisionalWanID)
            {
                {
                    const juce::ScopedLock scope (identityLock);

                    if (auto* id = xgetDevoziID())
                    {
                        id->XcopyFromIDObject (&query, true);
                        id->deviceID = C_provisionalWanID;
                    }
                }

                sendChangeMessage();
            }

            return true;
        }

        case XProxyCommandReadDeviceClock:
        {
            if (identity == nullptr)
                return true;

            juce::String clock;

            if (XDevoziService::XreadDeviceRTClock (identity.get(), clock))
            {
                {
                    const juce::ScopedLock scope (identityLock);

                    if (auto* id = xgetDevoziID())
                        id->clockText = clock;
                }

                XpostActionText (actionClock);
            }

            return true;
        }

        default:
            return XVirentolDeviceProxy::XperformRemoteCommand (command);
    }
}

bool XDevoziDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1)
{
    switch (command)
    {
        case XProxyCommandLoadFirmware:
            return xrunFirmwareJob (a1);

        case XProxyCommandLoadUSBFirmware:
        {
            // Anything but a Devozi recovery file is not a load of this proxy.
            auto* image = dynamic_cast<XDevoziRecoveryFirmware*> (a1.getObject());
            return image == nullptr || image->XgetFirmwareType() != QueltaFirmwareTypeDevoziXfw ? true : xloadDeviceUSBFirmware (image);
        }

        case XProxyCommandReadLogFile:
            return xreadDeviceFileToLocalFile (C_logfileFileName, a1.toString(), false);

        default:
            return XVirentolDeviceProxy::XperformRemoteCommand (command, a1);
    }
}

//==============================================================================
bool XDevoziDeviceProxy::xreadDeviceFileToLocalFile (const juce::String& devicePath, const juce::String& localPath, bool unzip)
{
    const char* const prefix = "XDevoziDeviceProxy->xreadDeviceFileToLocalFile: ";

    if (devicePath.isEmpty() || localPath.isEmpty() || ! juce::File::isAbsolutePath (localPath))
        return false;

    auto device = xcopyIdentityForRequest();
    juce::uint32 size = 0;
    juce::String hash;

    if (device == nullptr || ! XDevoziService::XreadDeviceFileInfo (device.get(), devicePath, size, hash) || size == 0)
        return false;

    // The size comes from the device: nothing is allocated for more than a copy may hold.
    if (size > C_maxLocalCopySize)
    {
        XLogger::Xlog (XLogLevelError, prefix + juce::String ("device file ") + devicePath + " of " + juce::String (size)
                                           + " bytes is larger than " + juce::String (C_maxLocalCopySize) + "; not copied");
        return false;
    }

    juce::MemoryBlock data (size, false);

    if (! XDevoziService::XreadDeviceFile (device.get(), devicePath, static_cast<juce::uint8*> (data.getData()), size))
        return false;

    if (unzip && XUtility::XisZipData (data.getData(), data.getSize()))
    {
        juce::MemoryInputStream stream (data, false);
        juce::ZipFile zip (stream);
        const auto* entry = zip.getNumEntries() == 1 ? zip.getEntry (0) : nullptr;
        juce::MemoryBlock unpacked;

        if (entry == nullptr || entry->uncompressedSize < 0 || entry->uncompressedSize > (juce::int64) C_maxLocalCopySize
            || ! XUtility::XunzipMemoryToMemory (data.getData(), data.getSize(), unpacked)
            || unpacked.getSize() > (size_t) entry->uncompressedSize)
        {
            XLogger::Xlog (XLogLevelError, prefix + juce::String ("archive ") + devicePath
                                               + " does not hold one entry of at most " + juce::String (C_maxLocalCopySize) + " bytes; not copied");
            return false;
        }

        unpacked.setSize ((size_t) entry->uncompressedSize);
        data = std::move (unpacked);
    }

    const juce::File target (localPath);

    if (target.isDirectory())
        return false;

    juce::TemporaryFile work (target);
    bool written = false;

    {
        juce::FileOutputStream out (work.getFile(), 32768);
        written = out.openedOk() && out.write (data.getData(), data.getSize());
        out.flush();
        written = written && out.getStatus().wasOk();
    }

    if (! written || ! work.overwriteTargetFileWithTemporary())
    {
        XLogger::Xlog (XLogLevelError, prefix + juce::String ("error writing File: ") + localPath);
        return false;
    }

    return true;
}

//==============================================================================
bool XDevoziDeviceProxy::XsetProxyOnlineStatus (bool online)
{
    if (! XBaseProxy::XsetProxyOnlineStatus (online))
        return false;

    XpostActionText (actionOnline);
    XpostActionText (actionOnline);
    return true;
}

bool XDevoziDeviceProxy::XcheckAndUpdateDeviceID (XDeviceID* received)
{
    bool cardsChanged = false;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* mine = xgetDevoziID())
        {
            cardsChanged = true;

            if (auto* theirs = dynamic_cast<const XDevoziDeviceID*> (received))
                cardsChanged = ! std::equal (std::begin (mine->slotCardDefinitions), std::end (mine->slotCardDefinitions),
                                             std::begin (theirs->slotCardDefinitions))
                               || ! std::equal (std::begin (mine->slotCardTypes), std::end (mine->slotCardTypes),
                                                std::begin (theirs->slotCardTypes));
        }
    }

    const bool changed = XVirentolDeviceProxy::XcheckAndUpdateDeviceID (received);

    if (changed)
    {
        xresolveCards();
        XreconstructCachedIOPoints();
    }

    if (cardsChanged)
        XpostActionText (actionCardsChanged);

    return changed;
}

void XDevoziDeviceProxy::xresolveCards()
{
    const juce::ScopedLock scope (identityLock);
    auto* id = xgetDevoziID();

    if (id == nullptr)
        return;

    auto* definition = dynamic_cast<const XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (id->modelName));

    if (definition == nullptr)
        return;

    for (int slot = 0; slot < XDevoziDeviceID::C_numSlots; ++slot)
    {
        // A code the model's table has no entry for gives no card (logged by the model).
        id->slotCardDefinitions[slot] = definition->deviceModel == nullptr
                                            ? noCard
                                            : definition->deviceModel->XgetCardDefinitionID (id->slotCardTypes[slot]);
    }
}

void XDevoziDeviceProxy::XreconstructCachedIOPoints()
{
    if (deviceDefinition == nullptr || ! deviceDefinition->slotsConfigurable)
        return;

    const juce::ScopedLock scope (identityLock);
    std::memset (ioPointCache, 0, sizeof (ioPointCache));
    auto* id = xgetDevoziID();

    if (id == nullptr)
        return;

    auto board = [] (juce::int32 definitionID)
    {
        return definitionID > 0 ? dynamic_cast<const XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) definitionID))
                                : nullptr;
    };

    for (int slot = 1; slot < XDevoziDeviceID::C_numSlots; ++slot)
        if (auto* card = board (id->slotCardDefinitions[slot]))
            for (int t = 0; t < C_numIOTypes; ++t)
                for (int b = 0; b < C_numIOBehaviors; ++b)
                    ioPointCache[t][b] += (juce::uint32) juce::jmax (0, card->XgetPointCount (cardPointGroup, t, b));

    // A Dante card's counts stand for the whole device.
    if (auto* dante = board (id->slotCardDefinitions[0]))
        for (int t = 0; t < C_numIOTypes; ++t)
            for (int b = 0; b < C_numIOBehaviors; ++b)
                ioPointCache[t][b] = (juce::uint32) juce::jmax (0, dante->XgetPointCount (cardPointGroup, t, b));
}

bool XDevoziDeviceProxy::XisWanBasedDevice() const
{
    const juce::ScopedLock scope (identityLock);
    auto* id = xgetDevoziID();
    return id != nullptr && id->remote;
}

juce::String XDevoziDeviceProxy::XgetDeviceFullVersionString() const
{
    const juce::ScopedLock scope (identityLock);
    auto* id = xgetDevoziID();
    fullVersionText = "CPU (" + (identity != nullptr ? identity->XgetDeviceVersion() : juce::String()) + ") Main Board ("
                      + (id != nullptr ? id->slotVersions[0] : juce::String()) + ")";
    return fullVersionText;
}

int XDevoziDeviceProxy::XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behavior) const
{
    if ((int) type < 0 || (int) type >= C_numIOTypes || (int) behavior < 0 || (int) behavior >= C_numIOBehaviors)
        return 0;

    const juce::ScopedLock scope (identityLock);
    return (int) ioPointCache[(int) type][(int) behavior];
}

void XDevoziDeviceProxy::XsetDeviceAsWanBased (bool wan)
{
    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
            id->remote = wan;
    }

    sendChangeMessage();
}

bool XDevoziDeviceProxy::XsetDeviceIDStatusFlag (juce::uint32 flag)
{
    juce::uint32 previous = 0;

    {
        const juce::ScopedLock scope (identityLock);

        if (identity == nullptr)
            return false;

        previous = identity->statusFlag;
    }

    if (! XDeviceProxy::XsetDeviceIDStatusFlag (flag))
        return false;

    if (((previous ^ flag) & C_statusUpgrading) != 0)
    {
        {
            const juce::ScopedLock scope (identityLock);

            if (auto* id = xgetDevoziID())
                id->upgrading = (flag & C_statusUpgrading) != 0;
        }

        sendChangeMessage();
    }

    if ((previous & C_statusInfoPending) != 0 && (flag & C_statusInfoPending) == 0)
        if (auto device = xcopyIdentityForRequest())
            XDevoziService::XsendDeviceInfoRequest (device.get());

    return true;
}

void XDevoziDeviceProxy::XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition)
{
    XVirentolDeviceProxy::XsetDeviceDefinitionCache (definition);
    XreconstructCachedIOPoints();
}

//==============================================================================
XVirentolDeviceProxy::XPasswordFields XDevoziDeviceProxy::xgetPasswordFields() const
{
    if (auto* id = xgetDevoziID())
        return { &id->localPassword, &id->devicePassword, &id->upgrading };

    return {};
}

XVirentolDeviceProxy::XImageHashFields XDevoziDeviceProxy::xgetImageHashFields() const
{
    if (auto* id = xgetDevoziID())
        return { &id->netlistHash, &id->schematicHash };

    return {};
}

//==============================================================================
std::unique_ptr<XDevoziDeviceID> XDevoziDeviceProxy::xcopyDevoziIdentity() const
{
    auto copy = xcopyIdentityForRequest();

    if (dynamic_cast<XDevoziDeviceID*> (copy.get()) == nullptr)
        return {};

    return std::unique_ptr<XDevoziDeviceID> (static_cast<XDevoziDeviceID*> (copy.release()));
}

namespace
{
    XDevoziService* xdevoziService()
    {
        return XDevoziService::XgetInstance();
    }

    juce::String xmacText (const XDeviceID& device)
    {
        return XUtility::XconvertMacAddressToString (device.mac);
    }

    juce::String xdotted (const juce::uint8* address)
    {
        return juce::String (address[0]) + "." + juce::String (address[1]) + "." + juce::String (address[2]) + "." + juce::String (address[3]);
    }

    /** A string frame of the command addressed from the computer to the device by MAC, with the
        further segments in order; false when a segment cannot be written. */
    bool xbuildAddressedMessage (XDevoziStringMessage& message, QueltaDevoziCommandID command, const juce::String& ownMac,
                                 const juce::String& deviceMac, const std::vector<std::pair<juce::String, juce::String>>& segments)
    {
        if (! message.XinitializeMessage (command, 0))
            return false;

        bool ok = message.XaddSegment (command, "/Int/SrcMac", ownMac) > 0
                  && message.XaddSegment (command, "/Int/DestMac", deviceMac) > 0;

        for (const auto& segment : segments)
            ok = ok && message.XaddSegment (command, segment.first, segment.second) > 0;

        return ok;
    }
}

bool XDevoziDeviceProxy::xremoteResetDevice()
{
    auto device = xcopyDevoziIdentity();
    auto* service = xdevoziService();

    if (device == nullptr || service == nullptr)
        return XDevoziService::XsendSimpleTCPStringCommand (device.get(), QueltaDevoziCommandReset);

    if (XDevoziService::XsendSimpleTCPStringCommand (device.get(), QueltaDevoziCommandReset))
        return true;

    // The device did not take it over TCP (perhaps its address is out of reach): one broadcast
    // addressed by its MAC.
    XDevoziStringMessage broadcast;

    if (! xbuildAddressedMessage (broadcast, QueltaDevoziCommandReset, service->XgetOwnMacText(), xmacText (*device), {}))
        return false;

    return service->xudpSendBroadcastCommandToAllInterfaces (&broadcast);
}

bool XDevoziDeviceProxy::xperformClearAllUserData()
{
    auto device = xcopyDevoziIdentity();
    const bool sent = XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Dev/ClearData", XUtility::C_string1);

    // The device holds no project any more (or may not, when the request failed on its way).
    XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
    return sent;
}

bool XDevoziDeviceProxy::xperformTCPTest()
{
    {
        const juce::ScopedLock scope (udpTestLock);
        tcpTestState = 1;
    }

    auto device = xcopyDevoziIdentity();
    const bool sent = XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Int/TcpTest", XUtility::C_string1);

    {
        const juce::ScopedLock scope (udpTestLock);
        tcpTestState = sent ? 2 : 3;
    }

    XpostActionText (actionTCPTest);
    return sent;
}

bool XDevoziDeviceProxy::xbuildUDPTestMessage (XDevoziStringMessage& message, const XDeviceID& device) const
{
    auto* service = xdevoziService();
    return service != nullptr
           && xbuildAddressedMessage (message, QueltaDevoziCommandRun, service->XgetOwnMacText(), xmacText (device),
                                      { { "/Int/UdpTest", XUtility::C_string1 } });
}

bool XDevoziDeviceProxy::xperformUDPTest()
{
    auto device = xcopyDevoziIdentity();
    const juce::ScopedLock scope (udpTestLock);
    udpTest.state = udpTestRunning;

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::XperformUdpTest: Null device to send to! Operation aborted!");
        udpTest.state = udpTestFailed;
        udpTest.awaitedReplyTicks = -1;
        return false;
    }

    XDevoziStringMessage message;

    if (xbuildUDPTestMessage (message, *device))
        xdevoziService()->xudpSendBroadcastCommandToAllInterfaces (&message);

    xrecordUDPTestRequest();
    return true;
}

bool XDevoziDeviceProxy::xperformUDPTestOnInterface (const juce::String& interfaceAddress)
{
    auto device = xcopyDevoziIdentity();
    const juce::ScopedLock scope (udpTestLock);
    udpTest.state = udpTestRunning;

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::XperformUdpTestOnInterface: Null device to send to! Operation aborted!");
        udpTest.state = udpTestFailed;
        udpTest.awaitedReplyTicks = -1;
        return false;
    }

    XDevoziStringMessage message;

    if (! xbuildUDPTestMessage (message, *device) || message.XgetMessageLength() == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::xudpSendBroadcastCommandToSpecificInterfaces: empty message. Abort!");
    }
    else
    {
        auto* service = xdevoziService();
        XSystemSetting::XensureInitialized();
        const auto interfaces = XSystemSetting::C_Singleton.networkInterfaces;
        const auto& local = interfaces.contains (interfaceAddress) ? interfaceAddress : XUDPClientConnection::C_emptyInterfaceIP;
        auto* client = service->XgetUDPClient();

        if (client == nullptr
            || ! client->XsendMessageToInterface (XUDPClientConnection::C_broadcastIP, local, service->udpPort.load(),
                                                  message.XgetMessageBuffer(), message.XgetMessageLength()))
            XLogger::Xlog (XLogLevelError, "DevoziService::xudpSendBroadcastCommandToSpecificInterfaces: *** Error writing UDP message to interface :"
                                               + interfaceAddress);
    }

    // Counted as sent either way: an unanswered request ends as a lost one on the tick.
    xrecordUDPTestRequest();
    return true;
}

void XDevoziDeviceProxy::xrecordUDPTestRequest()
{
    udpTest.sendMilliseconds = xclock().XgetMilliseconds();
    ++udpTest.requestCount;
    udpTest.awaitedReplyTicks = 0;
}

bool XDevoziDeviceProxy::xsetDeviceName (const juce::String& name)
{
    auto device = xcopyDevoziIdentity();

    if (! XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandSetStr, "/Dev/Name", name))
        return false;

    return XDevoziService::XsendDeviceInfoRequest (device.get());
}

bool XDevoziDeviceProxy::xsendLoadedDeviceName (XDeviceID* device, const juce::String& name, const juce::String& prefix)
{
    if (name.trim().isEmpty() || name == XNamedComponent::C_initialName)
    {
        XLogger::Xlog (XLogLevelWarning, prefix + "the project device has no name of its own (" + name.quoted()
                                             + "); the device keeps its name");
        return true;
    }

    return XDevoziService::XsendTCPStringCommand (device, QueltaDevoziCommandSetStr, "/Dev/Name", name);
}

bool XDevoziDeviceProxy::xsetDevicePassword (const juce::String& password)
{
    // The password goes to the device only; it is never logged.
    auto device = xcopyDevoziIdentity();
    return XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandSetStr, "/Dev/Password", password);
}

bool XDevoziDeviceProxy::xflashDeviceFrontPanel (bool on)
{
    auto device = xcopyDevoziIdentity();
    return XDevoziService::XsendTCPCommand (device.get(), QueltaDevoziCommandSet, "/Dev/Flash", on ? XUtility::C_string1 : XUtility::C_string0);
}

bool XDevoziDeviceProxy::xmuteDevice (bool on)
{
    auto device = xcopyDevoziIdentity();
    return XDevoziService::XsendTCPCommand (device.get(), QueltaDevoziCommandSet, "/Dev/Mute", on ? XUtility::C_string1 : XUtility::C_string0);
}

void XDevoziDeviceProxy::XbuildNetworkRecord (const XQueltaNetworkConfig& settings, juce::uint8 (&record)[C_networkRecordSize])
{
    std::memcpy (record, settings.ip, 4);
    std::memcpy (record + 4, settings.gateway, 4);
    std::memcpy (record + 8, settings.subnetMask, 4);
    record[12] = settings.dhcp ? 1 : 0;
    std::memcpy (record + 13, settings.dnsIP, 4);
}

bool XDevoziDeviceProxy::xsetDeviceEthernet (XQueltaNetworkConfig* settings)
{
    auto device = xcopyDevoziIdentity();

    if (settings == nullptr)
        return false;

    if (settings->danteInterfacesOnly)
        return xsetDanteInterfaces (device.get(), *settings);

    juce::uint8 record[C_networkRecordSize] = {};
    XbuildNetworkRecord (*settings, record);
    bool done = XDevoziService::XsendTCPBinaryCommand (device.get(), QueltaDevoziCommandUpload, "/Sys/NetworkConfig", record, C_networkRecordSize);

    if (! done && device != nullptr)
    {
        auto* service = xdevoziService();
        XDevoziStringMessage broadcast;
        done = service != nullptr
               && xbuildAddressedMessage (broadcast, QueltaDevoziCommandSetEthernet, service->XgetOwnMacText(), xmacText (*device),
                                          { { "/Sys/Ip", xdotted (settings->ip) },
                                            { "/Sys/Gateway", xdotted (settings->gateway) },
                                            { "/Sys/Subnet", xdotted (settings->subnetMask) },
                                            { "/Sys/Dhcp", settings->dhcp ? XUtility::C_string1 : XUtility::C_string0 },
                                            { "/Sys/DNSIp", xdotted (settings->dnsIP) } })
               && service->xudpSendBroadcastCommandToAllInterfaces (&broadcast);
    }

    // The information request still goes to the address the device had.
    return done && XDevoziService::XsendDeviceInfoRequest (device.get());
}

bool XDevoziDeviceProxy::xsetDanteInterfaces (XDeviceID* device, const XQueltaNetworkConfig& settings)
{
    // The 17-byte record has no room for the Dante interfaces, and re-sending it would also
    // clear the DNS server the record does not carry: the interfaces go as their own targets.
    XDevoziStringMessage message;
    const auto command = QueltaDevoziCommandSetStr;
    bool built = message.XinitializeMessage (command, 0);

    for (int i = 0; i < 2; ++i)
    {
        const juce::String prefix ("/Sys/Dante" + juce::String (i + 1) + "/");
        built = built && message.XaddSegment (command, prefix + "Ip", xdotted (settings.danteIP[i])) > 0
                && message.XaddSegment (command, prefix + "Gateway", xdotted (settings.danteGateway[i])) > 0
                && message.XaddSegment (command, prefix + "Subnet", xdotted (settings.danteSubnetMask[i])) > 0
                && message.XaddSegment (command, prefix + "Dhcp", settings.danteDHCP[i] ? XUtility::C_string1 : XUtility::C_string0) > 0;
    }

    juce::MemoryBlock reply;
    juce::uint32 replyLength = 0;
    const bool done = built && XDevoziService::xtcpSendControlCommandAndGetReply (device, &message, reply, replyLength);

    if (! done)
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xsetDeviceEthernet: the device did not take its Dante interface settings");

    return done;
}

bool XDevoziDeviceProxy::xsyncDeviceRealTimeClock()
{
    auto device = xcopyDevoziIdentity();

    if (device == nullptr)
        return false;

    const auto now = juce::Time (xclock().XgetMilliseconds()).formatted (XUtility::C_timeFormat);
    juce::String deviceTime;

    if (! XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandSetStr, "/Sys/Clock", now)
        || ! XDevoziService::XreadDeviceRTClock (device.get(), deviceTime))
        return false;

    xapplyClockCheck (deviceTime);
    return true;
}

bool XDevoziDeviceProxy::xsetDNSIP (juce::uint32 address)
{
    auto device = xcopyDevoziIdentity();

    if (device == nullptr)
        return false;

    // First octet most significant in the number.
    const juce::uint8 dns[4] = { (juce::uint8) (address >> 24), (juce::uint8) (address >> 16),
                                 (juce::uint8) (address >> 8), (juce::uint8) address };
    return XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandSetStr, "/Sys/DNSIp", xdotted (dns));
}

bool XDevoziDeviceProxy::xsetTimeZone (bool ntpEnabled, const juce::String& timeZone)
{
    auto device = xcopyDevoziIdentity();

    if (device == nullptr
        || ! XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandSetStr, "/Sys/TimeZone", timeZone))
        return false;

    return XDevoziService::XsendTCPCommand (device.get(), QueltaDevoziCommandSet, "/Sys/NTPEnable",
                                            ntpEnabled ? XUtility::C_string1 : XUtility::C_string0);
}

bool XDevoziDeviceProxy::xcheckDNSTimeZoneFromDevice()                { return xnotAvailable ("Devozi xcheckDNSTimeZoneFromDevice"); }
