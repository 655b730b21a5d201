#include "app/dialogs/device/XDeviceSetupWorker.h"

#include "network/transport/XNetworkStop.h"

XDeviceSetupWorker::XDeviceSetupWorker (std::function<void()> idle)
    : onIdle (std::move (idle))
{
    XNetworkStop::XaddWorker (this, [this] { xendWork(); });
}

XDeviceSetupWorker::~XDeviceSetupWorker()
{
    XNetworkStop::XremoveWorker (this);
    alive->alive = false;
    xendWork();
}

void XDeviceSetupWorker::xendWork()
{
    size_t dropped = 0;

    {
        const std::lock_guard<std::mutex> guard (queueLock);
        stopping = true;
        dropped = queue.size();
        queue.clear();
    }

    queueChanged.notify_all();

    // A request blocked on a device gives up by its own timeout, or at once when the network is
    // closing.
    if (thread.joinable())
        thread.join();

    const std::lock_guard<std::mutex> guard (queueLock);
    stopping = false;
    pending -= (int) dropped;
}

void XDeviceSetupWorker::xrun()
{
    for (;;)
    {
        std::function<void()> job;

        {
            std::unique_lock<std::mutex> guard (queueLock);
            queueChanged.wait (guard, [this] { return stopping || ! queue.empty(); });

            if (stopping)
                return;

            job = std::move (queue.front());
            queue.pop_front();
        }

        job();
    }
}

void XDeviceSetupWorker::XrunRequest (juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> keep,
                                      XRequest request, XResult result)
{
    ++pending;
    auto flag = alive;

    auto job = [this, flag, keep, request = std::move (request), result = std::move (result)]() mutable
    {
        const bool answer = request ? request() : false;
        request = nullptr;      // what the request holds goes here, while keep still holds the proxy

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
    };

    {
        const std::lock_guard<std::mutex> guard (queueLock);
        queue.push_back (std::move (job));
    }

    if (! thread.joinable())
        thread = std::thread ([this] { xrun(); });

    queueChanged.notify_one();
}

bool XDeviceSetupWorker::XwaitUntilIdle (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (pending > 0 && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return pending == 0;
}
