#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDSP3rdPartyProxy.h"
#include "network/proxy/XDSPGenericProxy.h"
#include "network/proxy/XDSPMarvessaProxy.h"
#include "network/proxy/XMarvessaDeviceProxyManager.h"
#include "network/proxy/XDSPQueltaProxy.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XProxyProcessor.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyTickSource.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/services/XDevoziService.h"
#include "network/services/XVirentolService.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/device/XDeviceID.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"

std::atomic<XDSPProxyManager*> XDSPProxyManager::C_Singleton { nullptr };
std::mutex XDSPProxyManager::C_singletonLock;

namespace
{
    int xperiodicReadMs()
    {
        const int seconds = XSystemSetting::C_Singleton.DSP_3RD_PARTY_PERIODIC_READ;
        return seconds > 0 ? seconds * 1000 : 5000;
    }

    // 3rd-party device IDs carry 0xFF in bits 48 to 55; the maker's are 48-bit.
    bool xisThirdPartyDevice (juce::uint64 deviceID) noexcept
    {
        return ((deviceID >> 48) & 0xFF) != 0;
    }
}

//==============================================================================
XDSPProxyManager::XDSPProxyManager()
{
    periodicCountdownMs = xperiodicReadMs();
}

XDSPProxyManager::~XDSPProxyManager()
{
    XsetTickSource (nullptr);
    std::map<juce::uint64, Device> gone;
    {
        const juce::ScopedLock guard (tableLock);
        std::swap (gone, devices);
    }

    // A proxy still referenced elsewhere must not tell a registry that is gone.
    for (auto& [deviceID, device] : gone)
        for (auto& [key, proxy] : device.proxies)
            proxy->subscriptionListeners.remove (this);

    // The proxies go after the lock (a proxy's last reference may be here).
}

XDSPProxyManager& XDSPProxyManager::XgetInstance()
{
    if (auto* existing = C_Singleton.load())
        return *existing;

    const std::lock_guard<std::mutex> guard (C_singletonLock);

    if (C_Singleton.load() == nullptr)
        C_Singleton = new XDSPProxyManager();

    return *C_Singleton.load();
}

XDSPProxyManager* XDSPProxyManager::XgetExistingInstance()
{
    return C_Singleton.load();
}

void XDSPProxyManager::XdeleteInstance()
{
    const std::lock_guard<std::mutex> guard (C_singletonLock);
    delete C_Singleton.exchange (nullptr);
}

//==============================================================================
void XDSPProxyManager::XsetTickSource (XProxyTickSource* newTick)
{
    if (tick == newTick)
        return;

    if (tick != nullptr)
        tick->XremoveTickListener (this);

    tick = newTick;

    if (tick != nullptr)
        tick->XaddTickListener (this);
}

void XDSPProxyManager::XsetDeviceManagers (XVirentolDeviceProxyManager* virentol, XDevoziDeviceProxyManager* devozi,
                                           XMarvessaDeviceProxyManager* marvessa)
{
    virentolManager = virentol;
    devoziManager = devozi;
    marvessaManager = marvessa;
}

XDeviceID* XDSPProxyManager::XfindDeviceIdentity (juce::uint64 deviceID) const
{
    if (auto* virentol = virentolManager.load())
        if (auto* identity = virentol->XgetDeviceIDObj (deviceID))
            return identity;

    if (auto* devozi = devoziManager.load())
        if (auto* identity = devozi->XgetDevoziDeviceIDObj (deviceID))
            return identity;

    if (auto* marvessa = marvessaManager.load())
        if (auto* identity = marvessa->XgetDeviceIDObj (deviceID))
            return identity;

    return deviceLookup != nullptr ? deviceLookup (deviceID) : nullptr;
}

bool XDSPProxyManager::XisDeviceOnline (juce::uint64 deviceID) const
{
    if (auto* virentol = virentolManager.load())
        if (auto proxy = virentol->XgetDeviceProxy (deviceID))
            return proxy->XisProxyOnline();

    if (auto* devozi = devoziManager.load())
        if (auto proxy = devozi->XgetDeviceProxy (deviceID))
            return proxy->XisProxyOnline();

    if (auto* marvessa = marvessaManager.load())
        if (auto proxy = marvessa->XgetDeviceProxy (deviceID))
            return proxy->XisProxyOnline();

    return false;
}

//==============================================================================
bool XDSPProxyManager::xisSubscriptionParameter (XDSPParameterID* id)
{
    auto* own = dynamic_cast<XDSPQueltaParameterID*> (id);
    return own != nullptr && own->XgetDSPType() == QueltaDSPTypeDevozi && (own->XgetDSPModType() & ~8) == 1;
}

XControlDSPProxy* XDSPProxyManager::XgetDSPProxyObject (juce::int64 deviceID, XDSPParameterID* id)
{
    // The registry keeps its reference; the controls count their use instead.
    return XgetOrCreateProxy ((juce::uint64) deviceID, id).get();
}

XDSPProxy::Ptr XDSPProxyManager::XgetOrCreateProxy (juce::uint64 deviceID, XDSPParameterID* id)
{
    if (id == nullptr)
        return nullptr;

    const auto key = id->XgenerateProxyKey();
    const bool virentol = [id]
    {
        auto* own = dynamic_cast<XDSPQueltaParameterID*> (id);
        return own != nullptr && own->XgetDSPType() == QueltaDSPTypeVirentol;
    }();

    {
        const juce::ScopedLock guard (tableLock);
        auto& device = devices[deviceID];
        const auto found = device.proxies.find (key);

        if (found != device.proxies.end())
            return found->second;
    }

    if (virentol)
        xsetInterested (deviceID, true);

    // Made outside the lock: the device proxy managers' locks are taken on the way.
    auto made = xcreateProxy (deviceID, id);

    if (made == nullptr)
        return nullptr;

    const juce::ScopedLock guard (tableLock);
    auto& slot = devices[deviceID].proxies[key];

    // Of two proxies made at once for one key, the first entered stays; controls may already
    // hold it.
    if (slot == nullptr)
        slot = made;

    return slot;
}

XDSPProxy::Ptr XDSPProxyManager::xcreateProxy (juce::uint64 deviceID, XDSPParameterID* id)
{
    if (dynamic_cast<XDSPQueltaParameterID*> (id) != nullptr)
    {
        auto* proxy = new XDSPQueltaProxy();
        XDSPProxy::Ptr held (proxy);
        proxy->XobjectInitialize();
        proxy->XsetRegistry (this);
        proxy->XsetClock (clock.load());
        proxy->XinitializeDSPProxyObject (id);

        if (XisDeviceOnline (deviceID))
            proxy->XsetProxyOnlineStatus (true);

        proxy->subscriptionListeners.add (this);
        return held;
    }

    if (dynamic_cast<XDSPMarvessaParameterID*> (id) != nullptr)
    {
        auto* proxy = new XDSPMarvessaProxy();
        XDSPProxy::Ptr held (proxy);
        proxy->XobjectInitialize();
        proxy->XsetRegistry (this);
        proxy->XsetClock (clock.load());
        proxy->XinitializeDSPProxyObject (id);

        if (XisDeviceOnline (deviceID))
            proxy->XsetProxyOnlineStatus (true);

        return held;
    }

    if (dynamic_cast<XDSPGenericParameterID*> (id) != nullptr)
    {
        // The user-protocol proxy comes from the object factory (initialised there); without a
        // class registered for it there is no proxy.
        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject (QueltaObjectIDDSPGenericProxy, nullptr, nullptr));
        auto* proxy = dynamic_cast<XDSPGenericProxy*> (made.get());

        if (proxy == nullptr)
            return nullptr;

        made.release();
        XDSPProxy::Ptr held (proxy);
        proxy->XsetRegistry (this);
        proxy->XsetClock (clock.load());
        proxy->XsetProxyOnlineStatus (true);   // no device proxy stands for these devices
        proxy->XinitializeDSPProxyObject (id);
        return held;
    }

    if (dynamic_cast<XDSP3rdPartyParameterID*> (id) != nullptr)
    {
        XDSPProxy::Ptr held (new XDSP3rdPartyProxy());
        held->XobjectInitialize();
        held->XsetClock (clock.load());
        held->XsetProxyOnlineStatus (true);
        held->XinitializeDSPProxyObject (id);
        return held;
    }

    XLogger::Xlog (XLogLevelError, "XDSPProxyManager->XgetDSPProxyObject: the proxies of this kind of parameter are not available");
    return nullptr;
}

XDSPProxy::Ptr XDSPProxyManager::XfindProxy (juce::uint64 deviceID, juce::int64 proxyKey) const
{
    const juce::ScopedLock guard (tableLock);
    const auto device = devices.find (deviceID);

    if (device == devices.end())
        return nullptr;

    const auto entry = device->second.proxies.find (proxyKey);
    return entry == device->second.proxies.end() ? nullptr : entry->second;
}

std::vector<XDSPProxy::Ptr> XDSPProxyManager::XfindProxies (juce::uint64 deviceID, const std::vector<juce::int64>& proxyKeys) const
{
    std::vector<XDSPProxy::Ptr> found (proxyKeys.size());
    const juce::ScopedLock guard (tableLock);
    const auto device = devices.find (deviceID);

    if (device == devices.end())
        return found;

    for (size_t i = 0; i < proxyKeys.size(); ++i)
    {
        const auto entry = device->second.proxies.find (proxyKeys[i]);

        if (entry != device->second.proxies.end())
            found[i] = entry->second;
    }

    return found;
}

XDSPProxy* XDSPProxyManager::XgetDSPProxy (juce::uint64 deviceID, XDSPParameterID& parameter)
{
    return XfindProxy (deviceID, parameter.XgenerateProxyKey()).get();
}

bool XDSPProxyManager::XhasDSPProxy (juce::uint64 deviceID, XDSPParameterID& parameter)
{
    return XfindProxy (deviceID, parameter.XgenerateProxyKey()) != nullptr;
}

XDSPProxy* XDSPProxyManager::XaddDSPProxy (juce::uint64 deviceID, juce::int64 proxyKey, XDSPProxy::Ptr proxy)
{
    XDSPProxy::Ptr replaced;
    const juce::ScopedLock guard (tableLock);
    auto& slot = devices[deviceID].proxies[proxyKey];
    replaced = slot;
    slot = proxy;
    return proxy.get();
}

XDSPProxy* XDSPProxyManager::XaddDSPProxy (juce::uint64 deviceID, juce::int64 proxyKey, std::unique_ptr<XDSPProxy> proxy)
{
    return XaddDSPProxy (deviceID, proxyKey, XDSPProxy::Ptr (proxy.release()));
}

void XDSPProxyManager::XremoveDeviceProxies (juce::uint64 deviceID)
{
    Device gone;
    {
        const juce::ScopedLock guard (tableLock);
        const auto device = devices.find (deviceID);

        if (device == devices.end())
            return;

        gone = std::move (device->second);
        devices.erase (device);
    }

    for (auto& [key, proxy] : gone.proxies)
        proxy->subscriptionListeners.remove (this);

    if (gone.virentol)
        xsetInterested (deviceID, false);
}

void XDSPProxyManager::XclearAll()
{
    std::map<juce::uint64, Device> gone;
    {
        const juce::ScopedLock guard (tableLock);
        std::swap (gone, devices);
    }

    for (auto& [deviceID, device] : gone)
        for (auto& [key, proxy] : device.proxies)
            proxy->subscriptionListeners.remove (this);

    for (auto& [deviceID, device] : gone)
        if (device.virentol)
            xsetInterested (deviceID, false);
}

int XDSPProxyManager::XgetNumProxies (juce::uint64 deviceID) const
{
    const juce::ScopedLock guard (tableLock);
    int count = 0;

    for (auto& [id, device] : devices)
        if (deviceID == 0 || id == deviceID)
            count += (int) device.proxies.size();

    return count;
}

void XDSPProxyManager::xsetInterested (juce::uint64 deviceID, bool interested)
{
    {
        const juce::ScopedLock guard (tableLock);
        const auto device = devices.find (deviceID);

        if (interested && device != devices.end())
            device->second.virentol = true;
    }

    if (auto* service = virentolService.load())
    {
        if (interested)
            service->XaddInterestedDSPBroadcastDeviceID (deviceID);
        else
            service->XremoveInterestedDSPBroadcastDeviceID (deviceID);
    }
}

//==============================================================================
void XDSPProxyManager::XupdateDSPProxyOnlineStatus (juce::uint64 deviceID, bool online)
{
    juce::Array<XDSPProxy::Ptr> proxies;
    {
        const juce::ScopedLock guard (tableLock);
        const auto device = devices.find (deviceID);

        if (device != devices.end())
            for (auto& [key, proxy] : device->second.proxies)
                proxies.add (proxy);
    }

    for (auto& proxy : proxies)
        proxy->XsetProxyOnlineStatus (online);
}

void XDSPProxyManager::XgetAllDSPProxyParametersForDevice (juce::uint64 deviceID, juce::Array<XDSPParameterID*>& out) const
{
    const juce::ScopedLock guard (tableLock);
    const auto device = devices.find (deviceID);

    if (device == devices.end())
        return;

    for (auto& [key, proxy] : device->second.proxies)
        if (auto* parameter = proxy->XgetParameterID())
            if (proxy->useCount.load() > 0 && parameter->XneedPeriodicQueryFromNetwork())
                out.add (parameter);
}

void XDSPProxyManager::XclearAllProxyObjectDeviceIDCache (juce::uint64 deviceID)
{
    const juce::ScopedLock guard (tableLock);
    const auto device = devices.find (deviceID);

    if (device != devices.end())
        for (auto& [key, proxy] : device->second.proxies)
            proxy->XclearDeviceIDCache();
}

void XDSPProxyManager::XupdateDSPProxyValueFromNetwork (XDSPParameterID* id, const juce::String& valueText)
{
    if (id == nullptr)
        return;

    auto proxy = XgetOrCreateProxy (id->XgetDevicePhysicalID(), id);

    if (proxy == nullptr)
        return;

    if (auto* quelta = dynamic_cast<XDSPQueltaProxy*> (proxy.get()))
        proxy->XapplyPushedValue (quelta->XconvertValueText (valueText));
    else
        proxy->XapplyPushedValue (juce::var (XUtility::XparseInt (valueText)));
}

//==============================================================================
juce::int64 XDSPProxyManager::XhashText (const juce::String& text) noexcept
{
    return text.hashCode64();
}

void XDSPProxyManager::XsetParamDataType (const juce::String& moduleAndParameter, QueltaValueDataType type)
{
    const juce::ScopedLock guard (dataTypeLock);
    dataTypes[XhashText (moduleAndParameter)] = type;
}

QueltaValueDataType XDSPProxyManager::XgetParamDataType (const juce::String& moduleAndParameter) const
{
    const juce::ScopedLock guard (dataTypeLock);
    const auto found = dataTypes.find (XhashText (moduleAndParameter));
    return found != dataTypes.end() ? found->second : QueltaValueDataTypeInteger;
}

void XDSPProxyManager::XconstructParamDataTypeCache()
{
    std::map<juce::int64, QueltaValueDataType> table;

    // Control-logic parameters first, then DSP parameters of a type other than integer; a key
    // already filed keeps its first type.
    const auto fill = [&table] (QueltaDefintionLibraryType library, bool controlLogic)
    {
        for (auto id : XDefinitionLibraryManager::XgetDefinitionIDList (library))
        {
            auto* module = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (id));

            if (module == nullptr)
                continue;

            for (auto number : module->parameterNumbers)
            {
                auto* parameter = module->XgetParameter (number);
                const bool fits = controlLogic ? dynamic_cast<XCTLParameterDefinition*> (parameter) != nullptr
                                               : (dynamic_cast<XDSPParameterDefinition*> (parameter) != nullptr
                                                  && parameter->valueType != QueltaValueDataTypeInteger);
                if (! fits)
                    continue;

                const auto key = XhashText (module->name + juce::String ((int) number));

                if (table.count (key) != 0)
                {
                    XLogger::Xlog (XLogLevelError, "XDSPProxyManager->XconstructParamDataTypeCache: duplicate parameter ID "
                                                       + module->name + " : " + juce::String ((int) number));
                    continue;
                }

                table[key] = (QueltaValueDataType) parameter->valueType;
            }
        }
    };

    fill (QueltaDefintionLibraryTypeCTL, true);
    fill (QueltaDefintionLibraryTypeDSP, false);

    const juce::ScopedLock guard (dataTypeLock);
    std::swap (dataTypes, table);
}

//==============================================================================
void XDSPProxyManager::XDSPDevoziDataUpdated (juce::uint64 deviceID, juce::int64 key, const juce::String& valueText)
{
    auto proxy = XfindProxy (deviceID, key);

    if (proxy == nullptr)
        return;

    if (auto* quelta = dynamic_cast<XDSPQueltaProxy*> (proxy.get()))
        proxy->XapplyPushedValue (quelta->XconvertValueText (valueText));
    else
        proxy->XapplyPushedValue (juce::var (XUtility::XparseInt (valueText)));
}

void XDSPProxyManager::XDSPVirentolDataUpdated (juce::uint64 deviceID, XDSPQueltaParameterID* parameter, int value)
{
    if (parameter == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPProxyManager->XDSPVirentolDataUpdated: Parameter ID not valid");
        return;
    }

    if (auto proxy = XfindProxy (deviceID, parameter->XgenerateProxyKey()))
        proxy->XapplyPushedValue (juce::var (value));
}

void XDSPProxyManager::XDSPGenericDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing)
{
    xapplyReportedValue (parameter, value, createIfMissing, "XDSPProxyManager->XDSPGenericDataUpdated: Parameter ID not valid");
}

void XDSPProxyManager::XLuaDeviceDriverDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing)
{
    xapplyReportedValue (parameter, value, createIfMissing,
                         "XDSPProxyManager->XLuaDeviceDriverDataUpdated: Generic Parameter Parameter ID not valid");
}

void XDSPProxyManager::xapplyReportedValue (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing,
                                            const char* invalidLine)
{
    if (parameter == nullptr)
    {
        XLogger::Xlog (XLogLevelError, invalidLine);
        return;
    }

    const auto deviceID = parameter->XgetDevicePhysicalID();
    auto proxy = XfindProxy (deviceID, parameter->XgenerateProxyKey());

    if (proxy == nullptr && createIfMissing)
        proxy = XgetOrCreateProxy (deviceID, parameter);

    if (proxy != nullptr)
        proxy->XapplyPushedValue (value);
}

void XDSPProxyManager::XLuaDeviceDriverDataGetState (XDSPGenericParameterID* parameter, juce::var& value)
{
    if (parameter == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPProxyManager->XLuaDeviceDriverDataGetState: Generic Parameter Parameter ID not valid");
        return;
    }

    // The proxy reference keeps it alive should the tick drop it meanwhile.
    const auto proxy = XfindProxy (parameter->XgetDevicePhysicalID(), parameter->XgenerateProxyKey());
    value = proxy != nullptr && proxy->XisSynchronized() ? proxy->XgetCurrentValue() : juce::var (juce::String());
}

void XDSPProxyManager::XLuaDeviceDriverZuvovazLogUpdated (juce::String&)
{
}

void XDSPProxyManager::XDSPQueryInterestedInDevice (juce::uint64 deviceID, bool& interested)
{
    const juce::ScopedLock guard (tableLock);
    const auto device = devices.find (deviceID);

    if (device != devices.end() && ! device->second.proxies.empty())
        interested = true;
}

void XDSPProxyManager::XObtainStartupSubscriptionList (juce::uint64 deviceID, juce::Array<const juce::String*>& targets)
{
    const juce::ScopedLock guard (tableLock);
    const auto device = devices.find (deviceID);

    if (device == devices.end())
        return;

    auto& handed = handedSubscriptions[deviceID];
    handed = device->second.subscriptions;
    targets.clearQuick();

    for (auto& target : handed)
        targets.add (&target);
}

juce::StringArray XDSPProxyManager::XgetSubscriptions (juce::uint64 deviceID) const
{
    const juce::ScopedLock guard (tableLock);
    const auto device = devices.find (deviceID);
    return device != devices.end() ? device->second.subscriptions : juce::StringArray();
}

void XDSPProxyManager::XsubscriptionChangedHandler (juce::uint64 physicalID, const juce::String& target, bool subscribed)
{
    const juce::ScopedLock guard (tableLock);
    const auto device = devices.find (physicalID);

    if (device == devices.end())
    {
        XLogger::Xlog (XLogLevelError, "XDSPProxyManager::XDSPSubscriptionStateChangedHandler: Cannot locate device subscription list");
        return;
    }

    auto& list = device->second.subscriptions;

    if (subscribed)
    {
        list.addIfNotAlreadyThere (target);
    }
    else if (! list.contains (target))
    {
        XLogger::Xlog (XLogLevelError, "XDSPProxyManager::XDSPSubscriptionStateChangedHandler: Cannot locate target to unsubscribe");
    }
    else
    {
        list.removeString (target);
    }
}

bool XDSPProxyManager::XsendDSPSubscriptionMessage (XDeviceID* device, const juce::StringArray& targets)
{
    return xsendSubscriptionChange (device, targets, true);
}

bool XDSPProxyManager::XsendDSPUnsubscriptionMessage (XDeviceID* device, const juce::StringArray& targets)
{
    return xsendSubscriptionChange (device, targets, false);
}

bool XDSPProxyManager::xsendSubscriptionChange (XDeviceID* device, const juce::StringArray& targets, bool subscribe)
{
    auto* service = devoziService.load();

    if (service == nullptr)
    {
        XLogger::Xlog (XLogLevelError, subscribe ? "XDSPProxyManager->XsendDSPSubscriptionMessage: no Devozi service; subscription not sent"
                                                 : "XDSPProxyManager->XsendDSPUnsubscriptionMessage: no Devozi service; unsubscription not sent");
        return false;
    }

    juce::Array<const juce::String*> list;

    for (auto& target : targets)
        list.add (&target);

    if (subscribe)
        service->XsendDSPSubscriptionMessage (device, list);
    else
        service->XsendDSPUnsubscriptionMessage (device, list);

    return true;
}

//==============================================================================
void XDSPProxyManager::XsetPeriodicRead (bool enabled)
{
    periodicRead = enabled;
    periodicCountdownMs = xperiodicReadMs();
}

void XDSPProxyManager::XtimerCallback()
{
    if (XControlDSPProxy::C_needDSPProxyCleanup.exchange (false))
        xcleanUp();

    xperiodicRead();
}

void XDSPProxyManager::xcleanUp()
{
    struct Dropped
    {
        juce::uint64 deviceID;
        XDSPProxy::Ptr proxy;
        juce::String target;        // a subscribed Devozi target, or empty
    };

    std::vector<Dropped> dropped;
    std::vector<Device> emptied;
    juce::Array<juce::uint64> notInterested;
    {
        const juce::ScopedLock guard (tableLock);

        for (auto device = devices.begin(); device != devices.end();)
        {
            auto& table = device->second.proxies;

            for (auto entry = table.begin(); entry != table.end();)
            {
                if (entry->second->useCount.load() <= 0)
                {
                    Dropped gone { device->first, entry->second, {} };

                    if (auto* quelta = dynamic_cast<XDSPQueltaProxy*> (gone.proxy.get()))
                    {
                        quelta->subscriptionListeners.remove (this);

                        // Still subscribed: no control closed it, so the device is told here.
                        if (xisSubscriptionParameter (quelta->XgetParameterID())
                            && device->second.subscriptions.contains (quelta->XgetQueltaParameter()->XgetControlString()))
                        {
                            gone.target = quelta->XgetQueltaParameter()->XgetControlString();
                            device->second.subscriptions.removeString (gone.target);
                        }
                    }

                    dropped.push_back (std::move (gone));
                    entry = table.erase (entry);
                }
                else
                {
                    ++entry;
                }
            }

            if (table.empty())
            {
                if (device->second.virentol)
                    notInterested.add (device->first);

                handedSubscriptions.erase (device->first);
                emptied.push_back (std::move (device->second));
                device = devices.erase (device);
            }
            else
            {
                ++device;
            }
        }
    }

    // One Unsubscribe per device for the pushed targets of the proxies that went.
    std::map<juce::uint64, std::pair<XDeviceID*, juce::StringArray>> unsubscribe;

    for (auto& gone : dropped)
    {
        if (gone.target.isEmpty())
            continue;

        if (auto* identity = gone.proxy->XgetDeviceIDCache())
        {
            auto& entry = unsubscribe[gone.deviceID];
            entry.first = identity;
            entry.second.addIfNotAlreadyThere (gone.target);
        }
    }

    for (auto& [deviceID, entry] : unsubscribe)
        XsendDSPUnsubscriptionMessage (entry.first, entry.second);

    for (auto deviceID : notInterested)
        xsetInterested (deviceID, false);

    // The proxies and tables go here, outside the lock.
}

void XDSPProxyManager::xperiodicRead()
{
    const int seconds = XSystemSetting::C_Singleton.DSP_3RD_PARTY_PERIODIC_READ;

    if (! periodicRead.load() || seconds <= 0)
        return;

    periodicCountdownMs -= 1000;

    if (periodicCountdownMs > 0)
        return;

    juce::Array<XDSPProxy::Ptr> toRead;
    {
        const juce::ScopedLock guard (tableLock);

        for (auto& [deviceID, device] : devices)
            if (xisThirdPartyDevice (deviceID))
                for (auto& [key, proxy] : device.proxies)
                    toRead.add (proxy);
    }

    // A proxy whose last read still runs (a slow or silent device) is left for the next pass,
    // so reads do not pile up behind its send lock.
    for (auto& proxy : toRead)
        if (! proxy->XisReadRunning())
            proxy->XreadProxyDSPValueFromNetwork();

    periodicCountdownMs = xperiodicReadMs();
}
