#include "network/services/XFairReadQueue.h"

XFairReadQueue::XFairReadQueue (int limit) : sharedLimit (juce::jmax (1, limit))
{
}

bool XFairReadQueue::XaddRead (const juce::String& address, XRead read)
{
    if (read == nullptr)
        return false;
    auto& entry = addresses[address];
    if ((int) entry.waiting.size() >= C_maxPendingPerAddress)
        return false;
    entry.waiting.push_back (std::move (read));
    ++numWaiting;
    return true;
}

bool XFairReadQueue::XtakeNext (XTaken& taken)
{
    auto best = addresses.end();
    bool bestShared = true;
    for (auto it = addresses.begin(); it != addresses.end(); ++it)
    {
        const auto& entry = it->second;
        if (entry.waiting.empty())
            continue;
        const bool shared = entry.running > 0 || unanswered.count (it->first) != 0;
        if (shared && sharedRunning >= sharedLimit)
            continue;
        if (best == addresses.end())
        {
            best = it;
            bestShared = shared;
            continue;
        }
        const auto& chosen = best->second;
        // Free before shared; among shared the address with fewer running; then the one served
        // longest ago.
        const bool better = (! shared && bestShared)
                            || (shared == bestShared
                                && (entry.running < chosen.running
                                    || (entry.running == chosen.running && entry.lastServed < chosen.lastServed)));
        if (better)
        {
            best = it;
            bestShared = shared;
        }
    }
    if (best == addresses.end())
        return false;

    auto& entry = best->second;
    taken.address = best->first;
    taken.read = std::move (entry.waiting.front());
    taken.shared = bestShared;
    entry.waiting.pop_front();
    --numWaiting;
    ++entry.running;
    entry.lastServed = ++served;
    if (bestShared)
        ++sharedRunning;
    return true;
}

void XFairReadQueue::XfinishRead (const XTaken& taken, bool answered)
{
    if (taken.shared)
        sharedRunning = juce::jmax (0, sharedRunning - 1);
    if (auto it = addresses.find (taken.address); it != addresses.end())
    {
        it->second.running = juce::jmax (0, it->second.running - 1);
        xforgetIfIdle (it);
    }

    if (answered)
    {
        unanswered.erase (taken.address);
        return;
    }
    unanswered[taken.address] = ++marks;
    unansweredOrder.emplace_back (taken.address, marks);
    // An address marked again leaves its older entry in the order list: such entries count only
    // while they are their address's latest mark, and the list is rebuilt once it holds many.
    while ((int) unanswered.size() > C_maxRememberedFailures && ! unansweredOrder.empty())
    {
        const auto oldest = unansweredOrder.front();
        unansweredOrder.pop_front();
        if (auto found = unanswered.find (oldest.first); found != unanswered.end() && found->second == oldest.second)
            unanswered.erase (found);
    }
    if (unansweredOrder.size() > (size_t) 4 * C_maxRememberedFailures)
    {
        std::map<juce::int64, juce::String> byMark;
        for (const auto& [address, mark] : unanswered)
            byMark.emplace (mark, address);
        unansweredOrder.clear();
        for (const auto& [mark, address] : byMark)
            unansweredOrder.emplace_back (address, mark);
    }
}

void XFairReadQueue::XdropWaiting()
{
    for (auto it = addresses.begin(); it != addresses.end();)
    {
        it->second.waiting.clear();
        it = it->second.running > 0 ? std::next (it) : addresses.erase (it);
    }
    numWaiting = 0;
}

void XFairReadQueue::xforgetIfIdle (std::map<juce::String, XAddress>::iterator it)
{
    // An address with nothing waiting or running leaves the table; its turn order goes with it,
    // so it counts as never served when it comes back (still behind none of the free ones that
    // wait: it has waited no longer than they have).
    if (it->second.running == 0 && it->second.waiting.empty())
        addresses.erase (it);
}
