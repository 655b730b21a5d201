#pragma once

/**
    Something that does periodic network work on the one 1000 ms network tick: clients reap idle
    connections, servers retire idle processors, proxies count heartbeats down.

    @see XNetworkTimerManager
*/
class XNetworkTimerListener
{
public:
    virtual ~XNetworkTimerListener() = default;

    /** Called once per tick on the message thread, with the tick's listener lock held: it must
        not wait for a thread that is itself waiting to register or remove a listener. */
    virtual void XtimerCallback() = 0;
};
