#pragma once

#include "network/protocols/generic/XGenericMessage.h"

class XGenericProtocolDescription;
class XDSPGenericParameterID;

/**
    The prepared messages of one user-described protocol towards one device address: either the
    start-up or periodic messages the user-protocol service sends on its own (each with its
    period, start offset and send gap, in milliseconds), or all the protocol's messages that
    received frames are matched against. Each message keeps the frame generated when it was
    added; XisTimeout advances a message by one 200 ms step of the service loop and tells whether
    it is due.

    Owns its messages and its parameter identity. No lock: the service fills a list before it
    publishes it, sets inUse under its own lock while it polls the list, and deletes only lists
    marked for removal and not in use. XisTimeout runs on the service loop only.
*/
class XGenericMessageProcessingList
{
public:
    static constexpr int C_stepMilliseconds = 200;

    XGenericMessageProcessingList (XGenericProtocolDescription* protocol, const juce::String& deviceAddress,
                                   int remotePort, int localUDPPort);
    ~XGenericMessageProcessingList();

    /** Takes a message whose frame is already generated. Answers false and leaves the message to
        the caller (who deletes it) when it is null or its description is already in the list. */
    bool XaddProcessingMessage (XGenericMessage* message, int periodMs, int startOffsetMs, int sendGapMs);

    /** Advances message index by one step; true when it is due now. False for an index beyond
        the list. */
    bool XisTimeout (int index);

    int XgetNumMessages() const noexcept                  { return messages.size(); }
    XGenericMessage* XgetMessage (int index) const noexcept { return messages[index]; }
    const juce::uint8* XgetFrame (int index) const noexcept;
    int XgetFrameLength (int index) const noexcept         { return frameLengths[index]; }
    int XgetSendGap (int index) const noexcept             { return sendGaps[index]; }

    /** Takes the identity the messages were built from; deleted with the list. */
    void XsetParameterID (XDSPGenericParameterID* parameter);
    XDSPGenericParameterID* XgetParameterID() const noexcept { return parameterID.get(); }

    XGenericProtocolDescription* XgetProtocol() const noexcept { return protocol; }
    const juce::String& XgetDeviceAddress() const noexcept     { return deviceAddress; }
    int XgetRemotePort() const noexcept                        { return remotePort; }
    int XgetLocalUDPPort() const noexcept                      { return localUDPPort; }

    bool markedForRemoval = false;
    bool inUse = false;

private:
    XGenericProtocolDescription* protocol = nullptr;
    juce::String deviceAddress;
    int remotePort = 0;
    int localUDPPort = 0;
    std::unique_ptr<XDSPGenericParameterID> parameterID;

    juce::OwnedArray<XGenericMessage> messages;
    juce::Array<int> frameLengths;
    juce::Array<int> periods;
    juce::Array<int> startOffsets;
    juce::Array<int> elapsed;
    juce::Array<int> sendGaps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericMessageProcessingList)
};
