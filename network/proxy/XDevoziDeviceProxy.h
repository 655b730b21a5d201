#pragma once

#include "network/proxy/XVirentolDeviceProxy.h"

#include <vector>

class XDevoziDeviceID;
class XDevoziFirmware;
class XDevoziStringMessage;

/**
    The proxy of a device of the Devozi family that speaks the Devozi text protocol: the
    Virentol proxy's mechanics (online flag, ready status, countdown, firmware status, UDP test
    timing) with the Devozi identity behind the getters, the cards the device reports resolved
    through its model's card table into an IO point count cache, the status flags (firmware
    upgrading, information refresh) and the device clock read through the Devozi service.

    It also stands in, under the factory names of the Devozi DSP, KPL, Murvel, Tactra and Orlina
    proxies, until those classes are built, and is the WAN proxy (a device added by address).

    Threads: as XVirentolDeviceProxy. The IO point cache is written by identity updates and the
    definition hand-over and read by the views; it is kept under the identity lock.
*/
class XDevoziDeviceProxy : public XVirentolDeviceProxy
{
public:
    explicit XDevoziDeviceProxy (XDeviceID* identity);
    ~XDevoziDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override;

    /** Command 30 (port path, boot type): the recovery-mode boot. */
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2) override;
    using XVirentolDeviceProxy::XperformRemoteCommand;

    /** Stores the flag and, when it changed, posts "c" twice (the physical device and the views
        each follow one). */
    bool XsetProxyOnlineStatus (bool online) override;

    /** Notes a change of cards, runs the Virentol update, resolves the cards through the model's
        card table and rebuilds the IO point cache when the identity changed; posts "k" when the
        cards changed. */
    bool XcheckAndUpdateDeviceID (XDeviceID* received) override;

    bool XisWanBasedDevice() const override;
    juce::String XgetDeviceFullVersionString() const override;
    int XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behavior) const override;
    void XsetDeviceAsWanBased (bool wan) override;

    /** Stores new status flags and posts "e"; follows the upgrading bit (0x40) and asks for the
        device's information when bit 0x100 clears. False when unchanged or without identity. */
    bool XsetDeviceIDStatusFlag (juce::uint32 flag) override;

    void XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition) override;

    //==============================================================================
    // USB serial recovery (XDevoziUSBRecovery.cpp); the routines run on a processor thread and
    // block it to their end, reporting through the USB members ("l", "m", "n").

    /** Queues command 30: boots the device on portPath into recovery (6), quick-test (7) or
        full-test (8) mode. False when no processor took it. */
    bool XbootDeviceIntoRecoveryMode (const juce::String& portPath, int bootType);

    /** The USB load of command 24: a Devozi recovery file (firmware type 4) runs the board
        routine of its recovery type. */
    bool xloadDeviceUSBFirmware (XQueltaFirmware* image) override;

    /** The CPU board: recovery program (a non-zero multiple of 4 bytes), then the 32 MiB flash
        image in 2,048 blocks, then the recovery boot from the console prompt. */
    bool xprocessDevoziUSBDSPFirmwareUpgrade (const juce::String& portPath, const juce::uint8* program, juce::uint32 programLength,
                                              const juce::uint8* image, juce::uint32 imageLength);

    /** The main board (type 2), I/O board (4) or TL front panel (5): records of 4,098 bytes,
        each asked for by the device. */
    bool xprocessDevoziUSBMainIOFirmwareUpgrade (int type, const juce::String& portPath, const juce::uint8* image,
                                                 juce::uint32 length, juce::uint8 bootID1, juce::uint8 bootID2);

    /** The KPL panels: the 32 MiB image in 4,096 blocks of 8 KiB after the recovery loader
        erased the flash. */
    bool xprocessOrlinaUSBFirmwareUpgrade (const juce::String& portPath, const juce::uint8* image, juce::uint32 length);

    /** The recovery-mode boot of command 30; sets the running flag so that a cancel reaches it. */
    bool xbootDeviceIntoRecoveryMode (const juce::String& portPath, int bootType);

    /** The flash image of the CPU board and of the KPL panels. */
    static constexpr juce::uint32 C_flashImageSize = 33554432;

    /** Where the KPL panels' images carry the panel's boot ID (low byte first). */
    static constexpr size_t C_panelBootIDOffset = 270336;

    /** How long the recovery-mode boot waits for the console's prompt. */
    static constexpr int C_recoveryBootWaitMs = 300000;

    /** Sums the point counts of the cards in slots 1 to 24, or takes the Dante card's alone,
        when the definition says the device's cards are configurable. */
    void XreconstructCachedIOPoints();

    static constexpr int C_numIOTypes = 21;
    static constexpr int C_numIOBehaviors = 3;
    static constexpr juce::uint32 C_statusUpgrading = 0x40;
    static constexpr juce::uint32 C_statusInfoPending = 0x100;

    static const char* const C_logfileFileName;     // "/root/tmp/quelta_runtime.log"
    static const char* const C_firmwarePath;        // "/root/tmp/Firmware.zip"

    /** Set to 1 by the start-up when it creates the Devozi proxy manager. */
    static std::atomic<juce::uint8> C_devoziDeviceProxyMode;

    std::atomic<bool> logFileFlag { false };

    /** Where a firmware upload stores the image on the device (the panels set their own). */
    juce::String deviceFirmwarePath { C_firmwarePath };

    /** The Ethernet record of "/Sys/NetworkConfig": IP, gateway and mask (first octet first),
        the DHCP flag and the DNS server. */
    static constexpr int C_networkRecordSize = 17;
    static void XbuildNetworkRecord (const XQueltaNetworkConfig& settings, juce::uint8 (&record)[C_networkRecordSize]);

    /** Copies a device file into a local file (commands 31, 37, 38, 43). The copy is written
        beside the target and renamed over it, so a copy that fails keeps the old file. A device
        file above C_maxLocalCopySize is refused; with unzip, a zip archive is unpacked only when
        it holds exactly one entry of at most C_maxLocalCopySize, and refused otherwise. */
    bool xreadDeviceFileToLocalFile (const juce::String& devicePath, const juce::String& localPath, bool unzip);

    static constexpr juce::uint32 C_maxLocalCopySize = 100u * 1024u * 1024u;

    /** The device ID of a device added by address until its MAC is known. */
    static constexpr juce::uint64 C_provisionalWanID = 99;

protected:
    /** The USB load of the KPL panels: writes the panel's boot ID into the image, then runs the
        panel routine. className names the proxy in the log lines. */
    bool xloadPanelUSBFirmware (const char* className, XQueltaFirmware* image, juce::uint16 panelBootID);

    bool xremoteResetDevice() override;
    bool xperformClearAllUserData() override;
    bool xsetDeviceName (const juce::String& name) override;
    bool xsetDevicePassword (const juce::String& password) override;
    bool xperformTCPTest() override;
    bool xperformUDPTest() override;
    bool xperformUDPTestOnInterface (const juce::String& interfaceAddress) override;
    bool xflashDeviceFrontPanel (bool on) override;
    bool xmuteDevice (bool on) override;
    bool xsyncDeviceRealTimeClock() override;
    bool xsetDNSIP (juce::uint32 address) override;
    bool xsetTimeZone (bool ntpEnabled, const juce::String& timeZone) override;
    bool xsetDeviceEthernet (XQueltaNetworkConfig* settings) override;
    static bool xsetDanteInterfaces (XDeviceID* device, const XQueltaNetworkConfig& settings);
    bool xcheckDNSTimeZoneFromDevice() override;

    XDevoziDeviceID* xgetDevoziID() const;

    /** The Devozi base upload of command 23: an image of firmware type 3 or 4 goes whole to
        deviceFirmwarePath, is read back and compared, then the Run request starts it. */
    bool xloadDeviceFirmware (XQueltaFirmware* firmware) override;

    /** One file of a firmware upload: where it goes on the device, its bytes and the text that
        names it when its read-back differs. */
    struct XFirmwareUploadPart
    {
        juce::String devicePath;
        const juce::uint8* data = nullptr;
        juce::uint32 length = 0;
        const char* validationText = nullptr;
    };

    /** Uploads and reads back every part in order, then compares them in the same order; the
        step count is two per part. False (logged with prefix, the transfer flag cleared) at the
        first failure; nothing is started. */
    bool xuploadAndVerifyFirmwareParts (const juce::String& prefix, XDeviceID& device, const std::vector<XFirmwareUploadPart>& parts);

    /** What the family's own uploads need: a copy of the Devozi identity and a definition with
        a boot ID; null (logged with prefix, "Invalid Device ID object") otherwise. */
    std::unique_ptr<XDevoziDeviceID> xidentityForFirmwareUpload (const juce::String& prefix) const;

    /** Adds the CPU image (the image's data) or the main-board image of a Devozi image to parts
        as path; false (logged with prefix and what is missing) when the image has none. */
    static bool xaddCPUPart (const juce::String& prefix, const XDevoziFirmware& image, const juce::String& path,
                             const char* missingText, std::vector<XFirmwareUploadPart>& parts);
    static bool xaddMainBoardPart (const juce::String& prefix, const XDevoziFirmware& image, std::vector<XFirmwareUploadPart>& parts);

    /** The last step of a load: the project device's name goes to the device ("/Dev/Name").
        An empty name or the placeholder a project device has before it is named is never
        written: the device keeps its own (logged). False only when the write failed. */
    static bool xsendLoadedDeviceName (XDeviceID* device, const juce::String& name, const juce::String& prefix);

    /** A copy of the Devozi identity taken under the identity lock for a request on a pool
        thread; null without a Devozi identity. */
    std::unique_ptr<XDevoziDeviceID> xcopyDevoziIdentity() const;
    XPasswordFields xgetPasswordFields() const override;
    XImageHashFields xgetImageHashFields() const override;

private:
    /** Card IDs of every slot from the card type codes, through the model's card table. */
    void xresolveCards();

    /** The UDP test "Run" frame from the computer to the device (source, destination, test). */
    bool xbuildUDPTestMessage (XDevoziStringMessage& message, const XDeviceID& device) const;
    /** Send time, one more request, a reply awaited; under udpTestLock. */
    void xrecordUDPTestRequest();

    juce::uint32 ioPointCache[C_numIOTypes][C_numIOBehaviors] = {};   // under identityLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDeviceProxy)
};
