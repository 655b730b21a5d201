#include "network/services/XFairReadQueue.h"

#include <gtest/gtest.h>

namespace
{
    /** Takes the next read; its address, or "" when none may run. */
    juce::String xtake (XFairReadQueue& queue, std::vector<XFairReadQueue::XTaken>& running)
    {
        XFairReadQueue::XTaken taken;
        if (! queue.XtakeNext (taken))
            return {};
        running.push_back (taken);
        return taken.address;
    }

    void xfinish (XFairReadQueue& queue, std::vector<XFairReadQueue::XTaken>& running, const juce::String& address, bool answered)
    {
        for (auto it = running.begin(); it != running.end(); ++it)
            if (it->address == address)
            {
                queue.XfinishRead (*it, answered);
                running.erase (it);
                return;
            }
        ADD_FAILURE() << "nothing runs at " << address;
    }

    const XFairReadQueue::XRead C_read = [] { return true; };
}

// Hosts that take every read and never answer cannot hold every thread: a read at an address
// with nothing running goes first, and the reads at busy or unanswering addresses share a few
// threads.
TEST (XFairReadQueue, AnAddressWithNothingRunningGoesBeforeASecondReadOfABusyOne)
{
    XFairReadQueue queue (2);
    std::vector<XFairReadQueue::XTaken> running;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE (queue.XaddRead ("10.77.0.90", C_read));
    EXPECT_FALSE (queue.XaddRead ("10.77.0.90", C_read)) << "a fifth waiting read at one address";

    // The busy address gets its first read and two shared ones; then nothing until one ends.
    EXPECT_EQ (xtake (queue, running), "10.77.0.90");
    EXPECT_EQ (xtake (queue, running), "10.77.0.90");
    EXPECT_EQ (xtake (queue, running), "10.77.0.90");
    EXPECT_EQ (xtake (queue, running), "");
    EXPECT_EQ (queue.XgetNumSharedRunning(), 2);

    // A new address is served at once, before the busy one's waiting read.
    ASSERT_TRUE (queue.XaddRead ("10.77.0.73", C_read));
    EXPECT_EQ (xtake (queue, running), "10.77.0.73");

    // The busy address's first read goes unanswered: its reads all count as shared from now on.
    xfinish (queue, running, "10.77.0.90", false);
    EXPECT_TRUE (queue.XisUnanswering ("10.77.0.90"));
    EXPECT_EQ (xtake (queue, running), "");

    // A shared read ends: the next one may run; an answer clears the address.
    xfinish (queue, running, "10.77.0.90", false);
    EXPECT_EQ (xtake (queue, running), "10.77.0.90");
    xfinish (queue, running, "10.77.0.90", true);
    EXPECT_FALSE (queue.XisUnanswering ("10.77.0.90"));
    EXPECT_EQ (queue.XgetNumWaiting(), 0);
}

TEST (XFairReadQueue, FreeAddressesTakeTurnsTheOneServedLongestAgoFirst)
{
    XFairReadQueue queue (1);
    std::vector<XFairReadQueue::XTaken> running;
    ASSERT_TRUE (queue.XaddRead ("10.77.0.2", C_read));
    ASSERT_TRUE (queue.XaddRead ("10.77.0.2", C_read));
    EXPECT_EQ (xtake (queue, running), "10.77.0.2");
    xfinish (queue, running, "10.77.0.2", true);
    ASSERT_TRUE (queue.XaddRead ("10.77.0.3", C_read));
    // .2 was served, .3 never: .3 goes first.
    EXPECT_EQ (xtake (queue, running), "10.77.0.3");
    EXPECT_EQ (xtake (queue, running), "10.77.0.2");
}

TEST (XFairReadQueue, TheUnansweringAddressesRememberedAreBounded)
{
    XFairReadQueue queue (1);
    for (int i = 0; i < XFairReadQueue::C_maxRememberedFailures + 10; ++i)
    {
        const juce::String address ("10.77." + juce::String (i / 250) + "." + juce::String (i % 250));
        ASSERT_TRUE (queue.XaddRead (address, C_read));
        XFairReadQueue::XTaken taken;
        ASSERT_TRUE (queue.XtakeNext (taken));
        queue.XfinishRead (taken, false);
    }
    EXPECT_FALSE (queue.XisUnanswering ("10.77.0.0")) << "the oldest is forgotten";
    EXPECT_TRUE (queue.XisUnanswering ("10.77.4.33"));
}
