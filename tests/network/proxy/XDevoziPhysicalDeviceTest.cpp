#include "network/proxy/XDevoziProxyRig.h"

#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "model/physical/XKPLOrlinaPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"

#include <mutex>

using namespace HVTest;

namespace
{
    const std::string nul (1, '\0');

    /** A Devozi proxy that records the pooled commands it is given instead of running them. */
    class XRecordingDevoziProxy : public XDevoziDeviceProxy
    {
    public:
        using XDevoziDeviceProxy::XDevoziDeviceProxy;

        bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            calls.push_back ({ (int) command, a1 });
            return true;
        }
        using XDevoziDeviceProxy::XperformRemoteCommand;

        std::vector<std::pair<int, juce::var>> XwaitForCalls (size_t count)
        {
            XwaitFor ([&] { const std::lock_guard<std::mutex> guard (mutex); return calls.size() >= count; }, 5000);
            const std::lock_guard<std::mutex> guard (mutex);
            return calls;
        }

    private:
        std::mutex mutex;
        std::vector<std::pair<int, juce::var>> calls;
    };

    class DevoziPhysicalDevices : public XDevoziProxyRig
    {
    protected:
        DevoziPhysicalDevices() : XDevoziProxyRig ("10.77.0.183", 0x83) {}

        std::string xlast() const
        {
            const auto requests = device->XgetRequests();
            return requests.empty() ? std::string() : requests.back();
        }
    };
}

TEST (DevoziPhysicalDeviceTiles, EachClassAnswersItsTile)
{
    const juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> proxy (new XDevoziDeviceProxy (nullptr));
    EXPECT_EQ (XDevoziDSPPhysicalDevice (proxy.get()).XgetNetworkViewGUIObjectID(), 410008);
    EXPECT_EQ (XDevoziKPLIOPhysicalDevice (proxy.get()).XgetNetworkViewGUIObjectID(), 410012);
    EXPECT_EQ (XTactraPhysicalDevice (proxy.get()).XgetNetworkViewGUIObjectID(), 410009);
    EXPECT_EQ (XDevoziControlPhysicalDevice (proxy.get()).XgetNetworkViewGUIObjectID(), 410009);
    EXPECT_EQ (XMurvelPhysicalDevice (proxy.get()).XgetNetworkViewGUIObjectID(), 410011);
    EXPECT_EQ (XKPLOrlinaPhysicalDevice (proxy.get()).XgetNetworkViewGUIObjectID(), 410011);
}

TEST_F (DevoziPhysicalDevices, KPLIOSettingsGoStraightToTheDevice)
{
    auto* proxy = XmakeProxy<XDevoziKPLIODeviceProxy> ("KPL-IO-BT");
    XDevoziKPLIOPhysicalDevice kpl (proxy);
    juce::String name ("Desk"), pin ("0000"), channel ("Left");

    struct Case { const char* name; std::function<void()> run; std::string frame; };
    const std::vector<Case> cases {
        { "broadcast name", [&] { kpl.XsetPhysicalDeviceBTBroadcastName (name); }, "\x1bSetStr /CPU/BT/BroadcastName:Desk" + nul + "\r" },
        { "connect mode", [&] { kpl.XsetPhysicalDeviceBTConnectionMode (QueltaBluetoothConnectModeReconnect); }, "\x1bSet /CPU/BT/ConnectionMode:1\r" },
        { "profile", [&] { kpl.XsetPhysicalDeviceBTSupportedProfile (QueltaBluetoothProfileHFPA2DP); }, "\x1bSet /CPU/BT/SupportedProfile:2\r" },
        { "PIN off", [&] { kpl.XsetPhysicalDeviceBTPINEnable (false); }, "\x1bSet /CPU/BT/PIN:0\r" },
        { "PIN code", [&] { kpl.XsetPhysicalDeviceBTPINCode (pin); }, "\x1bSetStr /CPU/BT/PinCode:0000" + nul + "\r" },
        { "clear pairing", [&] { kpl.XsetPhysicalDeviceBTClearPairing(); }, "\x1bSet /CPU/BT/ClearPairing:1\r" },
        { "disconnect", [&] { kpl.XsetPhysicalDeviceBTDisconnect(); }, "\x1bSet /CPU/BT/Disconnect:1\r" },
        { "apply", [&] { kpl.XsetPhysicalDeviceBTConfigApply(); }, "\x1bSet /CPU/BT/ConfigApply:1\r" },
        { "USB", [&] { kpl.XsetPhysicalDeviceUSBConnectionType (QueltaUSBConnectionLineInOut); }, "\x1bSet /CPU/USB/ID:2\r" },
        { "channel name", [&] { kpl.XsetPhysicalDeviceAmpCh3Name (channel); }, "\x1bSetStr /CPU/AUREL-AMP/Ch3Name:Left" + nul + "\r" },
        { "channel test", [&] { kpl.XsetPhysicalDeviceAmpCh2Test (1); }, "\x1bSet /CPU/AUREL-AMP/Ch2Test:1\r" },
        { "test tone", [&] { kpl.XsetPhysicalDeviceAmpTestTone (4); }, "\x1bSet /CPU/AUREL-AMP/TestTone:4\r" },
        { "test volume", [&] { kpl.XsetPhysicalDeviceAmpTestVolume (-3); }, "\x1bSet /CPU/AUREL-AMP/TestVol:-3\r" },
        { "start test", [&] { kpl.XsetPhysicalDeviceAmpStartTest (1); }, "\x1bSet /CPU/AUREL-AMP/StartTest:1\r" },
    };

    for (const auto& c : cases)
    {
        c.run();
        EXPECT_EQ (xlast(), c.frame) << c.name;
    }

    // The amplifier state is kept in the identity for the amplifier page.
    auto* identity = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
    EXPECT_EQ (identity->ampNames[3], "Left");
    EXPECT_EQ (identity->ampFigures[6], 1);      // channel 2 test
    EXPECT_EQ (identity->ampFigures[9], 4);      // test tone
    EXPECT_EQ (identity->ampFigures[10], -3);    // test volume
    EXPECT_EQ (identity->ampFigures[11], 1);     // start test
}

// The setup pages' settings go through the same table and sender as a prepared send that their
// worker runs: the frames on the wire are the setters' frames, in the order given.
TEST_F (DevoziPhysicalDevices, APreparedSettingsSendPutsEachSettingOnTheWireInOrderAndStoresTheAmplifierFirst)
{
    auto* proxy = XmakeProxy<XDevoziKPLIODeviceProxy> ("AUREL-AMP");
    auto kpl = std::make_unique<XDevoziKPLIOPhysicalDevice> (proxy);
    auto* identity = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
    ASSERT_NE (identity, nullptr);

    struct Case { QueltaKPLIOSetting setting; const char* value; std::string frame; };
    const std::vector<Case> cases {
        { QueltaKPLIOSettingBTEnable, "1", "\x1bSet /CPU/BT/Enable:1\r" },
        { QueltaKPLIOSettingBTPairing, "0", "\x1bSet /CPU/BT/Pairing:0\r" },
        { QueltaKPLIOSettingBTLED, "1", "\x1bSet /CPU/BT/LED:1\r" },
        { QueltaKPLIOSettingBTBroadcastName, "Lobby", "\x1bSetStr /CPU/BT/BroadcastName:Lobby" + nul + "\r" },
        { QueltaKPLIOSettingUSBEnable, "0", "\x1bSet /CPU/USB/Enable:0\r" },
        { QueltaKPLIOSettingUSBName, "Desk USB", "\x1bSetStr /CPU/USB/Name:Desk USB" + nul + "\r" },
        { QueltaKPLIOSettingUSBID, "1", "\x1bSet /CPU/USB/ID:1\r" },
        { QueltaKPLIOSettingUSBConfigApply, "1", "\x1bSet /CPU/USB/ConfigApply:1\r" },
        { QueltaKPLIOSettingAmpMicName, "Lectern", "\x1bSetStr /CPU/AUREL-AMP/MicName:Lectern" + nul + "\r" },
        { QueltaKPLIOSettingAmpCh4Test, "1", "\x1bSet /CPU/AUREL-AMP/Ch4Test:1\r" },
    };

    juce::Array<XDevoziKPLIOPhysicalDevice::XSettingValue> settings;

    for (const auto& c : cases)
        settings.add ({ c.setting, c.value });

    auto send = kpl->XprepareSettingsSend (settings);
    ASSERT_TRUE (send);

    // Stored when prepared; the device itself may go before the send runs.
    EXPECT_EQ (identity->ampNames[0].toStdString(), "Lectern");
    EXPECT_EQ (identity->ampFigures[8], 1);
    kpl.reset();
    const auto sets = [this]
    {
        std::vector<std::string> found;
        for (const auto& r : device->XgetRequests())
            if (r.rfind ("\x1bSet", 0) == 0)
                found.push_back (r);
        return found;
    };
    const auto before = sets().size();
    EXPECT_TRUE (send());

    const auto requests = sets();
    ASSERT_EQ (requests.size(), before + cases.size());

    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ (requests[before + i], cases[i].frame) << i;
}

TEST_F (DevoziPhysicalDevices, SettingsNeedTheirProxyClassAndTheAmplifierADevoziIdentity)
{
    // A Devozi DSP proxy is not a KPL I/O proxy, also when it carries the KPL I/O object type:
    // nothing is sent.
    auto* dsp = XmakeProxy<XDevoziDSPDeviceProxy>();
    dsp->objectID = (QueltaObjectID) 300013;
    XDevoziKPLIOPhysicalDevice notKPL (dsp);
    const auto before = device->XgetRequests().size();
    notKPL.XsetPhysicalDeviceBTDisconnect();
    notKPL.XsetPhysicalDeviceAmpTestVolume (5);
    EXPECT_EQ (device->XgetRequests().size(), before);
    EXPECT_FALSE (notKPL.XprepareSettingsSend ({ { QueltaKPLIOSettingBTEnable, "1" } }));

    // A KPL I/O proxy with an identity of another kind: no amplifier store or send; the
    // Bluetooth request still goes to the service (which refuses a non-Devozi identity).
    auto* other = new XDevoziKPLIODeviceProxy (XmakeVirentol (XdeviceID()).release());
    proxies.add (other);
    XDevoziKPLIOPhysicalDevice kpl (other);
    kpl.XsetPhysicalDeviceAmpCh1Test (1);
    EXPECT_FALSE (log->XcontainsLine ("XDevoziService::xtcpSendControlCommandAndGetReply: Null device"));
    kpl.XsetPhysicalDeviceBTDisconnect();
    EXPECT_TRUE (log->XcontainsLine ("XDevoziService::xtcpSendControlCommandAndGetReply: Null device"));
}

TEST_F (DevoziPhysicalDevices, SamplingRateBackupAndLogFileAreHandedToTheirProxyClassOnly)
{
    auto identity = XmakeDevozi (XdeviceID());
    juce::ReferenceCountedObjectPtr<XRecordingDevoziProxy> proxy (new XRecordingDevoziProxy (identity.release()));
    juce::String backup ("/tmp/backup.zip"), logFile ("/tmp/device.log");

    // As a Devozi DSP proxy: rate 36, backup 37, log 43.
    proxy->objectID = (QueltaObjectID) 300007;
    XDevoziDSPPhysicalDevice dsp (proxy.get());
    dsp.XsetDeviceSamplingRate (QueltaDSPSamplingRate96KHz);
    dsp.XreadProjectBackupFile (backup);
    dsp.XreadLogfile (logFile);
    XTactraPhysicalDevice tactra (proxy.get());
    tactra.XreadLogfile (logFile);
    const auto calls = proxy->XwaitForCalls (4);
    ASSERT_EQ (calls.size(), 4u);
    std::multiset<int> commands;
    for (const auto& call : calls)
        commands.insert (call.first);
    EXPECT_EQ (commands, (std::multiset<int> { 36, 37, 43, 43 }));

    // Another proxy class: no rate, no backup.
    proxy->objectID = (QueltaObjectID) 300011;
    dsp.XsetDeviceSamplingRate (QueltaDSPSamplingRate48KHz);
    dsp.XreadProjectBackupFile (backup);
    XpumpMessages (20);
    EXPECT_EQ (proxy->XwaitForCalls (5).size(), 4u);

    // A proxy that is no Devozi proxy: no log-file read.
    juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> virentol (new XVirentolDeviceProxy (XmakeVirentol (1).release()));
    XDevoziDSPPhysicalDevice notDevozi (virentol.get());
    notDevozi.XreadLogfile (logFile);
    notDevozi.XsetDeviceSamplingRate (QueltaDSPSamplingRate48KHz);
    XpumpMessages (20);
    EXPECT_FALSE (log->XcontainsLine ("not available"));
}
