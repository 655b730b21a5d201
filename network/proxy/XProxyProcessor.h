#pragma once

#include <juce_core/juce_core.h>

#include "network/proxy/XBaseProxy.h"

/**
    A thread that runs one remote command of one proxy and ends; the pool hands it out again
    for later commands (XProxyProcessorPool). Every processor is named "Proxy_Processor".

    The processor holds a reference to its proxy from hand-out until the pool's tick has seen
    the run end, so the proxy outlives its command even when its manager drops it meanwhile.
    The argument slots keep their copies after the run (until the slot is overwritten by a later
    command or the processor goes), so objects passed in them live on that long.

    Threads: XsetCommand by the thread that got the processor from the pool, before startThread;
    run on the processor's own thread; the busy flag is read by the pool's tick.
*/
class XProxyProcessor : public juce::Thread
{
public:
    XProxyProcessor();

    /** Releases the argument slots, then stops the thread (it has normally ended already). */
    ~XProxyProcessor() override;

    /** Stores the proxy, the command and `count` arguments (slots 1 to count; the slots above
        keep what they held). A count above 8 is kept as given and refused by run. */
    void XsetCommand (XBaseProxy* proxy, XProxyCommandType command, const juce::var* arguments, int count);

    /** A command without arguments that this processor runs after the stored one, on the same
        thread, only when the stored one answered true; a false answer is logged and the
        follow-up dropped. XsetCommand clears it, so a reused processor never inherits one. */
    void XsetFollowUpCommand (XProxyCommandType next);

    /** Runs the stored command: the proxy's prepare hook, XperformRemoteCommand with copies of
        the arguments, the follow-up command when there is one and the first succeeded (results
        otherwise dropped), the finish hook. Catches nothing. */
    void run() override;

    /** True from hand-out to the end of the run. */
    bool XisBusy() const noexcept                   { return busy.load(); }

    //==============================================================================
    // The pool's bookkeeping (under the pool's lock).
    std::atomic<bool> busy { false };
    int idleCountdown = -1;                         ///< milliseconds; -1 when new

    /** Drops the hold on the proxy (the pool's tick, after the run ended). */
    XBaseProxy::Ptr XreleaseProxy();

    XProxyCommandType command = XProxyCommandRemoteReset;
    int argumentCount = 0;
    bool hasFollowUp = false;
    XProxyCommandType followUp = XProxyCommandRemoteReset;
    juce::var arguments[XBaseProxy::C_maxArguments];

private:
    XBaseProxy::Ptr proxy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProxyProcessor)
};
