// XDevoziService: what the service hears: heartbeats on UDP, device-information replies, and
// the frames devices push on their connections (keep-alive answers, value updates).

#include "network/services/XDevoziService.h"

#include "foundation/XDeviceText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/devozi/XDevoziSystemTarget.h"
#include "network/transport/XLogRateLimiter.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XUDPServer.h"

namespace
{

    void xlogFromPeer (const juce::String& text)
    {
        static XLogRateLimiter limiter;
        limiter.Xlog (XLogLevelError, text);
    }

    juce::String xtext (const juce::uint8* bytes, juce::uint32 length)
    {
        return XDeviceText::XfromBytes (bytes, length);
    }
}

/** Walks the segments of a parsed frame as texts. */
struct XDevoziService::XSegments
{
    explicit XSegments (XDevoziMessage& source) : message (source) {}

    XDevoziMessage& message;
    juce::String target, value;
    juce::uint32 valueLength = 0;

    bool next()
    {
        const juce::uint8* t = nullptr;
        const juce::uint8* v = nullptr;
        juce::uint32 tl = 0;
        if (! message.XinterpretNextSegment (t, tl, v, valueLength))
            return false;
        target = XDeviceText::XfromBytes (t, tl);
        value = xtext (v, valueLength);
        return true;
    }
};

void XDevoziService::XsetSystemMac (const juce::uint8* mac)
{
    ownMacText = mac != nullptr ? XUtility::XconvertMacAddressToString (mac) : juce::String (XDevoziSystemTarget::C_systemBroadcastMacString);
}

bool XDevoziService::xcheckUDPSourceMac (const juce::String& macText, juce::uint64& deviceID) const
{
    juce::uint8 mac[6] = {};
    if (macText == ownMacText || ! XUtility::XconvertStringToMacAddress (macText, mac))
        return false;
    deviceID = 0;
    for (auto byte : mac)
        deviceID = (deviceID << 8) | byte;
    return true;
}

bool XDevoziService::xisForUs (const juce::String& destination) const
{
    return destination == ownMacText || destination == juce::String (XDevoziSystemTarget::C_systemBroadcastMacString);
}

//==============================================================================
void XDevoziService::XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char*)
{
    const auto n = juce::jmin ((juce::uint32) length, (juce::uint32) message.getSize());
    const auto* frame = static_cast<const juce::uint8*> (message.getData());
    const auto command = XDevoziMessage::XobtainValidateCommandID (frame, n);
    if (command == QueltaDevoziCommandInvalid)
    {
        xlogFromPeer ("XDevoziService->XudpMessageHandler: Invalid command. Skipping message");
        return;
    }
    if (command == QueltaDevoziCommandHeartBeat)
        xhandleHeartBeat (frame, n);
    else if (command == QueltaDevoziCommandRun)
        xhandleUDPTest (frame, n);
    else if (command == QueltaDevoziCommandReset || command == QueltaDevoziCommandSetEthernet)
        xhandleDeviceRequest (command, frame, n);
    else
        xlogFromPeer ("XDevoziService->XudpMessageHandler: Unexpected Message Command for UDP:" + juce::String ((int) command));
}

void XDevoziService::xhandleHeartBeat (const juce::uint8* frame, juce::uint32 length)
{
    XDevoziStringMessage heartbeat;
    if (! heartbeat.XinterpretMessageBuffer (frame, length))
    {
        xlogFromPeer ("XDevoziService->XudpMessageHandler: Error processing heartbeat message");
        return;
    }
    XSegments segments { heartbeat };
    juce::uint64 deviceID = 0;
    bool sourceSeen = false, destinationSeen = false;
    while (! (sourceSeen && destinationSeen))
    {
        if (! segments.next())
            return;
        if (segments.value.isEmpty())
            continue;
        if (segments.target == "/Int/SrcMac" && ! sourceSeen)
        {
            if (! xcheckUDPSourceMac (segments.value, deviceID))
                return;     // our own heartbeat coming back, or no MAC at all
            sourceSeen = true;
        }
        else if (segments.target == "/Int/DestMac" && ! destinationSeen)
        {
            if (! sourceSeen || ! xisForUs (segments.value))
                return;
            destinationSeen = true;
        }
    }

    juce::uint32 status = 0;
    int controlPort = 0;
    juce::String ip;
    for (int seen = 0; seen < 3 && segments.next();)
    {
        if (segments.target == "/Sys/Status")          { status = (juce::uint32) XUtility::XparseInt (segments.value); ++seen; }
        else if (segments.target == "/Sys/CtrlPort")   { controlPort = XUtility::XparseInt (segments.value); ++seen; }
        else if (segments.target == "/Sys/Ip")         { ip = segments.value; ++seen; }
    }
    if (deviceID == 0 || ip.isEmpty() || controlPort <= 0 || controlPort > 65535)
        return;
    // A heartbeat names the address the device is reached at; it must come from there, and a
    // device that still speaks from another address is not taken over by it.
    if (const auto& sender = XUDPServer::XgetCurrentSender(); sender.isNotEmpty())
    {
        if (sender != ip)
        {
            xlogFromPeer ("XDevoziService->XudpMessageHandler: heartbeat from " + sender + " claims the address " + ip + ". Skipping message");
            return;
        }
        const auto verdict = heardDevices.XclaimAddress (deviceID, sender, (juce::int64) juce::Time::getMillisecondCounterHiRes());
        if (verdict == XHeardDeviceAddresses::XVerdict::formerAddress)
        {
            // The device may be back where it lived before a move (one a forger may have made
            // while it was silent): its information read from there decides.
            if (controlClient.load() != nullptr)
                xqueueDeviceInfoFetch ({ deviceID, sender, controlPort, {}, {}, false, status, true });
            return;
        }
        if (verdict == XHeardDeviceAddresses::XVerdict::wrongAddress || verdict == XHeardDeviceAddresses::XVerdict::addressFull)
        {
            xlogFromPeer ("XDevoziService->XudpMessageHandler: heartbeat of device " + juce::String::toHexString ((juce::int64) deviceID)
                          + " from " + sender
                          + (verdict == XHeardDeviceAddresses::XVerdict::wrongAddress
                                 ? ", which is heard at " + heardDevices.XgetAddress (deviceID)
                                 : juce::String (", an address that holds enough devices"))
                          + ". Skipping message");
            return;
        }
    }
    xupdateGroupDeviceOnlineStatus (deviceID, ip);

    bool skip = false, newDevice = false, refreshDue = false;
    deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XDeviceHeartBeatReceived (deviceID, skip, newDevice, refreshDue); });
    if (skip)
        return;
    xendRefusalsOnReturn (deviceID, ip);
    // Every heartbeat that is not skipped ends with the online count: at once, with the device's
    // information (when due) fetched beside it, or after that information for a device that
    // waits for it.
    if (! xfetchDeviceInfoOnHeartBeat (segments, deviceID, ip, controlPort, status, newDevice, refreshDue))
        deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XupdateDeviceOnlineCount (deviceID, status); });
}

bool XDevoziService::xfetchDeviceInfoOnHeartBeat (XSegments& segments, juce::uint64 deviceID, const juce::String& ip, int controlPort,
                                                  juce::uint32 status, bool newDevice, bool refreshDue)
{
    juce::String gateway, subnet, model;
    bool dhcp = false;
    while (segments.next())
    {
        if (segments.target == "/Sys/Gateway")       gateway = segments.value;
        else if (segments.target == "/Sys/Subnet")   subnet = segments.value;
        else if (segments.target == "/Sys/Dhcp")     dhcp = segments.value == "1";
        else if (segments.target == "/Dev/Model")    model = segments.value;
    }
    if (newDevice)
        deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XNewDeviceHeartBeatReceived (deviceID, model, ip, gateway, subnet, dhcp); });

    auto* client = controlClient.load();
    if (! fetchDeviceInfo || client == nullptr)
        return false;

    // How the device goes online is the listener's (XDevoziDeviceServiceListener::XDeviceAwaitsInfo):
    // at once, at once with its information read beside it, or once its information has been
    // read from here (whatever connection exists), the online count following the read.
    using XInfoWait = XDevoziDeviceServiceListener::XInfoWait;
    auto wait = XInfoWait::none;
    deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { wait = juce::jmax (wait, l.XDeviceAwaitsInfo (deviceID, ip, model)); });
    if (wait == XInfoWait::readFirst)
    {
        xqueueDeviceInfoFetch ({ deviceID, ip, controlPort, gateway, subnet, dhcp, status, false, true, model });
        return true;
    }

    // While a control connection to the device exists its information is not fetched again,
    // unless its last read failed: the reply is what starts its going-online read again.
    if (wait == XInfoWait::readBeside
        || (refreshDue && (! client->XcheckTCPConnectionExists (deviceID, ip, controlPort) || xanyDeviceListener ([&] (XDevoziDeviceServiceListener& l) { return l.XDeviceLastReadFailed (deviceID); }))))
        xqueueDeviceInfoFetch ({ deviceID, ip, controlPort, gateway, subnet, dhcp, status, false, false, model });
    return false;
}

void XDevoziService::xqueueDeviceInfoFetch (const XDeviceInfoFetch& fetch)
{
    // The fetch waits for the device's reply; the heartbeats of other devices must not wait
    // behind it on the few UDP processor threads. One fetch per device is pending at a time, and
    // the fetches take turns by address (XFairReadQueue): hosts that never answer hold a few
    // threads at most.
    const std::lock_guard<std::mutex> guard (fetchLock);
    if (fetchesPending.count (fetch.deviceID) != 0 || fetchesPending.size() >= (size_t) C_maxPendingFetches)
        return;
    if (fetchPool == nullptr)
        fetchPool = std::make_unique<XWorkerThreads> ("Devozi device information", C_fetchThreads);
    const auto added = fetchQueue.XaddRead (fetch.ip, [this, fetch]
    {
        const bool answered = xfetchDeviceInfo (fetch);
        const std::lock_guard<std::mutex> done (fetchLock);
        fetchesPending.erase (fetch.deviceID);
        return answered;
    });
    if (added && fetchPool->XaddJob ([this] { xrunNextFetch(); }))
        fetchesPending.insert (fetch.deviceID);
}

void XDevoziService::xrunNextFetch()
{
    // Each queued fetch gave the pool one turn. A turn that finds no fetch that may run (the
    // waiting ones are shared and the shared threads busy) is handed back when a fetch ends.
    XFairReadQueue::XTaken taken;
    {
        const std::lock_guard<std::mutex> guard (fetchLock);
        if (! fetchQueue.XtakeNext (taken))
        {
            ++fetchTurnsDeferred;
            return;
        }
    }
    const bool answered = taken.read();
    const std::lock_guard<std::mutex> guard (fetchLock);
    fetchQueue.XfinishRead (taken, answered);
    for (; fetchTurnsDeferred > 0 && fetchPool != nullptr; --fetchTurnsDeferred)
        if (! fetchPool->XaddJob ([this] { xrunNextFetch(); }))
            break;
}

bool XDevoziService::xfetchDeviceInfo (const XDeviceInfoFetch& fetch)
{
    auto* client = controlClient.load();
    XDevoziStringMessage request;
    request.XinitializeMessage (QueltaDevoziCommandDevInfo, 0);
    request.XaddSegment (QueltaDevoziCommandDevInfo, "/Int/SrcMac", ownMacText);
    request.XaddSegment (QueltaDevoziCommandDevInfo, "/Int/DestMac", XDevoziSystemTarget::C_systemBroadcastMacString);
    juce::MemoryBlock reply;
    juce::uint32 replyLength = 0;
    XDevoziStringMessage answer;
    const bool replied = client != nullptr && ! stopRequested
                         && client->XsendMessageAndGetReply (fetch.deviceID, fetch.ip, fetch.controlPort, false, request.XgetMessageBuffer(),
                                                             request.XgetMessageLength(), reply, replyLength) > 0;
    bool answered = replied && answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), replyLength);
    if (answered)
    {
        // Only the device itself, at the address it was asked at, speaks for its identity.
        XDevoziDeviceID identity;
        if (! xreadDeviceInfoReply (answer, identity) || identity.deviceID != fetch.deviceID || identity.ipText != fetch.ip)
        {
            xlogFromPeer ("XDevoziService->xfetchDeviceInfo: the information read from " + fetch.ip + " is not that of device "
                          + juce::String::toHexString ((juce::int64) fetch.deviceID) + " at that address. Skipping");
            // A device whose online count waits for this read is counted as one whose read failed.
            if (! fetch.countsOnline)
                return replied;
            answered = false;
        }
    }
    if (answered)
    {
        if (fetch.returning)
        {
            const auto left = heardDevices.XgetAddress (fetch.deviceID);
            if (! heardDevices.XreturnToFormerAddress (fetch.deviceID, fetch.ip, (juce::int64) juce::Time::getMillisecondCounterHiRes()))
                return replied;
            XLogger::Xlog (XLogLevelInfo, "XDevoziService->xfetchDeviceInfo: device " + juce::String::toHexString ((juce::int64) fetch.deviceID)
                                          + " answers at its former address " + fetch.ip + " again and lives there");
            // Whoever answered as the device at the address it had moved to is not the device:
            // the connections opened there (keep-alives, subscriptions) end.
            int released = 0;
            for (auto* client : { controlClient.load(), updateClient.load() })
                if (client != nullptr && left.isNotEmpty() && left != fetch.ip)
                    released += client->XreleaseConnectionsTo (fetch.deviceID, left);
            if (released > 0)
                XLogger::Xlog (XLogLevelInfo, "XDevoziService->xfetchDeviceInfo: " + juce::String (released) + " connection(s) of device "
                                              + juce::String::toHexString ((juce::int64) fetch.deviceID) + " to " + left + " let go");
        }
        answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), replyLength);   // read again from the start
        const bool announced = xhandleDeviceInfoReplyMessage (&answer);
        if (announced && fetch.countsOnline)
            deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XupdateDeviceOnlineCount (fetch.deviceID, fetch.status); });
        if (announced || ! fetch.countsOnline)
            return replied;
    }
    if (fetch.returning)
        return replied;     // no answer from the former address: the device stays where it is
    // A device heard at another address since this read was asked for is not put back here.
    if (const auto heardAt = heardDevices.XgetAddress (fetch.deviceID); heardAt.isNotEmpty() && heardAt != fetch.ip)
    {
        xlogFromPeer ("XDevoziService->xfetchDeviceInfo: device " + juce::String::toHexString ((juce::int64) fetch.deviceID)
                      + " did not answer at " + fetch.ip + " and is heard at " + heardAt + " now. Skipping");
        return replied;
    }
    // A device that names another model than its proxy's may be another device: its proxy is
    // not counted online unread (it is replaced once the device's information is read).
    if (xanyDeviceListener ([&] (XDevoziDeviceServiceListener& l) { return l.XDeviceIsOtherModel (fetch.deviceID, fetch.model); }))
    {
        xlogFromPeer ("XDevoziService->xfetchDeviceInfo: device " + juce::String::toHexString ((juce::int64) fetch.deviceID) + " did not answer at "
                      + fetch.ip + " and names the model " + fetch.model + ", not its proxy's: it stays offline until it is read");
        return replied;
    }
    XLogger::Xlog (XLogLevelError, "XDevoziService::xhandleHeartBeatMessage: Error getting device info from device");
    deviceListeners.call ([&] (XDevoziDeviceServiceListener& l)
                          { l.XUpdateDeviceIPConfigAfterFailed (fetch.deviceID, fetch.ip, fetch.gateway, fetch.subnet, fetch.dhcp); });
    deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XupdateDeviceOnlineCount (fetch.deviceID, fetch.status); });
    XLogger::Xlog (XLogLevelError, "XDevoziService->XudpMessageHandler: Error processing heartbeat message");
    return replied;
}

void XDevoziService::xwaitForDeviceInfoFetches()
{
    // The fetches not yet started are dropped; a running one ends with its reply or its
    // time-out (it checks the stop request before it sends).
    std::unique_ptr<XWorkerThreads> pool;
    {
        const std::lock_guard<std::mutex> guard (fetchLock);
        pool = std::move (fetchPool);
    }
    if (pool != nullptr)
        pool->XstopAndWait();
    const std::lock_guard<std::mutex> guard (fetchLock);
    fetchQueue.XdropWaiting();
    fetchTurnsDeferred = 0;
    fetchesPending.clear();
}

bool XDevoziService::XsendDeviceInfoRequest (XDeviceID* device)
{
    auto* devozi = dynamic_cast<XDevoziDeviceID*> (device);
    auto* service = XgetExistingInstance();
    if (devozi == nullptr || service == nullptr)
        return false;
    XDevoziStringMessage request;
    request.XinitializeMessage (QueltaDevoziCommandDevInfo, 0);
    request.XaddSegment (QueltaDevoziCommandDevInfo, "/Int/SrcMac", service->ownMacText);
    request.XaddSegment (QueltaDevoziCommandDevInfo, "/Int/DestMac", XDevoziSystemTarget::C_systemBroadcastMacString);
    juce::MemoryBlock reply (1024, false);
    juce::uint32 replyLength = 0;
    XDevoziStringMessage answer;
    auto* client = service->controlClient.load();
    const int port = xcontrolPortFor (*devozi, "XsendDeviceInfoRequest");
    if (client != nullptr && port != 0
        && client->XsendMessageAndGetReply (devozi->deviceID, devozi->ipText, port, false,
                                            request.XgetMessageBuffer(), request.XgetMessageLength(), reply, replyLength) > 0
        && answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), replyLength))
    {
        service->xhandleDeviceInfoReplyMessage (&answer);
        return true;
    }
    XLogger::Xlog (XLogLevelError, "XDevoziService::XsendDeviceInfoRequest: Error getting device info from device");
    return false;
}

void XDevoziService::xendRefusalsOnReturn (juce::uint64 deviceID, const juce::String& address)
{
    // A connect that failed while the device was away (a setup page's poll, a going-online try)
    // would refuse the read of its return for up to 30 ticks, and a refused read counts it as
    // one that failed. The listener says when a device it has read is back where it lives.
    // Ending a refusal waits for the client lock, which a connect may hold for up to its 3 s:
    // once per return, as the refresh's check of the connection below does at every refresh.
    if (! xanyDeviceListener ([&] (XDevoziDeviceServiceListener& l) { return l.XDeviceReturns (deviceID, address); }))
        return;
    int ended = 0;
    for (auto* client : { controlClient.load(), updateClient.load() })
        if (client != nullptr)
            ended += client->XendRefusalsTo (deviceID, address);
    if (ended > 0)
        XLogger::Xlog (XLogLevelInfo, "XDevoziService->xendRefusalsOnReturn: device " + juce::String::toHexString ((juce::int64) deviceID)
                                      + " is back at " + address + "; the " + juce::String (ended)
                                      + " refused connect(s) of its absence are tried again");
}

bool XDevoziService::xanyDeviceListener (const std::function<bool (XDevoziDeviceServiceListener&)>& says)
{
    // Every listener is asked, as the other device-listener calls reach every one.
    bool any = false;
    deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { any = says (l) || any; });
    return any;
}

bool XDevoziService::xreadDeviceInfoDetail (XDevoziDeviceID& identity, const juce::String& target, const juce::String& value)
{
    // Slot numbers come from the device: only 1 to 24 name a slot of the record.
    auto slotOf = [] (const juce::String& text, const char* prefix) -> int
    {
        if (! text.startsWith (prefix))
            return -1;

        const auto digits = text.substring ((int) std::strlen (prefix));

        if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || digits.length() > 2)
            return 0;

        const int slot = digits.getIntValue();
        return slot >= 1 && slot < XDevoziDeviceID::C_numSlots ? slot : 0;
    };

    // Addresses are taken only when the whole text parses.
    juce::uint8 parsed[6] = {};

    if (target == "/Sys/Dante1/Mac")              { if (XUtility::XconvertStringToMacAddress (value, parsed)) std::memcpy (identity.dante1MAC, parsed, 6); }
    else if (target == "/Sys/Dante2/Mac")         { if (XUtility::XconvertStringToMacAddress (value, parsed)) std::memcpy (identity.dante2MAC, parsed, 6); }
    else if (target == "/Sys/TimeZone")           { identity.timeZone = value; }
    else if (target == "/Sys/NTPEnable")          { identity.ntp = value == "1"; }
    else if (target == "/Sys/DNSIp")              { if (XUtility::XconvertStringToIPAddress (value, parsed)) std::memcpy (identity.dnsIP, parsed, 4); }
    else if (target == "/Dev/Password")           { identity.devicePassword = value; }   // kept in memory only, never logged
    else if (target == "/Dev/Option/Installed")   { identity.XsetAllSoftwareOptionInstalled (value); }
    else if (target == "/Dev/CardID/Dante")       { identity.slotCardTypes[0] = XUtility::XparseInt (value); }
    else if (target == "/Dev/MainBoardVersion")   { identity.XsetDeviceMainBoardVersion (value); }
    else if (target == "/Dev/ZororRecovery")      { identity.zororRecovery = value == "1"; }
    else if (const int slot = slotOf (target, "/Dev/CardID/"); slot != -1)
    {
        if (slot == 0)
            return false;

        identity.slotCardTypes[slot] = XUtility::XparseInt (value);
    }
    else if (const int versionSlot = slotOf (target, "/Dev/CardVersion/"); versionSlot != -1)
    {
        if (versionSlot == 0)
            return false;

        identity.XsetCardVersion ((juce::uint32) (versionSlot - 1), value);
    }
    else
    {
        return false;
    }

    return true;
}

bool XDevoziService::xhandleDeviceInfoReplyMessage (XDevoziMessage* reply)
{
    if (reply == nullptr)
        return false;
    XDevoziDeviceID identity;
    if (! xreadDeviceInfoReply (*reply, identity) || identity.deviceID == 0 || identity.ipText.isEmpty() || identity.controlPort == 0
        || identity.updatePort == 0)
        return false;
    deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XDeviceInfoReceived (identity.deviceID, &identity, true, false); });
    xcheckAndCreateUpdateTCPConnection (identity.deviceID, identity.ipText, (int) identity.updatePort);
    return true;
}

bool XDevoziService::xreadDeviceInfoReply (XDevoziMessage& reply, XDevoziDeviceID& identity)
{
    XSegments segments { reply };
    bool sourceSeen = false, destinationSeen = false, destinationAccepted = false;
    while (segments.next())
    {
        if (segments.value.isEmpty())
            continue;
        const auto& target = segments.target;
        const auto& value = segments.value;
        juce::uint8 address[6] = {};
        if (target == "/Int/SrcMac")
        {
            if (sourceSeen)
                continue;
            sourceSeen = true;
            if (! xcheckUDPSourceMac (value, identity.deviceID))
                return false;
            XUtility::XconvertStringToMacAddress (value, identity.mac);
        }
        else if (target == "/Int/DestMac")
        {
            if (destinationSeen)
                continue;
            destinationSeen = true;
            if (! xisForUs (value))
                return false;
            destinationAccepted = true;
        }
        else if (target == "/Sys/Ip")            { if (XUtility::XconvertStringToIPAddress (value, address)) identity.XsetDeviceIP (address); }
        else if (target == "/Sys/Gateway")       { XUtility::XconvertStringToIPAddress (value, identity.gateway); }
        else if (target == "/Sys/Subnet")        { if (XUtility::XconvertStringToIPAddress (value, identity.subnetMask)) identity.XupdateBroadcast(); }
        else if (target == "/Sys/Dhcp")          { identity.dhcp = value == "1"; }
        else if (target == "/Sys/CtrlPort")      { if (auto port = XUtility::XparseInt (value); port > 0 && port <= 65535) identity.controlPort = (juce::uint32) port; }
        else if (target == "/Sys/UpdatePort")    { if (auto port = XUtility::XparseInt (value); port > 0 && port <= 65535) identity.updatePort = (juce::uint32) port; }
        else if (target == "/Sys/Mac")
        {
            juce::uint64 id = 0;
            if (xcheckUDPSourceMac (value, id))
            {
                identity.deviceID = id;
                XUtility::XconvertStringToMacAddress (value, identity.mac);
            }
        }
        else if (target == "/Sys/Version")       { identity.version = value; }
        else if (target == "/Dev/Model")         { identity.modelName = value; }
        else if (target == "/Dev/Name")          { identity.name = value; }
        else if (target == "/Dev/SerialNumber")  { identity.XsetDeviceSerialNumber (value); }
        else if (target == "/Dev/SamplingRate")  { identity.samplingRate = XUtility::XparseInt (value); }
        else
            xreadDeviceInfoDetail (identity, target, value);
    }
    return destinationAccepted;
}

bool XDevoziService::XsendWanDeviceInfoQueryRequest (XDevoziDeviceID& identity)
{
    const auto remembered = identity.deviceID;
    auto* client = controlClient.load();
    juce::MemoryBlock request;

    {
        const juce::ScopedLock scope (systemMessagesLock);
        request.append (deviceInfoRequest.XgetMessageBuffer(), deviceInfoRequest.XgetMessageLength());
    }

    juce::MemoryBlock reply (4096);
    juce::uint32 replyLength = 0;
    const int got = client != nullptr && request.getSize() > 0
                        ? client->XsendMessageAndGetReply (remembered, identity.ipText, C_controlPort, false,
                                                           static_cast<const juce::uint8*> (request.getData()), (juce::uint32) request.getSize(),
                                                           reply, replyLength)
                        : -1;
    XDevoziStringMessage answer;

    if (got <= 0 || replyLength == 0 || ! answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), replyLength))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::XsendWanDeviceInfoQueryRequest: Error getting device info from device");
        return false;
    }

    // The sender's MAC number replaces the remembered ID in the walk; only a device that is the
    // one remembered is announced.
    if (! xreadDeviceInfoReply (answer, identity) || identity.deviceID == 0 || identity.deviceID != remembered
        || identity.ipText.isEmpty() || identity.controlPort == 0 || identity.updatePort == 0)
        return true;

    deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XDeviceInfoReceived (identity.deviceID, &identity, true, true); });
    xcheckAndCreateUpdateTCPConnection (identity.deviceID, identity.ipText, (int) identity.updatePort);
    return true;
}

//==============================================================================
void XDevoziService::xhandleUDPTest (const juce::uint8* frame, juce::uint32 length)
{
    XDevoziStringMessage run;
    if (! run.XinterpretMessageBuffer (frame, length))
    {
        xlogFromPeer ("XDevoziService->XudpMessageHandler: Error processing UDP Run message");
        return;
    }
    XSegments segments { run };
    juce::uint64 deviceID = 0;
    juce::String senderMac;
    bool sourceSeen = false, destinationSeen = false, request = false, answer = false;
    while (segments.next())
    {
        if (segments.value.isEmpty())
            continue;
        if (segments.target == "/Int/SrcMac" && ! sourceSeen)
        {
            sourceSeen = true;
            if (! xcheckUDPSourceMac (segments.value, deviceID))
                break;
            senderMac = segments.value;
        }
        else if (segments.target == "/Int/DestMac" && ! destinationSeen)
        {
            destinationSeen = true;
            if (! xisForUs (segments.value))
                break;
        }
        else if (segments.target == "/Int/UdpTest")       { request = true; }
        else if (segments.target == "/Int/UdpTestResp")   { answer = true; }
    }
    if (request && senderMac.isNotEmpty())
    {
        XDevoziStringMessage response;
        response.XinitializeMessage (QueltaDevoziCommandRun, 0);
        response.XaddSegment (QueltaDevoziCommandRun, "/Int/SrcMac", ownMacText);
        response.XaddSegment (QueltaDevoziCommandRun, "/Int/DestMac", senderMac);
        response.XaddSegment (QueltaDevoziCommandRun, "/Int/UdpTestResp", "1");
        xudpSendBroadcastCommandToAllInterfaces (&response);
        return;
    }
    if (answer && ! request && deviceID != 0)
        deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XDeviceUDPTestResultReceived (deviceID); });
}

void XDevoziService::xhandleDeviceRequest (QueltaDevoziCommandID command, const juce::uint8* frame, juce::uint32 length)
{
    const bool reset = command == QueltaDevoziCommandReset;
    const juce::String failure = reset ? "XDevoziService->XudpMessageHandler: Error processing UDP device reset message"
                                       : "XDevoziService->XudpMessageHandler: Error processing UDP device ethernet setup message";
    XDevoziStringMessage request;
    if (! request.XinterpretMessageBuffer (frame, length))
    {
        xlogFromPeer (failure);
        return;
    }
    XSegments segments { request };
    juce::uint64 deviceID = 0;
    bool sourceSeen = false, destinationSeen = false, sourceOk = false, destinationOk = false, addressesOk = true;
    while (segments.next())
    {
        if (segments.value.isEmpty())
            continue;
        const auto& target = segments.target;
        if (target == "/Int/SrcMac" && ! sourceSeen)
        {
            sourceSeen = true;
            sourceOk = xcheckUDPSourceMac (segments.value, deviceID);
        }
        else if (target == "/Int/DestMac" && ! destinationSeen)
        {
            destinationSeen = true;
            destinationOk = xisForUs (segments.value);
        }
        else if (! reset && (target == "/Sys/Ip" || target == "/Sys/Gateway" || target == "/Sys/Subnet" || target == "/Sys/DNSIp"))
        {
            juce::uint8 address[4];
            addressesOk = addressesOk && XUtility::XconvertStringToIPAddress (segments.value, address);
        }
    }
    if (reset)
    {
        // Only the first accepted request counts; the computer is no device, so nothing restarts.
        if (sourceOk && destinationOk && ! resetRequested.exchange (true))
            xlogFromPeer ("XDevoziService->XudpMessageHandler: reset request from " + XUDPServer::XgetCurrentSender()
                          + " ignored: this computer does not act as a device");
        if (resetRequested)
            return;
    }
    else if (sourceOk && destinationOk && addressesOk)
    {
        xlogFromPeer ("XDevoziService->XudpMessageHandler: ethernet setup request from " + XUDPServer::XgetCurrentSender()
                      + " ignored: this computer does not act as a device");
        return;
    }
    xlogFromPeer (failure);
}

//==============================================================================
void XDevoziService::XdevoziMessageHandler (juce::uint64 deviceID, juce::String& address, int port, juce::MemoryBlock& frame, juce::uint32 length)
{
    const auto n = juce::jmin (length, (juce::uint32) frame.getSize());
    const auto* bytes = static_cast<const juce::uint8*> (frame.getData());
    const auto command = XDevoziMessage::XobtainValidateCommandID (bytes, n);
    if (command == QueltaDevoziCommandInvalid)
    {
        xlogFromPeer ("XDevoziService->XdevoziMessageHandler: Invalid command. Skipping message");
        return;
    }
    if (command == QueltaDevoziCommandUpdate || command == QueltaDevoziCommandUpdateStr)
    {
        std::unique_ptr<XDevoziMessage> update;
        if (command == QueltaDevoziCommandUpdate)
            update = std::make_unique<XDevoziNumericMessage>();
        else
            update = std::make_unique<XDevoziStringMessage>();
        if (! update->XinterpretMessageBuffer (bytes, n))
            return;
        deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XDeviceCheckDSPAllowUpdate (deviceID); });
        XSegments segments { *update };
        while (segments.next())
        {
            juce::int64 key = 0;
            if (segments.target.isNotEmpty())
                XDevoziMessage::XdetermineTargetID ((const juce::uint8*) segments.target.toRawUTF8(),
                                                    (juce::uint32) segments.target.getNumBytesAsUTF8(), key);
            dspListeners.call ([&] (XDevoziDSPServiceListener& l) { l.XDSPDevoziDataUpdated (deviceID, key, segments.value); });
        }
        return;
    }
    if (command == QueltaDevoziCommandOk)
    {
        // The answer to the computer's own subscription on this connection: nothing to act on,
        // and never a sign of life (any peer can send one).
        return;
    }
    if (command == QueltaDevoziCommandKeepAlive)
    {
        // A keep-alive carries the device's status: it is still there. Only the device's
        // control port speaks for it; frames from any other connection change nothing.
        if (port != keepAlivePort.load())
            return;
        XDevoziNumericMessage alive;
        if (! alive.XinterpretMessageBuffer (bytes, n))
            return;
        XSegments segments { alive };
        bool statusSeen = false;
        juce::uint32 status = 0;
        int updatePort = 0;
        while (segments.next())
        {
            if (segments.target == "/Sys/UpdatePort")
            {
                updatePort = XUtility::XparseInt (segments.value);
            }
            else if (segments.target == "/Sys/Status")
            {
                status = (juce::uint32) XUtility::XparseInt (segments.value);
                statusSeen = statusSeen || segments.value.isNotEmpty();
                // A device that lost its update connection (bit 5 clear) gets it back; a port the
                // frame did not name (or one out of range) opens nothing.
                if ((status & 32) == 0 && deviceID != 99 && updatePort > 0 && updatePort <= 65535)
                    xcheckAndCreateUpdateTCPConnection (deviceID, address, updatePort);
            }
        }
        if (statusSeen)
            deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XupdateDeviceOnlineCount (deviceID, status); });
        return;
    }
    xlogFromPeer ("XDevoziService->XdevoziMessageHandler: Error Invalid message command detected. Command:" + juce::String ((int) command));
}
