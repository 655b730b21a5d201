#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

class XDSPParameterID;
class XDeviceID;

/**
    What a control needs of the proxy of one device parameter while it is online: the proxy
    tells its listeners of every change (online state, synchronisation, a new value) through
    change messages on the message thread, counts the controls that use it, and takes the
    values a control writes. The parameter proxies (XDSPProxy) implement it; tests use fakes.
    The broadcasters are virtual bases, so that a proxy that is also an XBaseProxy has one
    change broadcaster and one action broadcaster.

    The value lives under the proxy's own lock: network threads replace it while the control
    reads it on the message thread.

    @see XControlDSPProxyRegistry, XControlBaseComponent
*/
class XControlDSPProxy : public virtual juce::ChangeBroadcaster,
                         public virtual juce::ActionBroadcaster
{
public:
    ~XControlDSPProxy() override = default;

    /** Raised when a proxy's use count drops to zero, so that the registry drops the proxies
        that no control uses at its next tick. Any thread. */
    static std::atomic<bool> C_needDSPProxyCleanup;

    /** Queues a write of the value to the device. An unchanged value is dropped unless force is
        set; interval is the write interval in ms (100 to 2000, else the proxy's default).
        False only when no thread could be had for the write. */
    virtual bool XupdateNetwork (juce::var& value, bool force, int interval) = 0;

    /** Starts an asynchronous read of the value; the answer comes as a change message. */
    virtual void XreadProxyDSPValueFromNetwork() = 0;

    virtual bool XisOnline() const = 0;

    /** True once the proxy holds a value read from the device since it went online. */
    virtual bool XisSynchronized() const = 0;

    /** The identity of the parameter the proxy stands for (owned by the proxy). */
    virtual XDSPParameterID* XgetParameterID() const = 0;

    /** A copy of the current value, taken under the proxy's lock. Any thread. */
    virtual juce::var XgetCurrentValue() const = 0;

    /** Takes and releases the proxy's lock, which waits for a write or an update under way. */
    virtual void XwaitForPendingUpdate() const = 0;

    /** The number of controls attached plus the commands running on the proxy; a control
        increments it when it attaches and decrements it when it releases. Any thread. */
    std::atomic<juce::int32> useCount { 0 };

    //==============================================================================
    // Subscriptions of pushed values (proxies of the maker's own DSP parameters only)

    /** Told (device physical ID, protocol target text, subscribed) when the proxy subscribes or
        unsubscribes. */
    class SubscriptionListener
    {
    public:
        virtual ~SubscriptionListener() = default;
        virtual void XsubscriptionChangedHandler (juce::uint64 physicalID, const juce::String& target, bool subscribed) = 0;
    };

    /** True for the proxy of one of the maker's own DSP parameters (subscriptions apply). */
    virtual bool XisQueltaProxy() const { return false; }

    /** The device identity, none before the proxy has one. */
    virtual XDeviceID* XgetDeviceIDCache() const { return nullptr; }

    int subscriptionCount = 0;
    juce::ListenerList<SubscriptionListener> subscriptionListeners;
};
