#pragma once

#include "model/ctl/blocks/network/XCTLNetworkComponent.h"
#include "network/transport/XServerListener.h"

#include <memory>

class XUDPControllerServer;

/**
    What the two UDP blocks that listen share: their UDP server on a local port and the delivery
    of each datagram it receives as one message.

    Threads: the start and stop on the engine's thread; XudpMessageHandler on the server's
    processing threads.

    @see XCTLBUDPIN_CComponent, XCTLBUDPIO_CComponent
*/
class XCTLUDPServerComponent : public XCTLNetworkComponent,
                               public XServerListener
{
public:
    ~XCTLUDPServerComponent() override;

    void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
    void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
    void XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*, unsigned char*) override {}
    void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;

    bool XisListening() const noexcept   { return server != nullptr && listening; }

    /** The server's datagrams dropped because its processing pool was full. */
    juce::int64 XgetDroppedDatagrams() const;

    /** The server's datagrams read and handed to its processing pool so far. */
    juce::int64 XgetHandedOverDatagrams() const;

protected:
    XCTLUDPServerComponent();

    /** Binds a server to port and starts it; on failure logs "<owner>: Error setting up TCP
        Server Port : <port>" and keeps the server unstarted. Answers whether it runs. */
    bool xstartServer (int port, const juce::String& owner);

    /** Leaves the server's listeners, stops and deletes it (when there is one). */
    void xstopServer();

    std::unique_ptr<XUDPControllerServer> server;

private:
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLUDPServerComponent)
};
