#include "network/transport/XNetworkStop.h"

#include <algorithm>
#include <vector>

namespace
{
    struct XWorker
    {
        const void* owner;
        std::function<void()> endWork;
    };

    /** The listed workers. One lock for the list and the ending of each: a worker is never
        unlisted (and its owner deleted) while XstopWorkers ends it. */
    struct XWorkerList
    {
        juce::CriticalSection lock;
        std::vector<XWorker> workers;
    };

    /** Never deleted: a worker owned by a static may unlist itself during the program's exit. */
    XWorkerList& xworkerList()
    {
        static auto* list = new XWorkerList();
        return *list;
    }
}

void XNetworkStop::XaddWorker (const void* owner, std::function<void()> endWork)
{
    auto& list = xworkerList();
    const juce::ScopedLock scope (list.lock);
    list.workers.push_back ({ owner, std::move (endWork) });
}

void XNetworkStop::XremoveWorker (const void* owner)
{
    auto& list = xworkerList();
    const juce::ScopedLock scope (list.lock);
    auto& workers = list.workers;
    workers.erase (std::remove_if (workers.begin(), workers.end(), [owner] (const XWorker& w) { return w.owner == owner; }),
                   workers.end());
}

void XNetworkStop::XstopWorkers()
{
    XrequestStop();

    auto& list = xworkerList();
    const juce::ScopedLock scope (list.lock);

    for (auto& worker : list.workers)
        if (worker.endWork)
            worker.endWork();
}

int XNetworkStop::XgetNumWorkers()
{
    auto& list = xworkerList();
    const juce::ScopedLock scope (list.lock);
    return (int) list.workers.size();
}
