#include "network/proxy/XDeviceProxyManagerBase.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XListenerGate.h"
#include "network/proxy/XProxyClock.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"

namespace
{
    /** Refused identities are logged this many times per manager, then only counted. */
    constexpr int C_maxRefusalLines = 16;

    juce::String xquoted (const juce::String& text)
    {
        return "\"" + text + "\"";
    }
}

XDeviceProxyManagerBase::XDeviceProxyManagerBase (const char* name, const char* family)
    : className (name), familyName (family)
{
}

XDeviceProxyManagerBase::~XDeviceProxyManagerBase()
{
    xgetGate().XdropPosted (this);

    std::unordered_map<juce::uint64, XDeviceProxy::Ptr> devices;
    std::unordered_map<juce::uint32, XDeviceProxy::Ptr> names;
    std::unordered_map<juce::uint64, Announcing> unannounced;

    {
        const juce::ScopedLock scope (tableLock);
        devices.swap (deviceTable);
        names.swap (nameTable);
    }

    {
        const juce::ScopedLock scope (announceLock);
        unannounced.swap (announcing);
    }

    // The holds go here, outside the lock; a proxy whose command still runs goes with the
    // processor's hold.
}

//==============================================================================
void XDeviceProxyManagerBase::XaddProxyAddedListener (XProxyListener* listener)
{
    const juce::ScopedLock scope (listenerLock);

    if (listener != nullptr)
        addedListeners.addIfNotAlreadyThere (listener);
}

void XDeviceProxyManagerBase::XremoveProxyAddedListener (XProxyListener* listener)
{
    const juce::ScopedLock scope (listenerLock);
    addedListeners.removeFirstMatchingValue (listener);
}

void XDeviceProxyManagerBase::XaddProxyRemovedListener (XProxyListener* listener)
{
    const juce::ScopedLock scope (listenerLock);

    if (listener != nullptr)
        removedListeners.addIfNotAlreadyThere (listener);
}

void XDeviceProxyManagerBase::XremoveProxyRemovedListener (XProxyListener* listener)
{
    const juce::ScopedLock scope (listenerLock);
    removedListeners.removeFirstMatchingValue (listener);
}

void XDeviceProxyManagerBase::xcallListeners (ListenerKind kind, XDeviceProxy* proxy)
{
    const juce::ScopedLock scope (listenerLock);
    auto& list = kind == ListenerKind::removed ? removedListeners : addedListeners;

    // A listener may leave the list while it is told: the index is clamped before each call.
    for (int i = list.size(); --i >= 0;)
    {
        i = juce::jmin (i, list.size() - 1);

        if (i < 0)
            break;

        auto* listener = list.getUnchecked (i);

        switch (kind)
        {
            case ListenerKind::added:   listener->XproxyAddedHandler (proxy); break;
            case ListenerKind::updated: listener->XproxyUpdatedHandler (proxy); break;
            case ListenerKind::removed: listener->XproxyRemovedHandler (proxy); break;
        }
    }
}

bool XDeviceProxyManagerBase::xisFiled (juce::uint64 deviceID, const XDeviceProxy* proxy) const
{
    const juce::ScopedLock scope (tableLock);
    auto found = deviceTable.find (deviceID);
    return found != deviceTable.end() && found->second.get() == proxy;
}

bool XDeviceProxyManagerBase::xtell (ListenerKind kind, juce::uint64 deviceID, XDeviceProxy* proxy)
{
    bool told = false;

    xgetGate().XrunLocked ([this, kind, deviceID, proxy, &told]
    {
        if (! xisFiled (deviceID, proxy))
            return;

        xcallListeners (kind, proxy);
        told = true;
    });

    return told;
}

bool XDeviceProxyManagerBase::xtellAdded (juce::uint64 id, XDeviceProxy* proxy)     { return xtell (ListenerKind::added, id, proxy); }

void XDeviceProxyManagerBase::xpostAdded (juce::uint64 deviceID, const XDeviceProxy::Ptr& proxy, bool online)
{
    {
        const juce::ScopedLock scope (announceLock);
        announcing[deviceID] = { proxy, online };
    }

    const bool posted = xgetGate().XpostLocked (this, [this, deviceID, held = proxy]
    {
        if (xisFiled (deviceID, held.get()))
            xcallListeners (ListenerKind::added, held.get());

        xapplyHeldBackOnline (deviceID, held.get());
    });

    // A closed gate tells nobody, but the proxy still takes its state.
    if (! posted)
        xapplyHeldBackOnline (deviceID, proxy.get());
}

void XDeviceProxyManagerBase::xpostUpdated (juce::uint64 deviceID, const XDeviceProxy::Ptr& proxy)
{
    xgetGate().XpostLocked (this, [this, deviceID, held = proxy]
    {
        if (xisFiled (deviceID, held.get()))
            xcallListeners (ListenerKind::updated, held.get());
    });
}

void XDeviceProxyManagerBase::xapplyHeldBackOnline (juce::uint64 deviceID, XDeviceProxy* proxy)
{
    // The entry stays until the state last asked for has been applied, so a service thread
    // setting the state meanwhile only changes what is applied next, never races the change.
    bool appliedOnce = false, applied = false;

    for (;;)
    {
        bool wanted;

        {
            const juce::ScopedLock scope (announceLock);
            auto found = announcing.find (deviceID);

            if (found == announcing.end() || found->second.proxy.get() != proxy)
                return;

            if (appliedOnce && found->second.online == applied)
            {
                announcing.erase (found);       // the caller still holds the proxy
                return;
            }

            wanted = found->second.online;
        }

        proxy->XsetDeviceOnlineStatus (wanted);
        appliedOnce = true;
        applied = wanted;
    }
}

void XDeviceProxyManagerBase::xsetOnline (juce::uint64 deviceID, XDeviceProxy& proxy, bool online)
{
    {
        const juce::ScopedLock scope (announceLock);
        auto found = announcing.find (deviceID);

        if (found != announcing.end() && found->second.proxy.get() == &proxy)
        {
            found->second.online = online;
            return;
        }
    }

    proxy.XsetDeviceOnlineStatus (online);
}

bool XDeviceProxyManagerBase::xisOnlineOnceAnnounced (juce::uint64 deviceID, const XDeviceProxy& proxy)
{
    {
        const juce::ScopedLock scope (announceLock);
        auto found = announcing.find (deviceID);

        if (found != announcing.end() && found->second.proxy.get() == &proxy)
            return found->second.online;
    }

    return proxy.XisProxyOnline();
}

XListenerGate& XDeviceProxyManagerBase::xgetGate() const
{
    return listenerGate != nullptr ? *listenerGate : XListenerGate::XgetDefault();
}

XProxyClock& XDeviceProxyManagerBase::xgetClock() const
{
    return clock != nullptr ? *clock : XProxyClock::XgetSystemClock();
}

void XDeviceProxyManagerBase::xlog (int level, const juce::String& method, const juce::String& text) const
{
    XLogger::Xlog ((XLogLevel) level, className + "::" + method + ": " + text);
}

//==============================================================================
XDeviceProxy::Ptr XDeviceProxyManagerBase::XgetDeviceProxy (juce::uint64 deviceID) const
{
    const juce::ScopedLock scope (tableLock);
    auto found = deviceTable.find (deviceID);
    return found != deviceTable.end() ? found->second : nullptr;
}

XDeviceProxy::Ptr XDeviceProxyManagerBase::XgetDeviceProxyByName (const juce::String& name) const
{
    const juce::ScopedLock scope (tableLock);
    auto found = nameTable.find ((juce::uint32) name.hashCode());
    return found != nameTable.end() ? found->second : nullptr;
}

XDeviceID* XDeviceProxyManagerBase::XgetDeviceIDObj (juce::uint64 deviceID) const
{
    auto proxy = XgetDeviceProxy (deviceID);
    return proxy != nullptr ? proxy->XgetDeviceID() : nullptr;
}

int XDeviceProxyManagerBase::XgetNumProxies() const
{
    const juce::ScopedLock scope (tableLock);
    return (int) deviceTable.size();
}

//==============================================================================
bool XDeviceProxyManagerBase::xvalidateIdentity (juce::uint64 deviceID, const XDeviceID& info)
{
    juce::String problem;

    // The maker's device IDs are derived from the MAC address (48 bits); an ID with the top bit
    // set cannot be filed, and an ID that differs from the record's is a forged or broken message.
    if (deviceID == 0 || (deviceID >> 63) != 0)
        problem = "invalid device ID " + juce::String (deviceID);
    else if (info.deviceID != deviceID)
        problem = "device ID " + juce::String (deviceID) + " differs from the identity's " + juce::String (info.deviceID);
    else if (info.name.length() > C_maxNameLength)
        problem = "device name longer than " + juce::String (C_maxNameLength) + " characters";
    else if (info.modelName.length() > C_maxModelNameLength)
        problem = "model name longer than " + juce::String (C_maxModelNameLength) + " characters";

    if (problem.isEmpty())
        return true;

    if (refusedIdentities.fetch_add (1) < C_maxRefusalLines)
        xlog (XLogLevelWarning, "XDeviceInfoReceived", "Device information refused: " + problem);

    return false;
}

XDeviceProxy::Ptr XDeviceProxyManagerBase::xcreateProxy (juce::uint64 deviceID, const XDeviceID& info)
{
    // Table lock held.
    if ((int) deviceTable.size() >= C_maxDevices)
    {
        if (! fullLogged)
            xlog (XLogLevelError, "XDeviceInfoReceived", "Too many devices (" + juce::String (C_maxDevices)
                                                            + "); further devices are not listed");
        fullLogged = true;
        return nullptr;
    }

    const auto deviceName = info.name;
    const auto modelName = info.modelName;

    if (unknownModels.count (modelName) != 0)
        return nullptr;

    const auto* definition = dynamic_cast<const XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (modelName));

    if (definition == nullptr)
    {
        if ((int) unknownModels.size() < C_maxRememberedModels)
            unknownModels.insert (modelName);

        xlog (XLogLevelError, "XDeviceInfoReceived", "Unknown device model proxy object NOT created! Device Name="
                                                         + xquoted (deviceName) + " device Model " + xquoted (modelName));
        return nullptr;
    }

    auto identityCopy = xcreateIdentityCopy (info, definition);
    const int proxyObjectID = definition->deviceModel != nullptr ? definition->deviceModel->proxyObjectID : 0;

    // The factory builds whatever proxy class the definition names; the proxy takes over the
    // identity only when it is built.
    auto* created = XBaseObject::XcreateObject ((QueltaObjectID) proxyObjectID, nullptr, identityCopy.get());
    auto* proxy = dynamic_cast<XDeviceProxy*> (created);

    if (proxy == nullptr || proxy->XgetDeviceID() != identityCopy.get())
    {
        if (created != nullptr && proxy == nullptr)
            identityCopy.release();          // taken over by an object that is not a device proxy

        delete created;

        if ((int) unknownModels.size() < C_maxRememberedModels)
            unknownModels.insert (modelName);

        xlog (XLogLevelError, "XDeviceInfoReceived", "No device proxy for object ID " + juce::String (proxyObjectID)
                                                         + ", proxy object NOT created! Device Name=" + xquoted (deviceName)
                                                         + " device Model " + xquoted (modelName));
        return nullptr;
    }

    identityCopy.release();
    XDeviceProxy::Ptr held (proxy);
    proxy->XsetDeviceDefinitionCache (definition);
    proxy->XsetTickSource (tickSource);
    juce::ignoreUnused (deviceID);
    return held;
}

void XDeviceProxyManagerBase::xenterProxy (juce::uint64 deviceID, const XDeviceProxy::Ptr& proxy, const juce::String& name)
{
    deviceTable[deviceID] = proxy;

    if (name.isEmpty())
        return;

    auto& slot = nameTable[(juce::uint32) name.hashCode()];

    if (slot != nullptr && slot != proxy)
        xlog (XLogLevelError, "xaddDeviceProxy", duplicateNameText + xquoted (juce::String (deviceID))
                                                     + " device Name " + xquoted (name));

    slot = proxy;
}

//==============================================================================
void XDeviceProxyManagerBase::xhandleDeviceInfo (juce::uint64 deviceID, XDeviceID* info, bool online,
                                                  const InfoOptions& options)
{
    if (info == nullptr || ! xvalidateIdentity (deviceID, *info))
        return;

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        XDeviceProxy::Ptr known;
        XDeviceProxy::Ptr created;

        {
            const juce::ScopedLock scope (tableLock);
            auto found = deviceTable.find (deviceID);

            if (found != deviceTable.end())
            {
                known = found->second;
            }
            else
            {
                created = xcreateProxy (deviceID, *info);

                if (created == nullptr)
                    return;

                xenterProxy (deviceID, created, info->name);
            }
        }

        if (created != nullptr)
        {
            if (options.wanHandling && options.wan)
            {
                created->XsetOfflineBaseTicks (10);
                created->XsetHeartbeatCountdown (10 + XDeviceProxy::XgetOfflineTolerance());
            }

            xpostAdded (deviceID, created, online);
            return;
        }

        bool sameModel;

        {
            const juce::ScopedLock scope (known->XgetIdentityLock());
            sameModel = known->XgetDeviceID() != nullptr && known->XgetDeviceID()->modelName == info->modelName;
        }

        const bool wasOnline = known->XisProxyOnline();

        if (wasOnline || sameModel || attempt > 0)
        {
            if (options.wanHandling && options.wan)
            {
                known->XsetOfflineBaseTicks (10);
                known->XsetHeartbeatCountdown (10 + XDeviceProxy::XgetOfflineTolerance());
            }

            known->XcheckAndUpdateDeviceID (info);

            if (options.tellUpdated)
                xpostUpdated (deviceID, known);

            if (options.wanHandling && online && wasOnline && known->XgetReadyStatus() == QueltaDeviceReadyCommunicationError)
                known->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandOnlineAction);

            xsetOnline (deviceID, *known, online);
            return;
        }

        // An offline device that reports another model gets a new proxy: the old one goes first,
        // under the message-thread lock. When that lock cannot be had nothing changes; the next
        // message tries again (the second pass then only updates the old proxy).
        xremoveDeviceProxy (deviceID);
    }
}

bool XDeviceProxyManagerBase::xremoveDeviceProxy (juce::uint64 deviceID)
{
    XDeviceProxy::Ptr removed;

    // The table change and the notice happen under one hold of the gate, so no addition of the
    // same device can be announced between them.
    const bool gained = xgetGate().XrunLocked ([this, deviceID, &removed]
    {
        {
            const juce::ScopedLock scope (tableLock);
            auto found = deviceTable.find (deviceID);

            if (found == deviceTable.end())
            {
                xlog (XLogLevelError, "xremoveDeviceProxy", "Cannot find " + familyName + " Device Proxy to delete");
                return;
            }

            removed = found->second;
            deviceTable.erase (found);

            for (auto it = nameTable.begin(); it != nameTable.end();)
                it = it->second == removed ? nameTable.erase (it) : std::next (it);

            xforgetDevice (deviceID);
        }

        xcallListeners (ListenerKind::removed, removed.get());
    });

    // The parameter proxies forget their cached identity of this device while the removed
    // proxy (which owns it) is still held here.
    if (removed != nullptr)
        if (auto* parameters = XDSPProxyManager::XgetExistingInstance())
            parameters->XclearAllProxyObjectDeviceIDCache (deviceID);

    return gained && removed != nullptr;
}

bool XDeviceProxyManagerBase::XremoveOfflineProxy (juce::uint64 deviceID)
{
    auto proxy = XgetDeviceProxy (deviceID);

    if (proxy == nullptr)
    {
        xlog (XLogLevelWarning, "XremoveOfflineProxy", "Device Not found! Device ID:" + juce::String (deviceID));
        return false;
    }

    if (proxy->XisProxyOnline())
    {
        xlog (XLogLevelWarning, "XremoveOfflineProxy", "Device is ONLINE! Device ID:" + juce::String (deviceID));
        return false;
    }

    proxy = nullptr;
    return xremoveDeviceProxy (deviceID);
}

//==============================================================================
void XDeviceProxyManagerBase::xapplyAddressTexts (XDeviceID& identity, const juce::String& ip,
                                                  const juce::String& gateway, const juce::String& subnetMask, bool dhcp)
{
    juce::uint8 bytes[4] = {};

    if (XUtility::XconvertStringToIPAddress (ip, bytes))
        identity.XsetDeviceIP (bytes);

    if (XUtility::XconvertStringToIPAddress (gateway, bytes))
        std::copy (bytes, bytes + 4, identity.gateway);

    if (XUtility::XconvertStringToIPAddress (subnetMask, bytes))
    {
        std::copy (bytes, bytes + 4, identity.subnetMask);
        identity.XupdateBroadcast();
    }

    identity.dhcp = dhcp;
}

void XDeviceProxyManagerBase::xfillFromHeartbeat (XDeviceID& identity, juce::uint64 deviceID, const juce::String& model,
                                                  const juce::String& ip, const juce::String& gateway,
                                                  const juce::String& subnetMask, bool dhcp)
{
    identity.deviceID = deviceID;
    identity.modelName = model;

    for (int i = 0; i < 6; ++i)
        identity.mac[i] = (juce::uint8) (deviceID >> (8 * (5 - i)));

    xapplyAddressTexts (identity, ip, gateway, subnetMask, dhcp);
}

void XDeviceProxyManagerBase::xforwardLocalProgress (juce::uint64 deviceID, bool start, bool end,
                                                     const juce::String& text, double fraction)
{
    auto proxy = XgetDeviceProxy (deviceID);

    if (proxy == nullptr)
    {
        xlog (XLogLevelError, "XDeviceLocalProgressUpdate", "Error locating device proxy object");
        return;
    }

    proxy->XupdateDeviceIDLocalProgress (start, end, text, fraction);
}

void XDeviceProxyManagerBase::xsetOnlineWithStatus (juce::uint64 deviceID, juce::uint32 status)
{
    if (auto proxy = XgetDeviceProxy (deviceID))
    {
        xsetOnline (deviceID, *proxy, true);
        proxy->XsetDeviceIDStatusFlag (status);
    }
}
