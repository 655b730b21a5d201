#include "network/proxy/XVirentolDeviceProxy.h"
#include "model/firmware/XQueltaFirmware.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/XQueltaNetworkConfig.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XProxyClock.h"
#include "network/services/XVirentolService.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/transport/XLogRateLimiter.h"
#include "network/transport/XNetworkStop.h"

namespace
{
    // Action texts of this proxy (indices into XBaseProxy::C_actionText).
    constexpr int actionReady = 1;        // "b"
    constexpr int actionOnline = 2;       // "c"
    constexpr int actionLocalStatus = 5;  // "f"
    constexpr int actionTCPTest = 6;      // "g"
    constexpr int actionUDPTest = 7;      // "h"
    constexpr int actionDataRenewed = 8;  // "i"
    constexpr int actionUpgrading = 9;    // "j"
    constexpr int actionDNSTimeZone = 10; // "k"

    // UDP test states.
    constexpr int udpTestRunning = 1;
    constexpr int udpTestFailed = 3;

    // Ticks without a reply before a loop request counts as lost / a single test fails.
    constexpr int loopLossTicks = 4;
    constexpr int singleFailTicks = 61;

    const juce::String C_empty;

    XLogRateLimiter& xnotAvailableLimiter()
    {
        static XLogRateLimiter limiter;
        return limiter;
    }
}

XVirentolDeviceProxy::XVirentolDeviceProxy (XDeviceID* newIdentity) : XDeviceProxy (newIdentity)
{
}

XVirentolDeviceProxy::~XVirentolDeviceProxy() = default;

void XVirentolDeviceProxy::XobjectInitialize()
{
    XDeviceProxy::XobjectInitialize();

    {
        const juce::ScopedLock scope (udpTestLock);
        udpTest = UDPTestRecord();
    }

    usbProgress = 0.0;
    usbUpgradeRunning = false;
    usbCancel = false;
}

XVirentolDeviceID* XVirentolDeviceProxy::xgetVirentolID() const
{
    return dynamic_cast<XVirentolDeviceID*> (identity.get());
}

juce::String XVirentolDeviceProxy::XgetUSBStatusText() const
{
    const juce::ScopedLock scope (usbStatusLock);
    return usbStatusText;
}

void XVirentolDeviceProxy::XsetUSBStatusText (const juce::String& text)
{
    const juce::ScopedLock scope (usbStatusLock);
    usbStatusText = text;
}

void XVirentolDeviceProxy::XannounceUSBState (char state)
{
    XpostActionText (state == 'm' ? 12 : (state == 'n' ? 13 : 11));
}

bool XVirentolDeviceProxy::xnotAvailable (const char* operation) const
{
    juce::int64 suppressed = 0;

    if (xnotAvailableLimiter().XshouldLog (suppressed))
        XLogger::Xlog (XLogLevelError, juce::String ("XVirentolDeviceProxy->") + operation + ": device "
                                           + juce::String (XgetDeviceIDValue()) + ": not available"
                                           + (suppressed > 0 ? " (" + juce::String (suppressed) + " similar lines suppressed)" : juce::String()));
    return false;
}

//==============================================================================
bool XVirentolDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandRemoteReset:        return xremoteResetDevice();
        case XProxyCommandClearAllUserData:   return xperformClearAllUserData();
        case XProxyCommandSyncDeviceClock:    return xsyncDeviceRealTimeClock();

        case XProxyCommandTCPTest:
        {
            const bool result = xperformTCPTest();
            XpostActionText (actionTCPTest);
            return result;
        }

        case XProxyCommandUDPTest:
        {
            const bool result = xperformUDPTest();
            XpostActionText (actionUDPTest);
            return result;
        }

        case XProxyCommandUDPLoopTestStop:
        {
            {
                const juce::ScopedLock scope (udpTestLock);
                udpTest.repeatedTestRunning = false;
                udpTest.state = 0;
            }

            XpostActionText (actionUDPTest);
            return true;
        }

        // Going online and offline without arguments (6, 7) and command 8 belong to the family
        // classes; here they are unknown commands like any other.
        default:
            return XDeviceProxy::XperformRemoteCommand (command);
    }
}

bool XVirentolDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1)
{
    switch (command)
    {
        case XProxyCommandSetDeviceName:      return xsetDeviceName (a1.toString());
        case XProxyCommandFlashDevice:        return xflashDeviceFrontPanel ((bool) a1);
        case XProxyCommandMuteDevice:         return xmuteDevice ((bool) a1);
        case XProxyCommandSetDevicePassword:  return xsetDevicePassword (a1.toString());
        case XProxyCommandSetDeviceEthernet:
            return xsetDeviceEthernet (dynamic_cast<XQueltaNetworkConfig*> (a1.getObject()));

        case XProxyCommandOnlineAction:
            XsetReadyStatus (QueltaDeviceReady);
            return true;

        case XProxyCommandUDPLoopTestStart:
            return xstartUDPLoopTest (a1.toString());

        case XProxyCommandLoadFirmware:
            return xrunFirmwareJob (a1);

        case XProxyCommandLoadUSBFirmware:
        {
            // Only a Virentol USB image is a load of this proxy; anything else is nothing to do.
            auto* image = dynamic_cast<XQueltaFirmware*> (a1.getObject());
            return image == nullptr || image->XgetFirmwareType() != QueltaFirmwareTypeVirentolImg ? true : xloadDeviceUSBFirmware (image);
        }

        case XProxyCommandSetDNS:             return xsetDNSIP ((juce::uint32) (juce::int64) a1);

        default:
            return XDeviceProxy::XperformRemoteCommand (command, a1);
    }
}

bool XVirentolDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2)
{
    if (command == XProxyCommandSetTimeZone)
        return xsetTimeZone ((bool) a1, a2.toString());

    return XDeviceProxy::XperformRemoteCommand (command, a1, a2);
}

//==============================================================================
bool XVirentolDeviceProxy::XsetProxyOnlineStatus (bool online)
{
    if (! XBaseProxy::XsetProxyOnlineStatus (online))
        return false;

    XpostActionText (actionOnline);
    return true;
}

bool XVirentolDeviceProxy::XcheckAndUpdateDeviceID (XDeviceID* received)
{
    if (received == nullptr || identity == nullptr)
        return false;

    bool upgradingChanged = false;
    bool idChanged = false, nameChanged = false, addressChanged = false, copied = false;

    {
        const juce::ScopedLock scope (identityLock);
        auto* mine = xgetVirentolID();
        auto* theirs = dynamic_cast<const XVirentolDeviceID*> (received);
        upgradingChanged = mine != nullptr && theirs != nullptr && mine->upgrading != theirs->upgrading;

        if (! identity->XisTheSameID (received))
        {
            idChanged = identity->deviceID != received->deviceID;
            nameChanged = identity->name != received->name;
            addressChanged = ! identity->XhasSameAddressSetup (*received);
            identity->XcopyFromIDObject (received, true);
            copied = true;
        }
    }

    if (copied)
    {
        xpostIdentityChanges (idChanged, nameChanged, addressChanged);
        XupdateDeviceFirmwareStatus();
    }

    if (upgradingChanged)
        XpostActionText (actionUpgrading);

    return copied;
}

const juce::String& XVirentolDeviceProxy::XgetDeviceModelDescription() const
{
    return XDeviceProxy::XgetDeviceModelDescription();
}

int XVirentolDeviceProxy::XgetNetworkViewGUIObjectID() const
{
    if (deviceDefinition != nullptr && deviceDefinition->deviceModel != nullptr)
        return deviceDefinition->deviceModel->networkViewObjectID;

    return 410000;
}

const juce::String& XVirentolDeviceProxy::XgetDeviceImageName() const
{
    if (deviceDefinition != nullptr)
        return deviceDefinition->image;

    return C_defaultDeviceImageName;
}

juce::String XVirentolDeviceProxy::XgetDeviceFullVersionString() const
{
    const juce::ScopedLock scope (identityLock);
    auto* id = xgetVirentolID();

    if (id == nullptr)
        return {};

    fullVersionText = "Digital(" + id->XgetDeviceVersion() + ") Analog(" + juce::String ((unsigned int) id->analogID) + ":"
                      + juce::String ((unsigned int) id->analogVersion) + ") Panel(" + juce::String ((unsigned int) id->panelID)
                      + ":" + juce::String ((unsigned int) id->panelVersion) + ")";
    return fullVersionText;
}

int XVirentolDeviceProxy::XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behavior) const
{
    if (deviceDefinition == nullptr)
        return 0;

    const bool input = behavior == QueltaIOBehaviorInput;

    if (! input && behavior != QueltaIOBehaviorOutput)
        return 0;

    switch (type)
    {
        case QueltaIOTypeSystemAudio:  return input ? deviceDefinition->numInputs : deviceDefinition->numOutputs;
        case QueltaIOTypeNetworkAudio: return input ? deviceDefinition->numNetworkInputs : deviceDefinition->numNetworkOutputs;
        case QueltaIOTypeSystemLogic:  return input ? deviceDefinition->numLogicInputs : deviceDefinition->numLogicOutputs;
        default:                       return 0;
    }
}

void XVirentolDeviceProxy::XsetDeviceOnlineStatus (bool online)
{
    const bool wasOnline = XisProxyOnline();
    XDeviceProxy::XsetDeviceOnlineStatus (online);

    if (wasOnline != online)
        XprocessRemoteCommand (XProxyProcessingPooled, online ? XProxyCommandOnlineAction : XProxyCommandOfflineAction);
}

void XVirentolDeviceProxy::XtimerCallback()
{
    XDeviceProxy::XtimerCallback();

    bool sendNext = false, post = false;

    {
        const juce::ScopedLock scope (udpTestLock);
        const bool running = udpTest.state == udpTestRunning;

        if (running && udpTest.awaitedReplyTicks >= 0)
        {
            const int before = udpTest.awaitedReplyTicks++;

            if (udpTest.repeatedTestRunning && before >= loopLossTicks)
            {
                ++udpTest.repliesLost;
                ++udpTest.replyTimeBins[12];   // the last bin: late replies and lost requests
                udpTest.awaitedReplyTicks = -1;
                post = true;
            }
            else if (! udpTest.repeatedTestRunning && before >= singleFailTicks)
            {
                udpTest.state = udpTestFailed;
                udpTest.awaitedReplyTicks = -1;
                post = true;
            }
        }

        sendNext = running && udpTest.repeatedTestRunning && udpTest.awaitedReplyTicks == -1;
    }

    if (post)
        XpostActionText (actionUDPTest);

    if (sendNext)
        xperformUDPTestOnInterface (loopTestInterface);
}

void XVirentolDeviceProxy::XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition)
{
    XDeviceProxy::XsetDeviceDefinitionCache (definition);
    XupdateDeviceFirmwareStatus();
}

//==============================================================================
int XVirentolDeviceProxy::xmajorVersion (const juce::String& version)
{
    const int separator = version.indexOfAnyOf ("._:");
    const auto major = separator < 0 ? version : version.substring (0, separator);
    return major.getIntValue();
}

void XVirentolDeviceProxy::XupdateDeviceFirmwareStatus()
{
    if (deviceDefinition == nullptr || identity == nullptr)
        return;

    juce::String required, actual;

    {
        const juce::ScopedLock scope (identityLock);
        required = deviceDefinition->deviceModel != nullptr ? deviceDefinition->deviceModel->cpuFirmwareVersion : juce::String();
        actual = identity->XgetDeviceVersion();
    }

    bool older = false, majorOlder = false;

    if (XUtility::XcheckDeviceVersion (required, actual))
        older = majorOlder = false;
    else if (actual.isEmpty())
        majorOlder = true;
    else if (xmajorVersion (required) > xmajorVersion (actual))
        majorOlder = true;
    else
        older = true;

    XupdateDeviceIDLocalStatusFlag (C_firmwareOlderMinor, older);
    XupdateDeviceIDLocalStatusFlag (C_firmwareOlderMajor, majorOlder);
}

XVirentolDeviceProxy::XPasswordFields XVirentolDeviceProxy::xgetPasswordFields() const
{
    if (auto* id = xgetVirentolID())
        return { &id->localPassword, &id->devicePassword, &id->upgrading };

    return {};
}

XVirentolDeviceProxy::XImageHashFields XVirentolDeviceProxy::xgetImageHashFields() const
{
    if (auto* id = xgetVirentolID())
        return { &id->netlistHash, &id->schematicHash };

    return {};
}

void XVirentolDeviceProxy::xforgetUnverifiedImageHashes()
{
    bool forgotten = false;

    {
        const juce::ScopedLock scope (identityLock);
        const auto fields = xgetImageHashFields();

        if (fields.netlistHash != nullptr && (fields.netlistHash->isNotEmpty() || fields.schematicHash->isNotEmpty()))
        {
            *fields.netlistHash = {};
            *fields.schematicHash = {};
            forgotten = true;
        }
    }

    if (forgotten)
        XpostActionText (actionDataRenewed);
}

juce::String XVirentolDeviceProxy::XgetDevicePassword() const
{
    const juce::ScopedLock scope (identityLock);
    const auto fields = xgetPasswordFields();
    return fields.devicePassword != nullptr ? *fields.devicePassword : juce::String();
}

juce::String XVirentolDeviceProxy::XgetDeviceLocalPassword() const
{
    const juce::ScopedLock scope (identityLock);
    const auto fields = xgetPasswordFields();
    return fields.localPassword != nullptr ? *fields.localPassword : juce::String();
}

bool XVirentolDeviceProxy::XisDeviceHasPassword() const
{
    return XgetDevicePassword().isNotEmpty();
}

bool XVirentolDeviceProxy::XisDevicePasswordValid() const
{
    const juce::ScopedLock scope (identityLock);
    const auto fields = xgetPasswordFields();
    return fields.devicePassword != nullptr
           && (fields.devicePassword->isEmpty() || *fields.devicePassword == *fields.localPassword);
}

bool XVirentolDeviceProxy::XloginToDevice (const juce::String& password, bool accept)
{
    const juce::ScopedLock scope (identityLock);
    const auto fields = xgetPasswordFields();

    if (fields.localPassword == nullptr)
        return false;

    *fields.localPassword = password;
    return accept || fields.devicePassword->isEmpty() || *fields.devicePassword == password;
}

bool XVirentolDeviceProxy::XisFirmwareUpgrading() const
{
    const juce::ScopedLock scope (identityLock);
    const auto fields = xgetPasswordFields();
    return fields.upgrading != nullptr && *fields.upgrading;
}

//==============================================================================
// Device settings and tests: the ones with a Virentol service request go to it.
namespace
{
    XVirentolService* xservice()
    {
        return XVirentolService::XgetInstance();
    }
}

std::unique_ptr<XDeviceID> XVirentolDeviceProxy::xcopyIdentityForRequest() const
{
    const juce::ScopedLock scope (identityLock);
    if (identity == nullptr)
        return {};
    // A copy of the identity's own family, so the Devozi requests see a Devozi record.
    std::unique_ptr<XDeviceID> copy;
    if (dynamic_cast<const XDevoziDeviceID*> (identity.get()) != nullptr)
        copy = std::make_unique<XDevoziDeviceID>();
    else
        copy = std::make_unique<XVirentolDeviceID>();
    copy->XcopyFromIDObject (identity.get(), false);
    return copy;
}

bool XVirentolDeviceProxy::xremoteResetDevice()
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    return service != nullptr && device != nullptr ? service->XsendRemoteResetRequest (device.get(), true, false)
                                                   : xnotAvailable ("xremoteResetDevice");
}

bool XVirentolDeviceProxy::xsetDeviceName (const juce::String& name)
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    return service != nullptr && device != nullptr ? service->XsendDeviceNameChangeRequest (device.get(), name)
                                                   : xnotAvailable ("xsetDeviceName");
}

bool XVirentolDeviceProxy::xclaimOnlineCheck (XCheckEntry entry)
{
    int waited = 0;

    for (;;)
    {
        {
            const juce::ScopedLock scope (deviceLock);

            if (! onlineCheckInProgress)
            {
                onlineCheckInProgress = true;
                return true;
            }
        }

        // A closing network ends the wait for the check under way, which gives up too.
        if (entry == XCheckEntry::skipWhenBusy || waited >= C_checkWaitLimitMs || XNetworkStop::XisStopping())
            return false;

        juce::Thread::sleep (C_checkWaitStepMs);
        waited += C_checkWaitStepMs;
    }
}

void XVirentolDeviceProxy::xreleaseOnlineCheck()
{
    const juce::ScopedLock scope (deviceLock);
    onlineCheckInProgress = false;
}

XProxyClock& XVirentolDeviceProxy::xclock() const noexcept
{
    auto* own = clock.load();
    return own != nullptr ? *own : XProxyClock::XgetSystemClock();
}

bool XVirentolDeviceProxy::xwaitBeforeOnlineRetry (int waitMs, bool wasOnline)
{
    xclock().XsleepMilliseconds (waitMs);

    if (! wasOnline || XisProxyOnline())
        return true;

    XLogger::Xlog (XLogLevelInfo, "XVirentolDeviceProxy->xwaitBeforeOnlineRetry: device " + juce::String (XgetDeviceIDValue())
                                      + " went offline; its going-online read is given up");
    return false;
}

bool XVirentolDeviceProxy::xsetDevicePassword (const juce::String& password)
{
    // A device keeps eight bytes: a longer password cut to them would no longer match what
    // the user types at the next login, so it is refused (and never logged).
    if ((int) password.getNumBytesAsUTF8() > C_maxPasswordBytes)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDeviceProxy->xsetDevicePassword: device " + juce::String (XgetDeviceIDValue())
                                           + ": the password is longer than " + juce::String (C_maxPasswordBytes)
                                           + " bytes; not sent");
        return false;
    }

    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    return service != nullptr && device != nullptr ? service->XsendDevicePasswordChangeRequest (device.get(), password)
                                                   : xnotAvailable ("xsetDevicePassword");
}

bool XVirentolDeviceProxy::xperformClearAllUserData()
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    const bool sent = service != nullptr && device != nullptr
                      && service->xtcpSendSimpleCPUCommandMessage (device.get(), XVirentolCPUClearUserData);

    // The device holds no project any more (or may not, when the request failed on its way).
    XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
    return sent;
}

bool XVirentolDeviceProxy::xperformTCPTest()
{
    {
        const juce::ScopedLock scope (udpTestLock);
        tcpTestState = 1;
    }

    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    bool sent = false;

    if (service != nullptr && device != nullptr && service->XgetTCPClient() != nullptr)
    {
        XVirentolCPUCommandMessage request, reply;
        request.XinitializeMessage (nullptr, nullptr, 0);
        reply.XinitializeMessage (nullptr, nullptr, 0);
        request.XloadCommand (XVirentolCPUTCPTest, 0, 0);
        sent = service->xtcpSendCommandAndGetReply (device.get(), &request, &reply);
    }

    const juce::ScopedLock scope (udpTestLock);
    tcpTestState = sent ? 2 : 3;
    return sent;
}

namespace
{
    /** Records a sent UDP test request: the send time, one more request, a reply awaited. */
    void xrecordUDPRequest (XDeviceProxy::UDPTestRecord& test, XProxyClock& clock)
    {
        test.sendMilliseconds = clock.XgetMilliseconds();
        ++test.requestCount;
        test.awaitedReplyTicks = 0;
    }

    void xfailUDPTestWithoutClient (XDeviceProxy::UDPTestRecord& test)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->XperformUdpTest: UDP Client not available. Send Aborted!");
        test.state = udpTestFailed;
        test.awaitedReplyTicks = -1;
    }
}

bool XVirentolDeviceProxy::xperformUDPTest()
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    const juce::ScopedLock scope (udpTestLock);
    udpTest.state = udpTestRunning;

    if (service == nullptr || ! service->XhasUDPClient())
    {
        xfailUDPTestWithoutClient (udpTest);
        return false;
    }

    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XloadCommand (XVirentolCPUUDPTest, 0, 0);

    if (device == nullptr || ! service->xudpSendCommandToAllInterfaces (device.get(), &request))
        XLogger::Xlog (XLogLevelError, "XVirentolService->XperformUdpTest: Error writing UDP message to remote");

    xrecordUDPRequest (udpTest, xclock());
    return true;
}

bool XVirentolDeviceProxy::xperformUDPTestOnInterface (const juce::String& interfaceAddress)
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    const juce::ScopedLock scope (udpTestLock);
    udpTest.state = udpTestRunning;

    if (service == nullptr || ! service->XhasUDPClient())
    {
        xfailUDPTestWithoutClient (udpTest);
        return false;
    }

    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XloadCommand (XVirentolCPUUDPTest, 0, 0);
    const juce::String destination = device != nullptr ? device->ipText : juce::String();

    if (! service->xudpSendBroadcastCommandToSpecificInterfaces (&request, interfaceAddress, destination))
        XLogger::Xlog (XLogLevelError, "XVirentolService->XperformUdpTest: Error writing UDP message to remote");

    // Counted as sent either way: an unanswered request ends as a lost one on the tick.
    xrecordUDPRequest (udpTest, xclock());
    return true;
}

bool XVirentolDeviceProxy::xstartUDPLoopTest (const juce::String& interfaceAddress)
{
    {
        const juce::ScopedLock scope (udpTestLock);
        udpTest.repeatedTestRunning = true;
        udpTest.requestCount = 0;
        udpTest.replyCount = 0;
        udpTest.repliesLost = 0;
        std::fill (std::begin (udpTest.replyTimeBins), std::end (udpTest.replyTimeBins), 0);
        loopTestInterface = interfaceAddress;
    }

    const bool sent = xperformUDPTestOnInterface (interfaceAddress);
    XpostActionText (actionUDPTest);
    return sent;
}

bool XVirentolDeviceProxy::xflashDeviceFrontPanel (bool on)
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    return service != nullptr && device != nullptr
           && service->xtcpSendSimpleCPUActionCommandMessage (device.get(), XVirentolCPUFlash, on ? 1 : 0);
}

bool XVirentolDeviceProxy::xmuteDevice (bool on)
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    return service != nullptr && device != nullptr
           && service->xtcpSendSimpleCPUActionCommandMessage (device.get(), XVirentolCPUMute, on ? 1 : 0);
}

bool XVirentolDeviceProxy::xsendUDPTestResponse()
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();
    return service != nullptr && service->XsendDeviceUDPTestResponse (device.get());
}

bool XVirentolDeviceProxy::xsetDeviceEthernet (XQueltaNetworkConfig* settings)
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();

    if (settings == nullptr || service == nullptr || device == nullptr)
        return false;

    return service->XsendDeviceEthernetSetupRequest (device.get(), *settings);
}

void XVirentolDeviceProxy::xapplyClockCheck (const juce::String& deviceTime)
{
    bool ahead = false;
    const bool valid = XUtility::XvalidateTimeWithClock (deviceTime, xclock().XgetMilliseconds(), ahead);
    XupdateDeviceIDLocalStatusFlag (C_clockNotSynchronized, ! valid);
    XupdateDeviceIDLocalStatusFlag (C_clockAhead, ahead);
}

bool XVirentolDeviceProxy::xsyncDeviceRealTimeClock()
{
    const auto now = juce::Time (xclock().XgetMilliseconds()).formatted (XUtility::C_timeFormat);
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
        return false;

    juce::String deviceTime;

    if (! service->XloadRTClockToDevice (device.get(), now) || ! service->XreadDeviceRTClock (device.get(), deviceTime))
        return false;

    xapplyClockCheck (deviceTime);
    return true;
}

bool XVirentolDeviceProxy::xsetDNSIP (juce::uint32 address)
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
        return false;

    // First octet most significant in the number, first on the wire.
    const juce::uint8 dns[4] = { (juce::uint8) (address >> 24), (juce::uint8) (address >> 16),
                                 (juce::uint8) (address >> 8), (juce::uint8) address };
    return service->XloadDNSIPToDevice (device.get(), dns);
}

bool XVirentolDeviceProxy::xsetTimeZone (bool ntpEnabled, const juce::String& timeZone)
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
        return false;

    if (! service->XloadTimeZoneToDevice (device.get(), ntpEnabled, timeZone))
        return false;

    return xcheckDNSTimeZoneFromDevice();
}

bool XVirentolDeviceProxy::xcheckDNSTimeZoneFromDevice()
{
    auto* service = xservice();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
        return false;

    bool ntp = false;
    juce::String zone;
    juce::uint8 dns[4] = {};

    if (! service->XreadDeviceHubraInfo (device.get(), ntp, zone, dns))
        return false;

    bool changed = false;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetVirentolID())
        {
            if (std::memcmp (id->dnsIP, dns, 4) != 0)
            {
                std::memcpy (id->dnsIP, dns, 4);
                changed = true;
            }

            if (id->ntp != ntp)
            {
                id->ntp = ntp;
                changed = true;
            }

            if (id->timeZone != zone)
            {
                id->timeZone = zone;
                changed = true;
            }
        }
    }

    if (changed)
        XpostActionText (actionDNSTimeZone);

    return true;
}
