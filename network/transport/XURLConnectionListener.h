#pragma once

#include <juce_core/juce_core.h>

/**
    Told when an HTTP request has completed: request ID, URL, whether it succeeded, the HTTP
    status code, a flag the listener may set, and the reply text.

    Threads: called on the thread that ran the request.
*/
class XURLConnectionListener
{
public:
    virtual ~XURLConnectionListener() = default;

    virtual void XURLCompleted (int requestID, juce::String url, bool succeeded, int statusCode,
                                bool& handled, juce::String reply) = 0;
};
