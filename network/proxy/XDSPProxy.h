#pragma once

#include "network/proxy/XBaseProxy.h"
#include "network/proxy/XControlDSPProxy.h"
#include "network/proxy/XProxyClock.h"

#include <atomic>
#include <memory>

class XDSPParameterID;
class XDeviceID;

/** Where a parameter proxy's value stands between the controls and the device. */
enum class QueltaDSPWriteState : juce::int32
{
    idle = 0,           ///< nothing to send; values from the device are taken
    writePending = 1,   ///< a control's value waits for its processor (pacing)
    updatingView = 2,   ///< a value from the device is on its way to the controls
    writeInFlight = 3   ///< the processor took the value and is sending it
};

/**
    The proxy of one parameter of one device: its current value, shared by every control bound
    to the parameter while the project is online. It decides when a value turned on a control
    is written to the device (paced, newest value only) and hands values that come from the
    device to the controls as change messages.

    Writing: XupdateNetwork stores the value and, unless a write is already pending, starts a
    pooled processor with command 100. The processor paces itself (a full 100 ms, or the
    control's interval of 101 to 2000 ms, after the parameter's last write), takes the newest
    value and hands it to the family's xsendValue under the send lock, pauses 200 ms and goes
    back to idle. Values from the device (XupdateUIObject) are ignored while a write is pending
    or in flight, so the user's value wins. A write that cannot run or fails goes back to idle
    too and, for a family that reads, queues one read, so the proxy never stays deaf to the
    device.

    Families: XDSPQueltaProxy (the maker's processors); the 3rd-party, generic and Marvessa
    families plug in the same way through xsendValue, xreadValue and xcanRead. The base itself
    writes and reads nothing (a logged failure).

    Lifetime: reference-counted (XBaseProxy). The registry holds one reference, every processor
    running a command of the proxy another; the use count (controls attached plus commands
    running) tells the registry's tick when it may drop the proxy.

    Threads: XupdateNetwork and attaching controls on the message thread; XupdateUIObject and
    XapplyPushedValue from service and processor threads; the family operations on processor
    threads. The state lock guards the write state and the value and is never held across a
    send, a sleep or a change message; the send lock is held for a whole exchange with the
    device, so one proxy never has two requests on the wire.

    @see XDSPProxyManager, XControlDSPProxy
*/
class XDSPProxy : public XBaseProxy,
                  public XControlDSPProxy
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDSPProxy>;

    XDSPProxy();
    ~XDSPProxy() override;

    //==============================================================================
    /** Idle, value 0, no value from the device, no identity, offline. */
    void XobjectInitialize() override;

    /** Use count 0; a family copies the identity and adds its own set-up. */
    virtual void XinitializeDSPProxyObject (XDSPParameterID* id);

    /** The device identity the parameter lives on, looked up by the family; none here. */
    XDeviceID* XgetDeviceIDCache() const override   { return nullptr; }

    /** Forgets the cached device identity (its device proxy was replaced). */
    virtual void XclearDeviceIDCache() {}

    //==============================================================================
    // Towards the device

    /** Hands a new value to be written. An unchanged value (same kind, equal) is dropped unless
        force is set. False only when no processor could be had. Message thread. */
    virtual bool XupdateNetwork (juce::var& value, bool force);

    /** Stores the interval (100 to 2000 ms; anything else means the default), then as above. */
    bool XupdateNetwork (juce::var& value, bool force, int interval) override;

    /** Starts a pooled read of the device's value (command 101). */
    void XreadProxyDSPValueFromNetwork() override;

    //==============================================================================
    // From the device

    /** A value arrived from the device or a read finished: stored and told to the controls
        when the proxy is idle; ignored while the user's write is pending or in flight. Any
        thread. Always true. */
    bool XupdateUIObject (const juce::var& value);

    /** What a pushed or read value does: XupdateUIObject, online, and the has-value flag with a
        change message when it was clear. Any thread. */
    void XapplyPushedValue (const juce::var& value);

    /** Stores the online flag; going offline clears the has-value flag. A change sends one
        change message; false when nothing changed. */
    bool XsetProxyOnlineStatus (bool online) override;

    /** Sets the has-value flag; a change message when it was clear. */
    void XmarkHasValue();

    /** The native command that would write the value or read the parameter, for the user to
        copy; empty (logged) where the family has none. */
    virtual void XobtainDSPWriteCommandString (juce::var value, juce::String& out);
    virtual void XobtainDSPReadCommandString (juce::String& out);

    //==============================================================================
    // What the controls ask (XControlDSPProxy)
    bool XisOnline() const override                 { return XisProxyOnline(); }
    bool XisSynchronized() const override           { return hasValue.load(); }
    XDSPParameterID* XgetParameterID() const override   { return parameterID.get(); }
    juce::var XgetCurrentValue() const override;
    void XwaitForPendingUpdate() const override;

    /** The control-logic blocks' names for the has-value flag and a device value. */
    bool XisValueValid() const noexcept             { return hasValue.load(); }
    void XsetValueReadFromDevice (const juce::var& value)   { XapplyPushedValue (value); }

    /** Replaces the stored value without touching the write state (tests, read-backs). */
    void XsetCurrentValue (const juce::var& value);

    //==============================================================================
    // Remote commands: 100 writes, 101 reads, on a pooled processor that XupdateNetwork and
    // XreadProxyDSPValueFromNetwork start themselves (they take the use count first). Every
    // XprocessRemoteCommand is refused (logged, false): nothing else queues or runs them.
    void XpreppareProxyObjectForAsyncProcessing() override;
    void XfinishProxyObjectForAsyncProcessing() override;
    bool XperformRemoteCommand (XProxyCommandType command) override;
    using XBaseProxy::XperformRemoteCommand;

    //==============================================================================
    QueltaDSPWriteState XgetWriteState() const;

    /** True from a read's hand-over until it has ended. */
    bool XisReadRunning() const noexcept            { return readsRunning.load() > 0; }
    int XgetWriteInterval() const noexcept          { return writeInterval.load(); }
    juce::int64 XgetLastWriteTime() const noexcept  { return lastWriteTime.load(); }

    /** The clock for pacing and pauses (not owned; null restores the computer's). Set before
        the proxy is used. */
    void XsetClock (XProxyClock* newClock) noexcept;

    /** Whether a and b are of the same kind and equal (byte blocks byte for byte). */
    static bool XisSameValue (const juce::var& a, const juce::var& b);

    static constexpr int C_defaultWriteSpacingMs = 100;
    static constexpr int C_minWriteIntervalMs = 100;
    static constexpr int C_maxWriteIntervalMs = 2000;
    static constexpr int C_pauseAfterWriteMs = 200;

protected:
    bool xprocess (XProxyProcessingMode mode, XProxyCommandType command, const juce::var* arguments, int count) override;

    //==============================================================================
    // What a family adds. Each runs on a processor thread with the send lock held.

    /** Sends the value to the device; false (logged) when it cannot be sent. The base logs that
        the parameter has no device family. */
    virtual bool xsendValue (const juce::var& value);

    /** Reads the device's value; false (logged) when it cannot be read. */
    virtual bool xreadValue (juce::var& value);

    /** Whether the family reads values back (a failed write then queues one read). */
    virtual bool xcanRead() const                   { return false; }

    /** Whether a read ending well sets the proxy online. */
    virtual bool xreadSetsOnline() const            { return true; }

    /** The write (command 100) and the read (command 101) on the processor thread. */
    virtual bool xDSPWrite();
    virtual bool xDSPRead();

    /** Takes the proxy's use count down by one; at zero the registry may drop it. */
    void xreleaseUse();

    std::unique_ptr<XDSPParameterID> parameterID;   // the proxy's own copy
    juce::CriticalSection sendLock;                 // one exchange with the device at a time

private:
    bool xstartCommand (XProxyCommandType command, const char* failureLine);
    void xbackToIdleAfterFailure();
    XProxyClock& xclock() const noexcept;

    // The value seam: how values are copied (byte blocks deeply, so no two owners share one).
    static juce::var xcopyValue (const juce::var& value);

    mutable juce::CriticalSection stateLock;        // guards writeState and value
    QueltaDSPWriteState writeState = QueltaDSPWriteState::idle;
    juce::var value { 0 };

    std::atomic<bool> hasValue { false };
    std::atomic<int> readsRunning { 0 };
    std::atomic<juce::int64> lastWriteTime { 0 };
    std::atomic<juce::int64> lastExchangeEnd { 0 };    // when the last exchange with the device ended
    std::atomic<int> writeInterval { -1 };
    std::atomic<XProxyClock*> clock { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPProxy)
};
