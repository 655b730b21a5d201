#include "network/transport/XNetworkThreadCleanupManager.h"

#include "foundation/XLogger.h"

namespace
{
    std::mutex C_singletonMutex;
    XNetworkThreadCleanupManager* C_Singleton = nullptr;   // guarded by C_singletonMutex
}

XNetworkThreadCleanupManager::XNetworkThreadCleanupManager()
    : juce::Thread ("XNetworkCleanupThrad")
{
}

XNetworkThreadCleanupManager::~XNetworkThreadCleanupManager()
{
    stopThread (C_stopLimitMs);
    const juce::ScopedLock scoped (lock);
    for (auto* thread : pending)
    {
        if (thread != nullptr)
        {
            thread->stopThread (C_stopLimitMs);
            delete thread;
        }
    }
    pending.clear();
}

XNetworkThreadCleanupManager* XNetworkThreadCleanupManager::XgetInstance()
{
    const std::lock_guard<std::mutex> guard (C_singletonMutex);
    if (C_Singleton == nullptr)
    {
        C_Singleton = new XNetworkThreadCleanupManager();
        C_Singleton->startThread();
    }
    return C_Singleton;
}

void XNetworkThreadCleanupManager::XdeleteInstance()
{
    XNetworkThreadCleanupManager* instance = nullptr;
    {
        const std::lock_guard<std::mutex> guard (C_singletonMutex);
        instance = C_Singleton;
        C_Singleton = nullptr;
    }
    delete instance;
}

void XNetworkThreadCleanupManager::XaddThreadToCleanup (juce::Thread* thread)
{
    {
        const juce::ScopedLock scoped (lock);
        pending.add (thread);
    }
    notify();
}

int XNetworkThreadCleanupManager::XgetNumPending() const
{
    const juce::ScopedLock scoped (lock);
    return pending.size();
}

void XNetworkThreadCleanupManager::run()
{
    while (! threadShouldExit())
    {
        int count = 0;
        {
            const juce::ScopedLock scoped (lock);
            count = pending.size();
        }
        if (count == 0)
        {
            wait (1000);
            continue;
        }

        juce::Thread* thread = nullptr;
        {
            const juce::ScopedLock scoped (lock);
            if (pending.isEmpty())
                continue;
            thread = pending.removeAndReturn (0);
        }
        if (thread == nullptr)
            continue;

        const auto started = juce::Time::currentTimeMillis();
        thread->stopThread (C_stopLimitMs);
        const auto elapsed = juce::Time::currentTimeMillis() - started;
        if (elapsed >= 201)
            XLogger::Xlog (XLogLevelError, "XNetworkThreadCleanupManager::run: **** Thread stopped using more than 200ms : "
                                           + juce::String (elapsed));
        delete thread;
    }
}
