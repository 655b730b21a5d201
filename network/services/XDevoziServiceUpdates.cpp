// XDevoziService: the update connection of each device (subscriptions, asynchronous frames,
// dropping a device) and the stop of the clients.

#include "network/services/XDevoziService.h"

#include "foundation/XLogger.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/transport/XTCPDevoziClient.h"

void XDevoziService::XsetControlClient (XTCPDevoziClient* client)
{
    if (auto* previous = controlClient.exchange (client))
        xletGoOfClient (*previous);
    if (client != nullptr)
        xtakeClient (*client);
}

void XDevoziService::xtakeClient (XTCPDevoziClient& client)
{
    client.XaddDevoziMessageListener (this);
    // A device taken back from an address it had been moved to (by whoever answered there as
    // the device while it was silent) gets no connection there again, whatever still names
    // that address: a frame from a connection being let go, a device record not yet updated.
    client.XsetConnectGate ([this] (juce::uint64 deviceID, const juce::String& address)
                            { return ! heardDevices.XisTakenBackFrom (deviceID, address); });
}

void XDevoziService::xletGoOfClient (XTCPDevoziClient& client)
{
    client.XsetConnectGate ({});
    client.XremoveDevoziMessageListener (this);
}

juce::MemoryBlock XDevoziService::XbuildKeepAliveFrame()
{
    XDevoziNumericMessage probe;
    probe.XinitializeMessage (QueltaDevoziCommandKeepAlive, 0);
    return { probe.XgetMessageBuffer(), (size_t) probe.XgetMessageLength() };
}

void XDevoziService::XsetUpdateClient (XTCPDevoziClient* client)
{
    if (auto* previous = updateClient.exchange (client))
        xletGoOfClient (*previous);
    if (client != nullptr)
        xtakeClient (*client);
}

void XDevoziService::XstopClient()
{
    // The fetches use the control client, which the console deletes after this.
    xwaitForDeviceInfoFetches();
    for (auto* client : { controlClient.exchange (nullptr), updateClient.exchange (nullptr) })
    {
        if (client == nullptr)
            continue;
        client->XstopClient();
        xletGoOfClient (*client);
    }
}

//==============================================================================
bool XDevoziService::xcheckAndCreateUpdateTCPConnection (juce::uint64 deviceID, const juce::String& address, int updatePort)
{
    auto* client = updateClient.load();
    if (client == nullptr || deviceID == 0 || updatePort <= 0)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::xcheckAndCreateUpdateTCPConnection: Error writing TCP async message to remote, null connection or ID");
        return false;
    }
    // A connection the device closed, or one let go, no longer counts: it is replaced here (the
    // client retires an inactive connection nobody uses when asked for it again). One that is
    // there already was not opened here: false.
    if (client->XcheckTCPConnectionActive (deviceID, address, updatePort))
        return false;

    juce::Array<const juce::String*> targets;
    dspListeners.call ([&] (XDevoziDSPServiceListener& l) { l.XObtainStartupSubscriptionList (deviceID, targets); });
    if (targets.isEmpty())
    {
        // Nothing to subscribe: a bare keep-alive opens the connection.
        const auto probe = XbuildKeepAliveFrame();
        if (client->XsendMessage (deviceID, address, updatePort, false, probe.getData(), (juce::uint32) probe.getSize()))
            return true;
        XLogger::Xlog (XLogLevelError, "XDevoziService::xcheckAndCreateUpdateTCPConnection: Error connectin update TCP connection");
        return false;
    }
    XDevoziNumericMessage subscribe;
    subscribe.XinitializeMessage (QueltaDevoziCommandSubscribe, 0);
    for (auto* target : targets)
        if (target != nullptr)
            subscribe.XaddSegment (QueltaDevoziCommandSubscribe, *target, juce::String());
    // A subscription that did not go out is a failure, not an opened connection.
    if (client->XsendStartupMessage (deviceID, address, updatePort, subscribe.XgetMessageBuffer(), subscribe.XgetMessageLength()))
        return true;
    XLogger::Xlog (XLogLevelError, "XDevoziService::xcheckAndCreateUpdateTCPConnection: Error sending initial startup subscription message");
    return false;
}

bool XDevoziService::xtcpSendUpdateAysncCommand (XDeviceID* device, XDevoziMessage* message)
{
    auto* devozi = xdevozi (device);
    if (devozi == nullptr || message == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::xtcpSendAysncCommand: Null device to send to! Operation aborted!");
        return false;
    }
    static const char* const failure = "XDevoziService::xtcpSendAysncCommand: Error writing TCP async message to remote, null connection or ID";
    auto* client = updateClient.load();
    if (client == nullptr || devozi->deviceID == 0)
    {
        XLogger::Xlog (XLogLevelError, failure);
        return false;
    }
    xcheckAndCreateUpdateTCPConnection (devozi->deviceID, devozi->ipText, (int) devozi->updatePort);
    if (! client->XsendMessage (devozi->deviceID, devozi->ipText, (int) devozi->updatePort, false,
                                message->XgetMessageBuffer(), message->XgetMessageLength()))
    {
        XLogger::Xlog (XLogLevelError, failure);
        return false;
    }
    return true;
}

void XDevoziService::xsendSubscriptionFrame (const char* operation, XDeviceID* device, const juce::Array<const juce::String*>& targets,
                                             QueltaDevoziCommandID command)
{
    const juce::String prefix = juce::String ("XDevoziService::") + operation + ": ";
    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Null device to send to! Operation aborted!");
        return;
    }
    if (targets.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, prefix + "empty subscription list! Operation aborted!");
        return;
    }
    XDevoziNumericMessage message;
    message.XinitializeMessage (command, 0);
    for (auto* target : targets)
        if (target != nullptr)
            message.XaddSegment (command, *target, juce::String());
    xtcpSendUpdateAysncCommand (device, &message);
}

void XDevoziService::XsendDSPSubscriptionMessage (XDeviceID* device, const juce::Array<const juce::String*>& targets)
{
    xsendSubscriptionFrame ("XsendDSPSubscriptionMessage", device, targets, QueltaDevoziCommandSubscribe);
}

void XDevoziService::XsendDSPUnsubscriptionMessage (XDeviceID* device, const juce::Array<const juce::String*>& targets)
{
    xsendSubscriptionFrame ("XsendDSPUnsubscriptionMessage", device, targets, QueltaDevoziCommandUnsubscribe);
}

bool XDevoziService::XdisconnectRemoteDevice (XDeviceID* device, bool releaseControl)
{
    auto* devozi = xdevozi (device);
    if (devozi == nullptr)
        return false;
    if (auto* control = controlClient.load(); releaseControl && control != nullptr)
        control->XreleaseConnection (devozi->deviceID, devozi->ipText, (int) devozi->controlPort);

    if (auto* update = updateClient.load())
    {
        if (devozi->deviceID == 0)
            XLogger::Xlog (XLogLevelError, "XDevoziService::xunscribeAllforUpdateTCPConnection: Error writing TCP async message to remote, null connection or ID");
        else if (update->XcheckTCPConnectionActive (devozi->deviceID, devozi->ipText, (int) devozi->updatePort))
        {
            // Only a live connection holds subscriptions: a fresh one would be opened just to
            // undo nothing (and to an address the device may have left).
            juce::Array<const juce::String*> targets;
            dspListeners.call ([&] (XDevoziDSPServiceListener& l) { l.XObtainStartupSubscriptionList (devozi->deviceID, targets); });
            if (! targets.isEmpty())
            {
                XDevoziNumericMessage unsubscribe;
                unsubscribe.XinitializeMessage (QueltaDevoziCommandUnsubscribe, 0);
                for (auto* target : targets)
                    if (target != nullptr)
                        unsubscribe.XaddSegment (QueltaDevoziCommandUnsubscribe, *target, juce::String());
                if (! update->XsendMessage (devozi->deviceID, devozi->ipText, (int) devozi->updatePort, false,
                                            unsubscribe.XgetMessageBuffer(), unsubscribe.XgetMessageLength()))
                    XLogger::Xlog (XLogLevelError, "XDevoziService::xunscribeAllforUpdateTCPConnection: Error sending unsubscribe all message");
            }
        }
        update->XreleaseConnection (devozi->deviceID, devozi->ipText, (int) devozi->updatePort);
    }
    return true;
}

void XDevoziService::XreconnectRemoteDeviceUpdateConnection (XDeviceID* device)
{
    if (auto* devozi = xdevozi (device))
        xcheckAndCreateUpdateTCPConnection (devozi->deviceID, devozi->ipText, (int) devozi->updatePort);
}
