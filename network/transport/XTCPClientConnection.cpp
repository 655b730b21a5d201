#include "network/transport/XTCPClientConnection.h"

#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "network/transport/XSocketIO.h"

XTCPClientConnection::XTCPClientConnection (const juce::String& remoteAddress, int remotePort)
    : address (remoteAddress), port (remotePort)
{
}

XTCPClientConnection::~XTCPClientConnection()
{
    const juce::ScopedLock scoped (socketLock);
    socket.reset();
}

bool XTCPClientConnection::XconnectConnection (int timeoutMs)
{
    const juce::ScopedLock scoped (socketLock);
    connectTimeoutMs = timeoutMs;
    if (! XSocketIO::XconnectUnlessClosing (socket, address, port, timeoutMs))
    {
        active = false;
        return false;
    }
    active = true;
    return true;
}

void XTCPClientConnection::XcloseConnection()
{
    const juce::ScopedLock scoped (socketLock);
    active = false;
    socket.reset();
}

bool XTCPClientConnection::XisActive() const       { return active; }
bool XTCPClientConnection::XisConnecting() const   { return connecting; }

int XTCPClientConnection::XgetUseCount() const
{
    const juce::ScopedLock scoped (useLock);
    return useCount;
}

void XTCPClientConnection::XchangeUseCount (int delta)
{
    const juce::ScopedLock scoped (useLock);
    useCount += delta;
}

bool XTCPClientConnection::XsendMessage (const void* data, juce::uint32 length)
{
    const juce::ScopedLock scoped (socketLock);
    if (! active)
    {
        XLogger::Xlog (XLogLevelError, juce::String (logName) + "->XsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }
    idleTime = 0;
    if (length == 0)
        return true;

    const auto target = address + ":" + juce::String (port);
    const auto named = logTargetPrefix + target;
    int lastResult = 0;
    auto cause = XTransportFailure::XCause::closedByPeer;
    for (int attemptsLeft = 2; attemptsLeft >= 0; --attemptsLeft)
    {
        // Every attempt writes the whole message again from its first byte. A socket whose peer
        // has closed still takes a first write into the kernel's buffer without an error, so
        // it counts as no longer connected: the attempt fails and the next one reconnects.
        if (socket != nullptr && ! XSocketIO::XisClosedByPeer (*socket)
            && XSocketIO::XwriteAll (*socket, data, length, 3000, lastResult))
            return true;

        // Details: whoever sent the message reports its failure (one ERROR line).
        XLogger::Xlog (XLogLevelWarning, juce::String (logName) + "->XsendMessage: Error writing TCP message to " + named
                                         + " : error =" + juce::String (lastResult) + ". Retry " + juce::String (attemptsLeft) + "...");
        if (attemptsLeft > 0 && socket != nullptr)
        {
            if (! XSocketIO::XconnectUnlessClosing (socket, address, port, connectTimeoutMs))
            {
                XLogger::Xlog (XLogLevelWarning, juce::String (logName) + "->XsendMessage: Cannot form connection to remote host "
                                                 + named + ". Abort message sent");
                cause = XTransportFailure::XCause::unreachable;
                break;
            }
        }
    }
    XcloseConnection();
    XTransportFailure::XnoteCause (cause);
    XLogger::Xlog (XLogLevelWarning, juce::String (logName) + "->XsendMessage: All retry failed writing TCP message to " + target
                                     + " (" + XTransportFailure::XdescribeCause (cause) + "). Inactivating the connection.");
    return false;
}
