#pragma once

#include "network/virentol/XVirentolPayload.h"

#include <atomic>
#include <memory>

class XVirentolDeviceID;

/**
    One frame of the Virentol binary protocol: start byte 0x04, length L (big-endian, bytes from
    offset 1 to the last payload byte), an 8-bit additive checksum, transport, source and
    destination MAC, payload type, result code, the payload and end byte 0x05 at L + 1. An
    extended frame (PC data) holds 0xFFFF as L and its real length E at offsets 21 to 24.

    A message never copies bytes: XinitializeMessage lays it over a buffer (its own zeroed one
    when given null) and its payload object lays its fields after the 19-byte header. Building
    means writing fields and stamping (XupdateMessageLengthAndCRC); reading means laying a
    message of the expected class over a received frame.

    The static readers take the number of bytes actually present and never read past them.

    Threads: no lock; a message belongs to one thread at a time. C_systemDevice is set once by
    the service before its threads start.

    @see XVirentolPayload, XVirentolCPUMessage, XVirentolDSPMessage
*/
class XVirentolMessage
{
public:
    explicit XVirentolMessage (std::unique_ptr<XVirentolPayload> payload = {});
    virtual ~XVirentolMessage();

    /** Lays the frame over buffer (not owned), or over an own zeroed buffer of
        XcalculateMaxMessageLength() bytes when buffer is null; clears the result code and lays
        the payload out from offset 19. False when no buffer could be had. */
    virtual bool XinitializeMessage (juce::uint16* offset, void* buffer, juce::uint32 size);

    /** L of the frame as built: 18 plus the payload length. */
    virtual juce::uint32 XcalculateMessageLength() const;

    /** Buffer size needed to build the frame: 20 plus the payload's maximum. */
    virtual juce::uint32 XcalculateMaxMessageLength() const;

    /** E of an extended frame: 18 plus the payload's extended share. */
    virtual juce::uint32 XcalculateExtendedMessageLength() const;

    /** Stamps length, start and end byte and checksum of an ordinary frame. */
    void XupdateMessageLengthAndCRC();

    /** Stamps an extended frame (0xFFFF, E at offsets 21 to 24). */
    void XupdateExtendedMessageLengthAndCRC();

    /** True when the checksum of the frame in the buffer is right (and its length fits). */
    bool XvalidateMessageCRC() const;

    /** The same check on a received frame of n bytes, before any message is laid over it:
        laying a message out clears the result code and sets the payload type in place, so a
        receiver checks the frame first and lays it out afterwards. */
    static bool XvalidateFrameCRC (const juce::uint8* frame, juce::uint32 n);

    //==============================================================================
    juce::uint8* XgetBuffer() const noexcept           { return buffer; }
    juce::uint32 XgetBufferSize() const noexcept       { return bufferSize; }
    XVirentolPayload* XgetPayload() const noexcept     { return payload.get(); }

    /** Bytes to send after stamping: L + 2 (E + 2 for an extended frame), never more than the buffer. */
    juce::uint32 XgetFrameSize() const noexcept;

    void XsetTransport (juce::uint8 transport) noexcept;
    void XsetSourceID (const juce::uint8* mac) noexcept;
    void XsetDestinationID (const juce::uint8* mac) noexcept;
    void XsetBroadcastDestination() noexcept;
    void XsetPayloadType (juce::uint8 type) noexcept;
    void XsetResultCode (juce::uint8 code) noexcept;

    //==============================================================================
    /** Readers of a received frame of n bytes. */
    static juce::uint64 XgetDeviceID (const juce::uint8* frame, juce::uint32 n);
    static juce::uint8 XgetPayloadType (const juce::uint8* frame, juce::uint32 n);
    static juce::uint8 XgetResultCode (const juce::uint8* frame, juce::uint32 n);

    /** The checksum over offsets 1 to lastOffset without offset 3. */
    static juce::uint8 XcalculateChecksum (const juce::uint8* frame, juce::uint32 lastOffset) noexcept;

    /** Frame size announced by a received header (L + 2, or E + 2 for 0xFFFF); 0 when fewer
        bytes are present than the header needs. */
    static juce::uint64 XgetAnnouncedFrameSize (const juce::uint8* frame, juce::uint32 n) noexcept;

    /** The computer's own identity: its MAC is the source of every frame it sends. */
    static std::atomic<XVirentolDeviceID*> C_systemDevice;

    static constexpr juce::uint8 C_startByte = 0x04;
    static constexpr juce::uint8 C_endByte = 0x05;
    static constexpr juce::uint32 C_headerSize = 19;
    static constexpr juce::uint16 C_extendedLengthMark = 0xFFFF;
    static constexpr juce::uint8 C_resultBusy = 20;
    static constexpr juce::uint8 C_transportTCP = 1;
    static constexpr juce::uint8 C_transportUDP = 2;

    enum PayloadType : juce::uint8
    {
        PayloadTypeDSP = 0,
        PayloadTypeCPU = 1,
        PayloadTypeDSPMultiWrite = 2,
        PayloadTypePCData = 3
    };

protected:
    std::unique_ptr<XVirentolPayload> payload;
    juce::HeapBlock<juce::uint8> ownBuffer;
    juce::uint8* buffer = nullptr;
    juce::uint32 bufferSize = 0;
    bool ownsBuffer = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolMessage)
};
