#pragma once

#include "network/devozi/XDevoziMessage.h"

/**
    A Devozi frame whose values are decimal text ("Set", "Get", "Update", "KeepAlive", "Error",
    ...). A value is empty (as in a "Get" request) or an optional sign followed by digits;
    anything else is refused before it reaches the frame.

    Threads: as XDevoziMessage.
*/
class XDevoziNumericMessage : public XDevoziMessage
{
public:
    XDevoziNumericMessage() = default;

    bool XvalidateMessageCommandType (QueltaDevoziCommandID command) override;

    /** Appends a system target with a 32-bit value as decimal text; result as XaddSegment. */
    juce::uint8 XaddNumericSystemSegment (QueltaDevoziCommandID command, QueltaSystemTargetID target, juce::int32 value);

    /** Appends the system target of a path (for example "/Int/Error") with a 32-bit value. */
    juce::uint8 XaddNumericSystemSegment (QueltaDevoziCommandID command, const juce::String& targetPath, juce::int32 value);

protected:
    bool xreadData (const juce::uint8*& value, juce::uint32& length) override;
    bool xwriteData (const juce::String& value) override;
    bool xwriteData (const juce::uint8* value, juce::uint32 length) override;
    bool xacceptsValue (const juce::uint8* value, juce::uint32 length) const override;
};
