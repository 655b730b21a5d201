#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/**
    Writes the device list file from a snapshot of its whole text, away from the message thread:
    the registry takes the snapshot (each identity copied under its own lock) and hands it here;
    a thread of the writer's own puts it into a temporary file beside the target and moves that
    over the target, so a reader never sees a half-written list and the old list stays when a
    write fails. A snapshot handed in while another waits replaces it (the newer list holds all
    the older one did); none is lost: the one waiting is always written, and XwriteNow and the
    destructor write after any that is under way.

    Threads: any; the file is written by one thread at a time.
*/
class XDeviceListWriter : private juce::Thread
{
public:
    XDeviceListWriter();
    ~XDeviceListWriter() override;

    /** Writes the text to target on the writer's thread, after the write under way. */
    void XwriteLater (const juce::File& target, juce::MemoryBlock text);

    /** Writes the text to target on the caller's thread, after any write under way; a text
        waiting for the thread is dropped (this one is newer). True when the target holds it. */
    bool XwriteNow (const juce::File& target, const juce::MemoryBlock& text);

    /** Writes a text still waiting for the thread now, on the caller's thread. */
    void XflushPending();

    /** Writes text through a temporary file beside target moved over it. */
    static bool XwriteFile (const juce::File& target, const juce::MemoryBlock& text);

    /** How many files the writer has written (tests). */
    int XgetNumWrites() const noexcept      { return writes.load(); }

private:
    struct XPending
    {
        juce::File target;
        juce::MemoryBlock text;
    };

    void run() override;
    bool xwrite (const XPending& pending);

    juce::CriticalSection pendingLock;      // guards pending
    juce::CriticalSection fileLock;         // held while a file is written
    std::optional<XPending> pending;
    juce::WaitableEvent wake;
    std::atomic<int> writes { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceListWriter)
};
