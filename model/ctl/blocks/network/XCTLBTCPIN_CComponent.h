#pragma once

#include "model/ctl/blocks/network/XCTLNetworkComponent.h"
#include "model/identities/XUnique32BitID.h"
#include "network/transport/XServerListener.h"

#include <map>
#include <memory>

class XTCPServer;

/**
    The TCP server block (definition 800002): listens on "TCP Port"; each read of an accepted
    connection leaves on "Rx", one per step, and "Tx" bytes go to every connected client or,
    with "Tx Dest." 1, to the client that sent last. At most C_maxConnections clients are
    served at once.

    Threads: the run-time operations on the engine's thread; connections are announced on the
    server's thread and the tick, messages on the connections' threads. The connection table,
    its ID allocator and the last connection ID live under the message lock.
*/
class XCTLBTCPIN_CComponent : public XCTLNetworkComponent,
                              public XServerListener
{
public:
    XCTLBTCPIN_CComponent();
    ~XCTLBTCPIN_CComponent() override;

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    /** Channel 255 only: parameter 4 picks the idle time-out (0 to 3), parameter 3 the
        destination ("0": every client). Sets the update-pending flag. */
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

    void XtcpConnectionCreatedHandler (XTCPProcessor* processor, int port) override;
    void XtcpConnectionRemovedHandler (XTCPProcessor* processor, int port) override;
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}

    /** The idle time-out of a "Connection Timeout" choice; false for a value outside 0 to 3. */
    static bool XidleTimeoutForChoice (int choice, int& milliseconds) noexcept;

    //==============================================================================
    // State the tests look at (engine thread)
    bool XisListening() const noexcept         { return server != nullptr && listening; }
    int XgetPort() const noexcept              { return port; }
    bool XsendsToAll() const noexcept          { return sendToAll; }
    int XgetIdleTimeout() const noexcept       { return idleTimeout; }
    int XgetLastConnectionID() const;
    int XgetNumConnections() const;

    static constexpr int C_maxConnections = 64;

private:
    void xstopServer();

    int port = 1024;
    std::atomic<bool> sendToAll { false };
    std::atomic<int> idleTimeout { 10000 };   // "10 sec" until a setting says otherwise
    std::unique_ptr<XTCPServer> server;      // replaced under the block lock
    bool listening = false;

    // Guarded by messageLock.
    int lastConnectionID = -1;
    XUnique32BitID connectionIDs;
    std::map<juce::uint32, XTCPProcessor*> connections;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBTCPIN_CComponent)
};
