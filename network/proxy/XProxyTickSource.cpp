#include "network/proxy/XProxyTickSource.h"

std::atomic<XProxyTickSource*> XProxyTickSource::C_default { nullptr };

XProxyTickSource::~XProxyTickSource()
{
    XProxyTickSource* self = this;
    C_default.compare_exchange_strong (self, nullptr);
}

void XProxyTickSource::XaddTickListener (XProxyTickListener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock scope (lock);
    listeners.addIfNotAlreadyThere (listener);
}

void XProxyTickSource::XremoveTickListener (XProxyTickListener* listener)
{
    const juce::ScopedLock scope (lock);
    listeners.removeFirstMatchingValue (listener);
}

bool XProxyTickSource::XisRegistered (XProxyTickListener* listener) const
{
    const juce::ScopedLock scope (lock);
    return listeners.contains (listener);
}

int XProxyTickSource::XgetNumListeners() const
{
    const juce::ScopedLock scope (lock);
    return listeners.size();
}

void XProxyTickSource::XtickNow()
{
    const juce::ScopedLock scope (lock);

    // Listeners leave the list while they are called (a device going offline, an idle processor
    // releasing the last hold on a proxy), so the index is clamped to the list before each call.
    for (int i = listeners.size(); --i >= 0;)
    {
        i = juce::jmin (i, listeners.size() - 1);

        if (i < 0)
            break;

        listeners.getUnchecked (i)->XtimerCallback();
    }
}

XProxyTickSource* XProxyTickSource::XgetDefault() noexcept
{
    return C_default.load();
}

void XProxyTickSource::XsetDefault (XProxyTickSource* tick) noexcept
{
    C_default.store (tick);
}
