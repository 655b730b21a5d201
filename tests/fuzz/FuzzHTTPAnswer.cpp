// Fuzz target of the HTTP answer reader of the URL client connection: status line, head, body by
// Content-Length, chunked or to the close. It may refuse an answer, but never read outside it,
// hand back a body larger than the cap or one the answer does not hold.

#include "network/transport/XURLClientConnection.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::MemoryBlock answer;

    if (size > 0)
        answer.append (data, size);

    int status = 0;
    juce::MemoryBlock body;

    if (XURLClientConnection::XreadHTTPAnswer (answer, status, body))
    {
        if (body.getSize() > (size_t) XURLClientConnection::C_maxReplyBytes || body.getSize() > size)
            __builtin_trap();

        // The parse the request makes of a body it took.
        juce::String text;
        juce::var reply;
        XURLClientConnection::XparseReply (body, text, reply);
    }

    return 0;
}
