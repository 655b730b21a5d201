#pragma once

#include <juce_core/juce_core.h>

#include "network/proxy/XProxyTickListener.h"

class XProxyProcessor;
class XProxyTickSource;

/**
    Keeps the threads that run pooled remote commands, so that a thread is not created and
    destroyed per command: a finished processor becomes reusable at the next network tick and is
    deleted after 30 ticks (30000 ms) without use. There is no upper limit on processors; a burst
    of commands gets as many threads as commands in flight.

    The application reaches the pool through XgetInstance (created on first use, registered with
    the default tick) and deletes it at shutdown with XdeleteInstance; the destructor waits for
    every running command.

    Threads: XgetProcessor from any thread; XtimerCallback on the thread that drives the tick;
    construction and destruction on the message thread. One recursive lock guards both lists.
    Proxies whose hold is released by the tick are released after the lock, on the tick's thread.

    @see XBaseProxy::XprocessRemoteCommand, XProxyProcessor
*/
class XProxyProcessorPool : public XProxyTickListener
{
public:
    /** Registers with the tick when one is given. */
    explicit XProxyProcessorPool (XProxyTickSource* tick);

    /** Unregisters, waits for every running processor (no time limit), deletes all. */
    ~XProxyProcessorPool() override;

    /** A processor marked busy and listed in use: the first idle one, or a new one. The caller
        stores the command (XProxyProcessor::XsetCommand) and starts the thread. */
    XProxyProcessor* XgetProcessor();

    /** Moves finished processors to the idle list (countdown 30000) and deletes idle ones whose
        countdown has run out. */
    void XtimerCallback() override;

    /** Processors in use (handed out and not yet seen finished) and idle ones. */
    int XgetNumInUse() const;
    int XgetNumIdle() const;

    /** The processors of the idle list in order (tests check which is reused). */
    juce::Array<XProxyProcessor*> XgetIdleProcessors() const;

    //==============================================================================
    /** The application's pool, created on first use with XProxyTickSource::XgetDefault(). */
    static XProxyProcessorPool& XgetInstance();

    /** The application's pool when it exists; never creates one. */
    static XProxyProcessorPool* XgetExistingInstance() noexcept;

    /** Deletes the application's pool (shutdown; tests between cases). */
    static void XdeleteInstance();

    static constexpr int C_idleMilliseconds = 30000;
    static constexpr int C_tickMilliseconds = 1000;

private:
    XProxyTickSource* tick = nullptr;

    juce::CriticalSection lock;                     // guards inUse and idle
    juce::OwnedArray<XProxyProcessor> inUse;
    juce::OwnedArray<XProxyProcessor> idle;

    static std::atomic<XProxyProcessorPool*> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProxyProcessorPool)
};
