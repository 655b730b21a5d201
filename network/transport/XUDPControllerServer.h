#pragma once

#include "network/transport/XUDPServer.h"

/**
    UDP server of a control-logic UDP input block: every datagram of 1 to 1024 bytes is one
    message.

    Threads: as XUDPServer.
*/
class XUDPControllerServer : public XUDPServer
{
public:
    XUDPControllerServer (int port, bool& ok, const juce::String& bindAddress = {})
        : XUDPServer ("XUDPControllerServer", port, ok, bindAddress) {}

protected:
    int xgetReadSize() const override   { return 1024; }

    void xhandleDatagram (const juce::uint8* data, int length) override
    {
        if (length >= 1)
            xassignProcessor (XNetworkProtocolController, data, (juce::uint32) length);
    }
};
