#include "app/dialogs/device/XDeviceSetupWorker.h"

XDeviceSetupWorker::XDeviceSetupWorker (std::function<void()> idle)
    : onIdle (std::move (idle))
{
}

XDeviceSetupWorker::~XDeviceSetupWorker()
{
    alive->alive = false;
    // A request blocked on a device gives up by its own timeout; waiting ones never start.
    pool.removeAllJobs (false, 60000);
}

void XDeviceSetupWorker::XrunRequest (juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> keep,
                                      XRequest request, XResult result)
{
    ++pending;
    auto flag = alive;

    pool.addJob ([this, flag, keep, request = std::move (request), result = std::move (result)]() mutable
    {
        const bool answer = request ? request() : false;

        juce::MessageManager::callAsync ([this, flag, answer, result, keep = std::move (keep)]
        {
            if (! flag->alive)
                return;

            --pending;

            if (result)
                result (answer);

            if (pending == 0 && onIdle)
                onIdle();
        });
    });
}

bool XDeviceSetupWorker::XwaitUntilIdle (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (pending > 0 && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return pending == 0;
}
