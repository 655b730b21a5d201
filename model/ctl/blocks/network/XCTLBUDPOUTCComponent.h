#pragma once

#include "model/ctl/blocks/network/XCTLNetworkComponent.h"

#include <memory>

class XUDPClient;

/**
    The UDP client block (definition 800005): each "Tx" input is sent as one datagram from "UDP
    Local Port" to "IP Address" and "UDP Remote Port". It receives nothing.

    Threads: the run-time operations on the engine's thread.
*/
class XCTLBUDPOUTCComponent : public XCTLNetworkComponent
{
public:
    XCTLBUDPOUTCComponent();
    ~XCTLBUDPOUTCComponent() override;

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    bool XhasClient() const noexcept   { return client != nullptr; }

private:
    juce::String remoteAddress;
    int remotePort = 1024;
    int localPort = 0;
    std::unique_ptr<XUDPClient> client;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBUDPOUTCComponent)
};
