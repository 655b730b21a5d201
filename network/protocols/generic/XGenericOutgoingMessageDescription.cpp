#include "network/protocols/generic/XGenericOutgoingMessageDescription.h"
#include "network/protocols/generic/XGenericDescriptionText.h"
#include "foundation/XXMLUtility.h"

void XGenericOutgoingMessageDescription::XloadXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    messageID = XGenericDescriptionText::XreadInt (*element, "MESSAGE_ID", -1);
    periodicTime = XGenericDescriptionText::XreadInt (*element, "PERIODIC_TIME", -1);
    startOffset = XGenericDescriptionText::XreadInt (*element, "MSG_START_OFFSET", -1);
    sendGap = XGenericDescriptionText::XreadInt (*element, "MSG_SEND_GAP", -1);
}

bool XGenericOutgoingMessageDescription::XupdateXML (juce::OutputStream* stream) const
{
    auto optional = [stream] (const char* name, int value)
    {
        return value == -1 || XXMLUtility::XwriteAttribute (stream, name, juce::String (value));
    };

    return XXMLUtility::XappendText (stream, "\n<OUT_MESSAGE")
        && optional ("MESSAGE_ID", messageID)
        && optional ("PERIODIC_TIME", periodicTime)
        && optional ("MSG_SEND_GAP", sendGap)
        && optional ("MSG_START_OFFSET", startOffset)
        && XXMLUtility::XappendText (stream, "></OUT_MESSAGE>");
}
