#pragma once

#include "network/proxy/XDSPProxy.h"
#include "network/proxy/XDeviceProxy.h"

class XDSPQueltaSchematic;
class XProxyClock;

/**
    The proxy of a Marvessa device: a device proxy that queues its going-online command (6) when
    it comes online and its going-offline command (7) when it goes offline, and posts "c" for a
    change of its online flag.

    Threads: as XDeviceProxy.
*/
class XMarvessaDeviceProxy : public XDeviceProxy
{
public:
    explicit XMarvessaDeviceProxy (XDeviceID* identity);
    ~XMarvessaDeviceProxy() override;

    bool XsetProxyOnlineStatus (bool online) override;
    void XsetDeviceOnlineStatus (bool online) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMarvessaDeviceProxy)
};

/**
    The proxy of a Marvessa DSP processor, controlled over HTTP with JSON. Going online (command
    6, three attempts 5 s apart) it fetches the device's control list ("/dspmodctrllist/0"),
    makes one parameter proxy for every offset of every control it lists, keeps the list as the
    device's schematic image (and its cache file) and reads every value into the parameter
    proxies. Going offline (command 7) sets the parameter proxies offline.

    The list comes from the device: its size is bounded by the service's reply cap, a control's
    "size" by C_maxControlSize and the proxies of one device by C_maxParameters (the rest is
    left out with one log line). A "size" given as text is read as hexadecimal digits ("10" is
    16), as the devices write it.

    Threads: commands on pooled processor threads; one value read at a time (a second one
    returns at once); the list of parameter proxies under its own lock.
*/
class XMarvessaDSPDeviceProxy : public XMarvessaDeviceProxy
{
public:
    explicit XMarvessaDSPDeviceProxy (XDeviceID* identity);
    ~XMarvessaDSPDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    using XMarvessaDeviceProxy::XperformRemoteCommand;

    /** Reads every value of the device's Marvessa parameters into their proxies; a value that
        cannot be read is logged and the others still go. True (also when skipped because a
        read runs). */
    virtual bool XupdateAllDSPValueFromNetwork();

    /** One control of the list: module, handle and the number of offsets. */
    struct XControlEntry
    {
        juce::String moduleName, handle;
        int size = 0;
    };

    /** The controls of a parsed control list, in order, their sizes bounded (C_maxControlSize
        each, C_maxParameters in all); elements of another shape give nothing. boundedOut tells
        whether anything was cut. */
    static std::vector<XControlEntry> XreadControlList (const juce::var& list, bool& boundedOut);

    /** The parsed reply of the control-list request, read as untrusted JSON (nesting, counts
        and numbers bounded before the parser sees it); a void var, logged, for one refused. */
    static juce::var XparseControlListReply (const juce::String& reply);

    /** The size of a control: a number as it is, a text as hexadecimal digits; 0 for anything
        else, negative or unreadable. */
    static int XreadControlSize (const juce::var& size);

    /** Makes the parameter proxies of a parsed control list (those the registry has already are
        left to their holders). */
    void XinterpretDSPControlList (const juce::var& list);

    int XgetNumListedDSPProxies() const;
    const XDSPQueltaSchematic& XgetSchematicImage() const noexcept     { return *schematic; }

    /** The clock of the waits between attempts (the computer's unless a test sets its own). */
    void XsetClock (XProxyClock* newClock) noexcept     { clock = newClock; }

    static constexpr int C_attempts = 3;
    static constexpr int C_retryWaitMs = 5000;
    static constexpr int C_maxControlSize = 4096;
    static constexpr int C_maxParameters = 65536;

private:
    bool xcheckDSPDeviceOnlineAction();
    std::unique_ptr<XDeviceID> xcopyIdentity() const;

    std::atomic<bool> reading { false };
    juce::CriticalSection valueReadLock;
    juce::ReferenceCountedObjectPtr<XDSPQueltaSchematic> schematic;
    mutable juce::CriticalSection listLock;             // guards listedProxies
    juce::Array<XDSPProxy::Ptr> listedProxies;
    std::atomic<XProxyClock*> clock { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMarvessaDSPDeviceProxy)
};
