#include "network/services/XMarvessaService.h"
#include "network/transport/XSocketIO.h"
#include "foundation/XUntrustedJson.h"
#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"

const juce::String XMarvessaService::C_httpPrefix { "http://" };
const juce::String XMarvessaService::C_httpPortString { ":8000" };
const juce::String XMarvessaService::C_controlListCmd { "/dspmodctrllist/0" };
const juce::String XMarvessaService::C_jsonContent { "Content-Type: application/json" };
const juce::String XMarvessaService::C_httpGetCmd { "GET" };
const juce::String XMarvessaService::C_httpPutCmd { "PUT" };

XMarvessaService::XMarvessaService()
    : XNetworkService ("Marvessa Network Service")
{
}

XMarvessaService::~XMarvessaService()
{
    XstopService();
}

void XMarvessaService::run()
{
    XnotAvailable ("XMarvessaService", "run");
}

void XMarvessaService::XURLCompleted (int, juce::String, bool, int, bool&, juce::String)
{
    XnotAvailable ("XMarvessaService", "XURLCompleted");
}

//==============================================================================
// Parameter reads and writes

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

    /** The device's dotted address for a Marvessa device and a safe target, or empty. */
    juce::String xhostFor (XDeviceID* device, const juce::String& target)
    {
        auto* marvessa = dynamic_cast<XMarvessaDeviceID*> (device);

        if (marvessa == nullptr || ! XMarvessaService::XisSafeTarget (target))
            return {};

        // Checked and written back from its bytes: nothing but digits and dots names the host.
        const auto url = XDSPMarvessaParameterID::XgenerateRequestURL (XMarvessaService::C_httpPrefix, marvessa->ipText,
                                                                       XMarvessaService::C_httpPortString, target);
        return url.isEmpty() ? juce::String()
                             : url.fromFirstOccurrenceOf (XMarvessaService::C_httpPrefix, false, false)
                                  .upToFirstOccurrenceOf (XMarvessaService::C_httpPortString, false, false);
    }

    /** One HTTP/1.1 exchange with the device on port 8000, the connection closed after it. The
        answer is read to its end, at most the reply cap plus room for the head. */
    bool xexchange (const juce::String& method, const juce::String& host, const juce::String& path,
                    const juce::String& body, juce::String& reply, int& status)
    {
        constexpr int headRoom = 64 * 1024;
        const int port = XMarvessaService::C_httpPortString.substring (1).getIntValue();
        juce::StreamingSocket socket;
        status = 0;

        if (! socket.connect (host, port, XMarvessaService::C_requestTimeoutMs))
            return false;

        juce::String request = method + " " + path + " HTTP/1.1\r\nHost: " + host + XMarvessaService::C_httpPortString
                               + "\r\nConnection: close\r\n";

        if (body.isNotEmpty())
            request << XMarvessaService::C_jsonContent << "\r\nContent-Length: " << (int) body.getNumBytesAsUTF8() << "\r\n";

        request << "\r\n" << body;

        if (! XSocketIO::XwriteAll (socket, request.toRawUTF8(), request.getNumBytesAsUTF8(), XMarvessaService::C_requestTimeoutMs))
            return false;

        // The answer is read to the device's close (the request asks for it), within the time.
        juce::MemoryBlock answer;
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) XMarvessaService::C_requestTimeoutMs;
        char buffer[8192];

        while (juce::Time::getMillisecondCounter() < until)
        {
            const int got = XSocketIO::XwaitAndRead (socket, buffer, (int) sizeof (buffer), 50);

            if (got < 0)
                break;

            if ((int) answer.getSize() + got > XMarvessaService::C_maxReplyBytes + headRoom)
                return false;

            answer.append (buffer, (size_t) got);
        }

        juce::MemoryBlock bytes;

        if (! XMarvessaService::XreadHTTPAnswer (answer, status, bytes))
            return false;

        if (! juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()), (int) bytes.getSize()))
            return false;

        reply = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
        return true;
    }
}

bool XMarvessaService::XreadHTTPAnswer (const juce::MemoryBlock& answer, int& status, juce::MemoryBlock& body)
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

            if (chunk < 0 || chunk > XMarvessaService::C_maxReplyBytes)
                return false;

            at = lineEnd + 2;

            if (chunk == 0)
                return true;

            if (size - at < chunk || (int) body.getSize() + chunk > XMarvessaService::C_maxReplyBytes)
                return false;

            body.append (bytes + at, (size_t) chunk);
            at += chunk + 2;
        }

        return false;
    }

    const int available = size - at;
    const int length = contentLength >= 0 ? contentLength : available;

    if (length > available || length > XMarvessaService::C_maxReplyBytes)
        return false;

    body.append (bytes + at, (size_t) length);
    return true;
}

bool XMarvessaService::XisSafeTarget (const juce::String& target)
{
    // The path follows "host:port" directly: anything that could end or re-point the authority
    // (user info, a second host, a backslash some parsers treat as "/", line breaks) is refused.
    return target.startsWithChar ('/') && ! target.startsWith ("//") && ! target.containsAnyOf ("@\\\r\n");
}

bool XMarvessaService::XsendDSPRead (XDeviceID* device, const juce::String& target, juce::String& value)
{
    const auto host = xhostFor (device, target);

    if (host.isEmpty())
        return false;

    juce::String reply;
    int status = 0;

    if (! xexchange (C_httpGetCmd, host, target, {}, reply, status))
        return false;

    juce::var parsed;
    juce::String errorText;

    // The reply is the device's: its nesting is bounded before the parser descends into it.
    if (! XUntrustedJson::XparseJson (reply, parsed, errorText) || ! parsed.isArray())
        return false;

    const double number = parsed.size() > 0 ? (double) parsed[0] : 0.0;
    value = juce::String (number);
    return true;
}

bool XMarvessaService::XreadControlList (XDeviceID* device, juce::String& reply, int& status)
{
    status = 0;
    const auto host = xhostFor (device, C_controlListCmd);
    return host.isNotEmpty() && xexchange (C_httpGetCmd, host, C_controlListCmd, {}, reply, status);
}

bool XMarvessaService::XsendDSPWrite (XDeviceID* device, const juce::String& target, int value)
{
    const auto host = xhostFor (device, target);

    if (host.isEmpty())
        return false;

    juce::String reply;
    int status = 0;
    return xexchange (C_httpPutCmd, host, target, "[" + juce::String (value) + "]", reply, status) && status >= 200 && status < 300;
}
