#pragma once

#include "network/proxy/XDeviceProxyManagerBase.h"
#include "network/proxy/XProxyManagerSingleton.h"
#include "network/services/XDevoziDeviceServiceListener.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

/**
    The owner of the proxies of the devices that speak the Devozi text protocol. Built like the
    Virentol manager, with the Devozi heartbeat protocol (repeats within 99 ms are skipped; an
    unknown device is refreshed at every accepted heartbeat, a known one at most every 10001 ms),
    the provisional proxy of a new-device heartbeat (listed offline until its information
    arrives), the network settings applied after a failed information request, the WAN flag and
    the card table, and XproxyUpdatedHandler for new information of a known proxy.

    XDeviceAwaitsInfo decides when a heard device goes online: a device whose information was
    read (this run or listed in the device list), heard at the address it is listed at and
    naming its proxy's model goes online at its heartbeat, its information read beside it; any
    other device (new, known from heartbeats only, heard elsewhere, naming another model or
    none) waits for its information, which decides whether the proxy stays (and where it
    connects) or is replaced by one of another model. An online proxy whose heartbeat names
    another model is set offline and read again.

    A device read before that comes back at the address it is known at is reported once per
    return (XDeviceReturns), so that the service tries its read at once whatever connect failed
    while it was away; a device whose last read failed is read at its next refresh whatever
    connection exists (XDeviceLastReadFailed).

    A device known only from its heartbeat that never answers with its information and has gone
    offline is forgotten C_unansweredForgetMs after it was first heard (checked at most once a
    second, when any heartbeat comes): made-up devices do not stay listed. A forgotten device
    (the last C_maxForgotten) is not listed again from its heartbeats; its information, read at
    one of them, lists it.

    Threads: see XDeviceProxyManagerBase; the last-heartbeat table (entries older than the
    repeat window leave it) and the unanswered devices are under the table lock.
*/
class XDevoziDeviceProxyManager : public XDeviceProxyManagerBase,
                                  public XProxyManagerSingleton<XDevoziDeviceProxyManager>,
                                  public XDevoziDeviceServiceListener
{
public:
    XDevoziDeviceProxyManager();
    ~XDevoziDeviceProxyManager() override;

    void XDeviceHeartBeatReceived (juce::uint64 deviceID, bool& repeated, bool& unknown, bool& refresh) override;
    void XNewDeviceHeartBeatReceived (juce::uint64 deviceID, const juce::String& model, const juce::String& ip,
                                      const juce::String& gateway, const juce::String& subnetMask, bool dhcp) override;
    XInfoWait XDeviceAwaitsInfo (juce::uint64 deviceID, const juce::String& address, const juce::String& model) override;
    bool XDeviceIsOtherModel (juce::uint64 deviceID, const juce::String& model) override;
    bool XDeviceReturns (juce::uint64 deviceID, const juce::String& address) override;
    bool XDeviceLastReadFailed (juce::uint64 deviceID) override;
    void XUpdateDeviceIPConfigAfterFailed (juce::uint64 deviceID, const juce::String& ip, const juce::String& gateway,
                                           const juce::String& subnetMask, bool dhcp) override;
    void XupdateDeviceOnlineCount (juce::uint64 deviceID, juce::uint32 value) override;
    void XDeviceLocalProgressUpdate (juce::uint64 deviceID, bool start, bool end, const juce::String& text,
                                     double fraction) override;
    void XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online, bool wan) override;
    void XDeviceUDPTestResultReceived (juce::uint64 deviceID) override;
    void XDeviceCheckDSPAllowUpdate (juce::uint64 deviceID) override;

    /** The identity record of a device's proxy, or null. */
    XDeviceID* XgetDevoziDeviceIDObj (juce::uint64 deviceID) const     { return XgetDeviceIDObj (deviceID); }

    /** Heartbeats closer than this to the previous accepted one are repeats. */
    static constexpr juce::int64 C_repeatMilliseconds = 99;

    /** A known device's information is refreshed at most this often. */
    static constexpr juce::int64 C_refreshMilliseconds = 10001;

    /** How long a device known only from its heartbeat may stay without answering. */
    static constexpr juce::int64 C_unansweredForgetMs = 30000;

    /** How many forgotten devices are remembered as such. */
    static constexpr int C_maxForgotten = 4096;

    /** The identity card ID of an empty slot. */
    static constexpr juce::int32 C_noCard = 9999999;

protected:
    void xforgetDevice (juce::uint64 deviceID) override;
    std::unique_ptr<XDeviceID> xcreateIdentityCopy (const XDeviceID& received,
                                                    const XDevoziDeviceDefinition* definition) override;

private:
    void xforgetUnansweredDevices (juce::int64 now);
    void xrememberForgotten (juce::uint64 deviceID);

    std::unordered_map<juce::uint64, juce::int64> lastHeartbeats;      // under tableLock
    juce::int64 lastHeartbeatSweep = 0;                                 // under tableLock
    std::unordered_map<juce::uint64, juce::int64> unanswered;           // first heard; under tableLock
    juce::int64 lastUnansweredSweep = 0;                                // under tableLock
    std::unordered_set<juce::uint64> returnsNoted;                      // offline, first heartbeat back seen; under tableLock
    std::unordered_set<juce::uint64> forgotten;                         // under tableLock
    std::deque<juce::uint64> forgottenOrder;                            // oldest first; under tableLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDeviceProxyManager)
};
