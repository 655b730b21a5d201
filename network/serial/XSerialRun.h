#pragma once

#include "network/serial/XSerialPortInputStream.h"
#include "network/serial/XSerialPortOutputStream.h"

#include <vector>

class XProxyClock;

/** Where a serial run reports: the USB members of the proxy that runs it. */
class XSerialRunHost
{
public:
    virtual ~XSerialRunHost() = default;

    virtual void XsetUSBStatusText (const juce::String& text) = 0;
    virtual void XsetUSBProgress (double progress) = 0;

    /** 'l' progress, 'm' success, 'n' failure. */
    virtual void XannounceUSBState (char state) = 0;

    virtual bool XisUSBCancelRequested() const = 0;
    virtual void XclearUSBCancel() = 0;

    /** A load holds the running flag (it cleared the cancel flag when it took it, so a cancel
        that comes before the run's first cycle still counts). */
    virtual bool XisUSBUpgradeRunning() const = 0;
};

/**
    The engine of every serial exchange with a device's boot loaders: one connection (port and
    its two streams), a cycle of at most C_cycleMs (cut short when the device's bytes arrive)
    in which the current phase's handler runs, a fixed receive buffer searched for byte
    patterns, a time-out countdown (the time the cycles' waits took, read off the clock), the
    user's cancel and the success, failure and time-out endings.

    A routine is a table of phases. Each handler answers the next phase (its own index to stay),
    XSerialRun::succeeded or XSerialRun::failed; a handler that answers XSerialRun::now (next)
    lets the next phase run in the same cycle. All waits go through the clock, so tests run the
    long waits of the boot loaders in a few milliseconds.

    Runs on the caller's thread (a proxy's processor thread) and blocks it to the end.
*/
class XSerialRun
{
public:
    XSerialRun (XSerialRunHost& host, XProxyClock& clock, const juce::String& portPath);
    ~XSerialRun();

    struct XPhase
    {
        const char* name;
        int timeoutMs;                      ///< 0: the phase has no time-out
        std::function<int()> handler;
    };

    static constexpr int succeeded = -1;
    static constexpr int failed = -2;
    static constexpr int C_runNowFlag = 0x10000;
    static int now (int phase) noexcept     { return phase | C_runNowFlag; }

    /** Opens the port at speed and runs the phases from the first. A port that does not open
        ends the run at once with message 303 and "n". */
    bool Xrun (const std::vector<XPhase>& phases, int speed);

    /** The connection and the receive buffer in a test, without the cycle. */
    bool XopenForTest (int speed)           { return xopen (speed); }

    //==============================================================================
    // What handlers use.

    /** Appends what the input stream holds and searches the held bytes for the patterns in
        order; on a match drops the held bytes up to and including it and answers the pattern's
        index, else -1. */
    int Xreceive (std::initializer_list<juce::MemoryBlock> patterns);
    int Xreceive (const std::vector<juce::MemoryBlock>& patterns);

    /** Appends what the input stream holds without searching. */
    void XreceiveOnly();

    int XgetHeldCount() const noexcept                  { return heldCount; }
    const juce::uint8* XgetHeldBytes() const noexcept   { return held.get(); }
    void XdropHeld (int count);

    /** Reads and drops everything the input stream has collected; the held count becomes 0. */
    void XdiscardInput();

    void Xsend (const void* bytes, size_t count);
    void Xsend (std::initializer_list<juce::uint8> bytes);

    /** Closes the connection and opens it anew at speed; false when it does not open. */
    bool Xreopen (int speed);

    void Xreport (int message, double progress);
    void Xreport (int message);
    void XsetStatus (const juce::String& text);
    void XsetProgress (double progress);
    void Xannounce (char state);

    /** Sets the status text and answers failed. */
    int Xfail (const juce::String& text);
    int Xfail (int message);

    /** The time-out ending from inside a handler: the input discarded, message 248, failed. */
    int XtimeOut();

    void XsetCountdown (int milliseconds) noexcept      { countdown = milliseconds; }
    int XgetCountdown() const noexcept                  { return countdown; }
    void Xsleep (int milliseconds);

    /** The message of the success ending (253 unless a routine names its own). */
    void XsetSuccessMessage (int message) noexcept      { successMessage = message; }

    /** Cycles run so far (a cycle ends early when the device's bytes arrive). */
    juce::int64 XgetCycleCount() const noexcept         { return cycles; }

    static juce::MemoryBlock Xbytes (std::initializer_list<juce::uint8> bytes);
    static juce::MemoryBlock Xbytes (const char* text);

    static constexpr int C_cycleMs = 20;
    static constexpr int C_bufferSize = 32768;

    /** How long a closing connection lets queued bytes reach the port. */
    static constexpr int C_drainLimitMs = 2000;

    /** What stays held when the buffer is full and nothing matched: longer than any pattern. */
    static constexpr int C_keptWhenFull = 64;

    /** Serial runs end when the port reports that the device is gone. */
    bool XconnectionFailed() const;

private:
    bool xopen (int speed);
    void xclose();
    bool xfinish (bool success);
    void xwaitForInput (bool wakeable);

    XSerialRunHost& host;
    XProxyClock& clock;
    juce::String portPath;
    std::unique_ptr<XSerialPort> port;
    std::unique_ptr<XSerialPortOutputStream> output;
    std::unique_ptr<XSerialPortInputStream> input;
    juce::HeapBlock<juce::uint8> held;
    int heldCount = 0;
    int countdown = 0;
    int successMessage = 253;
    juce::int64 cycles = 0;
    bool readInCycle = false, sentInCycle = false, movedInCycle = false;
    juce::WaitableEvent unwoken { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSerialRun)
};
