#pragma once

#include "network/devozi/QueltaDevoziCommandID.h"
#include "network/devozi/XDevoziSystemTarget.h"

#include <juce_core/juce_core.h>

/**
    One frame of the Devozi text protocol, built for sending or walked after receiving:
    ESC, the command keyword, a blank, an optional "<id>", "target:value" segments separated by
    ";", and CR. The subclasses fix how values are encoded: decimal text (XDevoziNumericMessage),
    zero-terminated text (XDevoziStringMessage) or byte-stuffed bytes (XDevoziBinaryMessage).

    Building refuses what would make the frame ambiguous for the device: a target holding ":",
    ";", CR, ESC or NUL is not added (nothing changes, one log line), and each subclass refuses
    values its encoding cannot carry.

    A received frame is not copied: XinterpretMessageBuffer attaches the caller's bytes, which must
    stay alive while XinterpretNextSegment walks them. Every read checks the frame's length first.

    Threads: no locks. A message object belongs to one thread at a time; the command and target
    tables are built once behind thread-safe statics and only read afterwards.

    @see XDevoziSystemTarget
*/
class XDevoziMessage
{
public:
    XDevoziMessage() = default;
    virtual ~XDevoziMessage() = default;

    /** True when this class carries the command: "Ok" for every class, otherwise exactly the
        commands of the class's own message type. */
    virtual bool XvalidateMessageCommandType (QueltaDevoziCommandID command) = 0;

    /** Starts a new frame for the command (with "<id>" when messageID is not 0). False, message
        unchanged, when the class does not carry the command. */
    bool XinitializeMessage (QueltaDevoziCommandID command, juce::uint32 messageID);

    /** Empties the frame for the same command, reusing its buffer; a fresh buffer every 3601
        resets. A different command is refused with a log line. */
    void XresetMessage (QueltaDevoziCommandID command);

    /** Appends "target:value"; answers the new segment count, or 0 when the message has no frame,
        the class does not carry the command, or the target or value is refused. */
    juce::uint8 XaddSegment (QueltaDevoziCommandID command, const juce::uint8* target, juce::uint32 targetLength,
                             const juce::uint8* value, juce::uint32 valueLength);

    /** The same with texts (UTF-8). */
    juce::uint8 XaddSegment (QueltaDevoziCommandID command, const juce::String& target, const juce::String& value);

    /** The command of a received frame, 0 when it is not a valid frame. */
    static QueltaDevoziCommandID XobtainValidateCommandID (const juce::uint8* frame, juce::uint32 length);

    /** Attaches a received frame (not copied), recognises command and message ID and leaves the
        read position on the first segment. */
    bool XinterpretMessageBuffer (const juce::uint8* frame, juce::uint32 length);

    /** Hands out the next segment: target (with its "/") and value point into the frame (or, for
        binary values, into the message's decoded block); value is null with length 0 when empty.
        False after the last segment. */
    bool XinterpretNextSegment (const juce::uint8*& target, juce::uint32& targetLength,
                                const juce::uint8*& value, juce::uint32& valueLength);

    /** @see XDevoziSystemTarget::XdetermineTargetID */
    static QueltaSystemTargetID XdetermineTargetID (const juce::uint8* path, juce::uint32 length);
    static QueltaSystemTargetID XdetermineTargetID (const juce::uint8* path, juce::uint32 length, juce::int64& hash);

    /** @see XDevoziSystemTarget::XinterpretFileTargetInfo */
    static bool XinterpretFileTargetInfo (const juce::uint8* target, juce::uint32 length,
                                          juce::uint32& prefixLength, juce::Array<juce::uint32>& values);

    /** The message type (numeric, string, binary) that carries a command; numeric for anything
        outside the table. */
    static QueltaDevoziMessageType XgetMessageTypeOfCommand (int command) noexcept;

    /** The keyword of a command ("Ok", "Set", ...), empty outside the table. */
    static const char* XgetCommandKeyword (int command) noexcept;

    //==============================================================================
    const juce::uint8* XgetMessageBuffer() const noexcept   { return static_cast<const juce::uint8*> (frame.getData()); }
    juce::uint32 XgetMessageLength() const noexcept         { return frameLength; }
    QueltaDevoziCommandID XgetCommand() const noexcept      { return command; }
    juce::uint32 XgetMessageID() const noexcept             { return messageID; }
    juce::uint8 XgetSegmentCount() const noexcept           { return segmentCount; }

    /** Set to 1 by XinitializeMessage and XresetMessage; the service clears it once one of a
        request's segments was handled. */
    int requestUnhandled = 0;

    static constexpr int C_protocolCommandMaxSize = 12;
    static constexpr juce::uint32 C_bufferStep = 128;
    static constexpr int C_reuseLimit = 3600;

protected:
    /** Reads the value at the read position of the attached frame. */
    virtual bool xreadData (const juce::uint8*& value, juce::uint32& length) = 0;

    /** Appends an encoded text value and the frame's CR. */
    virtual bool xwriteData (const juce::String& value) = 0;

    /** Appends encoded value bytes and the frame's CR. */
    virtual bool xwriteData (const juce::uint8* value, juce::uint32 length) = 0;

    /** False (with a log line) for a value this encoding cannot carry. */
    virtual bool xacceptsValue (const juce::uint8* value, juce::uint32 length) const = 0;

    /** Appends bytes to the outgoing frame, growing it in 128-byte steps. */
    void xappend (const void* data, juce::uint32 length);
    void xappendByte (juce::uint8 byte)                     { xappend (&byte, 1); }

    static bool xvalidateCommandForType (QueltaDevoziCommandID command, QueltaDevoziMessageType type,
                                         const char* className);

    // Received frame (owned by the caller) and the walk's position.
    const juce::uint8* received = nullptr;
    juce::uint32 receivedLength = 0;
    juce::uint32 readPosition = 0;

private:
    void xstartFrame();
    static bool xacceptsTarget (const juce::uint8* target, juce::uint32 length);

    juce::MemoryBlock frame;
    juce::uint32 frameLength = 0;
    juce::uint8 segmentCount = 0;
    QueltaDevoziCommandID command = QueltaDevoziCommandInvalid;
    juce::uint32 messageID = 0;
    int reuseCounter = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziMessage)
};
