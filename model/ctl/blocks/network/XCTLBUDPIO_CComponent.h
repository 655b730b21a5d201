#pragma once

#include "model/ctl/blocks/network/XCTLUDPServerComponent.h"

/**
    The UDP server with client block (definition 800007): one socket bound to "UDP Local/Server
    Port" receives datagrams for "Rx" (one per step) and sends "Tx" bytes, at most 2048 a
    datagram, to "Remote IP Address" and "UDP Remote Port", so a peer answering the sender
    reaches this block.

    Threads: the run-time operations on the engine's thread; XudpMessageHandler on the server's
    processing threads.
*/
class XCTLBUDPIO_CComponent : public XCTLUDPServerComponent
{
public:
    XCTLBUDPIO_CComponent();
    ~XCTLBUDPIO_CComponent() override;

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    /** Whether the last step's send went out (false when nothing was sent). */
    bool XlastSendSucceeded() const noexcept   { return lastSendSucceeded; }

private:
    juce::String remoteAddress;
    int remotePort = 1024;
    int localPort = 0;
    bool lastSendSucceeded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBUDPIO_CComponent)
};
