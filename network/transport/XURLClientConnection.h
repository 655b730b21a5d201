#pragma once

#include <juce_core/juce_core.h>

/**
    One HTTP request with a JSON body and a JSON reply, the transport of the Marvessa devices
    (their parameter reads with "GET" and writes with "PUT"). Made by the caller for its call
    (on its stack), so the replies of requests on several threads never mix.

    The URL must be "http://", a dotted IPv4 address, an optional ":port" and a path that cannot
    re-point the request ("@", "\", CR, LF or a leading "//" are refused): the request goes to
    that address only. One HTTP/1.1 exchange over a socket, the connection closed after it; the
    request carries "Content-Type: application/json" and, when the body is not empty, the body
    as UTF-8 with its length. The reply is read to its end (Content-Length, chunked, or the
    close), at most C_maxReplyBytes, within C_requestTimeoutMs.

    Not through juce::URL: the toolkit's Linux HTTP code writes an extra CR LF before a body
    whenever there are request headers, so a PUT's body would arrive shifted.

    Threads: blocks the calling thread for the whole request; keeps no shared state.
*/
class XURLClientConnection
{
public:
    /** Sends the request. status gets the HTTP status (0 when no answer was read); the reply
        text gets the body as received (UTF-8, invalid bytes kept as the byte's character, up to
        the first zero byte); success is true when that text, without one pair of enclosing
        quotes and with every backslash-quote a quote, parses as JSON into reply (as untrusted
        JSON: nesting, values and numbers bounded). A refused URL
        is logged and sends nothing. */
    void XsendURLRequest (juce::var& reply, const juce::String& url, const juce::String& method, const juce::String& body,
                          int& status, bool& success);

    /** The reply text of the last request, before unescaping. */
    const juce::String& XgetReplyText() const noexcept     { return replyText; }

    /** Splits an acceptable URL (see above) into host, port (80 when none) and path. */
    static bool XsplitURL (const juce::String& url, juce::String& host, int& port, juce::String& path);

    /** Whether a path may follow "host:port" in a URL. */
    static bool XisSafeTarget (const juce::String& target);

    /** The status and body of an HTTP/1.1 answer as read to the connection's close (body by
        Content-Length, chunked, or to the end); false when the answer is cut or malformed or
        its body exceeds C_maxReplyBytes. */
    static bool XreadHTTPAnswer (const juce::MemoryBlock& answer, int& status, juce::MemoryBlock& body);

    /** The reply text of a body (see XsendURLRequest) and its JSON value; true when it parsed. */
    static bool XparseReply (const juce::MemoryBlock& body, juce::String& text, juce::var& reply);

    static constexpr int C_maxReplyBytes = 1024 * 1024;
    static constexpr int C_requestTimeoutMs = 3000;

    static const juce::String C_jsonContent;

private:
    juce::String replyText;
};
