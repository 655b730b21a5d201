#pragma once

#include "network/transport/XUDPServer.h"

/**
    UDP server of the ZU232 adapters (port 1500): only datagrams of exactly 35 bytes are handed
    over; others are dropped silently.

    Threads: as XUDPServer.
*/
class XUDPIP232Server : public XUDPServer
{
public:
    XUDPIP232Server (int port, bool& ok, const juce::String& bindAddress = {})
        : XUDPServer ("XUDPIP232Server", port, ok, bindAddress) {}

    static constexpr int C_replySize = 35;

protected:
    int xgetReadSize() const override   { return 100; }

    void xhandleDatagram (const juce::uint8* data, int length) override
    {
        if (length == C_replySize)
            xassignProcessor (XNetworkProtocolIP232, data, (juce::uint32) length);
    }
};
