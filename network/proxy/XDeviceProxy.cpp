#include "network/proxy/XDeviceProxy.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XProxyTickSource.h"
#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "foundation/XSystemSetting.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"

const juce::String XDeviceProxy::C_defaultDeviceImageName ("device_default_png");

namespace
{
    const juce::String C_emptyText;
    const juce::uint8 C_zeroBytes[6] = {};

    /** Action text indices (XBaseProxy::C_actionText). */
    enum
    {
        actionDeviceID = 0,
        actionReady = 1,
        actionName = 3,
        actionStatusFlag = 4,
        actionLocalStatus = 5,
        actionIdentityDetails = 10
    };
}

XDeviceProxy::XDeviceProxy (XDeviceID* newIdentity) : identity (newIdentity)
{
}

XDeviceProxy::~XDeviceProxy()
{
    if (auto* tick = xgetTick())
        tick->XremoveTickListener (this);
}

void XDeviceProxy::XobjectInitialize()
{
    heartbeatCountdown = -1;
    readyStatus = 0;
    XBaseProxy::XobjectInitialize();
}

XProxyTickSource* XDeviceProxy::xgetTick() const noexcept
{
    return tickSource != nullptr ? tickSource : XProxyTickSource::XgetDefault();
}

juce::uint64 XDeviceProxy::XgetDeviceIDValue() const
{
    const juce::ScopedLock scope (identityLock);
    return identity != nullptr ? identity->deviceID : 0;
}

int XDeviceProxy::XgetOfflineTolerance()
{
    XSystemSetting::XensureInitialized();

    // The setting comes from a file: a day of silence is more than any device needs, and the
    // bound keeps the countdown arithmetic far from overflow.
    return juce::jlimit (0, 86400, XSystemSetting::C_Singleton.OFFLINE_TORANCE);
}

//==============================================================================
bool XDeviceProxy::XcheckAndUpdateDeviceID (XDeviceID* received)
{
    if (received == nullptr || identity == nullptr)
        return false;

    bool idChanged = false, nameChanged = false, addressChanged = false;

    {
        const juce::ScopedLock scope (identityLock);

        if (identity->XisTheSameID (received))
            return false;

        idChanged = identity->deviceID != received->deviceID;
        nameChanged = identity->name != received->name;
        addressChanged = ! identity->XhasSameAddressSetup (*received);
        identity->XcopyFromIDObject (received, true);
    }

    xpostIdentityChanges (idChanged, nameChanged, addressChanged);
    return true;
}

void XDeviceProxy::xpostIdentityChanges (bool idChanged, bool nameChanged, bool addressChanged)
{
    if (idChanged)
        XpostActionText (actionDeviceID);

    if (nameChanged)
        XpostActionText (actionName);

    // A device that moved (or whose mask, gateway or DHCP changed) without an offline spell:
    // whatever shows its address, and the device list, must follow at once. An ID change
    // already announces a change of everything.
    if (addressChanged && ! idChanged)
        XpostActionText (actionIdentityDetails);
}

const juce::String& XDeviceProxy::XgetDeviceModelDescription() const
{
    // The identity keeps the model name only; the description is the definition's "DESC".
    if (deviceDefinition != nullptr)
        return deviceDefinition->description;

    return identity != nullptr ? identity->modelName : C_emptyText;
}

const juce::uint8* XDeviceProxy::XgetDeviceMacAddress() const          { return identity != nullptr ? identity->mac : C_zeroBytes; }
const juce::String& XDeviceProxy::XgetDeviceIPAddressString() const    { return identity != nullptr ? identity->ipText : C_emptyText; }
const juce::uint8* XDeviceProxy::XgetDeviceIPAddress() const           { return identity != nullptr ? identity->ip : C_zeroBytes; }
const juce::uint8* XDeviceProxy::XgetDeviceSubnetMaskAddress() const   { return identity != nullptr ? identity->subnetMask : C_zeroBytes; }
const juce::uint8* XDeviceProxy::XgetDeviceGatewayAddress() const      { return identity != nullptr ? identity->gateway : C_zeroBytes; }
bool XDeviceProxy::XgetDeviceDHCPEnableFlag() const                    { return identity != nullptr && identity->dhcp; }

const juce::uint8* XDeviceProxy::XgetDeviceDante1MacAddress() const
{
    auto* devozi = dynamic_cast<const XDevoziDeviceID*> (identity.get());
    return devozi != nullptr ? devozi->dante1MAC : nullptr;
}

juce::String XDeviceProxy::XgetDeviceSerialNumber() const
{
    const juce::ScopedLock scope (identityLock);

    if (auto* devozi = dynamic_cast<const XDevoziDeviceID*> (identity.get()))
        return devozi->serialNumber;

    return {};
}

juce::String XDeviceProxy::XgetDeviceVersionString() const
{
    const juce::ScopedLock scope (identityLock);
    return identity != nullptr ? identity->XgetDeviceVersion() : juce::String();
}

juce::String XDeviceProxy::XgetDeviceFullVersionString() const
{
    return XgetDeviceVersionString();
}

//==============================================================================
void XDeviceProxy::XsetDeviceOnlineStatus (bool online)
{
    bool wentOnline = false, wentOffline = false;

    {
        const juce::ScopedLock scope (onlineLock);
        const bool changed = XsetProxyOnlineStatus (online);
        wentOnline = changed && online;
        wentOffline = changed && ! online;

        if (online)
            heartbeatCountdown = offlineBaseTicks.load() + XgetOfflineTolerance();
        else if (wentOffline)
            heartbeatCountdown = -1;
    }

    // Registration happens outside the online lock: the tick holds its own lock while it calls
    // XtimerCallback, which takes the online lock.
    if (wentOnline)
    {
        XLogger::Xlog (XLogLevelDebug, "XDeviceProxy->XsetDeviceOnlineStatus: Device " + juce::String (XgetDeviceIDValue())
                                           + " Go ONLINE");

        if (auto* tick = xgetTick())
            tick->XaddTickListener (this);
    }
    else if (wentOffline)
    {
        XLogger::Xlog (XLogLevelDebug, "XDeviceProxy->XsetDeviceOnlineStatus: Device " + juce::String (XgetDeviceIDValue())
                                           + " Go OFFLINE");

        if (auto* tick = xgetTick())
            tick->XremoveTickListener (this);
    }

    // The parameter proxies of the device follow it (a device found after its controls were
    // bound brings them online; going offline clears their values).
    if (wentOnline || wentOffline)
        if (auto* parameters = XDSPProxyManager::XgetExistingInstance())
            parameters->XupdateDSPProxyOnlineStatus (XgetDeviceIDValue(), wentOnline);
}

void XDeviceProxy::XtimerCallback()
{
    // A proxy that went offline between its registration and this tick counts nothing.
    if (! XisProxyOnline())
        return;

    const int remembered = heartbeatCountdown.fetch_sub (1);

    if (remembered <= 0)
        XsetDeviceOnlineStatus (false);
}

bool XDeviceProxy::XsetDeviceIDStatusFlag (juce::uint32 flag)
{
    {
        const juce::ScopedLock scope (identityLock);

        if (identity == nullptr || identity->statusFlag == flag)
            return false;

        identity->statusFlag = flag;
    }

    XpostActionText (actionStatusFlag);
    return true;
}

bool XDeviceProxy::XsetReadyStatus (int status)
{
    if (readyStatus.exchange (status) == status)
        return false;

    XpostActionText (actionReady);
    return true;
}

void XDeviceProxy::XupdateDeviceIDLocalProgress (bool, bool step, const juce::String& text, double fraction)
{
    {
        const juce::ScopedLock scope (identityLock);

        if (identity == nullptr)
            return;

        const int steps = transferStepCount.load();

        if (step)
        {
            if (steps > 0)
                ++transferStepsDone;

            const int done = transferStepsDone.load();

            if (steps > 0 && done < steps)
            {
                identity->localStatusFlags |= XDeviceID::C_localProgressFlag;
                identity->localProgressText = text;
                identity->localProgress = (double) done / steps;
            }
            else
            {
                identity->localStatusFlags &= ~XDeviceID::C_localProgressFlag;
                identity->localProgress = 0.0;
                identity->localProgressText = {};
            }
        }
        else
        {
            identity->localStatusFlags |= XDeviceID::C_localProgressFlag;
            identity->localProgressText = text;
            identity->localProgress = steps > 0 ? (transferStepsDone.load() + fraction) / steps : fraction;
        }
    }

    XpostActionText (actionLocalStatus);
}

void XDeviceProxy::XupdateDeviceIDLocalStatusFlag (juce::uint32 flag, bool set)
{
    {
        const juce::ScopedLock scope (identityLock);

        if (identity == nullptr)
            return;

        if (set && (identity->localStatusFlags & flag) != flag)
            identity->localStatusFlags |= flag;
        else if (! set && (identity->localStatusFlags & flag) != 0)
            identity->localStatusFlags &= ~flag;
    }

    XpostActionText (actionLocalStatus);
}

//==============================================================================
void XDeviceProxy::XbeginLoad()
{
    {
        const juce::ScopedLock scope (identityLock);
        loadFailure.clear();

        if (identity != nullptr)
            identity->localStatusFlags &= ~XDeviceID::C_localLoadErrorFlag;
    }

    XpostActionText (actionLocalStatus);
}

void XDeviceProxy::XrecordLoadFailure (const juce::String& reason)
{
    const juce::ScopedLock scope (identityLock);

    if (loadFailure.isEmpty())
        loadFailure = reason.trim();
}

void XDeviceProxy::XendLoad (bool done)
{
    {
        const juce::ScopedLock scope (identityLock);

        if (done)
            loadFailure.clear();
        else if (loadFailure.isEmpty())
            loadFailure = "the load did not complete";

        if (identity != nullptr)
        {
            if (done)
            {
                identity->localStatusFlags &= ~XDeviceID::C_localLoadErrorFlag;
            }
            else
            {
                // A stale bar would read as a load still going on.
                identity->localStatusFlags |= XDeviceID::C_localLoadErrorFlag;
                identity->localStatusFlags &= ~XDeviceID::C_localProgressFlag;
                identity->localProgress = 0.0;
                identity->localProgressText = {};
            }
        }
    }

    if (! done)
        transferInProgress = false;

    XpostActionText (actionLocalStatus);
}

void XDeviceProxy::xloadError (const juce::String& prefix, const juce::String& text)
{
    // A step that failed at the connection says what happened to the device, in this one line.
    const auto cause = XTransportFailure::XdescribeNotedCause();
    const auto said = cause.isEmpty() ? text : text + " (" + cause + ")";
    XLogger::Xlog (XLogLevelError, prefix + said);
    XrecordLoadFailure (said);
}

void XDeviceProxy::xsettleReadyStatusAfterFailedLoad (const std::function<int()>& askHeld)
{
    const bool connectionFailed = XTransportFailure::XgetCause() != XTransportFailure::XCause::none;
    const int held = connectionFailed || askHeld == nullptr ? -1 : askHeld();
    const int status = held > 0 ? QueltaDeviceReadyUnknown : held == 0 ? QueltaDeviceReadyNoConfiguration : QueltaDeviceReadyCommunicationError;
    XLogger::Xlog (XLogLevelInfo, "XDeviceProxy->xsettleReadyStatusAfterFailedLoad: device " + juce::String::toHexString ((juce::int64) XgetDeviceIDValue())
                                      + (held > 0 ? juce::String (" holds a design that was not verified")
                                                  : held == 0 ? juce::String (" holds no design")
                                                              : juce::String (" could not be asked what it holds"))
                                      + "; ready status " + juce::String (status));
    XsetReadyStatus (status);
}

juce::String XDeviceProxy::XgetLoadFailure() const
{
    const juce::ScopedLock scope (identityLock);

    if (identity == nullptr || (identity->localStatusFlags & XDeviceID::C_localLoadErrorFlag) == 0)
        return {};

    return loadFailure;
}
