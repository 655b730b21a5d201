#pragma once

#include "network/proxy/XDeviceProxy.h"
#include "network/serial/XSerialRun.h"

#include <optional>

class XVirentolDeviceID;
class XQueltaNetworkConfig;
class XQueltaFirmware;
class XProxyClock;

/**
    The proxy of a device reached through the Virentol protocol, and the base of every proxy of
    that protocol and of the Devozi proxies: identity updates with their action texts, the
    firmware status bits, the getters from the device definition and the Virentol identity, the
    password check and login, the online change (which queues the going-online or going-offline
    command) and the heartbeat countdown with the UDP test timing on the network tick.

    Device commands go to the Virentol service's requests. The derived proxies replace the
    going-online read (commands 6 and 7 without arguments), which this class does not have.

    Threads: remote commands on pooled processor threads (or the caller's); XtimerCallback on the
    tick's thread; identity updates and online changes on the service receive threads through
    the manager. Readers of identity texts hold XgetIdentityLock().
*/
class XVirentolDeviceProxy : public XDeviceProxy,
                             public XSerialRunHost
{
public:
    explicit XVirentolDeviceProxy (XDeviceID* identity);
    ~XVirentolDeviceProxy() override;

    void XobjectInitialize() override;

    //==============================================================================
    bool XperformRemoteCommand (XProxyCommandType command) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2) override;
    using XBaseProxy::XperformRemoteCommand;

    /** Stores the flag and posts "c" when it changed. */
    bool XsetProxyOnlineStatus (bool online) override;

    /** Copies a different identity in (keeping the local password), posts "a" for a new device
        ID and "d" for a new name, refreshes the firmware status; "j" when the upgrading flag
        changed. True when something was copied. */
    bool XcheckAndUpdateDeviceID (XDeviceID* received) override;

    const juce::String& XgetDeviceModelDescription() const override;
    int XgetNetworkViewGUIObjectID() const override;
    const juce::String& XgetDeviceImageName() const override;
    juce::String XgetDeviceFullVersionString() const override;
    int XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behavior) const override;

    /** The base change, then queues command 6 (online) or 7 (offline) when the flag changed. */
    void XsetDeviceOnlineStatus (bool online) override;

    /** The heartbeat countdown, then the UDP test timing (single test fails on the 62nd silent
        tick, a loop test counts a loss on the fifth and sends the next request). */
    void XtimerCallback() override;

    void XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition) override;

    //==============================================================================
    /** Sets local status bits 0x04 / 0x08 from the device's and the model's firmware versions. */
    virtual void XupdateDeviceFirmwareStatus();

    virtual juce::String XgetDevicePassword() const;
    virtual juce::String XgetDeviceLocalPassword() const;
    virtual bool XisDeviceHasPassword() const;
    virtual bool XisDevicePasswordValid() const;

    /** Stores the password as the local password; with accept, or when it matches the device's
        password (or the device has none), answers true. */
    virtual bool XloginToDevice (const juce::String& password, bool accept);
    virtual bool XisFirmwareUpgrading() const;

    /** The UDP test is a loop test (repeats until stopped) rather than a single test. */
    bool XisUDPLoopTestRunning() const noexcept     { return udpTest.repeatedTestRunning; }

    /** Local status bits of the firmware check. */
    static constexpr juce::uint32 C_firmwareOlderMinor = 0x04;
    static constexpr juce::uint32 C_firmwareOlderMajor = 0x08;

    /** Local status bits of the clock check: the device clock is more than 30 s away from the
        computer's, and it is ahead. */
    static constexpr juce::uint32 C_clockNotSynchronized = 0x02;
    static constexpr juce::uint32 C_clockAhead = 0x10;

    /** The longest password a device keeps (bytes of UTF-8). */
    static constexpr int C_maxPasswordBytes = 8;

    /** The clock of the clock check and of the waits between retries (the computer's unless a
        test sets its own; not owned). */
    void XsetClock (XProxyClock* newClock) noexcept     { clock = newClock; }

    /** Sends the UDP test answer (0x8037) to the device. */
    bool xsendUDPTestResponse();

    //==============================================================================
    // Firmware transfers

    /** Hands a loaded image to the device: queues remote command 23 with it on a pooled
        processor, which uploads it (xloadDeviceFirmware). False for a null image; while a
        firmware job of this proxy is queued or running, false with errorText set to label 624's
        text; when no processor takes the command, false with message 214. Message thread. */
    bool XloadFirmwareFile (XQueltaFirmware* firmware, juce::String& errorText);

    /** True from the queueing of command 23 until its upload returns (any thread). */
    bool XisFirmwareJobRunning() const noexcept     { return firmwareJob.load(); }

    /** Whether the last firmware job of this proxy failed (its upload, read-back or start);
        cleared when the next one is handed over. The tile shows it as a failed upgrade. */
    bool XhasFirmwareJobFailed() const noexcept     { return firmwareJobFailed.load(); }
    // The USB serial runs' state, which the USB upgrade dialog shows (any thread).
    juce::String XgetUSBStatusText() const;
    double XgetUSBProgress() const noexcept         { return usbProgress.load(); }
    bool XisUSBUpgradeRunning() const override      { return usbUpgradeRunning.load(); }

    /** Asks the running serial run to stop at its next cycle (the dialog's confirmed abort). */
    void XrequestUSBCancel() noexcept               { usbCancel = true; }

    void XsetUSBStatusText (const juce::String& text) override;
    void XsetUSBProgress (double progress) override     { usbProgress = progress; }

    /** Posts "l", "m" or "n". */
    void XannounceUSBState (char state) override;
    bool XisUSBCancelRequested() const override         { return usbCancel.load(); }
    void XclearUSBCancel() override                     { usbCancel = false; }

    /** Queues command 24 with the firmware image the physical device loaded and checked (its
        serial port name set). False with message 214 as the error when no processor took it;
        false for a null image. Message thread. */
    bool XloadUSBFirmwareFile (XQueltaFirmware* image, juce::String& errorText);

    /** The USB load of command 24 (processor thread): a Virentol image (firmware type 1) whose
        trailer fits it, with the model text written into it, goes over the serial port. */
    virtual bool xloadDeviceUSBFirmware (XQueltaFirmware* image);

    /** The serial transfer of a Virentol image: ready signal within 1 s (else 120 s for a power
        cycle), start command acknowledged within 4 s, each block within 10 s. */
    bool xprocessVirentolUSBFirmwareUpgrade (const juce::String& portPath, const juce::uint8* image, juce::uint32 blockCount,
                                             juce::uint32 blockSize, juce::uint8 startCode1, juce::uint8 startCode2);

    /** The clock of the serial runs' waits. */
    XProxyClock& XgetClock() const noexcept             { return xclock(); }

protected:
    //==============================================================================
    // Device settings and tests; each answers false (and logs) where the request is not built.
    virtual bool xremoteResetDevice();
    virtual bool xperformClearAllUserData();
    virtual bool xperformTCPTest();
    virtual bool xperformUDPTest();
    virtual bool xperformUDPTestOnInterface (const juce::String& interfaceAddress);
    virtual bool xsetDeviceName (const juce::String& name);
    virtual bool xsetDevicePassword (const juce::String& password);
    virtual bool xflashDeviceFrontPanel (bool on);
    virtual bool xmuteDevice (bool on);
    virtual bool xsyncDeviceRealTimeClock();
    virtual bool xsetDNSIP (juce::uint32 address);
    virtual bool xsetTimeZone (bool ntpEnabled, const juce::String& timeZone);
    virtual bool xsetDeviceEthernet (XQueltaNetworkConfig* settings);

    /** The upload of command 23 on the processor thread: a Virentol CPU image (types 1 and 2)
        is loaded, read back and compared, then started (0x0029); an Android package (type 3)
        goes in one extended frame. False, logged, on any failure. */
    virtual bool xloadDeviceFirmware (XQueltaFirmware* firmware);
    bool xloadAndroidDeviceFirmware (XQueltaFirmware* firmware);

    /** Command 23: runs xloadDeviceFirmware with the image the argument holds and ends the
        firmware job, whatever the outcome. */
    bool xrunFirmwareJob (const juce::var& argument);

    /** Reads the device's DNS server, NTP flag and time zone and copies what differs into the
        identity ("k" when something changed). False when the device could not be read. */
    virtual bool xcheckDNSTimeZoneFromDevice();

    /** Sets or clears the clock bits 0x02 and 0x10 from the device's time text (posting "f"
        for each). */
    void xapplyClockCheck (const juce::String& deviceTime);

    /** The USB upgrade running flag (cleared cancel first) and the identity's upgrading flag,
        which the network view shows; "j" when a load starts. */
    void xsetUSBUpgrading (bool upgrading);

    /** Starts the UDP loop test (command 11): counters cleared, the first request sent, "h". */
    bool xstartUDPLoopTest (const juce::String& interfaceAddress);

    XProxyClock& xclock() const noexcept;

    /** Waits before another going-online read of a DSP device; false when the device, online
        when its read began (wasOnline), has gone offline meanwhile: the read is given up instead
        of trying the address it was at (a device that left it may be back elsewhere, as another
        model, by then). */
    bool xwaitBeforeOnlineRetry (int waitMs, bool wasOnline);

    /** Takes the online-check flag under the device lock. With skipWhenBusy a running check
        makes it answer false at once; with waitWhenBusy it waits for that check to end (up to
        C_checkWaitLimitMs) before taking the flag. */
    enum class XCheckEntry { skipWhenBusy, waitWhenBusy };
    bool xclaimOnlineCheck (XCheckEntry entry);
    void xreleaseOnlineCheck();

    /** How long an upload's read-back waits for another check to end. */
    static constexpr int C_checkWaitLimitMs = 120000;
    static constexpr int C_checkWaitStepMs = 20;

    /** Logs (rate-limited per class) that a device operation is not available; answers false. */
    bool xnotAvailable (const char* operation) const;

    /** The identity as a Virentol record; null without one. */
    XVirentolDeviceID* xgetVirentolID() const;

    /** The password and upgrading members of the family's identity record (all null without
        one); the password, login and upgrading operations work on them under the identity lock. */
    struct XPasswordFields
    {
        juce::String* localPassword = nullptr;
        juce::String* devicePassword = nullptr;
        bool* upgrading = nullptr;
    };

    virtual XPasswordFields xgetPasswordFields() const;

    /** The netlist and schematic hash members of the family's identity record (null without
        one); read and written under the identity lock. */
    struct XImageHashFields
    {
        juce::String* netlistHash = nullptr;
        juce::String* schematicHash = nullptr;
    };

    virtual XImageHashFields xgetImageHashFields() const;

    /** After an upload failed between its first send and its verified end: the identity's
        netlist and schematic hashes are emptied (posting "i" when one was not), so that nothing
        later takes the processor's images for known. */
    void xforgetUnverifiedImageHashes();

    /** What a processor reports of the netlist and schematic it holds. */
    struct XHeldImages
    {
        juce::uint32 netlistSize = 0, schematicSize = 0;
        juce::String netlistHash, schematicHash;
    };

    /** A copy of the identity record taken under the identity lock, for a service request that
        reads the device's addresses on a pool thread while device information may rewrite the
        held record; null without one. */
    std::unique_ptr<XDeviceID> xcopyIdentityForRequest() const;

    /** The major number of a version text: digits up to the first separator ("." "_" ":"). */
    static int xmajorVersion (const juce::String& version);

    juce::String loopTestInterface;
    mutable juce::String fullVersionText;       // under identityLock
    juce::String usbStatusText;         // under usbStatusLock
    juce::CriticalSection usbStatusLock;
    std::atomic<double> usbProgress { 0.0 };
    std::atomic<bool> usbUpgradeRunning { false };

public:
    std::atomic<bool> usbCancel { false };      // set by the USB upgrade dialog

private:
    std::atomic<XProxyClock*> clock { nullptr };
    std::atomic<bool> firmwareJob { false };
    std::atomic<bool> firmwareJobFailed { false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolDeviceProxy)
};
