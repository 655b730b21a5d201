#include "network/proxy/XProxyTestSupport.h"

#include "model/identities/XQueltaNetworkConfig.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

#include <mutex>

using namespace HVTest;

namespace
{
    /** A Virentol proxy that records the commands it is given instead of sending them. */
    class XRecordingVirentolProxy : public XVirentolDeviceProxy
    {
    public:
        using XVirentolDeviceProxy::XVirentolDeviceProxy;

        bool XperformRemoteCommand (XProxyCommandType command) override                 { return xrecord (command, {}); }
        bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override   { return xrecord (command, { a1 }); }
        bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2) override
        {
            return xrecord (command, { a1, a2 });
        }

        struct Call
        {
            int command;
            juce::Array<juce::var> arguments;
        };

        std::vector<Call> XwaitForCalls (size_t count)
        {
            for (int i = 0; i < 200; ++i)
            {
                {
                    const std::lock_guard<std::mutex> guard (mutex);
                    if (calls.size() >= count)
                        return calls;
                }
                XpumpMessages (10);
            }
            const std::lock_guard<std::mutex> guard (mutex);
            return calls;
        }

    private:
        bool xrecord (XProxyCommandType command, juce::Array<juce::var> arguments)
        {
            const std::lock_guard<std::mutex> guard (mutex);
            calls.push_back ({ (int) command, arguments });
            return true;
        }

        std::mutex mutex;
        std::vector<Call> calls;
    };

    class VirentolPhysicalDevice : public XProxyFixture
    {
    protected:
        juce::ReferenceCountedObjectPtr<XRecordingVirentolProxy> xproxy()
        {
            auto identity = XmakeVirentol (0x0200EE000301ull);
            const juce::uint8 dante[4] = { 172, 16, 0, 9 };
            std::memcpy (identity->dante1IP, dante, 4);
            return new XRecordingVirentolProxy (identity.release());
        }
    };
}

TEST_F (VirentolPhysicalDevice, TheDNSServerTravelsAsOneNumberFirstByteMostSignificant)
{
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    const unsigned char address[4] = { 192, 168, 1, 10 };
    ASSERT_TRUE (device.XsetDeviceDNS (address));
    ASSERT_TRUE (device.XsetDeviceDNS (nullptr));
    const auto calls = proxy->XwaitForCalls (2);
    ASSERT_EQ (calls.size(), 2u);
    // Pooled commands may run in either order.
    std::vector<juce::int64> values;
    for (const auto& c : calls)
    {
        EXPECT_EQ (c.command, 26);
        values.push_back ((juce::int64) c.arguments[0]);
    }
    std::sort (values.begin(), values.end());
    EXPECT_EQ (values, (std::vector<juce::int64> { 0, (juce::int64) 0xC0A8010A }));
}

TEST_F (VirentolPhysicalDevice, EthernetRecordsAreHeldAndHandedOverWithoutDanteEntriesWhenNoDanteProxyIsPaired)
{
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    const unsigned char ip[4] = { 10, 1, 2, 3 }, mask[4] = { 255, 255, 0, 0 }, gateway[4] = { 10, 1, 0, 1 }, dns[4] = { 8, 8, 4, 4 };
    ASSERT_TRUE (device.XsetDeviceEthernet (ip, mask, gateway, true, dns));
    const auto calls = proxy->XwaitForCalls (1);
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].command, 5);
    auto* record = dynamic_cast<XQueltaNetworkConfig*> (calls[0].arguments[0].getObject());
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record, device.XgetNetworkConfig());
    EXPECT_EQ (record->ip[3], 3);
    EXPECT_EQ (record->dnsIP[0], 8);
    EXPECT_TRUE (record->dhcp);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (record->danteIP[i][0] | record->danteIP[i][3], 0);

    // The Dante variant keeps the device's own address and leaves DNS empty.
    const unsigned char d1[4] = { 172, 16, 0, 20 };
    ASSERT_TRUE (device.XsetDeviceDanteEthernet (d1, mask, gateway, false, d1, mask, gateway, true));
    EXPECT_EQ (device.XgetNetworkConfig()->dnsIP[0], 0);
    EXPECT_EQ (device.XgetNetworkConfig()->danteIP[1][3], 20);
    EXPECT_TRUE (device.XgetNetworkConfig()->danteDHCP[1]);
}

TEST_F (VirentolPhysicalDevice, OperationsHandTheirCommandNumbers)
{
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    juce::String interfaceAddress ("10.77.0.1");
    device.XremoteResetDevice();
    device.XperformTCPTest();
    device.XperformUDPTest();
    device.XperformUDPLoopTestStart (interfaceAddress);
    device.XperformUDPLoopTestStop();
    device.XperformClearAllUserData();
    device.XsynchroniseDeviceClock();
    device.XsetTimeZone (true, "UTC");
    device.XsetDevicePassword ("pw");
    const auto calls = proxy->XwaitForCalls (9);
    std::vector<int> numbers;
    for (const auto& c : calls)
        numbers.push_back (c.command);
    std::sort (numbers.begin(), numbers.end());
    EXPECT_EQ (numbers, (std::vector<int> { 0, 4, 9, 10, 11, 12, 16, 25, 27 }));
}

TEST_F (VirentolPhysicalDevice, WithoutAPairedDanteProxyEveryInterfaceAnswersTheFirst)
{
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    ASSERT_NE (device.XgetDanteDeviceIp (0), nullptr);
    EXPECT_EQ (device.XgetDanteDeviceIp (1), device.XgetDanteDeviceIp (0));
    EXPECT_EQ (device.XgetDanteDeviceIp (1)[3], 9);
    EXPECT_EQ (device.XgetDeviceVendor(), "Quelta");
}

TEST_F (VirentolPhysicalDevice, ADanteProxySendsNothingButTheRecordIsStillReplaced)
{
    XDanteDeviceProxy::Ptr dante (new XDanteDeviceProxy (new XDanteDeviceID()));
    XVirentolPhysicalDevice device (dante.get());
    const unsigned char ip[4] = { 10, 0, 0, 1 };
    EXPECT_FALSE (device.XsetDeviceEthernet (ip, ip, ip, false, ip));
    EXPECT_NE (device.XgetNetworkConfig(), nullptr);
    EXPECT_FALSE (device.XsetDeviceDNS (ip));
    EXPECT_EQ (device.XgetDeviceVendor(), "Quelta");
    EXPECT_FALSE (device.XloginToDevice ("x", true));

    XVirentolPhysicalDevice none (nullptr);
    EXPECT_FALSE (none.XloginToDevice ("x", true));
    EXPECT_TRUE (none.XgetDevicePassword().isEmpty());
}
