#include "foundation/XThreadStop.h"
#include "network/services/X3rdPartyService.h"
#include "network/services/XDevozi3rdPartyControlService.h"
#include "network/services/XMarvessaService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <pthread.h>
#include <stdexcept>

namespace
{
    struct XRunLoopCase
    {
        const char* name;
        std::function<std::unique_ptr<XNetworkService>()> make;
    };

    struct XRunOnPlainThread
    {
        XNetworkService* service = nullptr;
        std::atomic<bool> entered { false };

        static void* xentry (void* self)
        {
            auto* run = static_cast<XRunOnPlainThread*> (self);
            run->entered = true;
            run->service->run();
            return nullptr;
        }
    };
}

// A service's loop run on a plain thread (no toolkit entry around it) and cancelled while it
// waits: its catch-everything handler must let the unwind through, so the thread ends as
// cancelled. Swallowing the unwind would abort the whole test program.
TEST (XServiceRunLoopKill, ALoopCancelledWhileWaitingUnwindsAndTheProgramGoesOn)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer cannot follow the cancellation's forced unwind: the frames it
    // skips stay poisoned, and the sanitizer's own stack check then reports an overflow on the
    // cancelled thread. The normal build runs this check.
    GTEST_SKIP() << "a cancelled thread's unwind is not followed by the address sanitizer";
#endif
    const XRunLoopCase cases[] = {
        { "3rd party", [] { return std::unique_ptr<XNetworkService> (new X3rdPartyService()); } },
        { "3rd party control", [] { return std::unique_ptr<XNetworkService> (new XDevozi3rdPartyControlService()); } },
        { "Marvessa", [] { return std::unique_ptr<XNetworkService> (new XMarvessaService()); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto service = c.make();
        XRunOnPlainThread run;
        run.service = service.get();

        pthread_t thread;
        ASSERT_EQ (0, pthread_create (&thread, nullptr, &XRunOnPlainThread::xentry, &run));
        while (! run.entered)
            juce::Thread::sleep (1);
        juce::Thread::sleep (50);   // into the loop's wait (a cancel before it unwinds just the same)

        ASSERT_EQ (0, pthread_cancel (thread));
        void* result = nullptr;
        ASSERT_EQ (0, pthread_join (thread, &result));
        EXPECT_EQ (PTHREAD_CANCELED, result);
    }
}

TEST (XServiceRunLoopKill, AnOrdinaryExceptionIsNotTakenForAKill)
{
    bool kill = true;
    try
    {
        throw std::runtime_error ("reply cut short");
    }
    catch (...)
    {
        kill = XThreadStop::XisThreadKill();
    }
    EXPECT_FALSE (kill);
}
