#include "network/protocols/generic/XGenericMessageProcessingList.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

XGenericMessageProcessingList::XGenericMessageProcessingList (XGenericProtocolDescription* p, const juce::String& address,
                                                              int remote, int localUDP)
    : protocol (p), deviceAddress (address), remotePort (remote), localUDPPort (localUDP)
{
}

XGenericMessageProcessingList::~XGenericMessageProcessingList() = default;

bool XGenericMessageProcessingList::XaddProcessingMessage (XGenericMessage* message, int periodMs, int startOffsetMs,
                                                           int sendGapMs)
{
    if (message == nullptr)
        return false;

    for (auto* existing : messages)
        if (existing->XgetDescription() == message->XgetDescription())
            return false;

    int initialElapsed = 0;

    if (periodMs > 0 && startOffsetMs > 0)
        initialElapsed = periodMs - startOffsetMs;
    else if (periodMs > 0)
        initialElapsed = periodMs;

    messages.add (message);
    frameLengths.add (message->XgetFrameLength());
    periods.add (periodMs);
    startOffsets.add (startOffsetMs);
    elapsed.add (initialElapsed);
    sendGaps.add (sendGapMs);
    return true;
}

bool XGenericMessageProcessingList::XisTimeout (int index)
{
    if (! juce::isPositiveAndBelow (index, periods.size()) || index >= startOffsets.size() || index >= elapsed.size())
        return false;

    auto& counted = elapsed.getReference (index);

    if (periods[index] > 0)
    {
        // Widened so that a long-running list cannot overflow the count.
        counted = (int) juce::jmin ((juce::int64) counted + C_stepMilliseconds, (juce::int64) std::numeric_limits<int>::max());

        if (counted >= periods[index])
        {
            counted = 0;
            return true;
        }

        return false;
    }

    if (startOffsets[index] > 0)
    {
        counted += C_stepMilliseconds;

        if (counted > startOffsets[index])
        {
            counted = 0;
            startOffsets.set (index, -1);
            return true;
        }
    }

    return false;
}

const juce::uint8* XGenericMessageProcessingList::XgetFrame (int index) const noexcept
{
    auto* message = messages[index];
    return message != nullptr ? message->XgetFrame() : nullptr;
}

void XGenericMessageProcessingList::XsetParameterID (XDSPGenericParameterID* parameter)
{
    parameterID.reset (parameter);
}
