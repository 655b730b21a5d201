#include <gtest/gtest.h>

#include "foundation/platform/XInputQueueWake.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
    extern ::Window juce_messageWindowHandle;
}

namespace
{
    // Events on the toolkit's display connection that a reply has pulled off the socket: they
    // lie in the display library's queue, where the toolkit only looks once the socket turns
    // readable. Client messages to the toolkit's own message window stand for a click: its
    // event callback takes them out of the queue and passes over them.
    struct XInputQueueWakeTest : ::testing::Test
    {
        void SetUp() override
        {
            auto* windows = juce::XWindowSystem::getInstance();
            display = windows != nullptr && windows->isX11Available() ? windows->getDisplay() : nullptr;

            if (display == nullptr || juce::juce_messageWindowHandle == 0)
                GTEST_SKIP() << "no X display";

            // Whatever the display had to say before the test is taken first.
            xrunFor (0.5);
        }

        int xqueued() const
        {
            juce::XWindowSystemUtilities::ScopedXLock xLock;
            return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready);
        }

        void xleaveEventsInTheQueue (int count) const
        {
            auto* x11 = juce::X11Symbols::getInstance();
            juce::XWindowSystemUtilities::ScopedXLock xLock;

            for (int i = 0; i < count; ++i)
            {
                XEvent event {};
                event.xclient.type = ClientMessage;
                event.xclient.display = display;
                event.xclient.window = juce::juce_messageWindowHandle;
                event.xclient.message_type = XA_INTEGER;
                event.xclient.format = 32;
                event.xclient.data.l[0] = i;
                x11->xSendEvent (display, juce::juce_messageWindowHandle, False, NoEventMask, &event);
            }

            // The reply to this round trip comes after the events: reading it queues them.
            x11->xSync (display, False);
        }

        static bool xrunUntil (const std::function<bool()>& done, double seconds)
        {
            const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;

            while (! done())
            {
                if (juce::Time::getMillisecondCounterHiRes() > end)
                    return false;

                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            }

            return true;
        }

        static void xrunFor (double seconds) { xrunUntil ([] { return false; }, seconds); }

        // Runs the loop until the queue is empty, looking again before each pass as the started
        // timer does: a reply read while the woken loop runs (another client's event on a display
        // shared with other programs) can leave events behind again.
        bool xwakeUntilTaken (XInputQueueWake& wake) const
        {
            return xrunUntil ([this, &wake]
                              {
                                  if (xqueued() == 0)
                                      return true;

                                  wake.XwakeIfEventsWait();
                                  return false;
                              },
                              30.0);
        }

        ::Display* display = nullptr;
    };
}

TEST_F (XInputQueueWakeTest, EventsAReplyLeftInTheQueueWaitUntilWokenThenAreTaken)
{
    // The fault: the loop alone does not look at them. On a display shared with other programs
    // another client's change (a property of the root window) can make the socket readable and
    // so take them meanwhile; then they are left again, and the look below follows at once.
    xleaveEventsInTheQueue (3);
    ASSERT_GE (xqueued(), 3);
    xrunFor (1.0);

    if (xqueued() < 3)
        xleaveEventsInTheQueue (3);

    ASSERT_GE (xqueued(), 3);

    XInputQueueWake wake;
    EXPECT_GE (wake.XwakeIfEventsWait(), 3);
    EXPECT_EQ (1, wake.XgetWakeCount());
    EXPECT_TRUE (xwakeUntilTaken (wake));
}

TEST_F (XInputQueueWakeTest, StartedItsTimerWakesTheLoopWithoutBeingAsked)
{
    XInputQueueWake wake;
    wake.Xstart();
    xleaveEventsInTheQueue (2);

    // Another client's event on the shared display can take the events before the timer looks:
    // they are left again until the timer has found them once.
    EXPECT_TRUE (xrunUntil ([this, &wake]
                            {
                                if (wake.XgetWakeCount() >= 1)
                                    return true;

                                if (xqueued() == 0)
                                    xleaveEventsInTheQueue (2);

                                return false;
                            },
                            30.0));
    EXPECT_TRUE (xrunUntil ([this] { return xqueued() == 0; }, 30.0));

    // Stopped, it leaves the queue alone again.
    wake.Xstop();
    const auto wakes = wake.XgetWakeCount();
    xleaveEventsInTheQueue (1);
    xrunFor (0.5);
    EXPECT_EQ (wakes, wake.XgetWakeCount());
    EXPECT_TRUE (xwakeUntilTaken (wake));
}
