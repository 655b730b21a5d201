#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/proxy/XProxyClock.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "network/transport/XUDPServer.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XVirentolDeviceID.h"

namespace
{
    /** The proxy object ID of the Virentol DSP proxies, which renew their netlist. */
    constexpr int C_virentolDSPProxyObjectID = 300002;

    /** Action text of a UDP test result. */
    constexpr int C_actionUDPTest = 7;

    bool xisPowerOfTwoUpTo128 (int count) noexcept
    {
        return count >= 1 && count <= 128 && (count & (count - 1)) == 0;
    }
}

XVirentolDeviceProxyManager::XVirentolDeviceProxyManager()
    : XDeviceProxyManagerBase ("XVirentolDeviceProxyManager", "Virentol")
{
}

XVirentolDeviceProxyManager::~XVirentolDeviceProxyManager() = default;

std::unique_ptr<XDeviceID> XVirentolDeviceProxyManager::xcreateIdentityCopy (const XDeviceID& received,
                                                                             const XDevoziDeviceDefinition*)
{
    auto copy = std::make_unique<XVirentolDeviceID>();
    copy->XcopyFromIDObject (&received, false);
    return copy;
}

void XVirentolDeviceProxyManager::xforgetDevice (juce::uint64 deviceID)
{
    missedInfoCounts.erase (deviceID);
}

int XVirentolDeviceProxyManager::XgetMissedInfoCount (juce::uint64 deviceID) const
{
    const juce::ScopedLock scope (tableLock);
    auto found = missedInfoCounts.find (deviceID);
    return found != missedInfoCounts.end() ? found->second.count : 0;
}

//==============================================================================
void XVirentolDeviceProxyManager::XDeviceHeartBeatReceived (juce::uint64 deviceID, juce::uint16 status)
{
    auto proxy = XgetDeviceProxy (deviceID);

    if (proxy != nullptr && ((status & 1) == 0 || proxy->XisProxyOnline()))
    {
        // An offline device heard from another address than its identity's is not set online:
        // every connection would go to the address it left. Its information is asked for where
        // it speaks from now, and the answer moves it there and sets it online.
        if (! proxy->XisProxyOnline() && xheardElsewhere (*proxy))
        {
            const auto sender = XUDPServer::XgetCurrentSender();
            const auto line = missedInfoLogLimiter.XformatLine ("device " + juce::String::toHexString ((juce::int64) deviceID)
                                                                + " is heard from " + sender
                                                                + ", not from its address; its information is asked for there");
            if (line.isNotEmpty())
                xlog (XLogLevelInfo, "XDeviceHeartBeatReceived", line);

            if (serviceLink != nullptr)
                serviceLink->XaskDeviceInfoAt (deviceID, sender);
            return;
        }

        {
            const juce::ScopedLock scope (tableLock);
            missedInfoCounts.erase (deviceID);
        }

        proxy->XsetDeviceIDStatusFlag (status);
        xsetOnline (deviceID, *proxy, true);
        return;
    }

    int count = 0;

    {
        const juce::ScopedLock scope (tableLock);
        const auto now = xgetClock().XgetMilliseconds();

        // Devices not heard for a while leave the table, so the memory of made-up IDs returns.
        if (now - lastMissedInfoSweep > 10000 || now < lastMissedInfoSweep)
        {
            lastMissedInfoSweep = now;
            for (auto it = missedInfoCounts.begin(); it != missedInfoCounts.end();)
                it = now - it->second.lastMs > C_missedInfoForgetMs ? missedInfoCounts.erase (it) : std::next (it);
        }

        // Forged heartbeats of ever new IDs must not grow the table without end, nor keep a
        // real device's first heartbeats out of it: a full table starts again.
        if (missedInfoCounts.find (deviceID) == missedInfoCounts.end() && (int) missedInfoCounts.size() >= C_maxDevices)
            missedInfoCounts.clear();

        auto& missed = missedInfoCounts[deviceID];
        missed.lastMs = now;
        count = ++missed.count;

        // The count stays a multiple of 128 apart forever; keep it from overflowing.
        if (count >= (1 << 30))
            missed.count = count = 256;
    }

    const bool quietRequest = count > 128 && count % 128 == 0;
    const bool loggedRequest = xisPowerOfTwoUpTo128 (count);

    if (! quietRequest && ! loggedRequest)
        return;

    if (loggedRequest)
    {
        const auto line = missedInfoLogLimiter.XformatLine ("*** Sending missed device info request!");
        // A heartbeat before the device's information is how every Virentol device is found:
        // asking again is routine, not an error.
        if (line.isNotEmpty())
            xlog (XLogLevelInfo, "XDeviceHeartBeatReceived", line);
    }

    if (serviceLink == nullptr)
    {
        xlog (XLogLevelError, "XDeviceHeartBeatReceived", "Virentol service not available; device info request not sent");
        return;
    }

    serviceLink->XsendDeviceInfoRequest();
}

bool XVirentolDeviceProxyManager::xheardElsewhere (const XDeviceProxy& proxy)
{
    const auto& sender = XUDPServer::XgetCurrentSender();

    if (sender.isEmpty())
        return false;

    const juce::ScopedLock scope (proxy.XgetIdentityLock());
    const auto* identity = proxy.XgetDeviceID();
    return identity != nullptr && identity->ipText.isNotEmpty() && identity->ipText != sender;
}

void XVirentolDeviceProxyManager::XDeviceLocalProgressUpdate (juce::uint64 deviceID, bool start, bool end,
                                                              const juce::String& text, double fraction)
{
    xforwardLocalProgress (deviceID, start, end, text, fraction);
}

void XVirentolDeviceProxyManager::XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online)
{
    xhandleDeviceInfo (deviceID, identity, online, {});
}

void XVirentolDeviceProxyManager::XDevicePresetRecalled (juce::uint64 deviceID)
{
    auto proxy = XgetDeviceProxy (deviceID);

    // A recall changes any number of values at once and the device reports none of them, so
    // every control on the processor would keep its old value until the next periodic read.
    if (auto* processor = dynamic_cast<XVirentolDSPDeviceProxy*> (proxy.get()))
        if (! processor->XupdateAllDSPValueFromNetwork())
            xlog (XLogLevelError, "XDevicePresetRecalled", "error reading the values of device " + juce::String (deviceID)
                                                                + " after its preset recall");
}

void XVirentolDeviceProxyManager::XDeviceNetlistRenewed (juce::uint64 deviceID)
{
    auto proxy = XgetDeviceProxy (deviceID);

    if (proxy != nullptr && (int) proxy->objectID == C_virentolDSPProxyObjectID)
        proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandRecheckDSPDevice);
}

void XVirentolDeviceProxyManager::XDeviceUDPTestResultReceived (juce::uint64 deviceID)
{
    if (auto proxy = XgetDeviceProxy (deviceID))
        XrecordUDPTestReply (*proxy, xgetClock().XgetMilliseconds());
}

//==============================================================================
int XVirentolDeviceProxyManager::XgetReplyTimeBin (juce::int64 ms) noexcept
{
    static constexpr juce::int64 upperBounds[] = { 1, 2, 3, 5, 10, 20, 30, 50, 100, 500, 1000, 2000 };

    for (int bin = 0; bin < (int) std::size (upperBounds); ++bin)
        if (ms <= upperBounds[bin])
            return bin;

    return 12;
}

void XVirentolDeviceProxyManager::XrecordUDPTestReply (XDeviceProxy& proxy, juce::int64 now)
{
    {
        const juce::ScopedLock scope (proxy.udpTestLock);
        auto& test = proxy.udpTest;

        if (test.repeatedTestRunning)
        {
            if (test.awaitedReplyTicks < 0)
                return;

            ++test.replyCount;
            test.awaitedReplyTicks = -1;
            ++test.replyTimeBins[XgetReplyTimeBin (now - test.sendMilliseconds)];
        }
        else
        {
            test.state = 2;
            test.awaitedReplyTicks = -1;
        }
    }

    proxy.XpostActionText (C_actionUDPTest);
}
