#include "network/services/XMarvessaService.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "network/proxy/XMarvessaDeviceServiceListener.h"
#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "foundation/XThreadStop.h"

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
    stopRequested = false;

    try
    {
        // Nothing periodic: the requests run on their callers' threads.
        while (! threadShouldExit() && ! stopRequested)
            wait (1000);
    }
    catch (...)
    {
        if (XThreadStop::XisThreadKill())
            throw;   // a thread being killed must unwind
        XLogger::Xlog (XLogLevelError, "XMarvessaService->run: Exception detected! Skipping...");
    }
}

juce::uint32 XMarvessaService::XgetIPv4Key (const juce::String& ipText)
{
    return XUtility::XconvertStringToIPAddress (ipText);
}

void XMarvessaService::XaddDeviceServiceListener (XMarvessaDeviceServiceListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XMarvessaService::XremoveDeviceServiceListener (XMarvessaDeviceServiceListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

void XMarvessaService::XaddPendingDevice (const juce::String& ipText, juce::uint64 deviceID, const juce::String& modelName)
{
    const auto key = XgetIPv4Key (ipText);
    const juce::ScopedLock scoped (serviceLock);
    pendingDeviceIDs.set (key, deviceID);
    pendingModelNames.set (key, modelName);
}

bool XMarvessaService::XisPending (const juce::String& ipText) const
{
    const auto key = XgetIPv4Key (ipText);
    const juce::ScopedLock scoped (serviceLock);
    return pendingDeviceIDs.contains (key) || pendingModelNames.contains (key);
}

void XMarvessaService::XURLCompleted (int, juce::String url, bool, int statusCode, bool&, juce::String)
{
    if (statusCode != 200)
        return;

    const auto ipText = url.fromFirstOccurrenceOf (C_httpPrefix, false, false).upToFirstOccurrenceOf (C_httpPortString, false, false);
    const auto key = XgetIPv4Key (ipText);
    juce::uint64 deviceID = 0;
    juce::String modelName;
    {
        const juce::ScopedLock scoped (serviceLock);

        if (! pendingDeviceIDs.contains (key) || ! pendingModelNames.contains (key))
        {
            // The text comes from a URL: only its printable ASCII goes to the log.
            XLogger::Xlog (XLogLevelError, "XMarvessaService::XURLCompleted Detected unexpected IP address : "
                                               + ipText.retainCharacters ("0123456789.abcdefABCDEF:").substring (0, 64));
            return;
        }

        deviceID = pendingDeviceIDs[key];
        modelName = pendingModelNames[key];
        pendingDeviceIDs.remove (key);
        pendingModelNames.remove (key);
    }

    juce::Array<XMarvessaDeviceServiceListener*> current;
    {
        const juce::ScopedLock scoped (listenerLock);
        current = listeners;
    }

    bool unknown = false;

    for (int i = current.size() - 1; i >= 0; --i)
        current.getUnchecked (i)->XDeviceHeartBeatReceived (deviceID, unknown);

    if (unknown)
        for (int i = current.size() - 1; i >= 0; --i)
            current.getUnchecked (i)->XNewDeviceHeartBeatReceived (deviceID, modelName, ipText, {}, {}, false);

    for (int i = current.size() - 1; i >= 0; --i)
        current.getUnchecked (i)->XupdateDeviceOnlineCount (deviceID, 0);
}

//==============================================================================
// Parameter reads and writes

namespace
{
    /** The request URL of a target on a Marvessa device, or empty for another family or a
        target that could leave the device's path. */
    juce::String xurlFor (XDeviceID* device, const juce::String& target)
    {
        auto* marvessa = dynamic_cast<XMarvessaDeviceID*> (device);

        if (marvessa == nullptr || ! XURLClientConnection::XisSafeTarget (target))
            return {};

        return XDSPMarvessaParameterID::XgenerateRequestURL (XMarvessaService::C_httpPrefix, marvessa->ipText,
                                                             XMarvessaService::C_httpPortString, target);
    }
}

bool XMarvessaService::XsendDSPRead (XDeviceID* device, const juce::String& target, juce::String& value)
{
    const auto url = xurlFor (device, target);

    if (url.isEmpty())
        return false;

    XURLClientConnection connection;
    juce::var parsed;
    int status = 0;
    bool success = false;
    connection.XsendURLRequest (parsed, url, C_httpGetCmd, {}, status, success);

    if (! success || ! parsed.isArray())
        return false;

    const double number = parsed.size() > 0 ? (double) parsed[0] : 0.0;
    value = juce::String (number);
    return true;
}

bool XMarvessaService::XreadControlList (XDeviceID* device, juce::String& reply, int& status)
{
    status = 0;
    const auto url = xurlFor (device, C_controlListCmd);

    if (url.isEmpty())
        return false;

    XURLClientConnection connection;
    juce::var parsed;
    bool success = false;
    connection.XsendURLRequest (parsed, url, C_httpGetCmd, {}, status, success);
    reply = connection.XgetReplyText();
    return success;
}

bool XMarvessaService::XsendDSPWrite (XDeviceID* device, const juce::String& target, int value)
{
    const auto url = xurlFor (device, target);

    if (url.isEmpty())
        return false;

    XURLClientConnection connection;
    juce::var parsed;
    int status = 0;
    bool success = false;
    connection.XsendURLRequest (parsed, url, C_httpPutCmd, "[" + juce::String (value) + "]", status, success);
    return status >= 200 && status < 300;
}
