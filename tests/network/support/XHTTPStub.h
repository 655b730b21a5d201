#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <vector>

/**
    An HTTP device for tests: it listens on one address and port, takes one request per
    connection (request line, headers, a body of Content-Length bytes), records it and answers
    with the status and body the test set for that request, then closes. Each request keeps its
    own reply: the answer is chosen when the request is read.

    Threads: configure, then XstartStub and XstopStub on one thread; the stub's own thread serves.
*/
class XHTTPStub : public juce::Thread
{
public:
    XHTTPStub (juce::String address, int port, int lifetimeMs = 20000);
    ~XHTTPStub() override;

    bool XstartStub();
    void XstopStub();

    /** The answer to the requests from now on. */
    void XsetReply (int status, const juce::String& body);

    /** The answer to GET requests of one path from now on (the device's own values); other
        requests keep the general reply. */
    void XsetReplyFor (const juce::String& path, int status, const juce::String& body);

    struct XRequest
    {
        juce::String method, path, body, head;
    };

    std::vector<XRequest> XgetRequests() const;

    void run() override;

private:
    void xserve (juce::StreamingSocket& connection);

    const juce::String address;
    const int port;
    const int lifetimeMs;
    juce::StreamingSocket listener;

    mutable std::mutex mutex;       // guards the reply and the requests
    int status = 200;
    juce::String body { "[]" };
    std::vector<XRequest> requests;
    std::map<juce::String, std::pair<int, juce::String>> pathReplies;
};
