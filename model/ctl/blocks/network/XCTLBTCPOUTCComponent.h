#pragma once

#include "model/ctl/blocks/network/XCTLNetworkComponent.h"
#include "network/transport/XGenericProtocolListener.h"

#include <memory>

class XTCPControllerClient;

/**
    The TCP client connection block (definition 800004): "Tx" bytes go to "IP Address" and
    "TCP Port" over a connection opened by the first send (closed after idling unless "Keep
    Connected"); each read of that connection leaves on "Rx", one per step. "Connecting" is true
    for the step whose send opened the connection, "Connected" while it is up.

    Threads: the run-time operations on the engine's thread; XgenericMessageHandler on the
    connection's thread.
*/
class XCTLBTCPOUTCComponent : public XCTLNetworkComponent,
                              public XGenericProtocolListener
{
public:
    XCTLBTCPOUTCComponent();
    ~XCTLBTCPOUTCComponent() override;

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool*) override   { return true; }
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    void XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                 void* data, unsigned int length) override;

    bool XhasClient() const noexcept          { return client != nullptr; }
    bool XisConnecting() const noexcept       { return connecting; }
    bool XisConnected() const noexcept        { return connected; }
    bool XkeepsConnected() const noexcept     { return keepConnected; }

private:
    void xstopClient();
    void xwriteState (XCTLProcessStep& step, int output, int parameter, bool state, bool& current);

    bool connecting = false;
    bool connected = false;
    juce::String remoteAddress;
    int remotePort = 1024;
    bool keepConnected = true;
    std::unique_ptr<XTCPControllerClient> client;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBTCPOUTCComponent)
};
