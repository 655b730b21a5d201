#include "model/physical/XPhysicalDeviceManager.h"
#include "model/physical/XDeviceListWriter.h"
#include "network/proxy/XOfflineProxyRemover.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceListener.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XDeviceListFile.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XDeviceProxy.h"

#include <algorithm>

XPhysicalDeviceManager* XPhysicalDeviceManager::C_Singleton = nullptr;
const char* const XPhysicalDeviceManager::C_deviceListFileName = "Devices.xml";

//==============================================================================
// Which physical device each proxy class gets, by the proxy's object-type ID. Proxy classes not
// listed (the plain device proxy, the Virentol base, the WAN proxy) are refused.
struct XPhysicalDeviceManager::Family
{
    int proxyObjectID;
    int physicalObjectID;
    bool definitionNeeded;
    bool danteSearch;
    const char* definitionMissing;
};

namespace
{
    constexpr int C_danteProxyObjectID = 300006;
    constexpr int C_dantePhysicalObjectID = 320007;
    constexpr int C_actionAnnounce = 41;

    /** The proxies of the Virentol family and the classes derived from it. */
    bool xisVirentolFamily (int proxyObjectID)
    {
        return (proxyObjectID >= 300001 && proxyObjectID <= 300005) || (proxyObjectID >= 300007 && proxyObjectID <= 300009)
            || (proxyObjectID >= 300011 && proxyObjectID <= 300015);
    }

    /** The Devozi DSP proxies (the KPL I/O proxy derives from them). */
    bool xisDevoziDSP (int proxyObjectID)
    {
        return proxyObjectID == 300007 || proxyObjectID == 300013;
    }

    juce::String xmacText (const juce::uint8* mac)
    {
        return mac != nullptr ? XUtility::XconvertMacAddressToString (mac) : juce::String();
    }

    const char* const C_danteModuleProductTypes[] = { "Devozi Module", "KPL2 Module", "Kemo Device", "Aurel Device" };
}

const XPhysicalDeviceManager::Family* XPhysicalDeviceManager::xfindFamily (int proxyObjectID)
{
    static const Family families[] =
    {
        { 300010, 320010, false, false, nullptr },
        { 300002, 320002, true, true, "Virentol DSP" },
        { 300003, 320003, true, false, "Virentol Mini" },
        { 300004, 320004, true, false, "Virentol Touch" },
        { 300005, 320005, true, false, "Virentol PC" },
        { 300008, 320006, true, false, "Virentol PC" },
        { 300013, 320013, true, true, "Devozi KPL_IO" },
        { 300007, 320008, true, true, "Devozi DSP" },
        { 300009, 320009, true, false, "Devozi Control" },
        { 300011, 320011, true, false, "Tactra" },
        { 300015, 320014, true, false, "KPL Orlina" },
        { 300012, 320012, true, false, "Murvel" },
        { 300016, 320015, true, true, "Marvessa DSP" },
    };

    for (auto& family : families)
        if (family.proxyObjectID == proxyObjectID)
            return &family;

    return nullptr;
}

//==============================================================================
XPhysicalDeviceManager& XPhysicalDeviceManager::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XPhysicalDeviceManager();

    return *C_Singleton;
}

void XPhysicalDeviceManager::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XPhysicalDeviceManager::XPhysicalDeviceManager()
    : listWriter (std::make_unique<XDeviceListWriter>())
{
    addActionListener (this);
}

XPhysicalDeviceManager::~XPhysicalDeviceManager()
{
    cancelPendingUpdate();
    stopTimer();
    XflushDeviceList();
    XclearDevices();
    removeActionListener (this);

    // Waiting Dante proxies outlive the registry: they must not call it any more.
    const juce::ScopedLock scope (danteLock);

    for (auto* waiting : { &danteByName, &danteByMac })
        for (auto& entry : *waiting)
            entry.second->removeActionListener (this);

    danteByName.clear();
    danteByMac.clear();
}

//==============================================================================
void XPhysicalDeviceManager::XaddDeviceAddedListener (XPhysicalDeviceListener* l)     { if (l != nullptr) addedListeners.addIfNotAlreadyThere (l); }
void XPhysicalDeviceManager::XremoveDeviceAddedListener (XPhysicalDeviceListener* l)  { addedListeners.removeFirstMatchingValue (l); }
void XPhysicalDeviceManager::XaddDeviceRemovedListener (XPhysicalDeviceListener* l)   { if (l != nullptr) removedListeners.addIfNotAlreadyThere (l); }
void XPhysicalDeviceManager::XremoveDeviceRemovedListener (XPhysicalDeviceListener* l) { removedListeners.removeFirstMatchingValue (l); }

void XPhysicalDeviceManager::XsetOfflineProxyRemovers (const juce::Array<XOfflineProxyRemover*>& removers)
{
    offlineRemovers = removers;
}

namespace
{
    template <typename Call>
    void xcallListeners (juce::Array<XPhysicalDeviceListener*>& list, Call&& call)
    {
        for (int i = list.size(); --i >= 0;)
        {
            i = juce::jmin (i, list.size() - 1);

            if (i < 0)
                break;

            call (*list.getUnchecked (i));
        }
    }
}

//==============================================================================
void XPhysicalDeviceManager::XproxyAddedHandler (XBaseProxy* baseProxy)
{
    auto* proxy = dynamic_cast<XDeviceProxy*> (baseProxy);

    if (proxy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XPhysicalDeviceManager::XproxyAddedHandler: Null Device Proxy object to add. Abort Adding Device!");
        return;
    }

    if (auto* dante = dynamic_cast<XDanteDeviceProxy*> (proxy))
    {
        xaddDanteProxy (dante);
        return;
    }

    {
        // A record kept unread gives way to the device itself.
        const juce::ScopedLock scope (registryLock);
        const auto id = (juce::int64) proxy->XgetDeviceIDValue();
        unreadRecords.erase (std::remove_if (unreadRecords.begin(), unreadRecords.end(),
                                             [id] (const auto& record) { return record.first == id; }),
                             unreadRecords.end());
    }

    const auto* family = xfindFamily ((int) proxy->objectID);

    if (family == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XPhysicalDeviceManager::XproxyAddedHandler: Unexpected Proxy Type \""
                                           + juce::String ((int) proxy->objectID) + "\". Abort Adding Device!");
        return;
    }

    if (family->definitionNeeded && proxy->XgetDeviceDefinitionCache() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XPhysicalDeviceManager::XproxyAddedHandler: ") + family->definitionMissing
                                           + " Device Definition is null. Abort Adding Device!");
        return;
    }

    xaddPhysicalDevice (proxy, family->physicalObjectID, family->danteSearch);
}

void XPhysicalDeviceManager::xaddPhysicalDevice (XDeviceProxy* proxy, int physicalObjectID, bool danteSearch)
{
    auto device = XBaseObject::XcreateObjectOfClass<XPhysicalDevice> ((QueltaObjectID) physicalObjectID, nullptr, proxy);

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XPhysicalDeviceManager::XproxyAddedHandler: Cannot create physical device \""
                                           + juce::String (physicalObjectID) + "\". Abort Adding Device!");
        return;
    }

    proxy->addActionListener (this);
    const auto deviceID = (juce::int64) proxy->XgetDeviceIDValue();
    auto* added = device.get();

    {
        const juce::ScopedLock scope (registryLock);

        if (devices.count (deviceID) != 0)
        {
            XLogger::Xlog (XLogLevelError, "XPhysicalDeviceManager::XaddDevice: try to add in duplicate device");
            added = nullptr;
        }
        else
        {
            devices[deviceID] = std::move (device);
            pending.add (added);
        }
    }

    if (added == nullptr)
    {
        xdeleteDevice (std::move (device), false);
        return;
    }

    sendActionMessage (XBaseProxy::C_actionText[C_actionAnnounce]);

    if (danteSearch && xsearchDanteComponentForQueltaDevice (proxy, added))
        xtellDanteAdded (added);

    xrewriteIfWanted();
}

void XPhysicalDeviceManager::xaddDanteProxy (XDanteDeviceProxy* dante)
{
    juce::String deviceName;

    {
        const juce::ScopedLock scope (dante->XgetIdentityLock());
        deviceName = dante->XgetDeviceID() != nullptr ? dante->XgetDeviceID()->name.toUpperCase() : juce::String();
    }

    const auto mac = xmacText (dante->XgetDeviceMacAddress());
    const auto* identity = dante->XgetDanteIdentity();
    const auto productType = identity != nullptr ? identity->productType : juce::String();

    bool moduleOfHost = false;

    for (auto* type : C_danteModuleProductTypes)
        moduleOfHost = moduleOfHost || productType == type;

    if (moduleOfHost)
    {
        XPhysicalDevice* host = nullptr;

        {
            const juce::ScopedLock scope (registryLock);

            for (auto& entry : devices)
            {
                auto* candidate = entry.second->XgetDeviceProxy();

                if (candidate != nullptr && xisVirentolFamily ((int) candidate->objectID)
                    && xmacText (candidate->XgetDeviceDante1MacAddress()) == mac)
                {
                    host = entry.second.get();
                    break;
                }
            }
        }

        if (host != nullptr)
        {
            xpairDante (host, dante);
            xtellDanteAdded (host);
        }
        else
        {
            const juce::ScopedLock scope (danteLock);
            danteByMac.emplace (mac, dante);
        }
    }
    else if (XUtility::XisQueltaDanteName (deviceName))
    {
        if (auto* host = XgetDeviceWithMacName (deviceName))
        {
            xpairDante (host, dante);
            xtellDanteAdded (host);
        }
        else
        {
            const juce::ScopedLock scope (danteLock);
            danteByName.emplace (deviceName, dante);
        }
    }
    else
    {
        xaddPhysicalDevice (dante, C_dantePhysicalObjectID, false);
        return;
    }

    dante->addActionListener (this);
    xrewriteIfWanted();
}

void XPhysicalDeviceManager::xpairDante (XPhysicalDevice* device, XDanteDeviceProxy* dante)
{
    device->XsetDanteAuxDeviceProxy (dante);
    dante->addActionListener (this);
}

void XPhysicalDeviceManager::xtellDanteAdded (XPhysicalDevice* device)
{
    xcallListeners (addedListeners, [device] (XPhysicalDeviceListener& l) { l.XdeviceDanteAddedHandler (device); });
}

bool XPhysicalDeviceManager::xsearchDanteComponentForQueltaDevice (XDeviceProxy* proxy, XPhysicalDevice* device)
{
    if (proxy == nullptr || device == nullptr)
        return false;

    const int objectID = (int) proxy->objectID;
    const juce::ScopedLock scope (danteLock);
    std::map<juce::String, XDanteDeviceProxy*>* waiting = nullptr;
    juce::String key;

    if (xisDevoziDSP (objectID))
    {
        waiting = &danteByMac;
        key = xmacText (proxy->XgetDeviceDante1MacAddress());
    }
    else if (xisVirentolFamily (objectID))
    {
        waiting = &danteByName;
        key = xmacText (proxy->XgetDeviceMacAddress());
    }

    if (waiting == nullptr || key.isEmpty())
        return false;

    auto found = waiting->find (key);

    if (found == waiting->end())
        return false;

    auto* dante = found->second;
    waiting->erase (found);
    xpairDante (device, dante);
    return true;
}

//==============================================================================
void XPhysicalDeviceManager::XproxyRemovedHandler (XBaseProxy* baseProxy)
{
    auto* proxy = dynamic_cast<XDeviceProxy*> (baseProxy);

    if (proxy != nullptr)
    {
        if (auto* dante = dynamic_cast<XDanteDeviceProxy*> (proxy))
            xforgetDanteProxy (dante);

        std::unique_ptr<XPhysicalDevice> removed;
        const juce::ScopedLock scope (registryLock);
        auto found = devices.find ((juce::int64) proxy->XgetDeviceIDValue());

        // The identity's ID may have changed since the device was filed: find it by its proxy.
        if (found == devices.end() || found->second->XgetDeviceProxy() != proxy)
        {
            found = std::find_if (devices.begin(), devices.end(),
                                  [proxy] (const auto& entry) { return entry.second->XgetDeviceProxy() == proxy; });
        }

        if (found != devices.end())
        {
            removed = std::move (found->second);
            devices.erase (found);
            pending.removeFirstMatchingValue (removed.get());
            xdeleteDevice (std::move (removed), true);
        }

        proxy->removeActionListener (this);
    }

    xrewriteIfWanted();
}

void XPhysicalDeviceManager::xforgetDanteProxy (XDanteDeviceProxy* dante)
{
    {
        const juce::ScopedLock scope (danteLock);

        for (auto* waiting : { &danteByName, &danteByMac })
            for (auto it = waiting->begin(); it != waiting->end();)
                it = it->second == dante ? waiting->erase (it) : std::next (it);
    }

    juce::Array<XPhysicalDevice*> hosts;

    {
        const juce::ScopedLock scope (registryLock);

        for (auto& entry : devices)
            if (entry.second->XgetDanteAuxDeviceProxy() == dante)
                hosts.add (entry.second.get());
    }

    for (auto* host : hosts)
        host->XsetDanteAuxDeviceProxy (nullptr);
}

void XPhysicalDeviceManager::xdeleteDevice (std::unique_ptr<XPhysicalDevice> device, bool tellListeners)
{
    if (device == nullptr)
        return;

    if (tellListeners)
        xcallListeners (removedListeners, [&device] (XPhysicalDeviceListener& l) { l.XdeviceRemovedHandler (device.get()); });

    if (auto* proxy = device->XgetDeviceProxy())
        proxy->removeActionListener (this);

    if (auto* dante = device->XgetDanteAuxDeviceProxy())
        dante->removeActionListener (this);

    device.reset();
}

void XPhysicalDeviceManager::XproxyUpdatedHandler (XBaseProxy* baseProxy)
{
    auto* proxy = dynamic_cast<XDeviceProxy*> (baseProxy);
    XPhysicalDevice* device = proxy != nullptr ? XgetDevice ((juce::int64) proxy->XgetDeviceIDValue()) : nullptr;

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XPhysicalDeviceManager::XproxyUpdatedHandler: Null Device Proxy object to update. Abort operation!");
        return;
    }

    if (xsearchDanteComponentForQueltaDevice (proxy, device))
        xtellDanteAdded (device);

    xrewriteIfWanted();
}

//==============================================================================
void XPhysicalDeviceManager::actionListenerCallback (const juce::String& text)
{
    if (text == XBaseProxy::C_actionText[C_actionAnnounce])
    {
        xannouncePending();
        return;
    }

    for (int index : { 0, 3, 8, 9, 10 })
    {
        if (text == XBaseProxy::C_actionText[index])
        {
            xrewriteIfWanted();
            return;
        }
    }
}

void XPhysicalDeviceManager::xannouncePending()
{
    const juce::ScopedLock scope (registryLock);

    // A device deleted before this message left the pending list with its removal.
    for (int i = 0; i < pending.size(); ++i)
    {
        auto* device = pending.getUnchecked (i);
        xcallListeners (addedListeners, [device] (XPhysicalDeviceListener& l) { l.XdeviceAddedHandler (device); });
    }

    pending.clear();
}

void XPhysicalDeviceManager::xrewriteIfWanted()
{
    if (! writeDeviceList)
        return;

    deviceListDirty = true;
    triggerAsyncUpdate();
}

void XPhysicalDeviceManager::handleAsyncUpdate()
{
    // A short list is snapshot at once; only a long one keeps the message thread busy.
    const auto restMs = lastWriteEndMs + C_writeRestFactor * lastWriteDurationMs - juce::Time::getMillisecondCounterHiRes();
    if (restMs >= 1.0 && XgetNumDevices() >= C_pacedListSize)
    {
        if (! isTimerRunning())
            startTimer ((int) restMs);
        return;
    }
    xwriteInBackground();
}

void XPhysicalDeviceManager::timerCallback()
{
    stopTimer();
    xwriteInBackground();
}

void XPhysicalDeviceManager::xwriteInBackground()
{
    if (! deviceListDirty.exchange (false))
        return;
    // The message thread takes the snapshot; a long list is written on the writer's thread
    // (a short one costs less than the hand-over, and is on disk when this returns).
    const auto start = juce::Time::getMillisecondCounterHiRes();
    auto text = XsnapshotDeviceList();
    if (text.isEmpty())
        return;
    if (XgetNumDevices() < C_pacedListSize)
        listWriter->XwriteNow (XgetDeviceListFile(), text);
    else
        listWriter->XwriteLater (XgetDeviceListFile(), std::move (text));
    lastWriteEndMs = juce::Time::getMillisecondCounterHiRes();
    lastWriteDurationMs = lastWriteEndMs - start;
}

void XPhysicalDeviceManager::XflushDeviceList()
{
    if (! deviceListDirty.exchange (false))
    {
        listWriter->XflushPending();
        return;
    }
    const auto start = juce::Time::getMillisecondCounterHiRes();
    xupdateDeviceListXML();
    lastWriteEndMs = juce::Time::getMillisecondCounterHiRes();
    lastWriteDurationMs = lastWriteEndMs - start;
}

int XPhysicalDeviceManager::XgetNumDeviceListWrites() const
{
    return listWriter->XgetNumWrites();
}

void XPhysicalDeviceManager::XkeepUnreadDeviceRecords (std::vector<std::unique_ptr<juce::XmlElement>> records)
{
    const juce::ScopedLock scope (registryLock);

    for (auto& record : records)
    {
        if (record == nullptr)
            continue;

        // The record's own reader finds its ID; the text is kept as the file had it.
        juce::int64 id = -1;
        if (auto identity = XDeviceListFile::XcreateDeviceIDForElement (record->getTagName()))
            if (identity->XloadDeviceIDXMLAttribute (record.get()))
                id = (juce::int64) identity->deviceID;

        unreadRecords.emplace_back (id, record->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()));
    }
}

//==============================================================================
XPhysicalDevice* XPhysicalDeviceManager::XgetDevice (juce::int64 deviceID)
{
    const juce::ScopedLock scope (registryLock);
    auto found = devices.find (deviceID);
    return found != devices.end() ? found->second.get() : nullptr;
}

void XPhysicalDeviceManager::XvisitDevices (const std::function<void (juce::int64, XPhysicalDevice&)>& visitor)
{
    const juce::ScopedLock scope (registryLock);

    for (auto& entry : devices)
        visitor (entry.first, *entry.second);
}

XPhysicalDevice* XPhysicalDeviceManager::XgetDeviceWithMacName (const juce::String& macText)
{
    const juce::ScopedLock scope (registryLock);

    for (auto& entry : devices)
        if (auto* proxy = entry.second->XgetDeviceProxy())
            if (xmacText (proxy->XgetDeviceMacAddress()) == macText)
                return entry.second.get();

    return nullptr;
}

bool XPhysicalDeviceManager::XgetDeviceListForModel (const juce::String& model, juce::Array<juce::int64>& ids)
{
    const juce::ScopedLock scope (registryLock);
    bool found = false;

    for (auto& entry : devices)
    {
        if (entry.second->proxyIdentity != nullptr && entry.second->proxyIdentity->modelName == model)
        {
            ids.add (entry.first);
            found = true;
        }
    }

    return found;
}

bool XPhysicalDeviceManager::XcheckAvailableDeviceName (const juce::String& name)
{
    const juce::ScopedLock scope (registryLock);

    for (auto& entry : devices)
        if (entry.second->proxyIdentity != nullptr && entry.second->proxyIdentity->name == name)
            return false;

    return true;
}

int XPhysicalDeviceManager::XgetNumDevices()
{
    const juce::ScopedLock scope (registryLock);
    return (int) devices.size();
}

bool XPhysicalDeviceManager::XremoveOfflinePhysicalDevice (juce::uint64 deviceID)
{
    for (auto* remover : offlineRemovers)
    {
        if (remover != nullptr && remover->XremoveOfflineProxy (deviceID))
        {
            if (auto* parameters = XDSPProxyManager::XgetExistingInstance())
                parameters->XclearAllProxyObjectDeviceIDCache (deviceID);

            return true;
        }
    }

    return false;
}

//==============================================================================
juce::File XPhysicalDeviceManager::XgetDeviceListFile()
{
    return XSystemSetting::XgetApplicationDataFolder().getChildFile (C_deviceListFileName);
}

juce::MemoryBlock XPhysicalDeviceManager::XsnapshotDeviceList()
{
    juce::MemoryOutputStream stream;

    if (! XXMLUtility::XwriteXMLHeader (&stream, QueltaXMLTypeProject) || ! stream.writeText ("\n<DEVICES>", false, false, nullptr))
    {
        XLogger::Xlog (XLogLevelInfo, "XPhysicalDeviceManager::xupdateDeviceListXML: Error writing header");
        return {};
    }

    {
        const juce::ScopedLock scope (registryLock);

        for (auto& entry : devices)
        {
            auto* proxy = entry.second->XgetDeviceProxy();

            // A device known only from a heartbeat is kept once it has answered.
            if (proxy == nullptr || proxy->XgetDeviceID() == nullptr || ! proxy->informationRead.load())
                continue;

            const juce::ScopedLock identityScope (proxy->XgetIdentityLock());
            proxy->XgetDeviceID()->XupdateDeviceIDXML (&stream);
        }

        for (auto& record : unreadRecords)
            stream << "\n" << record.second;
    }

    if (! stream.writeText ("\n</DEVICES>", false, false, nullptr) || ! XXMLUtility::XwriteXMLFooter (&stream))
    {
        XLogger::Xlog (XLogLevelInfo, "XPhysicalDeviceManager::xupdateDeviceListXML: Error writing footer");
        return {};
    }

    return stream.getMemoryBlock();
}

bool XPhysicalDeviceManager::xupdateDeviceListXML()
{
    const auto text = XsnapshotDeviceList();

    if (text.isEmpty())
        return false;

    return listWriter->XwriteNow (XgetDeviceListFile(), text);
}

//==============================================================================
void XPhysicalDeviceManager::XaddDevice (juce::int64 deviceID, XPhysicalDevice* device)
{
    std::unique_ptr<XPhysicalDevice> previous;
    const juce::ScopedLock scope (registryLock);
    auto& slot = devices[deviceID];
    previous = std::move (slot);
    slot.reset (device);
    pending.removeFirstMatchingValue (previous.get());
    xdeleteDevice (std::move (previous), false);
}

void XPhysicalDeviceManager::XremoveDevice (juce::int64 deviceID)
{
    const juce::ScopedLock scope (registryLock);
    auto found = devices.find (deviceID);

    if (found == devices.end())
        return;

    auto removed = std::move (found->second);
    devices.erase (found);
    pending.removeFirstMatchingValue (removed.get());
    xdeleteDevice (std::move (removed), false);
}

void XPhysicalDeviceManager::XclearDevices()
{
    const juce::ScopedLock scope (registryLock);
    pending.clear();

    while (! devices.empty())
    {
        auto device = std::move (devices.begin()->second);
        devices.erase (devices.begin());
        xdeleteDevice (std::move (device), false);
    }
}
