#include "network/proxy/XProxyTestSupport.h"

#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/physical/XProxyServiceConnection.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/services/XDevoziService.h"
#include "network/services/XVirentolService.h"
#include "network/transport/XNetworkTimerManager.h"

using namespace HVTest;

namespace
{
    class XProxyServiceConnectionTest : public XProxyFixture {};
}

TEST_F (XProxyServiceConnectionTest, WithoutATickTheProxiesHangOnTheNetworkTimerUntilDisconnected)
{
    auto* timer = XNetworkTimerManager::XgetInstance();
    ASSERT_NE (timer, nullptr);
    const int before = timer->XgetNumListeners();

    struct XCounter : XProxyTickListener
    {
        int ticks = 0;
        void XtimerCallback() override { ++ticks; }
    } counter;

    XconnectProxyManagersToServices();
    auto* source = XProxyTickSource::XgetDefault();
    ASSERT_NE (source, nullptr);
    EXPECT_NE (source, &tick);
    EXPECT_EQ (timer->XgetNumListeners(), before + 1);

    source->XaddTickListener (&counter);
    timer->xsetRunningForTesting();   // the watchdog thread may not have cleared its stopped flag yet
    timer->timerCallback();
    EXPECT_EQ (counter.ticks, 1);
    source->XremoveTickListener (&counter);

    XdisconnectProxyManagersFromServices();
    XdisconnectProxyManagersFromServices();
    EXPECT_EQ (XProxyTickSource::XgetDefault(), nullptr);
    EXPECT_EQ (timer->XgetNumListeners(), before);
    XVirentolService::XresetForTesting();
    XDevoziService::XresetForTesting();
}

TEST_F (XProxyServiceConnectionTest, TheParameterRegistryHearsTheLuaDriversWhileConnected)
{
    auto* drivers = XLuaDeviceDriverManager::XgetInstance();
    ASSERT_NE (drivers, nullptr);
    const int before = drivers->XgetNumListeners();

    XconnectProxyManagersToServices (&tick);
    EXPECT_EQ (drivers->XgetNumListeners(), before + 1);

    // A driver's value lands on a proxy of the registry, and a driver reads it back from there.
    XDSPGenericParameterID power;
    power.XsetDevicePhysicalID (0x0A4D0029);
    power.XaddKeyAttr ("POWR");
    power.XregenerateProxyKey();
    juce::var value (1);
    drivers->XLuaDeviceDriverDataUpdated (&power, value, true);

    auto* registry = XDSPProxyManager::XgetExistingInstance();
    ASSERT_NE (registry, nullptr);
    auto proxy = registry->XfindProxy (power.XgetDevicePhysicalID(), power.XgenerateProxyKey());
    ASSERT_NE (proxy, nullptr);
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 1);
    juce::var state;
    drivers->XLuaDeviceDriverDataGetState (&power, state);
    EXPECT_EQ ((int) state, 1);
    proxy = nullptr;

    // Unhooked before the registry goes: the manager outlives it at shutdown.
    XdisconnectProxyManagersFromServices();
    EXPECT_EQ (drivers->XgetNumListeners(), before);
    XLuaDeviceDriverManager::XdeleteInstance();
    XVirentolService::XresetForTesting();
    XDevoziService::XresetForTesting();
}
