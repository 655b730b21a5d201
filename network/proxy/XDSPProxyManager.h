#pragma once

#include "network/proxy/XControlDSPProxyRegistry.h"
#include "network/proxy/XDSPProxy.h"
#include "network/proxy/XProxyTickListener.h"
#include "network/services/XDevoziDSPServiceListener.h"
#include "network/services/XGenericDSPService.h"
#include "network/services/XVirentolDSPServiceListener.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "foundation/XUtility.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class XDSPParameterID;
class XDeviceID;
class XDevoziDeviceProxyManager;
class XDevoziService;
class XMarvessaDeviceProxyManager;
class XProxyTickSource;
class XVirentolDeviceProxyManager;
class XVirentolService;

/**
    The registry of the parameter proxies: one proxy per device (64-bit physical ID) and
    parameter (64-bit proxy key), created on the first request of a control, shared by every
    control bound to that parameter, and dropped at the tick after the last control let go and
    no command of it runs any more.

    Values the network services receive come here (Devozi pushes by target hash, Virentol
    broadcasts and reads by identity) and reach the proxy, and through its change message every
    bound control. A pushed value is applied to a proxy reference taken under the table lock, so
    the tick cannot delete the proxy under it.

    The registry also keeps, per Devozi device, the targets whose values the device pushes (the
    controls subscribe them), hands that list to the Devozi service for a fresh update connection,
    sends the subscriptions through the Devozi service (it is the controls'
    XControlDevoziSubscriptionSender), and unsubscribes the targets of proxies it drops.

    Created on first use (XgetInstance) and deleted at shutdown (XdeleteInstance); tests
    construct their own. Collaborators (tick, device proxy managers, services, clock) are set
    before use; a missing one makes the operations that need it fail with a log line.

    Threads: requests and the tick on the message thread; pushed values from service threads;
    read results and subscription changes from processor threads. The table lock guards the
    tables and the subscription lists and is released before a proxy is told anything and before
    proxies are deleted.

    @see XDSPProxy, XDSPQueltaProxy
*/
class XDSPProxyManager : public XControlDSPProxyRegistry,
                         public XControlDevoziSubscriptionSender,
                         public XControlDSPProxy::SubscriptionListener,
                         public XDevoziDSPServiceListener,
                         public XVirentolDSPServiceListener,
                         public XGenericDSPServiceListener,
                         public XLuaDeviceDriverListener,
                         public XProxyTickListener
{
public:
    XDSPProxyManager();

    /** Unhooks from its tick, drops every proxy (commands still running keep theirs alive). */
    ~XDSPProxyManager() override;

    //==============================================================================
    /** The application's registry, created on first use. */
    static XDSPProxyManager& XgetInstance();

    /** The application's registry or null; never creates one. */
    static XDSPProxyManager* XgetExistingInstance();

    /** Deletes the application's registry (shutdown; tests between cases). */
    static void XdeleteInstance();

    //==============================================================================
    // Collaborators (not owned; set on the message thread before use)

    /** Hangs the registry on a tick (clean-up, periodic reads); null unhooks. */
    void XsetTickSource (XProxyTickSource* tick);
    void XsetDeviceManagers (XVirentolDeviceProxyManager* virentol, XDevoziDeviceProxyManager* devozi,
                             XMarvessaDeviceProxyManager* marvessa = nullptr);
    void XsetVirentolService (XVirentolService* service) noexcept    { virentolService = service; }
    void XsetDevoziService (XDevoziService* service) noexcept        { devoziService = service; }
    void XsetClock (XProxyClock* newClock) noexcept                  { clock = newClock; }

    /** Where device identities come from when no device proxy manager is set (benchmarks and
        tests that run without discovery). */
    using DeviceLookup = std::function<XDeviceID* (juce::uint64 deviceID)>;
    void XsetDeviceLookup (DeviceLookup lookup)                      { deviceLookup = std::move (lookup); }

    XVirentolService* XgetVirentolService() const noexcept           { return virentolService.load(); }

    /** The identity record of a device of the maker's (Virentol proxies first, then Devozi),
        or null. Any thread. */
    XDeviceID* XfindDeviceIdentity (juce::uint64 deviceID) const;

    /** Whether the device's proxy (Virentol or Devozi manager) is online; false when unknown. */
    bool XisDeviceOnline (juce::uint64 deviceID) const;

    //==============================================================================
    // Proxies

    /** The proxy of the parameter on that device, created on first request (Quelta, Marvessa,
        user-protocol and Lua-driver, 3rd-party parameters; none for any other kind). Of two
        proxies made at once for one key the first entered stays. Message thread. */
    XControlDSPProxy* XgetDSPProxyObject (juce::int64 deviceID, XDSPParameterID* id) override;

    /** The same, as a reference the caller may hold on any thread. */
    XDSPProxy::Ptr XgetOrCreateProxy (juce::uint64 deviceID, XDSPParameterID* id);

    /** The proxy filed for the parameter of that device, or null; never creates one. */
    XDSPProxy::Ptr XfindProxy (juce::uint64 deviceID, juce::int64 proxyKey) const;

    /** The proxies filed for these keys of one device, in the keys' order (null where none), found
        under one hold of the table: a whole block of values lands without taking the registry's
        lock once per parameter while other devices' reads run. Never creates one. */
    std::vector<XDSPProxy::Ptr> XfindProxies (juce::uint64 deviceID, const std::vector<juce::int64>& proxyKeys) const;

    /** A plain pointer to the filed proxy, for readers on the message thread (the proxy lives at
        least until the next tick there). */
    XDSPProxy* XgetDSPProxy (juce::uint64 deviceID, XDSPParameterID& parameter);
    bool XhasDSPProxy (juce::uint64 deviceID, XDSPParameterID& parameter);

    /** Files a proxy under a device and key, replacing one filed there before. */
    XDSPProxy* XaddDSPProxy (juce::uint64 deviceID, juce::int64 proxyKey, XDSPProxy::Ptr proxy);
    XDSPProxy* XaddDSPProxy (juce::uint64 deviceID, juce::int64 proxyKey, std::unique_ptr<XDSPProxy> proxy);

    /** Drops every proxy of one device; every proxy. */
    void XremoveDeviceProxies (juce::uint64 deviceID);
    void XclearAll();

    /** Number of proxies of a device (all devices for 0). */
    int XgetNumProxies (juce::uint64 deviceID = 0) const;

    /** Appends the identity of every proxy of the device that a control uses and whose value the
        device does not push by itself (the periodic reads of the family device proxies). The
        identities stay the proxies'. */
    void XgetAllDSPProxyParametersForDevice (juce::uint64 deviceID, juce::Array<XDSPParameterID*>& out) const;

    /** Sets every proxy of the device on- or offline. */
    void XupdateDSPProxyOnlineStatus (juce::uint64 deviceID, bool online);

    /** Forgets every proxy's cached device identity (its device proxy went or was replaced). */
    void XclearAllProxyObjectDeviceIDCache (juce::uint64 deviceID);

    /** Applies a value text read for a parameter (creating the proxy when missing). */
    void XupdateDSPProxyValueFromNetwork (XDSPParameterID* id, const juce::String& valueText);

    //==============================================================================
    // Value data types of DSP and control-logic parameters, by the hash of the module
    // definition name followed by the parameter number in decimal.

    void XsetParamDataType (const juce::String& moduleAndParameter, QueltaValueDataType type);
    QueltaValueDataType XgetParamDataType (const juce::String& moduleAndParameter) const;

    /** Fills the table from the control-logic and DSP definition libraries (start-up). */
    void XconstructParamDataTypeCache();

    /** hash = hash * 101 + code point over the text's code points, 64-bit, from 0. */
    static juce::int64 XhashText (const juce::String& text) noexcept;

    //==============================================================================
    // Subscriptions of pushed Devozi values, per device, by target text

    juce::StringArray XgetSubscriptions (juce::uint64 deviceID) const;

    //==============================================================================
    // Service listeners
    void XDSPDevoziDataUpdated (juce::uint64 deviceID, juce::int64 key, const juce::String& value) override;
    void XObtainStartupSubscriptionList (juce::uint64 deviceID, juce::Array<const juce::String*>& targets) override;
    void XDSPVirentolDataUpdated (juce::uint64 deviceID, XDSPQueltaParameterID* parameter, int value) override;

    /** A value a user-protocol device reported: applied to the parameter's proxy, which is made
        first when asked and missing (the value then lands on the proxy it made). */
    void XDSPGenericDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing) override;
    void XDSPQueryInterestedInDevice (juce::uint64 deviceID, bool& interested) override;

    // What a Lua device driver reports (through the Lua driver manager)

    /** A driver's value for a parameter: applied as a user-protocol value is. */
    void XLuaDeviceDriverDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing) override;

    /** A driver asks for a parameter's value: the proxy's, once it holds one from the device;
        otherwise the empty text. Never creates a proxy. */
    void XLuaDeviceDriverDataGetState (XDSPGenericParameterID* parameter, juce::var& value) override;

    /** A driver's console text: nothing to do with it here. */
    void XLuaDeviceDriverZuvovazLogUpdated (juce::String& text) override;

    // The controls' subscription changes and sends
    void XsubscriptionChangedHandler (juce::uint64 physicalID, const juce::String& target, bool subscribed) override;
    bool XsendDSPSubscriptionMessage (XDeviceID* device, const juce::StringArray& targets) override;
    bool XsendDSPUnsubscriptionMessage (XDeviceID* device, const juce::StringArray& targets) override;

    //==============================================================================
    /** Clean-up of proxies no one uses (when a use count reached zero), then the periodic read
        of 3rd-party parameters. Message thread. */
    void XtimerCallback() override;

    /** Periodic reads of 3rd-party parameters on or off (the project's devices are ready). */
    void XsetPeriodicRead (bool enabled);
    bool XisPeriodicReadEnabled() const noexcept                     { return periodicRead.load(); }

private:
    using DeviceTable = std::map<juce::int64, XDSPProxy::Ptr>;

    struct Device
    {
        DeviceTable proxies;
        juce::StringArray subscriptions;     // targets whose values the device pushes
        bool virentol = false;               // told the Virentol service it is interested
    };

    XDSPProxy::Ptr xcreateProxy (juce::uint64 deviceID, XDSPParameterID* id);
    void xapplyReportedValue (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing, const char* invalidLine);
    static bool xisSubscriptionParameter (XDSPParameterID* id);
    void xcleanUp();
    void xperiodicRead();
    void xsetInterested (juce::uint64 deviceID, bool interested);

    /** Hands the targets to the Devozi service as a subscription (subscribe) or an
        unsubscription; false, logged, without the service. */
    bool xsendSubscriptionChange (XDeviceID* device, const juce::StringArray& targets, bool subscribe);

    mutable juce::CriticalSection tableLock;     // guards devices and the subscription lists
    std::map<juce::uint64, Device> devices;
    // The texts handed to the Devozi service for a fresh update connection live here until the
    // next hand-over, so the pointers stay valid while the service sends them.
    std::map<juce::uint64, juce::StringArray> handedSubscriptions;

    mutable juce::CriticalSection dataTypeLock;
    std::map<juce::int64, QueltaValueDataType> dataTypes;

    std::atomic<bool> periodicRead { false };
    int periodicCountdownMs = 5000;

    XProxyTickSource* tick = nullptr;
    std::atomic<XVirentolDeviceProxyManager*> virentolManager { nullptr };
    std::atomic<XDevoziDeviceProxyManager*> devoziManager { nullptr };
    std::atomic<XMarvessaDeviceProxyManager*> marvessaManager { nullptr };
    std::atomic<XVirentolService*> virentolService { nullptr };
    std::atomic<XDevoziService*> devoziService { nullptr };
    std::atomic<XProxyClock*> clock { nullptr };
    DeviceLookup deviceLookup;

    static std::atomic<XDSPProxyManager*> C_Singleton;
    static std::mutex C_singletonLock;

    JUCE_DECLARE_NON_COPYABLE (XDSPProxyManager)
};
