#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "model/ctl/runtime/XCTLByteQueue.h"

/**
    What the network blocks share: the received-message list under the block's message lock (one
    message per delivery, capped by count and bytes, the oldest dropped with a log line), one
    message out on "Rx" per processing step, the reports of "Tx" inputs, and the requests for
    another step while messages wait.

    Threads: deliveries (xtakeDelivery) on the transport's threads; the run-time operations on
    the engine's thread. The message lock guards the list and whatever a block keeps with it;
    the block lock is taken only for the update-pending flag.

    @see XCTLBTCPIN_CComponent, XCTLBTCPOUTCComponent, XCTLBUDPIN_CComponent,
         XCTLBUDPIO_CComponent, XCTLBUDPOUTCComponent
*/
class XCTLNetworkComponent : public XCTLCompilableComponent
{
public:
    /** Messages waiting for "Rx". Any thread. */
    int XgetNumWaitingMessages() const;

    /** Bytes last taken from "Tx" and last put on "Rx". Engine thread. */
    const juce::MemoryBlock& XgetTxData() const noexcept   { return txData; }
    const juce::MemoryBlock& XgetRxData() const noexcept   { return rxData; }

    /** An integer setting: numbers truncated and saturated, texts read as the project reads
        integers (not a number: 0). */
    static int XintegerOf (const juce::var& value);

    /** A port from a setting or the network, or 0 when it is not one (1 to 65535). */
    static int XcheckedPort (const juce::var& value);

    /** How a payload appears in the log: its length and the first bytes in hexadecimal. */
    static juce::String XdescribePayload (const void* data, size_t length);

    static constexpr size_t C_maxWaitingMessages = 1024;
    static constexpr size_t C_maxWaitingBytes = 1024 * 1024;

protected:
    XCTLNetworkComponent() = default;

    /** The start every initialisation shares: the block's own clean-up, then its target texts
        and the name its log lines carry. */
    void xbeginInitialization();

    /** Takes one delivery of length bytes (nothing is added for 0) and asks for a step. */
    void xtakeDelivery (const void* data, size_t length);

    /** Puts the oldest waiting message on the output and reports it, then asks for another step
        while more wait. */
    void xreceive (XCTLProcessStep& step, int outputBuffer, int rxParameter);

    /** When the "Tx" input is present and updated: copies its bytes into Tx data, reports them
        and answers true. */
    bool xtakeTx (XCTLProcessStep& step, int inputBuffer, int txParameter);

    bool xhasWaitingMessage() const;
    void xclearMessages();

    /** A setting (module type 0, channel 255) of the block's current values. */
    juce::var xsetting (int parameter) const;

    mutable juce::CriticalSection messageLock;
    XCTLByteQueue receivedMessages { C_maxWaitingMessages, C_maxWaitingBytes };
    juce::MemoryBlock txData, rxData;
    XCTLBlockRuntime runtime;

    /** The block's name for log lines of the delivering threads, fixed at initialisation so that
        they never read the name while the editor changes it. */
    juce::String ownerName;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNetworkComponent)
};
