#pragma once

#include "model/ctl/blocks/network/XCTLNetworkComponent.h"
#include "network/transport/XServerListener.h"

#include <memory>

class XUDPControllerServer;

/**
    The UDP server block (definition 800003): each datagram received on "UDP Port" leaves on its
    output, one per step, in arrival order.

    Threads: the run-time operations on the engine's thread; XudpMessageHandler on the server's
    processing threads.
*/
class XCTLBUDPIN_CComponent : public XCTLNetworkComponent,
                              public XServerListener
{
public:
    XCTLBUDPIN_CComponent();
    ~XCTLBUDPIN_CComponent() override;

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;

    /** True while a message waits; the block has no input. */
    bool XneedToProcessModule (bool*) override   { return xhasWaitingMessage(); }
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
    void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
    void XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*, unsigned char*) override {}
    void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;

    bool XisListening() const noexcept   { return server != nullptr && listening; }
    int XgetPort() const noexcept        { return port; }

    /** The server's datagrams dropped because its processing pool was full. */
    juce::int64 XgetDroppedDatagrams() const;

private:
    int port = 1024;
    std::unique_ptr<XUDPControllerServer> server;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBUDPIN_CComponent)
};
