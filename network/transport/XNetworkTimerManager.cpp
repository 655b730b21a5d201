#include "network/transport/XNetworkTimerManager.h"

#include "foundation/XLogger.h"
#include "foundation/XThreadStop.h"

#include <iostream>

XNetworkTimerManager* XNetworkTimerManager::C_Singleton = nullptr;
juce::CriticalSection XNetworkTimerManager::C_createLock;
std::atomic<bool> XNetworkTimerManager::C_timerExited { false };

XNetworkTimerManager::XNetworkTimerManager()
    : juce::Thread ("XNetworkTimerThrad")
{
}

XNetworkTimerManager::~XNetworkTimerManager()
{
    stopTimer();
    stopThread (XThreadStop::C_limitMs);
    const juce::ScopedLock lock (listenerLock);
    listeners.clear();
}

XNetworkTimerManager* XNetworkTimerManager::XgetInstance()
{
    const juce::ScopedLock lock (C_createLock);
    if (C_timerExited)
        return nullptr;
    if (C_Singleton == nullptr)
    {
        C_Singleton = new XNetworkTimerManager();
        C_Singleton->startTimer (C_tickMs);
        C_Singleton->startThread();
        C_Singleton->countdown = C_countdownMs;
    }
    return C_Singleton;
}

XNetworkTimerManager* XNetworkTimerManager::XgetExistingInstance()
{
    const juce::ScopedLock lock (C_createLock);
    return C_Singleton;
}

void XNetworkTimerManager::XdeleteInstance()
{
    XNetworkTimerManager* instance = nullptr;
    {
        const juce::ScopedLock lock (C_createLock);
        instance = C_Singleton;
        C_Singleton = nullptr;
        C_timerExited = true;
    }
    if (instance == nullptr)
        return;
    instance->stopped = true;
    instance->stopThread (XThreadStop::C_limitMs);
    delete instance;
}

void XNetworkTimerManager::XaddTimerListener (XNetworkTimerListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XNetworkTimerManager::XremoveTimerListener (XNetworkTimerListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

int XNetworkTimerManager::XgetNumListeners() const
{
    const juce::ScopedLock lock (listenerLock);
    return listeners.size();
}

void XNetworkTimerManager::timerCallback()
{
    const juce::ScopedLock lock (listenerLock);
    countdown = C_countdownMs;
    if (stopped)
        return;

    // Listeners may remove themselves (or others) while called: the next position is taken
    // below both the one just called and the list's current length.
    for (int position = listeners.size() - 1; position >= 0;)
    {
        listeners.getUnchecked (position)->XtimerCallback();
        position = juce::jmin (position, listeners.size()) - 1;
    }
}

bool XNetworkTimerManager::xwatchdogStep()
{
    const int remembered = countdown.fetch_sub (C_tickMs);
    if (remembered > 999 || stopped)
        return false;

    const char* text = "***** Detected failed timer, need to restart timer";
    XLogger::Xlog (XLogLevelError, text);
    std::cout << "\n" << text << "\n" << std::flush;
    stopTimer();
    startTimer (C_tickMs);
    countdown = C_countdownMs;
    return true;
}

void XNetworkTimerManager::run()
{
    stopped = false;
    while (! threadShouldExit())
    {
        wait (C_tickMs);
        if (stopped)
            break;
        xwatchdogStep();
    }
    stopTimer();
    std::cout << "\n****  XNetworkTimerManager exited\n" << std::flush;
    stopped = true;
    C_timerExited = true;
}
