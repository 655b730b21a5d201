#pragma once

#include "network/transport/XTCPProcessor.h"

/**
    Processor of Devozi text frames: a request runs from the escape byte 0x1B through the next
    carriage return 0x0D. Bytes before an 0x1B are dropped; a request that grows beyond 4 MiB
    without its 0x0D is dropped.

    Threads: as XTCPProcessor.
*/
class XTCPDevoziProcessor : public XTCPProcessor
{
public:
    XTCPDevoziProcessor (juce::StreamingSocket* socket, XServerProcessListener* listener,
                         const juce::String& className = "XTCPDevoziProcessor")
        : XTCPProcessor (socket, listener, className) {}

    static constexpr size_t C_maxFrameSize = 4 * 1024 * 1024;

protected:
    void xextractRequests() override;
    size_t xgetMaxRequestSize() const override   { return C_maxFrameSize; }

    /** The byte a request starts with; 0 for a line that starts at its first byte other than CR. */
    virtual juce::uint8 xgetStartByte() const    { return 0x1B; }
};
