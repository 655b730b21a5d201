#pragma once

#include <juce_core/juce_core.h>

/**
    What the registry asks of a proxy manager when the user removes an offline device: drop the
    proxy of that device when it is known and offline, telling its removed-listeners first.
    The proxy managers implement it; the start-up hands them to the registry in the order they
    are asked (Virentol, Devozi, Dante, ZU232).

    Threads: the message thread.
*/
class XOfflineProxyRemover
{
public:
    virtual ~XOfflineProxyRemover() = default;

    /** True when the proxy was removed; false (logged) when unknown or online. */
    virtual bool XremoveOfflineProxy (juce::uint64 deviceID) = 0;
};
