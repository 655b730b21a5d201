#include "network/transport/XUDPClientConnection.h"

#include "foundation/XLogger.h"
#include "network/transport/XSocketIO.h"

const juce::String XUDPClientConnection::C_broadcastIP ("255.255.255.255");
const juce::String XUDPClientConnection::C_emptyInterfaceIP;

XUDPClientConnection::XUDPClientConnection (const juce::String& destinationIP, const juce::String& localInterface,
                                            int destinationPort, int localPort)
    : destination (destinationIP), interfaceIP (localInterface), port (destinationPort)
{
    socket = std::make_unique<juce::DatagramSocket> (true);
    active = socket->setEnablePortReuse (true) && socket->bindToPort (localPort, interfaceIP);
    if (! active)
    {
        XLogger::Xlog (XLogLevelError, "XUDPClientConnection::XUDPClientConnection: Error binding to local port : "
                                       + juce::String (localPort));
        socket.reset();
    }
}

XUDPClientConnection::~XUDPClientConnection()
{
    XcloseConnection();
}

bool XUDPClientConnection::XisActive() const
{
    const juce::ScopedLock scoped (sendLock);
    return active;
}

int XUDPClientConnection::XgetUseCount() const
{
    const juce::ScopedLock scoped (counterLock);
    return useCount;
}

void XUDPClientConnection::XchangeUseCount (int delta)
{
    const juce::ScopedLock scoped (counterLock);
    useCount += delta;
}

int XUDPClientConnection::XgetLocalPort() const
{
    const juce::ScopedLock scoped (sendLock);
    return socket != nullptr ? socket->getBoundPort() : -1;
}

void XUDPClientConnection::XcloseConnection()
{
    const juce::ScopedLock scoped (sendLock);
    active = false;
    socket.reset();
}

bool XUDPClientConnection::XsendMessage (const void* data, unsigned int length)
{
    if (length > C_maxDatagramSize)
    {
        XLogger::Xlog (XLogLevelError, "XUDPClientConnection->XsendMessage: Message size \"" + juce::String (length)
                                       + "\" exceed system maximum of \"" + juce::String (C_maxDatagramSize) + "\"");
        return false;
    }

    const juce::ScopedLock scoped (sendLock);
    if (! active || socket == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XUDPClientConnection->XsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }
    idleTime = 0;
    if (length == 0)
        return true;

    int lastResult = 0;
    unsigned int sent = 0;
    while (sent < length)
    {
        if (XSocketIO::XwaitForHandle (socket->getRawSocketHandle(), false, 3000) != 1)
            break;
        lastResult = socket->write (destination, port, static_cast<const juce::uint8*> (data) + sent, (int) (length - sent));
        if (lastResult < 0)
            break;
        sent += (unsigned int) lastResult;
    }
    if (sent == length)
        return true;

    const auto target = destination + ":" + juce::String (port) + " to interface : " + interfaceIP;
    XLogger::Xlog (XLogLevelError, "XUDPClientConnection->XsendMessage: Error writing UDP message to " + target
                                   + " : error=" + juce::String (lastResult));
    socket.reset();
    active = false;
    XLogger::Xlog (XLogLevelError, "XUDPClientConnection->XsendMessage: Error sending to UDP port " + target
                                   + "!! Inactivating the connection.");
    return false;
}

bool XUDPClientConnection::XcheckIdle (int idleLimit)
{
    const juce::ScopedLock scoped (sendLock);
    if (XgetUseCount() > 0)
        return false;
    if (! active)
        return true;
    idleTime += 1000;
    if (idleTime <= idleLimit)
        return false;
    socket.reset();
    active = false;
    return true;
}
