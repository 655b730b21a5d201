#pragma once

#include "network/proxy/XDeviceProxyManagerBase.h"
#include "network/proxy/XProxyManagerSingleton.h"
#include "network/services/XVirentolDeviceServiceListener.h"
#include "network/transport/XLogRateLimiter.h"

#include <unordered_map>

/**
    The owner of the proxies of the devices the Virentol service discovers. A device gets its
    proxy with its first device information; heartbeats keep it online; a device the manager
    does not know yet (or whose proxy is offline and flags missing information) is asked for
    its information on its 1st, 2nd, 4th ... 128th such heartbeat and then on every 128th.
    The line that reports such a request is held to C_missedInfoLinesPerWindow lines per
    C_missedInfoWindowMs for all devices together: any host can send heartbeats of new IDs.

    The service reaches its devices through the Link given to the manager; without one the
    information request logs that it is not available.

    Threads: see XDeviceProxyManagerBase. The missed-information counters are kept under the
    table lock; a device not heard for C_missedInfoForgetMs leaves them, and a full table is
    emptied rather than refusing new IDs (any host can fill it with made-up ones).
*/
class XVirentolDeviceProxyManager : public XDeviceProxyManagerBase,
                                    public XProxyManagerSingleton<XVirentolDeviceProxyManager>,
                                    public XVirentolDeviceServiceListener
{
public:
    /** What the manager asks of the Virentol service. */
    class Link
    {
    public:
        virtual ~Link() = default;

        /** Asks every Virentol device on every interface for its information. */
        virtual bool XsendDeviceInfoRequest() = 0;

        /** Asks the device at one address for its information (paced by the service); without
            a way to reach one address, the broadcast request. */
        virtual bool XaskDeviceInfoAt (juce::uint64 /*deviceID*/, const juce::String& /*address*/)
        {
            return XsendDeviceInfoRequest();
        }
    };

    XVirentolDeviceProxyManager();
    ~XVirentolDeviceProxyManager() override;

    /** The service link (not owned; null: requests are not available). */
    void XsetServiceLink (Link* link) noexcept      { serviceLink = link; }

    //==============================================================================
    void XDeviceHeartBeatReceived (juce::uint64 deviceID, juce::uint16 status) override;
    void XDeviceLocalProgressUpdate (juce::uint64 deviceID, bool start, bool end, const juce::String& text,
                                     double fraction) override;
    void XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online) override;
    void XDevicePresetRecalled (juce::uint64 deviceID) override;
    void XDeviceNetlistRenewed (juce::uint64 deviceID) override;
    void XDeviceUDPTestResultReceived (juce::uint64 deviceID) override;

    /** The missed-information count of a device (tests). */
    int XgetMissedInfoCount (juce::uint64 deviceID) const;

    /** Counts a UDP test reply into a proxy's record and posts "h"; shared with the Devozi
        manager. */
    static void XrecordUDPTestReply (XDeviceProxy& proxy, juce::int64 nowMilliseconds);

    /** The reply-time bin of a UDP test reply time in milliseconds (0 to 12). */
    static int XgetReplyTimeBin (juce::int64 milliseconds) noexcept;

protected:
    std::unique_ptr<XDeviceID> xcreateIdentityCopy (const XDeviceID& received,
                                                    const XDevoziDeviceDefinition* definition) override;
    void xforgetDevice (juce::uint64 deviceID) override;

private:
    static constexpr int C_missedInfoWindowMs = 10000;
    static constexpr int C_missedInfoLinesPerWindow = 10;

    struct XMissedInfo
    {
        int count = 0;
        juce::int64 lastMs = 0;
    };

    /** A device not heard for this long starts its back-off again (and leaves the table). */
    static constexpr juce::int64 C_missedInfoForgetMs = 60000;

    std::unordered_map<juce::uint64, XMissedInfo> missedInfoCounts;    // under tableLock
    juce::int64 lastMissedInfoSweep = 0;                                // under tableLock
    XLogRateLimiter missedInfoLogLimiter { C_missedInfoWindowMs, C_missedInfoLinesPerWindow };
    Link* serviceLink = nullptr;

    /** True when the heartbeat being handled comes from an address other than the one the
        proxy's identity holds (a device that moved while it was offline, or since the list of
        known devices was written). */
    static bool xheardElsewhere (const XDeviceProxy& proxy);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolDeviceProxyManager)
};
