#pragma once

#include "network/transport/XTCPDevoziProcessor.h"

/**
    Processor of 3rd-party control text lines: a request is a line from its first byte that is
    not a carriage return through the next carriage return; leading carriage returns are
    dropped. Lines are at most 64 KiB.

    Threads: as XTCPProcessor.
*/
class XTCPDevozi3rdPartyControlProcessor : public XTCPDevoziProcessor
{
public:
    XTCPDevozi3rdPartyControlProcessor (juce::StreamingSocket* socket, XServerProcessListener* listener)
        : XTCPDevoziProcessor (socket, listener, "XTCPDevozi3rdPartyControlProcessor") {}

protected:
    juce::uint8 xgetStartByte() const override      { return 0; }
    size_t xgetMaxRequestSize() const override      { return 64 * 1024; }
};
