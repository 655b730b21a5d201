#pragma once

#include "network/devozi/XDevoziMessage.h"

/**
    A Devozi frame whose values are zero-terminated texts ("HeartBeat", "DevInfo", "SetStr",
    "GetStr", ...). Only the 0x00 ends a value, so ";" and ":" may occur inside it; CR, ESC and
    NUL inside a value are refused before they reach the frame.

    Threads: as XDevoziMessage.
*/
class XDevoziStringMessage : public XDevoziMessage
{
public:
    XDevoziStringMessage() = default;

    bool XvalidateMessageCommandType (QueltaDevoziCommandID command) override;

protected:
    bool xreadData (const juce::uint8*& value, juce::uint32& length) override;
    bool xwriteData (const juce::String& value) override;
    bool xwriteData (const juce::uint8* value, juce::uint32 length) override;
    bool xacceptsValue (const juce::uint8* value, juce::uint32 length) const override;
};
