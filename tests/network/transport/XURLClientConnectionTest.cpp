#include "model/support/XLogCapture.h"
#include "foundation/XThreadStop.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XSocketIO.h"
#include "network/transport/XURLClientConnection.h"

#include <gtest/gtest.h>

namespace
{
    /** Answers each connection with fixed bytes after reading the request (head and the body
        its Content-Length announces), then closes; records every request. */
    class XCannedHTTPPeer : public juce::Thread
    {
    public:
        explicit XCannedHTTPPeer (std::string answerBytes)
            : juce::Thread ("Canned HTTP peer"), answer (std::move (answerBytes))
        {
            listener.createListener (0, "127.0.0.1");
            startThread();
        }

        ~XCannedHTTPPeer() override
        {
            signalThreadShouldExit();
            listener.close();
            stopThread (XThreadStop::C_limitMs);
        }

        int XgetPort() const { return listener.getBoundPort(); }

        std::vector<std::string> XgetRequests() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return requests;
        }

        void run() override
        {
            while (! threadShouldExit())
            {
                std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

                if (connection == nullptr)
                    return;

                std::string request;
                char buffer[4096];
                const auto until = juce::Time::getMillisecondCounter() + 5000;

                while (juce::Time::getMillisecondCounter() < until && ! xcomplete (request))
                {
                    const int got = XSocketIO::XwaitAndRead (*connection, buffer, (int) sizeof (buffer), 20);

                    if (got < 0)
                        break;

                    request.append (buffer, (size_t) got);
                }

                {
                    const std::lock_guard<std::mutex> guard (mutex);
                    requests.push_back (request);
                }

                XSocketIO::XwriteAll (*connection, answer.data(), answer.size(), 3000);
            }
        }

    private:
        static bool xcomplete (const std::string& request)
        {
            const auto headEnd = request.find ("\r\n\r\n");

            if (headEnd == std::string::npos)
                return false;

            const auto lengthAt = request.find ("Content-Length: ");
            const size_t length = lengthAt != std::string::npos && lengthAt < headEnd
                                      ? (size_t) std::atoi (request.c_str() + lengthAt + 16) : 0;
            return request.size() >= headEnd + 4 + length;
        }

        juce::StreamingSocket listener;
        const std::string answer;
        mutable std::mutex mutex;
        std::vector<std::string> requests;
    };

    std::string xanswer (int status, const std::string& body, bool announceLength = true)
    {
        std::string head = "HTTP/1.1 " + std::to_string (status) + " Peer\r\nConnection: close\r\n";

        if (announceLength)
            head += "Content-Length: " + std::to_string (body.size()) + "\r\n";

        return head + "\r\n" + body;
    }

    juce::String xurl (const XCannedHTTPPeer& peer, const juce::String& path)
    {
        return "http://127.0.0.1:" + juce::String (peer.XgetPort()) + path;
    }
}

TEST (XURLClientConnection, RepliesAreReadToTheirEndUnquotedAndParsedAsJSON)
{
    HV_REQUIRE_ISOLATED_NETWORK();

    struct Case
    {
        const char* name;
        std::string answer;
        int status;
        bool success;
        juce::String replyText;
        juce::String json;      // the parsed value written back as JSON, for successful cases
    };

    const std::string quoted = "\"{\\\"gain\\\":-3}\"";
    const Case cases[] = {
        { "object", xanswer (200, "{\"a\":1}"), 200, true, "{\"a\":1}", "{\"a\": 1}" },
        { "array", xanswer (200, "[5.6]"), 200, true, "[5.6]", "[5.6]" },
        { "empty array", xanswer (200, "[]"), 200, true, "[]", "[]" },
        { "quoted object", xanswer (200, quoted), 200, true, juce::String (quoted), "{\"gain\": -3}" },
        { "no length, read to the close", xanswer (200, "[7]", false), 200, true, "[7]", "[7]" },
        { "not JSON", xanswer (200, "{oops"), 200, false, "{oops", {} },
        { "empty body", xanswer (204, ""), 204, false, {}, {} },
        { "server status kept", xanswer (404, "{\"error\":1}"), 404, true, "{\"error\":1}", "{\"error\": 1}" },
        { "UTF-8", xanswer (200, "[\"K\xc3\xb6ln\"]"), 200, true, juce::String::fromUTF8 ("[\"K\xc3\xb6ln\"]"), "[\"K\\u00f6ln\"]" },
        { "text up to a zero byte", xanswer (200, std::string ("[1]\0[2]", 7)), 200, true, "[1]", "[1]" },
        { "1,024 reply bytes", xanswer (200, "[\"" + std::string (1020, 'x') + "\"]"), 200, true, "[\"" + juce::String::repeatedString ("x", 1020) + "\"]", {} },
        { "1,025 reply bytes", xanswer (200, "[\"" + std::string (1021, 'x') + "\"]"), 200, true, "[\"" + juce::String::repeatedString ("x", 1021) + "\"]", {} },
        { "nested too deep", xanswer (200, std::string (100000, '[')), 200, false, juce::String::repeatedString ("[", 100000), {} },
        { "cut answer", "HTTP/1.1 200 Peer\r\nContent-Length: 10\r\n\r\n[1]", 0, false, {}, {} },
        { "over the cap", xanswer (200, std::string ((size_t) XURLClientConnection::C_maxReplyBytes + 1, ' ')), 0, false, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        XCannedHTTPPeer peer (c.answer);
        XURLClientConnection connection;
        juce::var reply;
        int status = -1;
        bool success = ! c.success;
        connection.XsendURLRequest (reply, xurl (peer, "/dspmodctrllist/0"), "GET", {}, status, success);
        EXPECT_EQ (status, c.status);
        EXPECT_EQ (success, c.success);
        EXPECT_EQ (connection.XgetReplyText(), c.replyText);

        if (c.json.isNotEmpty())
            EXPECT_EQ (juce::JSON::toString (reply, true), c.json);
    }
}

TEST (XURLClientConnection, TheRequestCarriesItsMethodTheJSONHeaderAndOnlyABodyItWasGiven)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XCannedHTTPPeer peer (xanswer (200, "[]"));
    XURLClientConnection connection;
    juce::var reply;
    int status = 0;
    bool success = false;

    connection.XsendURLRequest (reply, xurl (peer, "/dspmodctrllist/0"), "GET", {}, status, success);
    connection.XsendURLRequest (reply, xurl (peer, "/dsp/Mixer/Gain/0"), "PUT", "[-12]", status, success);
    EXPECT_TRUE (success);

    const auto requests = peer.XgetRequests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].rfind ("GET /dspmodctrllist/0 HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE (requests[0].find ("\r\nContent-Type: application/json\r\n"), std::string::npos);
    EXPECT_EQ (requests[0].find ("Content-Length"), std::string::npos);
    EXPECT_EQ (requests[0].substr (requests[0].size() - 4), "\r\n\r\n");   // no body

    EXPECT_EQ (requests[1].rfind ("PUT /dsp/Mixer/Gain/0 HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE (requests[1].find ("\r\nContent-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE (requests[1].find ("\r\nContent-Length: 5\r\n"), std::string::npos);
    EXPECT_EQ (requests[1].substr (requests[1].size() - 9), "\r\n\r\n[-12]");
}

TEST (XURLClientConnection, URLsThatCouldSendTheRequestElsewhereAreRefusedUnsent)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XCannedHTTPPeer peer (xanswer (200, "[]"));
    const juce::String port (peer.XgetPort());
    const juce::String refused[] = {
        "http://localhost:" + port + "/x",                 // a name, not an address
        "http://127.0.0.1:" + port + "//evil.example/x",
        "http://127.0.0.1:" + port + "/a@b",
        "http://user@127.0.0.1:" + port + "/x",
        "http://127.0.0.1:" + port + "/a\\b",
        "http://127.0.0.1:" + port + "/a\r\nX-Injected: 1",
        "http://127.0.0.1:" + port + "/a\nb",
        "https://127.0.0.1:" + port + "/x",
        "http://127.0.0.1:99999/x",
        "http://127.0.0.1:/x",
        "http://127.0.0.1.5:" + port + "/x",
        "http://[::1]:" + port + "/x",
        "",
    };

    HVTest::XLogCapture log ("url-refused", XLogLevelError);

    for (const auto& url : refused)
    {
        SCOPED_TRACE (url.toStdString());
        XURLClientConnection connection;
        juce::var reply;
        int status = -1;
        bool success = true;
        connection.XsendURLRequest (reply, url, "GET", {}, status, success);
        EXPECT_EQ (status, 0);
        EXPECT_FALSE (success);
        EXPECT_TRUE (connection.XgetReplyText().isEmpty());
    }

    EXPECT_TRUE (peer.XgetRequests().empty());
    EXPECT_TRUE (log.XcontainsLine ("XURLClientConnection->XsendURLRequest: refused request"));
}

TEST (XURLClientConnection, AnUnreachableHostAnswersStatusZero)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::StreamingSocket closed;
    ASSERT_TRUE (closed.createListener (0, "127.0.0.1"));
    const int port = closed.getBoundPort();
    closed.close();

    XURLClientConnection connection;
    juce::var reply;
    int status = -1;
    bool success = true;
    connection.XsendURLRequest (reply, "http://127.0.0.1:" + juce::String (port) + "/x", "GET", {}, status, success);
    EXPECT_EQ (status, 0);
    EXPECT_FALSE (success);
    EXPECT_TRUE (connection.XgetReplyText().isEmpty());
}
