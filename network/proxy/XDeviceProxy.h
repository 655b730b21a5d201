#pragma once

#include "model/core/connectivity/QueltaIOType.h"
#include "model/identities/device/XDeviceID.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XBaseProxy.h"
#include "network/proxy/XProxyTickListener.h"

#include <functional>

class XDevoziDeviceDefinition;
class XProxyTickSource;

/**
    Mirrors one device found on the network: owns its identity record, knows whether the device
    is online, counts down on the network tick from the last heartbeat and sets the device
    offline when the count runs out, and turns changes of the identity into action texts that
    the device's physical device follows on the message thread.

    The family proxies derive from it and add their remote commands. The managers create proxies
    through the object factory (the creation data is the new identity record, which the proxy
    takes over) and give them their device definition (XsetDeviceDefinitionCache).

    Threads: the setters run on the service threads that received the device's messages and on
    the message thread; XtimerCallback on the tick's thread. The online state changes under the
    online lock; the countdown is atomic. Whoever reads identity texts while the device may be
    updated holds XgetIdentityLock().

    @see XBaseProxy, XPhysicalDevice
*/
class XDeviceProxy : public XBaseProxy,
                     public XProxyTickListener
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDeviceProxy>;

    /** Takes over the identity record (may be null). */
    explicit XDeviceProxy (XDeviceID* identity);

    /** Unregisters from the tick and deletes the identity; never waits for commands (the pool
        holds the proxy while one runs). */
    ~XDeviceProxy() override;

    /** Offline, countdown -1, ready status 0, then the base initialisation. */
    void XobjectInitialize() override;

    //==============================================================================
    /** Copies a received identity into the held one when they differ; posts "a" when the
        device ID changed, "d" when the name changed and "k" when only the address, subnet mask,
        gateway or DHCP flag changed (a device that moved). True when something was copied. */
    virtual bool XcheckAndUpdateDeviceID (XDeviceID* received);

    virtual const juce::String& XgetDeviceModelDescription() const;
    virtual bool XisWanBasedDevice() const                      { return false; }
    virtual const juce::uint8* XgetDeviceMacAddress() const;
    virtual const juce::String& XgetDeviceIPAddressString() const;
    virtual const juce::uint8* XgetDeviceIPAddress() const;
    virtual const juce::uint8* XgetDeviceSubnetMaskAddress() const;
    virtual const juce::uint8* XgetDeviceGatewayAddress() const;
    virtual bool XgetDeviceDHCPEnableFlag() const;
    virtual int XgetNetworkViewGUIObjectID() const              { return 410000; }
    virtual const juce::String& XgetDeviceImageName() const     { return C_defaultDeviceImageName; }
    virtual juce::String XgetDeviceSerialNumber() const;
    virtual juce::String XgetDeviceVersionString() const;
    virtual juce::String XgetDeviceFullVersionString() const;
    virtual int XgetNumIOPoints (QueltaIOType, QueltaIOBehavior) const  { return 0; }

    /** The MAC of the device's first Dante interface (6 bytes); null when the identity has none. */
    virtual const juce::uint8* XgetDeviceDante1MacAddress() const;

    /** Online: arms the countdown (base ticks + OFFLINE_TORANCE) and registers with the tick;
        logs " Go ONLINE" / " Go OFFLINE" (DEBUG) once per change. */
    virtual void XsetDeviceOnlineStatus (bool online);
    virtual void XsetDeviceAsWanBased (bool)                    {}

    /** Stores a new status flag and posts "e"; false when there is no identity or the flag is
        unchanged. */
    virtual bool XsetDeviceIDStatusFlag (juce::uint32 flag);

    /** The countdown: a device whose count was 0 or less at a tick goes offline. */
    void XtimerCallback() override;

    /** Progress of a local operation (see the device proxy notes); posts "f". */
    void XupdateDeviceIDLocalProgress (bool unused, bool step, const juce::String& text, double fraction);

    /** Sets or clears local status bits; posts "f" in every case. */
    void XupdateDeviceIDLocalStatusFlag (juce::uint32 flag, bool set);

    //==============================================================================
    /** A configuration load was handed to the device's thread: the last load's error bit and
        reason go, so that whoever watches this load never sees the one before. Posts "f". */
    void XbeginLoad();

    /** Keeps the first reason a load gives for failing (the later ones follow from it). */
    void XrecordLoadFailure (const juce::String& reason);

    /** The load ended: sets or clears the load-error bit (XDeviceID::C_localLoadErrorFlag) and,
        after a failure, ends the transfer's progress, which will not go on. A failure without
        a recorded reason gets a general one. Posts "f". */
    void XendLoad (bool done);

    /** Why the last load failed; empty unless the load-error bit is set. */
    juce::String XgetLoadFailure() const;

    //==============================================================================
    /** The device definition the manager found for the model (not owned); null until set. */
    virtual void XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition)  { deviceDefinition = definition; }
    const XDevoziDeviceDefinition* XgetDeviceDefinitionCache() const noexcept          { return deviceDefinition; }

    /** The held identity record (owned by the proxy). */
    XDeviceID* XgetDeviceID() const noexcept                    { return identity.get(); }

    /** The identity's 64-bit device ID; 0 without an identity. */
    juce::uint64 XgetDeviceIDValue() const;

    /** Held while the identity is copied into; readers of its texts hold it too. */
    juce::CriticalSection& XgetIdentityLock() const noexcept    { return identityLock; }

    /** The tick the proxy registers with while online; the default tick unless set. */
    void XsetTickSource (XProxyTickSource* tick) noexcept       { tickSource = tick; }

    //==============================================================================
    int XgetHeartbeatCountdown() const noexcept                 { return heartbeatCountdown.load(); }
    void XsetHeartbeatCountdown (int ticks) noexcept            { heartbeatCountdown = ticks; }
    int XgetOfflineBaseTicks() const noexcept                   { return offlineBaseTicks.load(); }
    void XsetOfflineBaseTicks (int ticks) noexcept              { offlineBaseTicks = ticks; }

    int XgetReadyStatus() const noexcept                        { return readyStatus.load(); }

    /** Stores the ready status and posts "b" when it changed; true when it changed. */
    bool XsetReadyStatus (int status);

    /** The OFFLINE_TORANCE setting (ticks a silent device stays online). */
    static int XgetOfflineTolerance();

    static const juce::String C_defaultDeviceImageName;     // "device_default_png"

    //==============================================================================
    std::atomic<bool> transferInProgress { false };
    std::atomic<int> transferStepCount { 0 };
    std::atomic<int> transferStepsDone { 0 };
    juce::CriticalSection deviceLock;                       // for the family proxies' own exclusion
    bool onlineCheckInProgress = false;                     // under deviceLock

    /** False while the device is known only from a heartbeat and has not yet answered with its
        information from its own address; such a device is not written to the device list. */
    std::atomic<bool> informationRead { true };

    /** When the device's information was last refreshed (milliseconds since 1970); the Devozi
        manager asks again at most every 10001 ms. */
    std::atomic<juce::int64> lastRefreshMilliseconds { 0 };

    /** The UDP test of the device: the repeated test's state and reply-time bins. Under udpTestLock. */
    struct UDPTestRecord
    {
        bool repeatedTestRunning = false;
        int awaitedReplyTicks = -1;                         // -1: no reply awaited
        int replyCount = 0;
        int requestCount = 0;                               // requests sent by the running test
        juce::int64 sendMilliseconds = 0;
        int state = 0;                                      // 2: a reply arrived while no test ran
        int replyTimeBins[13] = {};                        // the last also holds the lost requests
        int repliesLost = 0;                                // loop requests never answered in time
    };

    UDPTestRecord udpTest;
    int tcpTestState = 0;                                   // 1 running, 2 passed, 3 failed; under udpTestLock
    juce::CriticalSection udpTestLock;

protected:
    /** Posts the texts of a copied identity's changes (see XcheckAndUpdateDeviceID). */
    void xpostIdentityChanges (bool idChanged, bool nameChanged, bool addressChanged);

    /** Logs a load's error (prefix and text, ERROR) and keeps the text as its reason; when the
        step failed at the connection (XTransportFailure), both name what happened, as in
        "... (the device closed the connection)". */
    void xloadError (const juce::String& prefix, const juce::String& text);

    /** After a failed load the ready status says what the device holds, not the "no
        configuration data" the push marked while the load ran. askHeld reads it from the
        device: 1 a design (not verified: status 0, not ready), 0 none (status 3), -1 not
        known. A load that failed at the connection (XTransportFailure) is not followed by a
        request: status 2. Runs on the load's thread. */
    void xsettleReadyStatusAfterFailedLoad (const std::function<int()>& askHeld);

    std::unique_ptr<XDeviceID> identity;
    mutable juce::CriticalSection identityLock;
    const XDevoziDeviceDefinition* deviceDefinition = nullptr;

private:
    XProxyTickSource* xgetTick() const noexcept;

    std::atomic<int> heartbeatCountdown { -1 };
    std::atomic<int> offlineBaseTicks { 0 };
    std::atomic<int> readyStatus { 0 };
    juce::String loadFailure;                               // under identityLock
    juce::CriticalSection onlineLock;                       // online flag and its registration
    XProxyTickSource* tickSource = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceProxy)
};
