#include "network/services/XDevozi3rdPartyControlService.h"

#include "foundation/XLogger.h"
#include "network/transport/XTCPProcessor.h"
#include "foundation/XThreadStop.h"

const juce::String XDevozi3rdPartyControlService::C_broadcastAddress { "255.255.255.255" };

XDevozi3rdPartyControlService::XDevozi3rdPartyControlService()
    : XNetworkService ("Devozi 3rd Party Control Service")
{
}

XDevozi3rdPartyControlService::~XDevozi3rdPartyControlService()
{
    XstopService();
}

void XDevozi3rdPartyControlService::run()
{
    stopRequested = false;

    try
    {
        while (! threadShouldExit() && ! stopRequested)
            wait (100);
    }
    catch (...)
    {
        if (XThreadStop::XisThreadKill())
            throw;   // a thread being killed must unwind
        XLogger::Xlog (XLogLevelError, "XDevozi3rdPartyControlService->run: Exception detected! Skipping...");
    }
}

void XDevozi3rdPartyControlService::XaddControlListener (XDevozi3rdPartyControlListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XDevozi3rdPartyControlService::XremoveControlListener (XDevozi3rdPartyControlListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

juce::Array<XDevozi3rdPartyControlListener*> XDevozi3rdPartyControlService::xlisteners() const
{
    const juce::ScopedLock scoped (listenerLock);
    return listeners;
}

int XDevozi3rdPartyControlService::XgetNumConnections() const
{
    const juce::ScopedLock scoped (connectionLock);
    return connections.size();
}

XTCPProcessor* XDevozi3rdPartyControlService::XgetConnection (juce::uint32 connectionID) const
{
    const juce::ScopedLock scoped (connectionLock);
    return connections.contains (connectionID) ? connections[connectionID] : nullptr;
}

void XDevozi3rdPartyControlService::XtcpConnectionCreatedHandler (XTCPProcessor* processor, int)
{
    if (processor == nullptr)
        return;

    const juce::ScopedLock scoped (connectionLock);

    for (juce::HashMap<juce::uint32, XTCPProcessor*>::Iterator it (connections); it.next();)
        if (it.getValue() == processor)
        {
            XLogger::Xlog (XLogLevelError, "XDevozi3rdPartyControlService::XtcpConnectionCreatedHandler: duplicate TCP connection detected. ignore this new one!");
            return;
        }

    const auto id = connectionIDs.XnextID (processor);

    // An ID found in the table stays reserved: handing it out again would mix two connections.
    if (id == 0 || connections.contains (id))
    {
        XLogger::Xlog (XLogLevelError, "XDevozi3rdPartyControlService::XtcpConnectionCreatedHandler: Cannot obtain next unique ID. ignore this connection");
        return;
    }

    processor->XsetConnectionID ((int) id);
    connections.set (id, processor);
    const auto current = xlisteners();

    for (int i = current.size() - 1; i >= 0; --i)
        current.getUnchecked (i)->XcontrolConnectionCreated (id);
}

void XDevozi3rdPartyControlService::XtcpConnectionRemovedHandler (XTCPProcessor* processor, int)
{
    if (processor == nullptr)
        return;

    const juce::ScopedLock scoped (connectionLock);
    const auto id = (juce::uint32) processor->XgetConnectionID();

    // Only a registered connection gives its ID back: an unnumbered one (-1) or a stranger's
    // would otherwise free an ID another connection holds.
    if (! connections.contains (id) || connections[id] != processor)
    {
        XLogger::Xlog (XLogLevelError, "XDevozi3rdPartyControlService::XtcpConnectionRemovedHandler: connection "
                                           + juce::String (processor->XgetConnectionID()) + " is not registered");
        return;
    }

    connectionIDs.XreleaseID (id);
    const auto current = xlisteners();

    for (int i = current.size() - 1; i >= 0; --i)
        current.getUnchecked (i)->XcontrolConnectionRemoved (id);

    connections.remove (id);
}

void XDevozi3rdPartyControlService::XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                                        juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char*)
{
    const auto current = xlisteners();

    if (current.isEmpty())
    {
        if (replyLength != nullptr)
            *replyLength = 0;

        return;
    }

    // The length the server gives never reaches past the request it holds.
    const auto length = (unsigned int) juce::jmin ((size_t) requestLength, request.getSize());
    unsigned char buffer[C_replyCapacity] = {};
    unsigned int count = 0;

    for (int i = current.size() - 1; i >= 0; --i)
        current.getUnchecked (i)->XcontrolMessageReceived ((juce::uint32) connectionID, static_cast<unsigned char*> (request.getData()),
                                                           length, buffer, C_replyCapacity, &count);

    if (count > C_replyCapacity)
    {
        XLogger::Xlog (XLogLevelError, "XDevozi3rdPartyControlService::XtcpMessageHandler: reply message larger than provided buffer");
        return;
    }

    if (reply.getSize() < count)
        reply.setSize (count);

    if (count > 0)
        std::memcpy (reply.getData(), buffer, count);

    if (replyLength != nullptr)
        *replyLength = count;
}
