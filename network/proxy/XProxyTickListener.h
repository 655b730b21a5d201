#pragma once

/**
    Whatever hangs on the network tick of the proxies: the device proxies while their device is
    online (heartbeat countdown) and the processor pool (idle processors).

    XtimerCallback is called once per tick, on the thread that drives the tick (the message
    thread in the application).

    @see XProxyTickSource
*/
class XProxyTickListener
{
public:
    virtual ~XProxyTickListener() = default;

    /** One network tick (1000 ms in the application). */
    virtual void XtimerCallback() = 0;
};
