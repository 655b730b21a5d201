#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XURLConnectionListener.h"

/**
    The service of Marvessa DSP devices, read and written over HTTP on port 8000. Its HTTP work
    comes later; until then XURLCompleted reports that it is not available. The console never
    starts its thread.

    Threads: XURLCompleted on the thread that ran the request.
*/
class XMarvessaService : public XNetworkService,
                         public XURLConnectionListener,
                         public XServiceInstance<XMarvessaService>
{
public:
    XMarvessaService();
    ~XMarvessaService() override;

    void run() override;

    void XURLCompleted (int requestID, juce::String url, bool succeeded, int statusCode,
                        bool& handled, juce::String reply) override;

    static const juce::String C_httpPrefix;
    static const juce::String C_httpPortString;
    static const juce::String C_controlListCmd;
    static const juce::String C_jsonContent;
    static const juce::String C_httpGetCmd;
    static const juce::String C_httpPutCmd;

private:
    juce::CriticalSection serviceLock;                      // guards both tables
    juce::HashMap<juce::String, juce::String> deviceAddresses { 101 };
    juce::HashMap<juce::String, int> pendingReads { 101 };
};
