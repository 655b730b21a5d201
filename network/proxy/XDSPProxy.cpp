#include "network/proxy/XDSPProxy.h"
#include "network/proxy/XProxyProcessor.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "network/proxy/XDSPValueRules.h"
#include "foundation/XLogger.h"

#include <atomic>

XDSPProxy::XDSPProxy() = default;
XDSPProxy::~XDSPProxy() = default;

//==============================================================================
void XDSPProxy::XobjectInitialize()
{
    {
        const juce::ScopedLock guard (stateLock);
        writeState = QueltaDSPWriteState::idle;
        value = juce::var (0);
    }

    hasValue = false;
    parameterID.reset();
    XclearDeviceIDCache();
    XBaseProxy::XobjectInitialize();
}

void XDSPProxy::XinitializeDSPProxyObject (XDSPParameterID*)
{
    useCount = 0;
}

void XDSPProxy::XsetClock (XProxyClock* newClock) noexcept
{
    clock = newClock;
}

XProxyClock& XDSPProxy::xclock() const noexcept
{
    auto* own = clock.load();
    return own != nullptr ? *own : XProxyClock::XgetSystemClock();
}

//==============================================================================
bool XDSPProxy::XupdateNetwork (juce::var& newValue, bool force, int interval)
{
    writeInterval = (interval >= C_minWriteIntervalMs && interval <= C_maxWriteIntervalMs) ? interval : -1;
    return XupdateNetwork (newValue, force);
}

bool XDSPProxy::XupdateNetwork (juce::var& newValue, bool force)
{
    {
        const juce::ScopedLock guard (stateLock);

        if (! force && XisSameValue (newValue, value))
            return true;

        switch (writeState)
        {
            case QueltaDSPWriteState::writePending:
                value = xcopyValue (newValue);     // the processor on its way sends the newest
                return true;

            case QueltaDSPWriteState::updatingView:
                return true;                        // the device's value is being shown; dropped

            case QueltaDSPWriteState::idle:
            case QueltaDSPWriteState::writeInFlight:
                value = xcopyValue (newValue);
                writeState = QueltaDSPWriteState::writePending;
                break;
        }
    }

    return xstartCommand (XProxyCommandWriteDSPValue, "XDSPProxy->XupdateNetwork: Cannot get processor.");
}

void XDSPProxy::XreadProxyDSPValueFromNetwork()
{
    ++readsRunning;

    if (! xstartCommand (XProxyCommandReadDSPValue, "XDSPProxy->XreadProxyDSPValueFromNetwork: Cannot get processor."))
        --readsRunning;
}

bool XDSPProxy::xstartCommand (XProxyCommandType command, const char* failureLine)
{
    auto* processor = XProxyProcessorPool::XgetInstance().XgetProcessor();

    if (processor == nullptr)
    {
        XLogger::Xlog (XLogLevelError, failureLine);
        return false;
    }

    // The use is taken here rather than when the thread starts, so that the registry's tick
    // cannot drop a proxy whose command is handed over but not yet running.
    ++useCount;
    processor->XsetCommand (this, command, nullptr, 0);
    processor->startThread();
    return true;
}

bool XDSPProxy::xprocess (XProxyProcessingMode, XProxyCommandType, const juce::var*, int)
{
    XLogger::Xlog (XLogLevelError, "XDSPProxy->XprocessRemoteCommand: DSPProxy does not support this calling method!");
    return false;
}

void XDSPProxy::XpreppareProxyObjectForAsyncProcessing()
{
    // The use was taken at hand-over (xstartCommand).
}

void XDSPProxy::XfinishProxyObjectForAsyncProcessing()
{
    xreleaseUse();
}

void XDSPProxy::xreleaseUse()
{
    if (--useCount <= 0)
    {
        useCount = 0;
        C_needDSPProxyCleanup = true;
    }
}

bool XDSPProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandWriteDSPValue: xDSPWrite(); return true;
        case XProxyCommandReadDSPValue:  xDSPRead(); --readsRunning; return true;
        default: break;
    }

    XLogger::Xlog (XLogLevelError, "XDSPProxy->XperformRemoteCommand: DSPProxy does not support this calling method!");
    return false;
}

//==============================================================================
bool XDSPProxy::xDSPWrite()
{
    auto& time = xclock();

    // Pacing: a full spacing after the last write, never only what is left of it.
    const auto interval = writeInterval.load();
    const int spacing = interval < C_minWriteIntervalMs + 1 ? C_defaultWriteSpacingMs : interval;

    if (lastWriteTime.load() + spacing > time.XgetMilliseconds())
        time.XsleepMilliseconds (spacing);

    lastWriteTime = time.XgetMilliseconds();

    juce::var toSend;
    {
        const juce::ScopedLock guard (stateLock);

        if (writeState != QueltaDSPWriteState::writePending)
            return true;

        toSend = xcopyValue (value);
        writeState = QueltaDSPWriteState::writeInFlight;
    }

    bool sent = false;
    {
        const juce::ScopedLock send (sendLock);

        // Two processors overlap when a value comes while a write is in flight: the second one
        // paced itself against the first one's start, but the device may have taken the first
        // value late (a slow answer). It also keeps the spacing from the end of that exchange,
        // so two writes never reach the device closer than the spacing.
        const auto sinceExchange = time.XgetMilliseconds() - lastExchangeEnd.load();

        if (lastExchangeEnd.load() > 0 && sinceExchange < spacing)
            time.XsleepMilliseconds ((int) (spacing - sinceExchange));

        sent = xsendValue (toSend);
        lastExchangeEnd = time.XgetMilliseconds();
    }

    if (! sent)
    {
        xbackToIdleAfterFailure();
        return false;
    }

    time.XsleepMilliseconds (C_pauseAfterWriteMs);
    bool tell = false;
    {
        const juce::ScopedLock guard (stateLock);

        if (writeState == QueltaDSPWriteState::writeInFlight || writeState == QueltaDSPWriteState::idle)
        {
            writeState = QueltaDSPWriteState::idle;
            tell = true;
        }
    }

    if (tell)
        sendChangeMessage();

    return true;
}

void XDSPProxy::xbackToIdleAfterFailure()
{
    // A failed write must not leave the proxy deaf to the device: back to idle, and the
    // device's own value is asked for once where the family can read it.
    bool readBack = false;
    {
        const juce::ScopedLock guard (stateLock);

        if (writeState == QueltaDSPWriteState::writeInFlight)
        {
            writeState = QueltaDSPWriteState::idle;
            readBack = xcanRead();
        }
    }

    if (readBack)
        XreadProxyDSPValueFromNetwork();
}

bool XDSPProxy::xDSPRead()
{
    juce::var read;
    bool ok = false;
    {
        const juce::ScopedLock send (sendLock);
        ok = xreadValue (read);
    }

    if (! ok)
        return false;

    XupdateUIObject (read);

    if (xreadSetsOnline())
        XsetProxyOnlineStatus (true);

    XmarkHasValue();
    bool tell = false;
    {
        const juce::ScopedLock guard (stateLock);

        if (writeState == QueltaDSPWriteState::writeInFlight || writeState == QueltaDSPWriteState::idle)
        {
            writeState = QueltaDSPWriteState::idle;
            tell = true;
        }
    }

    if (tell)
        sendChangeMessage();

    return true;
}

bool XDSPProxy::xsendValue (const juce::var&)
{
    XLogger::Xlog (XLogLevelError, "XDSPProxy->xDSPWrite: the parameter has no device family; writing is not available");
    return false;
}

bool XDSPProxy::xreadValue (juce::var&)
{
    XLogger::Xlog (XLogLevelError, "XDSPProxy->xDSPRead: the parameter has no device family; reading is not available");
    return false;
}

//==============================================================================
bool XDSPProxy::XupdateUIObject (const juce::var& newValue)
{
    {
        const juce::ScopedLock guard (stateLock);

        if (XisSameValue (newValue, value))
            return true;

        switch (writeState)
        {
            case QueltaDSPWriteState::idle:
                value = xcopyValue (newValue);
                writeState = QueltaDSPWriteState::updatingView;
                break;

            case QueltaDSPWriteState::updatingView:
                value = xcopyValue (newValue);     // the change message on its way carries it
                return true;

            case QueltaDSPWriteState::writePending:
            case QueltaDSPWriteState::writeInFlight:
                return true;                        // the user's value wins
        }
    }

    sendChangeMessage();

    const juce::ScopedLock guard (stateLock);

    if (writeState == QueltaDSPWriteState::updatingView)
        writeState = QueltaDSPWriteState::idle;

    return true;
}

void XDSPProxy::XapplyPushedValue (const juce::var& newValue)
{
    XupdateUIObject (newValue);
    XsetProxyOnlineStatus (true);
    XmarkHasValue();
}

void XDSPProxy::XmarkHasValue()
{
    if (! hasValue.exchange (true))
        sendChangeMessage();
}

bool XDSPProxy::XsetProxyOnlineStatus (bool online)
{
    if (! XBaseProxy::XsetProxyOnlineStatus (online))
        return false;

    if (! online)
        hasValue = false;

    sendChangeMessage();
    return true;
}

//==============================================================================
juce::var XDSPProxy::XgetCurrentValue() const
{
    const juce::ScopedLock guard (stateLock);
    return xcopyValue (value);
}

void XDSPProxy::XsetCurrentValue (const juce::var& newValue)
{
    const juce::ScopedLock guard (stateLock);
    value = xcopyValue (newValue);
}

void XDSPProxy::XwaitForPendingUpdate() const
{
    const juce::ScopedLock guard (stateLock);
}

QueltaDSPWriteState XDSPProxy::XgetWriteState() const
{
    const juce::ScopedLock guard (stateLock);
    return writeState;
}

void XDSPProxy::XobtainDSPWriteCommandString (juce::var, juce::String& out)
{
    XLogger::Xlog (XLogLevelError, "XDSPProxy::XobtainDSPWriteCommandString: obtain string method not defined yet!");
    out = {};
}

void XDSPProxy::XobtainDSPReadCommandString (juce::String& out)
{
    XLogger::Xlog (XLogLevelError, "XDSPProxy::XobtainDSPReadCommandString: obtain string method not defined yet!");
    out = {};
}

//==============================================================================
// The value seam: the only place where the proxy asks the model how values compare and copy.

namespace
{
    void xlogMissingValueRules()
    {
        static std::atomic<bool> logged { false };

        if (! logged.exchange (true))
            XLogger::Xlog (XLogLevelError, "XDSPProxy: value rules are not available (model classes not registered); values count as changed");
    }
}

bool XDSPProxy::XisSameValue (const juce::var& a, const juce::var& b)
{
    if (const auto* rules = XDSPValueRules::XgetInstance())
        return rules->XisSameValue (a, b);

    xlogMissingValueRules();
    return false;
}

juce::var XDSPProxy::xcopyValue (const juce::var& v)
{
    if (const auto* rules = XDSPValueRules::XgetInstance())
        return rules->XcopyValue (v);

    xlogMissingValueRules();
    return v;
}
