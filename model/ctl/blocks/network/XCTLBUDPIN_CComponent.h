#pragma once

#include "model/ctl/blocks/network/XCTLUDPServerComponent.h"

/**
    The UDP server block (definition 800003): each datagram received on "UDP Port" leaves on its
    output, one per step, in arrival order.

    Threads: the run-time operations on the engine's thread; XudpMessageHandler on the server's
    processing threads.
*/
class XCTLBUDPIN_CComponent : public XCTLUDPServerComponent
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

    int XgetPort() const noexcept        { return port; }

private:
    int port = 1024;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBUDPIN_CComponent)
};
