#include "model/ctl/blocks/network/XCTLNetworkComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

#include <limits>

int XCTLNetworkComponent::XgetNumWaitingMessages() const
{
    const juce::ScopedLock lock (messageLock);
    return (int) receivedMessages.XgetSize();
}

int XCTLNetworkComponent::XintegerOf (const juce::var& value)
{
    // Saturated: a huge number in a file must not reach an out-of-range conversion.
    return value.isString() ? XUtility::XparseInt (value.toString()) : XCTLBlockRuntime::XtruncateToInt32 ((double) value);
}

int XCTLNetworkComponent::XcheckedPort (const juce::var& value)
{
    const int port = XintegerOf (value);
    return port >= 1 && port <= 65535 ? port : 0;
}

juce::String XCTLNetworkComponent::XdescribePayload (const void* data, size_t length)
{
    constexpr size_t shown = 16;
    auto text = juce::String ((juce::int64) length) + " bytes";

    if (data != nullptr && length > 0)
        text << " " << juce::String::toHexString (data, (int) juce::jmin (length, shown)) << (length > shown ? " ..." : "");

    return text;
}

void XCTLNetworkComponent::xbeginInitialization()
{
    XcleanupProcessControl();
    const juce::ScopedLock lock (blockLock);
    runtime.Xbuild (*this, 1);
    ownerName = name;
}

void XCTLNetworkComponent::xtakeDelivery (const void* data, size_t length)
{
    if (data != nullptr && length > 0)
    {
        juce::MemoryBlock message (data, length);
        const juce::ScopedLock lock (messageLock);
        receivedMessages.XpushBack (0, message, ownerName);
    }

    xrequestProcessing();
}

void XCTLNetworkComponent::xreceive (XCTLProcessStep& step, int outputBuffer, int rxParameter)
{
    juce::MemoryBlock message;
    bool taken = false;
    {
        const juce::ScopedLock lock (messageLock);
        taken = receivedMessages.XtakeFirstDue (std::numeric_limits<juce::int64>::max(), message);
    }

    if (taken)
    {
        XCTLBlockRuntime::XcopyBytes (rxData, message);
        const juce::var value (message);
        step.Xwrite (outputBuffer, value);
        step.Xreport (runtime.XgetTarget (rxParameter, 255), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
    }

    const juce::ScopedLock lock (messageLock);

    if (! receivedMessages.XisEmpty())
        xrequestProcessing();
}

bool XCTLNetworkComponent::xtakeTx (XCTLProcessStep& step, int inputBuffer, int txParameter)
{
    if (! step.XisPresent (inputBuffer) || ! step.XisUpdated (inputBuffer))
        return false;

    const auto value = step.XgetValue (inputBuffer);

    if (auto* bytes = value.getBinaryData())
        XCTLBlockRuntime::XcopyBytes (txData, *bytes);
    else
        txData.reset();

    step.Xreport (runtime.XgetTarget (txParameter, 255), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
    return true;
}

bool XCTLNetworkComponent::xhasWaitingMessage() const
{
    const juce::ScopedLock lock (messageLock);
    return ! receivedMessages.XisEmpty();
}

void XCTLNetworkComponent::xclearMessages()
{
    const juce::ScopedLock lock (messageLock);
    receivedMessages.Xclear();
}

juce::var XCTLNetworkComponent::xsetting (int parameter) const
{
    return XCTLBlockRuntime::XcurrentValue (const_cast<XCTLNetworkComponent&> (*this), 0, 255, parameter, juce::var());
}
