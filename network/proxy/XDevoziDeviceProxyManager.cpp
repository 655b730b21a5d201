#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/proxy/XProxyClock.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"

#include <algorithm>
#include <vector>

namespace
{
    constexpr int C_actionDeviceID = 0;

}

XDevoziDeviceProxyManager::XDevoziDeviceProxyManager()
    : XDeviceProxyManagerBase ("XDevoziDeviceProxyManager", "Virentol")
{
    duplicateNameText = "try to add in duplicate device Name for ID ";
}

XDevoziDeviceProxyManager::~XDevoziDeviceProxyManager() = default;

std::unique_ptr<XDeviceID> XDevoziDeviceProxyManager::xcreateIdentityCopy (const XDeviceID& received,
                                                                           const XDevoziDeviceDefinition* definition)
{
    auto copy = std::make_unique<XDevoziDeviceID>();
    copy->XcopyFromIDObject (&received, false);

    const auto* model = definition != nullptr ? definition->deviceModel : nullptr;

    for (int slot = 0; slot < XDevoziDeviceID::C_numSlots; ++slot)
    {
        // The card type codes come from the device: only a code the model's card table has an
        // entry for may index it; any other code (or a model without a table) means no card.
        const int code = copy->slotCardTypes[slot];
        copy->slotCardDefinitions[slot] = (model != nullptr && XDevoziDeviceID::XisKnownCardTypeCode (code))
                                              ? model->cardTable[code]
                                              : C_noCard;
    }

    return copy;
}

//==============================================================================
void XDevoziDeviceProxyManager::XDeviceHeartBeatReceived (juce::uint64 deviceID, bool& repeated, bool& unknown,
                                                          bool& refresh)
{
    const auto now = xgetClock().XgetMilliseconds();

    {
        const juce::ScopedLock scope (tableLock);
        auto found = lastHeartbeats.find (deviceID);

        if (found != lastHeartbeats.end() && now - found->second <= C_repeatMilliseconds)
        {
            repeated = true;
            unknown = refresh = false;
            return;
        }

        repeated = false;

        // Only the last C_repeatMilliseconds matter: older entries go, so heartbeats of made-up
        // devices leave nothing behind once they stop.
        if (now - lastHeartbeatSweep > 1000 || now < lastHeartbeatSweep)
        {
            lastHeartbeatSweep = now;
            for (auto it = lastHeartbeats.begin(); it != lastHeartbeats.end();)
                it = now - it->second > C_repeatMilliseconds ? lastHeartbeats.erase (it) : std::next (it);
            found = lastHeartbeats.find (deviceID);
        }

        if (found != lastHeartbeats.end() || (int) lastHeartbeats.size() < C_maxDevices)
            lastHeartbeats[deviceID] = now;
    }

    xforgetUnansweredDevices (now);

    auto proxy = XgetDeviceProxy (deviceID);

    if (proxy == nullptr)
    {
        // A device forgotten for never answering is not listed again from its heartbeats: only
        // its information, read at one of them, lists it.
        const juce::ScopedLock scope (tableLock);
        unknown = forgotten.count (deviceID) == 0;
        refresh = true;
        return;
    }

    unknown = false;
    refresh = now - proxy->lastRefreshMilliseconds.load() >= C_refreshMilliseconds;

    if (refresh)
        proxy->lastRefreshMilliseconds = now;
}

void XDevoziDeviceProxyManager::XNewDeviceHeartBeatReceived (juce::uint64 deviceID, const juce::String& model,
                                                             const juce::String& ip, const juce::String& gateway,
                                                             const juce::String& subnetMask, bool dhcp)
{
    if (model.isEmpty())
        return;

    const bool known = XgetDeviceProxy (deviceID) != nullptr;
    XDevoziDeviceID provisional;
    xfillFromHeartbeat (provisional, deviceID, model, ip, gateway, subnetMask, dhcp);
    XDeviceInfoReceived (deviceID, &provisional, false, false);

    // Known from its heartbeat alone until its information is read from its own address.
    if (! known)
    {
        if (auto proxy = XgetDeviceProxy (deviceID))
        {
            proxy->informationRead = false;
            const juce::ScopedLock scope (tableLock);
            unanswered[deviceID] = xgetClock().XgetMilliseconds();
        }
    }
}

XDevoziDeviceServiceListener::XInfoWait XDevoziDeviceProxyManager::XDeviceAwaitsInfo (juce::uint64 deviceID, const juce::String& address,
                                                                                    const juce::String& model)
{
    // The one place that decides when a heard Devozi device goes online.
    auto proxy = XgetDeviceProxy (deviceID);

    if (proxy == nullptr)
        return XInfoWait::readFirst;

    const bool online = xisOnlineOnceAnnounced (deviceID, *proxy);
    juce::String knownAt, knownModel;

    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        const auto* identity = proxy->XgetDeviceID();

        if (identity == nullptr)
            return XInfoWait::readFirst;

        knownAt = identity->ipText;
        knownModel = identity->modelName;
    }

    // Heard at another address: it may be another device, or this one moved; its information
    // decides where its proxy connects.
    if (knownAt != address)
        return XInfoWait::readFirst;

    if (online)
    {
        if (model.isEmpty() || model == knownModel)
            return XInfoWait::none;

        // Swapped for a device of another model while it was online: the proxy goes offline, so
        // that the information read replaces it by one of that model.
        XLogger::Xlog (XLogLevelInfo, "XDevoziDeviceProxyManager::XDeviceAwaitsInfo: device " + juce::String::toHexString ((juce::int64) deviceID)
                                      + " names the model " + model + " where its proxy is a " + knownModel + "; it is read again");
        xsetOnline (deviceID, *proxy, false);
        return XInfoWait::readFirst;
    }

    // A device whose information was read (this run, or listed in the device list), heard where
    // it is listed and naming its proxy's model goes online at once; its information is read
    // beside it. Anything else is read first: a device known from heartbeats only, or naming
    // another model or none.
    if (proxy->informationRead.load() && model.isNotEmpty() && model == knownModel)
        return XInfoWait::readBeside;

    return XInfoWait::readFirst;
}

bool XDevoziDeviceProxyManager::XDeviceIsOtherModel (juce::uint64 deviceID, const juce::String& model)
{
    auto proxy = XgetDeviceProxy (deviceID);

    if (proxy == nullptr || model.isEmpty())
        return false;

    const juce::ScopedLock scope (proxy->XgetIdentityLock());
    const auto* identity = proxy->XgetDeviceID();
    return identity != nullptr && identity->modelName != model;
}

void XDevoziDeviceProxyManager::xforgetUnansweredDevices (juce::int64 now)
{
    std::vector<juce::uint64> due;

    {
        const juce::ScopedLock scope (tableLock);

        if (unanswered.empty() || (now - lastUnansweredSweep < 1000 && now >= lastUnansweredSweep))
            return;

        lastUnansweredSweep = now;

        for (auto it = unanswered.begin(); it != unanswered.end();)
        {
            if (now - it->second >= C_unansweredForgetMs)
            {
                due.push_back (it->first);
                it = unanswered.erase (it);
            }
            else
            {
                ++it;
            }
        }
    }

    // Removal goes through the message-thread lock: outside the table lock.
    for (auto id : due)
        if (auto proxy = XgetDeviceProxy (id))
            if (! proxy->informationRead.load() && ! proxy->XisProxyOnline() && xremoveDeviceProxy (id))
                xrememberForgotten (id);
}

void XDevoziDeviceProxyManager::xrememberForgotten (juce::uint64 deviceID)
{
    const juce::ScopedLock scope (tableLock);

    if (! forgotten.insert (deviceID).second)
        return;

    forgottenOrder.push_back (deviceID);

    while ((int) forgottenOrder.size() > C_maxForgotten)
    {
        forgotten.erase (forgottenOrder.front());
        forgottenOrder.pop_front();
    }
}

void XDevoziDeviceProxyManager::XUpdateDeviceIPConfigAfterFailed (juce::uint64 deviceID, const juce::String& ip,
                                                                  const juce::String& gateway,
                                                                  const juce::String& subnetMask, bool dhcp)
{
    auto proxy = XgetDeviceProxy (deviceID);

    if (proxy == nullptr)
        return;

    bool changed = false;

    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());

        if (auto* identity = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()))
        {
            if (identity->ipText != ip || XUtility::XconvertIpAddressToString (identity->gateway) != gateway
                || XUtility::XconvertIpAddressToString (identity->subnetMask) != subnetMask || identity->dhcp != dhcp)
            {
                xapplyAddressTexts (*identity, ip, gateway, subnetMask, dhcp);
                changed = true;
            }
        }
    }

    if (changed)
        proxy->XpostActionText (C_actionDeviceID);

    proxy->XsetReadyStatus (QueltaDeviceReadyCommunicationError);
}

void XDevoziDeviceProxyManager::XupdateDeviceOnlineCount (juce::uint64 deviceID, juce::uint32 value)
{
    xsetOnlineWithStatus (deviceID, value);
}

void XDevoziDeviceProxyManager::XDeviceLocalProgressUpdate (juce::uint64 deviceID, bool start, bool end,
                                                            const juce::String& text, double fraction)
{
    xforwardLocalProgress (deviceID, start, end, text, fraction);
}

void XDevoziDeviceProxyManager::XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online, bool wan)
{
    if (auto* devozi = dynamic_cast<XDevoziDeviceID*> (identity))
        devozi->remote = wan;

    InfoOptions options;
    options.tellUpdated = true;
    options.wanHandling = true;
    options.wan = wan;
    xhandleDeviceInfo (deviceID, identity, online, options);

    // A whole record from the service is the device's own answer.
    if (online)
    {
        {
            const juce::ScopedLock scope (tableLock);
            unanswered.erase (deviceID);

            if (forgotten.erase (deviceID) != 0)
                forgottenOrder.erase (std::find (forgottenOrder.begin(), forgottenOrder.end(), deviceID));
        }
        if (auto proxy = XgetDeviceProxy (deviceID))
            if (! proxy->informationRead.exchange (true))
                proxy->XpostActionText (C_actionDeviceID);
    }
}

void XDevoziDeviceProxyManager::XDeviceUDPTestResultReceived (juce::uint64 deviceID)
{
    if (auto proxy = XgetDeviceProxy (deviceID))
        XVirentolDeviceProxyManager::XrecordUDPTestReply (*proxy, xgetClock().XgetMilliseconds());
}

bool XDevoziDeviceProxyManager::XDeviceReturns (juce::uint64 deviceID, const juce::String& address)
{
    auto proxy = XgetDeviceProxy (deviceID);

    // Made-up devices never answered with their information: their refusals stay.
    if (proxy == nullptr || ! proxy->informationRead.load())
        return false;

    const bool online = xisOnlineOnceAnnounced (deviceID, *proxy);
    bool listedHere = false;

    if (! online)
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        listedHere = proxy->XgetDeviceID() != nullptr && proxy->XgetDeviceID()->ipText == address;
    }

    const juce::ScopedLock scope (tableLock);

    if (online)
    {
        returnsNoted.erase (deviceID);
        return false;
    }

    return listedHere && returnsNoted.insert (deviceID).second;
}

bool XDevoziDeviceProxyManager::XDeviceLastReadFailed (juce::uint64 deviceID)
{
    auto proxy = XgetDeviceProxy (deviceID);
    return proxy != nullptr && proxy->XgetReadyStatus() == QueltaDeviceReadyCommunicationError;
}

void XDevoziDeviceProxyManager::xforgetDevice (juce::uint64 deviceID)
{
    returnsNoted.erase (deviceID);
}

void XDevoziDeviceProxyManager::XDeviceCheckDSPAllowUpdate (juce::uint64 deviceID)
{
    // Waits until a running read of all values of the device has ended.
    auto proxy = XgetDeviceProxy (deviceID);

    if (auto* dsp = dynamic_cast<XDevoziDSPDeviceProxy*> (proxy.get()))
        const juce::ScopedLock wait (dsp->valueReadLock);
}
