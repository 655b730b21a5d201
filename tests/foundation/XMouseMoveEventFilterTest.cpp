#include <gtest/gtest.h>

#include "foundation/widgets/XMouseMoveEventFilter.h"

namespace
{
    struct XRecorder : XMouseFilterEventListener
    {
        XRecorder (std::vector<std::string>& heardIn, std::string nameIn) : heard (heardIn), name (std::move (nameIn)) {}

        void XmouseFilterEventHandler (QueltaMouseEventType type, int a, int b, int c, int d) override
        {
            heard.push_back (name + ":" + std::to_string ((int) type) + " " + std::to_string (a) + "," + std::to_string (b)
                             + "," + std::to_string (c) + "," + std::to_string (d));
            if (removeOnCall != nullptr)
                XMouseMoveEventFilter::XgetInstance().XremoveListener (removeOnCall);
        }

        std::vector<std::string>& heard;
        std::string name;
        XMouseFilterEventListener* removeOnCall = nullptr;
    };

    struct Post { QueltaMouseEventType type; int a, b, c, d; };
    enum Step { post, cancel, tick };
}

TEST (MouseMoveEventFilter, CoalescesEachBurstIntoItsLatestEvent)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<Step, Post>> steps;
        std::vector<std::string> expected;
    };

    const Post p1 { QueltaMouseEventMove, 10, 20, 0, 0 }, p2 { QueltaMouseEventMove, 30, 40, 0, 0 },
               p3 { QueltaMouseEventSelectionDrag, 1, 2, 3, 4 };

    const Case cases[] = {
        { "three in a burst: one delivery of the third", { { post, p1 }, { post, p2 }, { post, p3 }, { tick, {} } },
          { "b:2 1,2,3,4", "a:2 1,2,3,4" } },
        { "a post after a delivery starts a new wait", { { post, p1 }, { tick, {} }, { post, p2 }, { tick, {} } },
          { "b:1 10,20,0,0", "a:1 10,20,0,0", "b:1 30,40,0,0", "a:1 30,40,0,0" } },
        { "cancel before the tick: nothing", { { post, p1 }, { cancel, {} }, { tick, {} } }, {} },
        { "a tick with nothing pending: nothing", { { tick, {} } }, {} },
        { "thumb drag after a cancel", { { post, p1 }, { cancel, {} }, { post, { QueltaMouseEventThumbDrag, -5, 7, 0, 0 } }, { tick, {} } },
          { "b:3 -5,7,0,0", "a:3 -5,7,0,0" } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<std::string> heard;
        XRecorder a (heard, "a"), b (heard, "b");
        auto& filter = XMouseMoveEventFilter::XgetInstance();
        filter.XaddListener (&a);
        filter.XaddListener (&b);
        filter.XaddListener (&a);   // kept once

        for (auto& [step, p] : c.steps)
        {
            if (step == post)
                filter.XpostEvent (p.type, p.a, p.b, p.c, p.d);
            else if (step == cancel)
                filter.XcancelEvent();
            else
                filter.timerCallback();
        }

        EXPECT_EQ (heard, c.expected);
        EXPECT_FALSE (filter.XisPending());
        filter.XremoveListener (&a);
        filter.XremoveListener (&b);
    }

    XMouseMoveEventFilter::XdeleteInstance();
    EXPECT_FALSE (XMouseMoveEventFilter::XhasInstance());
}

TEST (MouseMoveEventFilter, TheFirstEventWaitsFortyMillisecondsAndListenersMayLeaveDuringDelivery)
{
    std::vector<std::string> heard;
    XRecorder a (heard, "a"), b (heard, "b"), c (heard, "c");
    c.removeOnCall = &b;   // c hears first and takes b out before its turn
    auto& filter = XMouseMoveEventFilter::XgetInstance();
    filter.XaddListener (&a);
    filter.XaddListener (&b);
    filter.XaddListener (&c);

    filter.XpostEvent (QueltaMouseEventMove, 1, 1, 0, 0);
    EXPECT_TRUE (heard.empty());   // never delivered at once
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (heard, std::vector<std::string> ({ "c:1 1,1,0,0", "a:1 1,1,0,0" }));

    filter.XremoveListener (&a);
    filter.XremoveListener (&c);
    XMouseMoveEventFilter::XdeleteInstance();
}

TEST (MouseMoveEventFilter, APendingEventIsTakenOnlyByItsKindAndIsThenNeverDelivered)
{
    std::vector<std::string> heard;
    XRecorder a (heard, "a");
    auto& filter = XMouseMoveEventFilter::XgetInstance();
    filter.XaddListener (&a);
    int taken[4] = { -1, -1, -1, -1 };

    EXPECT_FALSE (filter.XtakePendingEvent (QueltaMouseEventMove, taken)) << "nothing pending";
    filter.XpostEvent (QueltaMouseEventMove, 10, 20, 0, 0);
    filter.XpostEvent (QueltaMouseEventMove, 30, 40, 5, 0);
    EXPECT_FALSE (filter.XtakePendingEvent (QueltaMouseEventSelectionDrag, taken)) << "another kind stays pending";
    EXPECT_TRUE (filter.XisPending());
    EXPECT_EQ (taken[0], -1);

    EXPECT_TRUE (filter.XtakePendingEvent (QueltaMouseEventMove, taken));
    EXPECT_EQ (std::vector<int> (taken, taken + 4), std::vector<int> ({ 30, 40, 5, 0 })) << "the latest of the burst";
    EXPECT_FALSE (filter.XisPending());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
    filter.timerCallback();
    EXPECT_TRUE (heard.empty()) << "a taken event is not delivered as well";

    filter.XremoveListener (&a);
    XMouseMoveEventFilter::XdeleteInstance();
}
