#include "network/proxy/XProxyTestSupport.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"

#include <thread>

using namespace HVTest;

namespace
{
    /**
        The managers as the services use them: several receive threads at once, the listener
        calls under the real message-thread lock, the message thread delivering texts, ticking,
        and removing offline devices meanwhile. Run under ThreadSanitizer (scripts/test-tsan.sh)
        this is the check of the locking; here it checks that nothing is lost or doubled.
    */
    class XProxyConcurrencyTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            XListenerGate::XsetDefault (nullptr);      // the real message-thread lock

            auto& registry = XPhysicalDeviceManager::XgetInstance();
            virentol.XaddProxyAddedListener (&registry);
            virentol.XaddProxyRemovedListener (&registry);
            devozi.XaddProxyAddedListener (&registry);
            devozi.XaddProxyRemovedListener (&registry);
            registry.XsetOfflineProxyRemovers ({ &virentol, &devozi });
            registry.XsetWriteDeviceList (false);
        }

        void TearDown() override
        {
            XPhysicalDeviceManager::XgetInstance().XsetOfflineProxyRemovers ({});
            XProxyFixture::TearDown();
        }

        XVirentolDeviceProxyManager virentol;
        XDevoziDeviceProxyManager devozi;
    };
}

TEST_F (XProxyConcurrencyTest, ServiceThreadsAndTheMessageThreadShareTheManagers)
{
    constexpr int numThreads = 4, numDevices = 40, rounds = 6;
    std::atomic<int> running { numThreads };
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back ([this, t, &running]
        {
            for (int round = 0; round < rounds; ++round)
            {
                for (int d = 0; d < numDevices; ++d)
                {
                    // Every thread reports every device: the same devices arrive on several
                    // threads at once, as information, heartbeats and renames.
                    const auto id = (juce::uint64) (1000 + d);
                    auto identity = XmakeVirentol (id, "VIRENTOL-A0808", "Dev-" + juce::String (d) + "-" + juce::String (round));
                    virentol.XDeviceInfoReceived (id, identity.get(), true);
                    virentol.XDeviceHeartBeatReceived (id, (juce::uint16) (t & 2));

                    auto devoziIdentity = XmakeDevozi (id + 5000);
                    devozi.XDeviceInfoReceived (id + 5000, devoziIdentity.get(), (d + t) % 2 == 0, false);
                    bool repeated, unknown, refresh;
                    devozi.XDeviceHeartBeatReceived (id + 5000, repeated, unknown, refresh);

                    if (auto proxy = virentol.XgetDeviceProxy (id))
                        proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandRemoteReset);
                }
            }

            --running;
        });
    }

    auto& registry = XPhysicalDeviceManager::XgetInstance();

    while (running > 0)
    {
        XpumpMessages (2);
        Xtick();

        // The user removes whatever is offline meanwhile; the next report brings it back.
        for (int d = 0; d < numDevices; d += 7)
            registry.XremoveOfflinePhysicalDevice ((juce::uint64) (6000 + d));
    }

    for (auto& thread : threads)
        thread.join();

    XpumpMessages (20);

    EXPECT_EQ (virentol.XgetNumProxies(), numDevices);
    EXPECT_EQ (registry.XgetNumDevices(), virentol.XgetNumProxies() + devozi.XgetNumProxies());

    for (int d = 0; d < numDevices; ++d)
    {
        auto* device = registry.XgetDevice (1000 + d);
        ASSERT_NE (device, nullptr) << d;
        EXPECT_EQ (device->XgetDeviceProxy(), virentol.XgetDeviceProxy ((juce::uint64) (1000 + d)).get());
    }

    EXPECT_EQ (log->Xcount ("try to add in duplicate device"), 0);
}
