#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XURLClientConnection.h"
#include "network/transport/XURLConnectionListener.h"

class XDeviceID;
class XMarvessaDeviceServiceListener;

/**
    The service of Marvessa DSP devices, read and written over HTTP on port 8000: the fixed texts
    of their URLs and the parameter reads and writes of the Marvessa parameter proxies
    (XsendDSPRead, XsendDSPWrite) and the read of a device's control list (XreadControlList),
    each through its own XURLClientConnection on the caller's thread. XURLCompleted announces a device whose request was awaited (the pending tables, by
    IPv4 key) to the device-service listeners. The console never starts its thread and nothing
    fills the pending tables.

    Threads: XURLCompleted on the thread that ran the request; the service lock guards the
    pending tables only and is released before listeners are called.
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

    /** Reads the device's module control list: GET on "/dspmodctrllist/0"; the reply text and
        the HTTP status. False, with nothing sent, for a device of another family or an address
        that is not dotted IPv4; false when no whole answer came or it is not JSON. */
    static bool XreadControlList (XDeviceID* device, juce::String& reply, int& status);

    /** Writes one parameter's value: PUT on its path with the body "[value]". True only for a
        2xx answer. */
    static bool XsendDSPWrite (XDeviceID* device, const juce::String& target, int value);

    void XaddDeviceServiceListener (XMarvessaDeviceServiceListener* listener);
    void XremoveDeviceServiceListener (XMarvessaDeviceServiceListener* listener);

    /** Enters a device whose answer is awaited at the address ipText (key 0 when it is not
        dotted IPv4). */
    void XaddPendingDevice (const juce::String& ipText, juce::uint64 deviceID, const juce::String& modelName);
    bool XisPending (const juce::String& ipText) const;

    /** The four bytes of a dotted IPv4 address, first most significant; 0 when it does not parse. */
    static juce::uint32 XgetIPv4Key (const juce::String& ipText);

    static constexpr int C_maxReplyBytes = XURLClientConnection::C_maxReplyBytes;
    static constexpr int C_requestTimeoutMs = XURLClientConnection::C_requestTimeoutMs;

    static const juce::String C_httpPrefix;
    static const juce::String C_httpPortString;
    static const juce::String C_controlListCmd;
    static const juce::String C_jsonContent;
    static const juce::String C_httpGetCmd;
    static const juce::String C_httpPutCmd;

private:
    mutable juce::CriticalSection serviceLock;              // guards both pending tables
    juce::HashMap<juce::uint32, juce::uint64> pendingDeviceIDs { 101 };
    juce::HashMap<juce::uint32, juce::String> pendingModelNames { 101 };

    juce::CriticalSection listenerLock;                     // guards listeners, never while they are called
    juce::Array<XMarvessaDeviceServiceListener*> listeners;
};
