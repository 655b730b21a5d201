#pragma once

#include "network/serial/XSerialPort.h"

#include <juce_events/juce_events.h>

/**
    The received side of an open serial port: a reader thread ("SerialInThread") collects every
    byte the port delivers into a buffer that callers drain without ever waiting.

    The buffer grows geometrically up to C_maxBuffered; beyond that the oldest bytes are dropped
    (a device that floods the line cannot exhaust memory). A port that reports a lost device
    (hang-up, EIO, ENXIO) ends the reader and sets XhasFailed.

    Callers on any thread; the port must outlive the stream.
*/
class XSerialPortInputStream : public juce::InputStream,
                               public juce::ChangeBroadcaster,
                               private juce::Thread
{
public:
    explicit XSerialPortInputStream (XSerialPort* port);
    ~XSerialPortInputStream() override;

    /** The bytes collected and not yet read (not a length of the stream). */
    juce::int64 getTotalLength() override;
    bool isExhausted() override;

    /** Copies up to maxBytes collected bytes, oldest first, and removes them; 0 when none. */
    int read (void* destination, int maxBytes) override;

    /** The collected bytes up to a line feed (not kept), trimmed; a line that has not fully
        arrived is answered in part and consumed. */
    juce::String readNextLine() override;

    juce::int64 getPosition() override      { return -1; }
    bool setPosition (juce::int64) override { return false; }

    /** When change messages are sent: 0 never, 1 when the character arrives, 2 for every byte. */
    void XsetNotification (int mode, juce::uint8 character);

    /** Ends the reader thread; what it collected stays readable. The port is read no more, so
        bytes arriving afterwards wait in the system's queue for the next reader. */
    void XstopReading();

    /** Signalled when bytes arrive and when the reader ends; whoever waits on it resets it
        before reading what was collected. */
    juce::WaitableEvent& XgetArrivalEvent() noexcept    { return arrival; }

    /** The device went away (the port reported a hang-up or an I/O error). */
    bool XhasFailed() const noexcept        { return failed.load(); }

    /** Bytes dropped because the buffer was full. */
    juce::int64 XgetDroppedCount() const noexcept   { return dropped.load(); }

    static constexpr int C_maxBuffered = 4 * 1024 * 1024;

private:
    void run() override;
    void xappend (const juce::uint8* bytes, int count);

    XSerialPort* port;
    int bufferedCount = 0;
    juce::HeapBlock<juce::uint8> buffer;
    size_t capacity = 0;
    juce::CriticalSection lock;
    std::atomic<int> notifyMode { 0 };
    std::atomic<juce::uint8> notifyCharacter { 0 };
    std::atomic<bool> failed { false };
    std::atomic<juce::int64> dropped { 0 };
    juce::WaitableEvent arrival { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSerialPortInputStream)
};
