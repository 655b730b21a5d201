#pragma once

#include <juce_core/juce_core.h>

#include "network/proxy/XDeviceProxy.h"
#include "network/proxy/XProxyListener.h"
#include "network/proxy/XOfflineProxyRemover.h"

#include <set>
#include <unordered_map>

class XListenerGate;
class XProxyClock;
class XProxyTickSource;

/**
    What every device proxy manager shares: the device table (64-bit device ID to proxy, owning
    one hold on each proxy), the second index by the hash of the device name, the two listener
    lists, the creation of a proxy from device information (definition look-up by model name,
    identity copy, factory call by the proxy object ID of the definition's device model), the
    removal of a proxy and the removal of an offline device at the user's request.

    A datagram that claims to be a device never earns more than discovery: its identity is
    checked (device ID, text lengths) before anything is created, a model without a device
    definition gets no proxy and is logged once per model name, and the number of proxies is
    bounded.

    Threads: the service threads call the device-information handlers (several at a time), the
    message thread replays the device list and removes offline devices. The table lock guards
    the tables and is held while a new proxy is created and entered, never while a proxy or a
    listener runs. Listeners are called through the listener gate (the message-thread lock)
    after the table lock is released, the last registered first. New and updated devices from
    device information are posted to the gate (told on the message thread, in order, many in one
    pass) rather than waited for; until a new proxy has been announced, its online changes are
    held back and applied after the announcement, so the listeners never meet a proxy that went
    online before they knew it.

    @see XVirentolDeviceProxyManager, XDevoziDeviceProxyManager, XIP232DeviceProxyManager
*/
class XDeviceProxyManagerBase : public XOfflineProxyRemover
{
public:
    /** className names the manager in its log lines; familyName the proxies in the line of a
        failed removal ("Cannot find <familyName> Device Proxy to delete"). */
    XDeviceProxyManagerBase (const char* className, const char* familyName);

    /** Drops every proxy without telling any listener (the registry goes first at shutdown),
        and its calls still queued at the gate. */
    ~XDeviceProxyManagerBase() override;

    //==============================================================================
    /** Listener lists; each keeps a listener once. Any thread. */
    void XaddProxyAddedListener (XProxyListener* listener);
    void XremoveProxyAddedListener (XProxyListener* listener);
    void XaddProxyRemovedListener (XProxyListener* listener);
    void XremoveProxyRemovedListener (XProxyListener* listener);

    /** Removes the proxy of an offline device (the user's request; message thread). False with
        a WARNING line when the device is unknown or online. */
    bool XremoveOfflineProxy (juce::uint64 deviceID) override;

    /** The proxy of a device, or null. Any thread. */
    XDeviceProxy::Ptr XgetDeviceProxy (juce::uint64 deviceID) const;

    /** The identity record of a device's proxy (owned by the proxy), or null. */
    XDeviceID* XgetDeviceIDObj (juce::uint64 deviceID) const;

    /** Number of proxies in the device table. */
    int XgetNumProxies() const;

    /** The proxy filed under the hash of a device name, or null. */
    XDeviceProxy::Ptr XgetDeviceProxyByName (const juce::String& name) const;

    //==============================================================================
    /** Collaborators (not owned; null restores the default). Set before the manager is used. */
    void XsetListenerGate (XListenerGate* gate) noexcept    { listenerGate = gate; }
    void XsetTickSource (XProxyTickSource* tick) noexcept   { tickSource = tick; }
    void XsetClock (XProxyClock* newClock) noexcept         { clock = newClock; }

    /** The most proxies one manager keeps; devices beyond it are refused (logged once). */
    static constexpr int C_maxDevices = 10000;

    /** Longest device name and model name taken from a device. */
    static constexpr int C_maxNameLength = 256;
    static constexpr int C_maxModelNameLength = 128;

    /** How many unknown model names are remembered (each is logged once). */
    static constexpr int C_maxRememberedModels = 256;

protected:
    /** What happens with device information. */
    struct InfoOptions
    {
        bool tellUpdated = false;       ///< known devices are announced with XproxyUpdatedHandler
        bool wanHandling = false;       ///< the Devozi WAN countdown and the re-queued online check
        bool wan = false;
    };

    /** The shared device-information handling (see the managers' notes). */
    void xhandleDeviceInfo (juce::uint64 deviceID, XDeviceID* info, bool online, const InfoOptions& options);

    /** A new identity record of the manager's family filled from the received one. */
    virtual std::unique_ptr<XDeviceID> xcreateIdentityCopy (const XDeviceID& received,
                                                            const XDevoziDeviceDefinition* definition) = 0;

    /** Forgets per-device state kept beside the tables (under the table lock). */
    virtual void xforgetDevice (juce::uint64 deviceID)      { juce::ignoreUnused (deviceID); }

    /** Under the listener gate: takes a proxy out of both tables and tells the removed-listeners,
        then drops the hold. False when the gate refused or the device was not filed. */
    bool xremoveDeviceProxy (juce::uint64 deviceID);

    /** Checks an identity from outside; false (logged, rate-limited) when it must not be used. */
    bool xvalidateIdentity (juce::uint64 deviceID, const XDeviceID& info);

    /** Calls the listeners of one list through the gate, and only while the proxy is still the
        one filed under the device ID: a proxy removed meanwhile is never announced, so the
        listeners see additions and removals in the order the tables saw them. False when the
        gate refused or the proxy is no longer filed. */
    bool xtellAdded (juce::uint64 deviceID, XDeviceProxy* proxy);

    /** Posts the announcement of a new proxy to the gate; its online state (online, and every
        change until the announcement ran) is applied right after the listeners were told. */
    void xpostAdded (juce::uint64 deviceID, const XDeviceProxy::Ptr& proxy, bool online);

    /** Posts the notice of an updated identity to the gate (told only if still filed). */
    void xpostUpdated (juce::uint64 deviceID, const XDeviceProxy::Ptr& proxy);

    /** Sets a proxy's online state, or holds it back while the proxy's announcement is posted. */
    void xsetOnline (juce::uint64 deviceID, XDeviceProxy& proxy, bool online);

    /** The proxy's online state, or the one held back for it while its announcement is posted. */
    bool xisOnlineOnceAnnounced (juce::uint64 deviceID, const XDeviceProxy& proxy);

    /** Applies the dotted texts that parse to the identity's IP (with the broadcast), gateway and
        subnet mask; a text that does not parse leaves its address as it was. */
    static void xapplyAddressTexts (XDeviceID& identity, const juce::String& ip, const juce::String& gateway,
                                    const juce::String& subnetMask, bool dhcp);

    /** Fills a provisional identity from a new-device heartbeat: ID, model, the MAC from the
        ID's low 48 bits (most significant byte first), the addresses that parse. */
    static void xfillFromHeartbeat (XDeviceID& identity, juce::uint64 deviceID, const juce::String& model,
                                    const juce::String& ip, const juce::String& gateway,
                                    const juce::String& subnetMask, bool dhcp);

    /** Hands a local progress report to the device's proxy; logged when there is none. */
    void xforwardLocalProgress (juce::uint64 deviceID, bool start, bool end, const juce::String& text, double fraction);

    /** A device counted online by its service: online, then its status flag. */
    void xsetOnlineWithStatus (juce::uint64 deviceID, juce::uint32 status);

    /** Enters a proxy in the device and name tables (table lock held). */
    void xenterProxy (juce::uint64 deviceID, const XDeviceProxy::Ptr& proxy, const juce::String& name);

    XListenerGate& xgetGate() const;
    XProxyClock& xgetClock() const;
    XProxyTickSource* xgetTick() const noexcept             { return tickSource; }

    /** A log line that starts with the manager's name and "::". */
    void xlog (int level, const juce::String& method, const juce::String& text) const;

    //==============================================================================
    const juce::String className;
    const juce::String familyName;
    /** Starts the log line of a second device under a known name (the Devozi manager's says "for ID"). */
    juce::String duplicateNameText { "try to add in duplicate device Name " };
    mutable juce::CriticalSection tableLock;                // guards the tables below and subclass tables
    std::unordered_map<juce::uint64, XDeviceProxy::Ptr> deviceTable;
    std::unordered_map<juce::uint32, XDeviceProxy::Ptr> nameTable;
    std::set<juce::String> unknownModels;                   // logged once each

private:
    enum class ListenerKind { added, updated, removed };
    bool xtell (ListenerKind kind, juce::uint64 deviceID, XDeviceProxy* proxy);
    bool xisFiled (juce::uint64 deviceID, const XDeviceProxy* proxy) const;
    void xapplyHeldBackOnline (juce::uint64 deviceID, XDeviceProxy* proxy);
    void xcallListeners (ListenerKind kind, XDeviceProxy* proxy);
    XDeviceProxy::Ptr xcreateProxy (juce::uint64 deviceID, const XDeviceID& info);

    /** A proxy whose announcement is posted and the online state it is to have after it. */
    struct Announcing
    {
        XDeviceProxy::Ptr proxy;
        bool online = false;
    };

    juce::CriticalSection announceLock;                     // guards announcing; taken alone
    std::unordered_map<juce::uint64, Announcing> announcing;

    juce::CriticalSection listenerLock;                     // guards both listener lists
    juce::Array<XProxyListener*> addedListeners;
    juce::Array<XProxyListener*> removedListeners;

    XListenerGate* listenerGate = nullptr;
    XProxyTickSource* tickSource = nullptr;
    XProxyClock* clock = nullptr;
    std::atomic<int> refusedIdentities { 0 };
    bool fullLogged = false;                                // under tableLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceProxyManagerBase)
};
