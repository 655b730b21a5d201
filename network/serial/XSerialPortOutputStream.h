#pragma once

#include "network/serial/XSerialPort.h"

/**
    The sending side of an open serial port: write queues the bytes and a writer thread
    ("SerialOutThread") sends them, at most C_chunkSize bytes per system call, so callers never
    wait on the device. A write that the port refuses is tried again after C_retryDelayMs; a
    port that reports a lost device (EIO, ENXIO) ends the writer and sets XhasFailed.

    Callers on any thread; the port must outlive the stream.
*/
class XSerialPortOutputStream : public juce::OutputStream,
                                private juce::Thread
{
public:
    /** The system call that sends bytes to the port (tests see the chunks through it); answers
        what write(2) answers. */
    using XWriter = std::function<int (int fileDescriptor, const void* bytes, int count)>;

    explicit XSerialPortOutputStream (XSerialPort* port, XWriter writer = {});
    ~XSerialPortOutputStream() override;

    void flush() override {}
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override      { return -1; }

    /** Queues the bytes; false only once the port has failed. */
    bool write (const void* bytes, size_t count) override;

    /** Waits until everything queued has been handed to the port, the port failed or the time
        ran out; true when nothing is left queued. */
    bool XwaitUntilSent (int timeoutMs);

    int XgetPendingCount() const;
    bool XhasFailed() const noexcept        { return failed.load(); }

    static constexpr int C_chunkSize = 128;
    static constexpr int C_retryDelayMs = 10;

private:
    void run() override;

    XSerialPort* port;
    XWriter writer;
    int pendingCount = 0;
    juce::MemoryBlock pending;
    juce::CriticalSection lock;
    juce::WaitableEvent dataEvent, drainedEvent { true };
    std::atomic<bool> failed { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSerialPortOutputStream)
};
