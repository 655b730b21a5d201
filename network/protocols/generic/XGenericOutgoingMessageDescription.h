#pragma once

#include <juce_core/juce_core.h>

class XGenericMessageDescription;

/**
    One message of a user-described protocol that goes out without a user action: a start
    message sent when a TCP connection opens, or a periodic message over TCP or UDP. Names the
    message by ID and gives its timing, all in milliseconds; -1 is "not given".

    Read from any child of "TCP_START_MESSAGE", "TCP_PERIODIC_MESSAGE" or "UDP_PERIODIC_MESSAGE"
    and written as "OUT_MESSAGE". Filled once and only read afterwards; no lock.

    @see XGenericProtocolDescription
*/
class XGenericOutgoingMessageDescription
{
public:
    XGenericOutgoingMessageDescription() = default;

    /** Reads "MESSAGE_ID", "PERIODIC_TIME", "MSG_START_OFFSET" and "MSG_SEND_GAP" (each -1 when
        absent). The message reference is the protocol's to set. */
    void XloadXML (const juce::XmlElement* element);

    /** Writes '\n<OUT_MESSAGE ...></OUT_MESSAGE>' with the numbers that are not -1, in the order
        MESSAGE_ID, PERIODIC_TIME, MSG_SEND_GAP, MSG_START_OFFSET. False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream) const;

    XGenericMessageDescription* message = nullptr;   ///< the protocol's message of that ID; not owned
    int messageID = -1;                              ///< "MESSAGE_ID"
    int periodicTime = -1;                           ///< "PERIODIC_TIME"
    int startOffset = -1;                            ///< "MSG_START_OFFSET"
    int sendGap = -1;                                ///< "MSG_SEND_GAP"

private:
    JUCE_LEAK_DETECTOR (XGenericOutgoingMessageDescription)
};
