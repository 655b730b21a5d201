#include "network/proxy/XProxyTestSupport.h"

#include "model/physical/XProxyServiceConnection.h"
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
