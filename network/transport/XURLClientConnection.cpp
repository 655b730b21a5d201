#include "network/transport/XURLClientConnection.h"

#include "foundation/XDeviceText.h"
#include "foundation/XLogger.h"
#include "foundation/XUntrustedJson.h"
#include "foundation/XUtility.h"
#include "network/transport/XSocketIO.h"

const juce::String XURLClientConnection::C_jsonContent { "Content-Type: application/json" };

namespace
{
    /** Head text of an answer: bytes outside printable ASCII become "?", so no decoder meets them. */
    juce::String xasciiText (const char* bytes, int length)
    {
        std::string text (bytes, (size_t) juce::jmax (0, length));

        for (auto& c : text)
            if ((unsigned char) c < 0x20 && c != '\r' && c != '\n' && c != '\t')
                c = '?';
            else if ((unsigned char) c > 0x7E)
                c = '?';

        return juce::String (text.c_str());
    }

    /** One HTTP/1.1 exchange, the connection closed after it: the raw answer, read to the
        peer's close within the time-out and the cap. False when no answer could be had. */
    bool xexchange (const juce::String& method, const juce::String& host, int port, const juce::String& path,
                    const juce::String& body, juce::MemoryBlock& answer)
    {
        constexpr int headRoom = 64 * 1024;
        juce::StreamingSocket socket;

        if (! socket.connect (host, port, XURLClientConnection::C_requestTimeoutMs))
            return false;

        juce::String request = method + " " + path + " HTTP/1.1\r\nHost: " + host + ":" + juce::String (port)
                               + "\r\nConnection: close\r\n" + XURLClientConnection::C_jsonContent + "\r\n";

        if (body.isNotEmpty())
            request << "Content-Length: " << (int) body.getNumBytesAsUTF8() << "\r\n";

        request << "\r\n" << body;

        if (! XSocketIO::XwriteAll (socket, request.toRawUTF8(), request.getNumBytesAsUTF8(), XURLClientConnection::C_requestTimeoutMs))
            return false;

        // The answer is read to the peer's close (the request asks for it), within the time.
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) XURLClientConnection::C_requestTimeoutMs;
        char buffer[8192];

        while (juce::Time::getMillisecondCounter() < until)
        {
            const int got = XSocketIO::XwaitAndRead (socket, buffer, (int) sizeof (buffer), 50);

            if (got < 0)
                break;

            if ((int) answer.getSize() + got > XURLClientConnection::C_maxReplyBytes + headRoom)
                return false;

            answer.append (buffer, (size_t) got);
        }

        return answer.getSize() > 0;
    }
}

void XURLClientConnection::XsendURLRequest (juce::var& reply, const juce::String& url, const juce::String& method,
                                            const juce::String& body, int& status, bool& success)
{
    status = 0;
    success = false;
    replyText = {};
    juce::String host, path;
    int port = 0;

    if (! XsplitURL (url, host, port, path) || method.isEmpty() || method.containsAnyOf (" \r\n"))
    {
        XLogger::Xlog (XLogLevelError, "XURLClientConnection->XsendURLRequest: refused request; the URL must be http:// to an IPv4 address and a plain path");
        return;
    }

    juce::MemoryBlock answer, bytes;
    int answered = 0;

    if (! xexchange (method, host, port, path, body, answer) || ! XreadHTTPAnswer (answer, answered, bytes))
        return;

    status = answered;

    if (bytes.isEmpty())
        return;

    success = XparseReply (bytes, replyText, reply);
}

bool XURLClientConnection::XparseReply (const juce::MemoryBlock& body, juce::String& text, juce::var& reply)
{
    text = XDeviceText::XfromBytes (body.getData(), body.getSize());

    // The device's text is bounded in depth, values and numbers before the parser sees it.
    juce::String error;
    return text.isNotEmpty() && XUntrustedJson::XparseJson (XUtility::XunescapeString (text), reply, error);
}

bool XURLClientConnection::XsplitURL (const juce::String& url, juce::String& host, int& port, juce::String& path)
{
    if (! url.startsWith ("http://"))
        return false;

    const auto rest = url.substring (7);
    const int pathStart = rest.indexOfChar ('/');
    const auto authority = pathStart < 0 ? rest : rest.substring (0, pathStart);
    path = pathStart < 0 ? juce::String ("/") : rest.substring (pathStart);
    const auto hostText = authority.upToFirstOccurrenceOf (":", false, false);
    port = 80;

    if (authority.containsChar (':'))
    {
        const auto portText = authority.fromFirstOccurrenceOf (":", false, false);

        if (portText.isEmpty() || portText.length() > 5 || ! portText.containsOnly ("0123456789"))
            return false;

        port = portText.getIntValue();
    }

    juce::uint8 address[4] = {};

    if (port < 1 || port > 65535 || ! XUtility::XconvertStringToIPAddress (hostText, address) || ! XisSafeTarget (path))
        return false;

    // Written back from its bytes: nothing but digits and dots names the host.
    host = XUtility::XconvertIpAddressToString (address);
    return true;
}

bool XURLClientConnection::XisSafeTarget (const juce::String& target)
{
    // The path follows "host:port" directly: anything that could end or re-point the authority
    // (user info, a second host, a backslash some parsers treat as "/", line breaks) is refused.
    return target.startsWithChar ('/') && ! target.startsWith ("//") && ! target.containsAnyOf ("@\\\r\n ");
}

bool XURLClientConnection::XreadHTTPAnswer (const juce::MemoryBlock& answer, int& status, juce::MemoryBlock& body)
{
    const auto* bytes = static_cast<const char*> (answer.getData());
    const auto size = (int) answer.getSize();
    int headEnd = -1;

    for (int i = 0; i + 3 < size; ++i)
        if (bytes[i] == '\r' && bytes[i + 1] == '\n' && bytes[i + 2] == '\r' && bytes[i + 3] == '\n')
        {
            headEnd = i;
            break;
        }

    if (headEnd < 0)
        return false;

    const auto head = xasciiText (bytes, headEnd);
    const auto lines = juce::StringArray::fromLines (head);

    if (lines.isEmpty() || ! lines[0].startsWith ("HTTP/1."))
        return false;

    status = lines[0].fromFirstOccurrenceOf (" ", false, false).getIntValue();
    int contentLength = -1;
    bool chunked = false;

    for (auto& line : lines)
    {
        if (line.startsWithIgnoreCase ("Content-Length:"))
            contentLength = line.fromFirstOccurrenceOf (":", false, false).trim().getIntValue();
        else if (line.startsWithIgnoreCase ("Transfer-Encoding:") && line.containsIgnoreCase ("chunked"))
            chunked = true;
    }

    int at = headEnd + 4;
    body.reset();

    if (chunked)
    {
        while (at < size)
        {
            int lineEnd = at;

            while (lineEnd + 1 < size && ! (bytes[lineEnd] == '\r' && bytes[lineEnd + 1] == '\n'))
                ++lineEnd;

            if (lineEnd + 1 >= size)
                return false;

            const auto chunk = xasciiText (bytes + at, juce::jmin (lineEnd - at, 64)).trim().getHexValue32();

            if (chunk < 0 || chunk > XURLClientConnection::C_maxReplyBytes)
                return false;

            at = lineEnd + 2;

            if (chunk == 0)
                return true;

            if (size - at < chunk || (int) body.getSize() + chunk > XURLClientConnection::C_maxReplyBytes)
                return false;

            body.append (bytes + at, (size_t) chunk);
            at += chunk + 2;
        }

        return false;
    }

    const int available = size - at;
    const int length = contentLength >= 0 ? contentLength : available;

    if (length > available || length > XURLClientConnection::C_maxReplyBytes)
        return false;

    body.append (bytes + at, (size_t) length);
    return true;
}
