#pragma once

#include "network/transport/XUDPServer.h"

/**
    UDP server of the Devozi port (19153). Each datagram is framed on its own: every run from an
    ESC (0x1B) through the next CR (0x0D) is one frame, handed over in order; bytes before an
    ESC and a trailing frame without CR are dropped, so the bytes of one sender are never glued
    to another's.

    Threads: as XUDPServer.
*/
class XUDPDevoziServer : public XUDPServer
{
public:
    XUDPDevoziServer (int port, bool& ok, const juce::String& bindAddress = {})
        : XUDPServer ("XUDPDevoziServer", port, ok, bindAddress) {}

protected:
    void xhandleDatagram (const juce::uint8* data, int length) override;
};
