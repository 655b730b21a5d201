#include "network/proxy/XListenerGate.h"

std::atomic<XListenerGate*> XListenerGate::C_default { nullptr };

bool XListenerGate::XrunLocked (const std::function<void()>& call)
{
    if (closed)
        return false;

    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    if (manager == nullptr || manager->isThisTheMessageThread())
    {
        call();
        return true;
    }

    const juce::MessageManagerLock messageLock (juce::Thread::getCurrentThread());

    if (! messageLock.lockWasGained() || closed)
        return false;

    call();
    return true;
}

XListenerGate& XListenerGate::XgetDefault()
{
    static XListenerGate C_messageThreadGate;

    if (auto* gate = C_default.load())
        return *gate;

    return C_messageThreadGate;
}

void XListenerGate::XsetDefault (XListenerGate* gate) noexcept
{
    C_default.store (gate);
}
