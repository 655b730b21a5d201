#include "model/ctl/blocks/network/XCTLBTCPIN_CComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XThreadStop.h"
#include "foundation/XUtility.h"
#include "network/transport/XTCPControllerProcessor.h"
#include "network/transport/XTCPServer.h"

XCTLBTCPIN_CComponent::XCTLBTCPIN_CComponent() = default;

XCTLBTCPIN_CComponent::~XCTLBTCPIN_CComponent()
{
    XcleanupProcessControl();
}

bool XCTLBTCPIN_CComponent::XidleTimeoutForChoice (int choice, int& milliseconds) noexcept
{
    static constexpr int timeouts[] = { 10000, 60000, 300000, 0 };   // 10 s, 1 min, 5 min, never

    if (choice < 0 || choice > 3)
        return false;

    milliseconds = timeouts[choice];
    return true;
}

//==============================================================================
void XCTLBTCPIN_CComponent::XinitializeProcessControl()
{
    xbeginInitialization();

    port = XcheckedPort (xsetting (2));
    sendToAll = XintegerOf (xsetting (3)) == 0;

    int timeout = 0;
    if (XidleTimeoutForChoice (XintegerOf (xsetting (4)), timeout))
        idleTimeout = timeout;

    if (port <= 0)
    {
        port = 0;
        XsetUpdatePending (true);
        return;
    }

    bool ok = false;
    auto created = std::make_unique<XTCPServer> (port, XNetworkProtocolController, ok);
    created->idleLimit = idleTimeout.load();
    created->maxConnections = C_maxConnections;
    {
        const juce::ScopedLock lock (blockLock);
        server = std::move (created);
        listening = ok;
    }

    if (! ok)
    {
        XLogger::Xlog (XLogLevelError, "XCTLBTCPIN_CComponent::XinitializeProcessControl: Error setting up TCP Server Port : "
                                           + juce::String (port));
        return;
    }

    server->XaddListener (this);
    server->startThread();
    XsetUpdatePending (true);
}

void XCTLBTCPIN_CComponent::XcleanupProcessControl()
{
    {
        const juce::ScopedLock lock (blockLock);
        runtime.Xclear();
        txData.reset();
        port = 1024;
        sendToAll = false;
    }

    xstopServer();

    const juce::ScopedLock lock (messageLock);
    receivedMessages.Xclear();
    lastConnectionID = -1;

    // The stopped server's connections are gone with it: their IDs are free again.
    for (const auto& [id, processor] : connections)
        connectionIDs.XreleaseID (id);

    connections.clear();
}

void XCTLBTCPIN_CComponent::xstopServer()
{
    // Taken out under the block lock (a network settings write may be using it), stopped
    // outside it: the stopping connections' threads may be waiting for that lock.
    std::unique_ptr<XTCPServer> stopping;
    {
        const juce::ScopedLock lock (blockLock);
        stopping = std::move (server);
        listening = false;
    }

    if (stopping == nullptr)
        return;

    // Leaving the listeners first: the stopping connections are not announced to the block.
    stopping->XremoveListener (this);
    stopping->XstopServer();
    stopping->stopThread (XThreadStop::C_limitMs);
}

bool XCTLBTCPIN_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    if (xhasWaitingMessage())
        return true;

    const int in = inputBuffers[0];
    return updatedFlags != nullptr && in >= 1 && in < XCTLProcessStep::C_fullTableSize && updatedFlags[in];
}

void XCTLBTCPIN_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    if (xtakeTx (step, inputBuffers[0], 0) && server != nullptr && listening && txData.getSize() > 0)
    {
        XLogger::Xlog (XLogLevelDebug, "XCTLBTCPIN_CComponent::XprocessControlModule: sending " + XdescribePayload (txData.getData(), txData.getSize()));

        if (sendToAll)
        {
            server->XsendMessageToAllConnections (txData.getData(), (unsigned int) txData.getSize());
        }
        else
        {
            int target = -1;
            {
                const juce::ScopedLock lock (messageLock);

                if (lastConnectionID != -1 && connections.count ((juce::uint32) lastConnectionID) > 0)
                    target = lastConnectionID;
            }

            if (target != -1)
                server->XsendMessageToConnection (target, txData.getData(), (unsigned int) txData.getSize());
        }
    }

    xreceive (step, outputBuffers[0], 1);
    XsetUpdatePending (false);
}

void XCTLBTCPIN_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    if (channel != 255)
        return;

    if (parameter == 4)
    {
        int timeout = 0;

        if (XidleTimeoutForChoice (XUtility::XparseInt (valueText), timeout))
        {
            idleTimeout = timeout;
            const juce::ScopedLock lock (blockLock);

            if (server != nullptr)
                server->idleLimit = timeout;
        }
    }
    else if (parameter == 3)
    {
        sendToAll = valueText == "0";
    }

    XsetUpdatePending (true);
}

//==============================================================================
void XCTLBTCPIN_CComponent::XtcpConnectionCreatedHandler (XTCPProcessor* processor, int)
{
    if (dynamic_cast<XTCPControllerProcessor*> (processor) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XCTLBTCPIN_CComponent::XtcpConnectionCreatedHandler: Invalid Protocol");
        return;
    }

    const juce::ScopedLock lock (messageLock);

    for (const auto& [id, known] : connections)
    {
        if (known == processor)
        {
            XLogger::Xlog (XLogLevelError, "XCTLBTCPIN_CComponent::XtcpConnectionCreatedHandler: duplicate TCP connection detected. ignore this new one!");
            return;
        }
    }

    // The server caps its connections too; a connection the block cannot number is not served.
    const auto id = connections.size() < (size_t) C_maxConnections ? connectionIDs.XnextID (processor) : 0u;

    if (id == 0 || id > (juce::uint32) std::numeric_limits<int>::max() || connections.count (id) > 0)
    {
        XLogger::Xlog (XLogLevelError, "XCTLBTCPIN_CComponent::XtcpConnectionCreatedHandler: Cannot obtain next unique ID. ignore this connection");
        processor->XstopProcessor();
        return;
    }

    processor->XsetConnectionID ((int) id);
    connections[id] = processor;
}

void XCTLBTCPIN_CComponent::XtcpConnectionRemovedHandler (XTCPProcessor* processor, int)
{
    if (dynamic_cast<XTCPControllerProcessor*> (processor) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XCTLBTCPIN_CComponent::XtcpConnectionRemovedHandler: Invalid Protocol");
        return;
    }

    const int id = processor->XgetConnectionID();
    const juce::ScopedLock lock (messageLock);
    const auto found = id > 0 ? connections.find ((juce::uint32) id) : connections.end();

    if (found == connections.end() || found->second != processor)
    {
        XLogger::Xlog (XLogLevelError, "XCTLBTCPIN_CComponent::XtcpConnectionRemovedHandler: Cannot location connection to remote. Ignore!");
        return;
    }

    connections.erase (found);
    connectionIDs.XreleaseID ((juce::uint32) id);

    // The ID may go to the next client; "the client that sent last" must not become that one.
    if (lastConnectionID == id)
        lastConnectionID = -1;
}

void XCTLBTCPIN_CComponent::XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                                juce::MemoryBlock&, unsigned int* replyLength, unsigned char* scratch)
{
    // A length beyond the block is the transport's fault; only the bytes held are taken.
    const auto length = juce::jmin ((size_t) requestLength, request.getSize());

    if (length > 0)
        XLogger::Xlog (XLogLevelDebug, "XCTLBTCPIN_CComponent::XtcpMessageHandler: received " + XdescribePayload (request.getData(), length));

    xtakeDelivery (request.getData(), length);

    {
        const juce::ScopedLock lock (messageLock);
        lastConnectionID = connectionID;
    }

    if (replyLength != nullptr)
        *replyLength = 0;

    if (scratch != nullptr)
        *scratch = 0;
}

int XCTLBTCPIN_CComponent::XgetLastConnectionID() const
{
    const juce::ScopedLock lock (messageLock);
    return lastConnectionID;
}

int XCTLBTCPIN_CComponent::XgetNumConnections() const
{
    const juce::ScopedLock lock (messageLock);
    return (int) connections.size();
}
