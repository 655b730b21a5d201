#pragma once

#include <juce_events/juce_events.h>

#include "network/proxy/XProxyListener.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class XDeviceListWriter;
class XPhysicalDevice;
class XPhysicalDeviceListener;
class XOfflineProxyRemover;
class XDeviceProxy;
class XDanteDeviceProxy;

/**
    The single registry of the devices found on the network, by 64-bit device ID. It owns one
    XPhysicalDevice per device proxy: a proxy manager announces a new proxy (XproxyAddedHandler),
    the registry creates the family's physical device through the object factory, files it and
    announces it to its listeners (the network view) on the message thread with its own action
    text "P"; when the manager drops the proxy the physical device goes with it. The registry
    pairs Dante proxies with the maker's devices that carry a Dante module, keeps Dante proxies
    that arrive before their host, removes offline devices at the user's request, answers
    look-ups, and rewrites "Devices.xml" as devices come and go (and when their proxies report
    new identities), so that the next start lists them offline before they answer. The changes
    of one message-loop turn are written once: a start-up replay of hundreds of devices writes
    the file once, not once per device. While devices keep changing, a rewrite of a list of
    C_pacedListSize devices or more waits until the
    message thread has had C_writeRestFactor times the last rewrite's duration for other work
    (the proxy managers wait for it to announce devices). The message thread only takes a
    snapshot of the list's text; XDeviceListWriter writes it to the file on its own thread.

    Nothing outlives its device: a device deleted before its announcement leaves the pending
    list, a Dante proxy that goes leaves the waiting maps and the device it was paired with, and
    a device is always deleted after its listeners were told.

    Threads: the proxy managers call the three proxy handlers under the message-thread lock (or
    on the message thread); everything else runs on the message thread. The registry lock
    guards the device map and the pending list; it is recursive, so listeners may look devices
    up from their handlers. The Dante lock guards the two waiting maps; the registry never holds
    both.

    @see XPhysicalDevice, XPhysicalDeviceListener, XProxyListener
*/
class XPhysicalDeviceManager : public XProxyListener,
                               public juce::ActionListener,
                               public juce::ActionBroadcaster,
                               private juce::AsyncUpdater,
                               private juce::Timer
{
public:
    /** The registry (created on first use). */
    static XPhysicalDeviceManager& XgetInstance();

    /** Deletes the registry (shutdown); the next XgetInstance creates a new one. */
    static void XdeleteInstance();

    ~XPhysicalDeviceManager() override;

    //==============================================================================
    void XproxyAddedHandler (XBaseProxy* proxy) override;
    void XproxyRemovedHandler (XBaseProxy* proxy) override;
    void XproxyUpdatedHandler (XBaseProxy* proxy) override;

    /** "P" announces the pending devices; "a", "d", "i", "j", "k" from a proxy rewrite the
        device list. Message thread. */
    void actionListenerCallback (const juce::String& text) override;

    //==============================================================================
    /** Listener lists (each listener once). */
    void XaddDeviceAddedListener (XPhysicalDeviceListener* listener);
    void XremoveDeviceAddedListener (XPhysicalDeviceListener* listener);
    void XaddDeviceRemovedListener (XPhysicalDeviceListener* listener);
    void XremoveDeviceRemovedListener (XPhysicalDeviceListener* listener);

    /** The managers asked by XremoveOfflinePhysicalDevice, in order (not owned; the start-up
        sets them, shutdown clears them before the managers go). */
    void XsetOfflineProxyRemovers (const juce::Array<XOfflineProxyRemover*>& removers);

    /** While set, every change of the registry rewrites "Devices.xml" (true from construction). */
    void XsetWriteDeviceList (bool shouldWrite) noexcept    { writeDeviceList = shouldWrite; }

    //==============================================================================
    /** The device with that ID, or null. */
    XPhysicalDevice* XgetDevice (juce::int64 deviceID);
    XPhysicalDevice* XfindDevice (juce::int64 deviceID)     { return XgetDevice (deviceID); }

    /** The first device (ID order) whose proxy's MAC text equals the text; null if none. */
    XPhysicalDevice* XgetDeviceWithMacName (const juce::String& macText);

    /** Appends the ID of every device whose identity's model name equals model; true when one was. */
    bool XgetDeviceListForModel (const juce::String& model, juce::Array<juce::int64>& ids);

    /** False when some device's identity NAME equals the name exactly (case counts). */
    bool XcheckAvailableDeviceName (const juce::String& name);

    /** Removes an offline device and its proxy through the first manager that knows it offline. */
    bool XremoveOfflinePhysicalDevice (juce::uint64 deviceID);

    /** Calls visitor with every registered device and its ID, in ID order, under the registry
        lock (the visitor must not add or remove devices). */
    void XvisitDevices (const std::function<void (juce::int64 deviceID, XPhysicalDevice& device)>& visitor);

    /** Number of registered devices. */
    int XgetNumDevices();

    /** Asks for a rewrite of "Devices.xml" at the next turn of the message loop (as the
        registry's own changes do); a device's renewed image hashes reach the file so. */
    void XrequestDeviceListRewrite()                        { xrewriteIfWanted(); }

    /** Rewrites "Devices.xml" now (temp file moved over the target; the old file stays on failure). */
    bool xupdateDeviceListXML();

    /** Writes a pending rewrite of the device list now (shutdown; callers without a message loop),
        after any rewrite under way on the writer's thread. */
    void XflushDeviceList();

    /** The whole text of "Devices.xml" as it stands: every device's identity (copied under its
        lock) and the records kept unread. Message thread (or the message-thread lock). */
    juce::MemoryBlock XsnapshotDeviceList();

    /** Records of the list file that the start-up did not read (a family beyond its bound):
        every rewrite keeps them, until a device of the same ID is registered. */
    void XkeepUnreadDeviceRecords (std::vector<std::unique_ptr<juce::XmlElement>> records);

    /** How many rewrites the list writer has made so far (tests, benchmarks). */
    int XgetNumDeviceListWrites() const;

    /** A rewrite that follows another waits until the message thread has had this many times
        the last rewrite's duration for other work. */
    static constexpr double C_writeRestFactor = 10.0;

    /** Lists shorter than this are rewritten without a rest. */
    static constexpr int C_pacedListSize = 100;

    //==============================================================================
    // Direct registration (device models' tests and devices seen without a proxy manager).

    /** Files a device under an ID (the registry owns it); a device filed under that ID is
        deleted first. No announcement, no file. */
    void XaddDevice (juce::int64 deviceID, XPhysicalDevice* device);

    /** Deletes the device filed under that ID (its listeners are told first). */
    void XremoveDevice (juce::int64 deviceID);

    /** Deletes every device without announcing it (tests between cases). */
    void XclearDevices();

    /** The device list this registry writes: "Devices.xml" in the application data folder. */
    static juce::File XgetDeviceListFile();

    static const char* const C_deviceListFileName;      // "Devices.xml"

private:
    XPhysicalDeviceManager();

    struct Family;
    static const Family* xfindFamily (int proxyObjectID);

    void xaddDanteProxy (XDanteDeviceProxy* proxy);
    void xaddPhysicalDevice (XDeviceProxy* proxy, int physicalObjectID, bool danteSearch);
    bool xsearchDanteComponentForQueltaDevice (XDeviceProxy* proxy, XPhysicalDevice* device);
    void xpairDante (XPhysicalDevice* device, XDanteDeviceProxy* dante);
    void xannouncePending();
    void xtellDanteAdded (XPhysicalDevice* device);
    void xdeleteDevice (std::unique_ptr<XPhysicalDevice> device, bool tellListeners);
    void xforgetDanteProxy (XDanteDeviceProxy* proxy);
    void xrewriteIfWanted();
    void xwriteInBackground();
    void handleAsyncUpdate() override;
    void timerCallback() override;

    juce::CriticalSection registryLock;                         // devices, pending
    juce::CriticalSection danteLock;                            // danteByName, danteByMac
    std::atomic<bool> writeDeviceList { true };
    std::atomic<bool> deviceListDirty { false };                // a rewrite is pending
    double lastWriteEndMs = 0.0, lastWriteDurationMs = 0.0;      // message thread only
    juce::Array<XPhysicalDeviceListener*> addedListeners;       // message thread
    juce::Array<XPhysicalDeviceListener*> removedListeners;
    juce::Array<XOfflineProxyRemover*> offlineRemovers;
    std::map<juce::int64, std::unique_ptr<XPhysicalDevice>> devices;
    std::map<juce::String, XDanteDeviceProxy*> danteByName;     // waiting for a host, by device name
    std::map<juce::String, XDanteDeviceProxy*> danteByMac;      // waiting for a host, by Dante MAC text
    juce::Array<XPhysicalDevice*> pending;                      // added, not yet announced
    std::vector<std::pair<juce::int64, juce::String>> unreadRecords;   // by device ID; registry lock
    std::unique_ptr<XDeviceListWriter> listWriter;              // writes the snapshots off the message thread

    static XPhysicalDeviceManager* C_Singleton;
};
