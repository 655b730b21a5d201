#pragma once

#include "network/transport/XTCPProcessor.h"

/**
    Processor of Virentol binary frames: 0x04, length L (or 0xFFFF and a 32-bit length at
    offsets 21 to 24), ..., 0x05 at L + 1. A stream that does not start with 0x04 is resynchronised
    on the next 0x04; a frame announced beyond 32 MiB is skipped without being buffered.

    Threads: as XTCPProcessor.
*/
class XTCPVirentolProcessor : public XTCPProcessor
{
public:
    XTCPVirentolProcessor (juce::StreamingSocket* socket, XServerProcessListener* listener)
        : XTCPProcessor (socket, listener, "XTCPVirentolProcessor") {}

protected:
    void xextractRequests() override;
    size_t xgetInitialBufferSize() const override   { return 2048; }
    bool xshouldWriteReply (unsigned int replyLength) const override;
};
