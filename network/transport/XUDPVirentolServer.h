#pragma once

#include "network/transport/XUDPServer.h"

/**
    UDP server of the Virentol ports (10002, 10006, 10003): each datagram is one frame, 0x04,
    length L, ..., 0x05 at L + 1; anything else is dropped with a (rate-limited) log line, and
    bytes beyond the frame are ignored. With filtering on, the message filters may drop frames.

    Threads: as XUDPServer.
*/
class XUDPVirentolServer : public XUDPServer
{
public:
    XUDPVirentolServer (int port, bool& ok, const juce::String& bindAddress = {})
        : XUDPServer ("XUDPVirentolServer", port, ok, bindAddress) {}

protected:
    void xhandleDatagram (const juce::uint8* data, int length) override;
};
