#pragma once

#include "network/proxy/XProxyTestSupport.h"

#include <functional>

namespace HVTest
{
    /**
        Polls a condition on the message thread for at most timeoutMs, delivering the message
        thread's messages between polls: the calls the managers post to the listener gate, the
        toolkit's change and async messages, and the other threads' waits for the message-thread
        lock all go on while the test waits, as they would in the program.

        Only the message thread may wait so (any other thread fails the test and answers false).
        The default bound is far beyond what a loaded machine needs.
    */
    inline bool XwaitDelivering (const std::function<bool()>& condition, int timeoutMs = 30000)
    {
        auto* messages = juce::MessageManager::getInstanceWithoutCreating();

        if (messages == nullptr || ! messages->isThisTheMessageThread())
        {
            ADD_FAILURE() << "XwaitDelivering delivers messages: call it on the message thread";
            return false;
        }

        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);

        for (;;)
        {
            if (condition())
                return true;

            if (juce::Time::getMillisecondCounter() >= end)
                return false;

            messages->runDispatchLoopUntil (5);
        }
    }

    /**
        A proxy fixture on the program's own listener gate, the message-thread lock, instead of
        the serial test gate: for tests whose service and receive threads make and wire registry
        devices (change broadcasters) while the test thread delivers messages. The toolkit allows
        that wiring only under the message-thread lock; the serial gate would let it run beside
        the message loop. Such tests wait with XwaitDelivering, so that the threads waiting for
        the lock get it.
    */
    class XMessageThreadGateFixture : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            XListenerGate::XsetDefault (nullptr);
            XListenerGate::XgetDefault().XsetClosed (false);
        }

        void TearDown() override
        {
            XProxyFixture::TearDown();
            XListenerGate::XgetDefault().XsetClosed (false);    // disconnecting the managers closed it
        }

        /** Opens the gate again after a disconnection, as a new start of the console does. */
        static void XreopenGate()
        {
            XListenerGate::XgetDefault().XsetClosed (false);
        }
    };
}
