#pragma once

#include "network/proxy/XProxyTickSource.h"
#include "network/transport/XNetworkTimerListener.h"

/**
    Hangs the proxies' tick on the program's one 1000 ms network tick: a listener of
    XNetworkTimerManager whose every tick runs XtickNow of the proxy tick source it owns. The
    start-up makes that source the proxies' default (XconnectProxyManagersToServices); tests
    keep their own hand-driven XProxyTickSource instead.

    Threads: XtimerCallback on the message thread (the network tick); the rest on the thread
    that starts up or shuts down the network.
*/
class XProxyNetworkTick : public XNetworkTimerListener
{
public:
    XProxyNetworkTick() = default;
    ~XProxyNetworkTick() override = default;

    /** The source the proxies and the processor pool register with. */
    XProxyTickSource& XgetTickSource() noexcept     { return tickSource; }

    /** One network tick: every proxy tick listener once. */
    void XtimerCallback() override                  { tickSource.XtickNow(); }

private:
    XProxyTickSource tickSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProxyNetworkTick)
};
