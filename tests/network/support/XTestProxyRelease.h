#pragma once

#include "network/proxy/XProxyProcessorPool.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace HVTest
{
    /** Lets go of a proxy a test made itself. The program's processor pool goes first: it waits
        for the commands it runs (a status bit's read, a periodic read) and lets go of the proxies
        they hold, which otherwise only a network tick does, and a test without one would leave
        the hold to a later test or the program's exit, after the proxy had gone. Then the test's
        hold must be the last one. */
    template <typename Proxy>
    void XreleaseTestProxy (juce::ReferenceCountedObjectPtr<Proxy>& proxy)
    {
        XProxyProcessorPool::XdeleteInstance();
        if (proxy != nullptr)
            EXPECT_EQ (proxy->getReferenceCount(), 1) << "something besides the test still holds the proxy";
        proxy = nullptr;
    }
}
