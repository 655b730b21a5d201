#include "network/support/XHTTPStub.h"
#include "foundation/XThreadStop.h"
#include "network/transport/XSocketIO.h"

XHTTPStub::XHTTPStub (juce::String stubAddress, int stubPort, int lifetime)
    : juce::Thread ("HTTP stub"), address (std::move (stubAddress)), port (stubPort), lifetimeMs (lifetime)
{
}

XHTTPStub::~XHTTPStub()
{
    XstopStub();
}

bool XHTTPStub::XstartStub()
{
    if (! listener.createListener (port, address))
        return false;

    startThread();
    return true;
}

void XHTTPStub::XstopStub()
{
    signalThreadShouldExit();
    listener.close();
    stopThread (XThreadStop::C_limitMs);
}

void XHTTPStub::XsetReply (int newStatus, const juce::String& newBody)
{
    const std::lock_guard<std::mutex> guard (mutex);
    status = newStatus;
    body = newBody;
}

void XHTTPStub::XsetReplyFor (const juce::String& path, int newStatus, const juce::String& newBody)
{
    const std::lock_guard<std::mutex> guard (mutex);
    pathReplies[path] = { newStatus, newBody };
}

std::vector<XHTTPStub::XRequest> XHTTPStub::XgetRequests() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return requests;
}

void XHTTPStub::run()
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) lifetimeMs;

    while (! threadShouldExit() && juce::Time::getMillisecondCounter() < until)
    {
        if (listener.waitUntilReady (true, 20) != 1)
            continue;

        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

        if (connection != nullptr)
            xserve (*connection);
    }
}

void XHTTPStub::xserve (juce::StreamingSocket& connection)
{
    juce::MemoryBlock received;
    const auto until = juce::Time::getMillisecondCounter() + 3000;
    int headerEnd = -1;
    int contentLength = 0;

    // The head up to the blank line, then Content-Length bytes of body (bounded: 64 KiB).
    while (juce::Time::getMillisecondCounter() < until && received.getSize() < 65536)
    {
        if (headerEnd >= 0 && (int) received.getSize() >= headerEnd + 4 + contentLength)
            break;

        if (connection.waitUntilReady (true, 20) != 1)
            continue;

        char buffer[4096];
        const int got = connection.read (buffer, (int) sizeof (buffer), false);

        if (got <= 0)
            break;

        received.append (buffer, (size_t) got);
        const auto text = received.toString();

        if (headerEnd < 0 && (headerEnd = text.indexOf ("\r\n\r\n")) >= 0)
        {
            for (auto& line : juce::StringArray::fromLines (text.substring (0, headerEnd)))
                if (line.startsWithIgnoreCase ("Content-Length:"))
                    contentLength = line.fromFirstOccurrenceOf (":", false, false).trim().getIntValue();
        }
    }

    if (headerEnd < 0)
        return;

    const auto text = received.toString();
    const auto requestLine = text.upToFirstOccurrenceOf ("\r\n", false, false);
    XRequest request { requestLine.upToFirstOccurrenceOf (" ", false, false),
                       requestLine.fromFirstOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" ", false, false),
                       text.substring (headerEnd + 4), text.substring (0, headerEnd) };
    int answerStatus = 0;
    juce::String answerBody;
    {
        const std::lock_guard<std::mutex> guard (mutex);
        requests.push_back (request);
        answerStatus = status;
        answerBody = body;
        auto own = pathReplies.find (request.path);

        if (request.method == "GET" && own != pathReplies.end())
        {
            answerStatus = own->second.first;
            answerBody = own->second.second;
        }
    }

    const auto bodyBytes = answerBody.toStdString();
    const auto head = "HTTP/1.1 " + juce::String (answerStatus) + " Stub\r\nContent-Type: application/json\r\nContent-Length: "
                      + juce::String ((int) bodyBytes.size()) + "\r\nConnection: close\r\n\r\n";
    // A socket write may take only part of a large buffer: written in full, waiting as needed.
    XSocketIO::XwriteAll (connection, head.toRawUTF8(), head.getNumBytesAsUTF8(), 3000);
    XSocketIO::XwriteAll (connection, bodyBytes.data(), bodyBytes.size(), 3000);
}
