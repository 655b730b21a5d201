#pragma once

#include "network/transport/XTCPProcessor.h"

/**
    Processor of a control-logic TCP input block: no framing; whatever one read brings (up to
    1024 bytes) is one request. Listeners start from a reply length of 0.

    Threads: as XTCPProcessor.
*/
class XTCPControllerProcessor : public XTCPProcessor
{
public:
    XTCPControllerProcessor (juce::StreamingSocket* socket, XServerProcessListener* listener)
        : XTCPProcessor (socket, listener, "XTCPControllerProcessor") {}

protected:
    void xextractRequests() override
    {
        xhandleRequest (static_cast<const juce::uint8*> (request.getData()), used, (unsigned int) used);
        xconsume (used);
    }

    size_t xgetMaxRequestSize() const override          { return 1024; }
    unsigned int xgetInitialReplyLength() const override   { return 0; }
};
