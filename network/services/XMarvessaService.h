#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XURLConnectionListener.h"

class XDeviceID;

/**
    The service of Marvessa DSP devices, read and written over HTTP on port 8000: the parameter
    reads and writes of the Marvessa parameter proxies (XsendDSPRead, XsendDSPWrite) and the read
    of a device's control list (XreadControlList) run on the caller's thread. XURLCompleted
    reports that it is not available. The console never starts its thread.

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

    /** Reads one parameter's value: GET on the parameter's path, the first element of the JSON
        array in the reply as number text ("5.6"; "0" for an empty array). False, with nothing
        sent, for a device of another family, an address that is not dotted IPv4 or a target
        that could leave the device's path; false for a reply that is not a JSON array, longer
        than C_maxReplyBytes or not UTF-8. Any thread; blocks until the reply or the time-out. */
    static bool XsendDSPRead (XDeviceID* device, const juce::String& target, juce::String& value);

    /** Reads the device's module control list: GET on "/dspmodctrllist/0"; the reply text (at
        most C_maxReplyBytes of UTF-8) and the HTTP status. False, with nothing sent, for a device
        of another family or an address that is not dotted IPv4; false when no whole answer came. */
    static bool XreadControlList (XDeviceID* device, juce::String& reply, int& status);

    /** Writes one parameter's value: PUT on its path with the body "[value]". True only for a
        2xx answer. */
    static bool XsendDSPWrite (XDeviceID* device, const juce::String& target, int value);

    /** The status and body of an HTTP/1.1 answer as read to the connection's close (body by
        Content-Length, chunked, or to the end); false when the answer is cut or malformed or
        its body exceeds C_maxReplyBytes. */
    static bool XreadHTTPAnswer (const juce::MemoryBlock& answer, int& status, juce::MemoryBlock& body);

    /** Whether a target path may follow the device's address in a URL. */
    static bool XisSafeTarget (const juce::String& target);

    static constexpr int C_maxReplyBytes = 1024 * 1024;
    static constexpr int C_requestTimeoutMs = 3000;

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
