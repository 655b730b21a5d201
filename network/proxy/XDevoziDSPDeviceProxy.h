#pragma once

#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XDSPDevoziPreset.h"
#include "model/compiler/XDSPQueltaSchematic.h"
#include "network/proxy/XDSPProxy.h"
#include "network/proxy/XDevoziDeviceProxy.h"

/**
    The proxy of a Devozi DSP processor. Beside the Devozi device commands it keeps copies of the
    four images that make up the processor's project (netlist, preset bank of 200, schematic,
    3rd-party control configuration) in cache files and in the identity's hashes, and:
    - goes online (command 6) with a full read: clock, configuration files, netlist and
      schematic information, scheduler and controller state, then netlist, schematic and presets
      only where the processor's hashes differ, then every current value; three attempts 5 s
      apart;
    - reads all current values into the parameter proxies (command 15, and every
      DSP_PERIODIC_READ + 2 ticks while online);
    - uploads a compiled project (commands 13, forced 14; at most C_maxConcurrentUploads at once
      in the program), verifies it by reading it back and keeps what was verified;
    - goes offline (7), recalls presets (21), reads resource usage (32), changes the sampling
      rate (36), copies the diagnostic report (31), project backup (37) and touch-panel
      configuration (38) into local files.

    Sizes the processor reports are checked before anything is allocated or copied: a schematic
    above C_maxSchematicSize, a netlist above the local buffer or a preset above its block fail the
    read. An upload checks its inputs (images, group list) before it sends anything. Its read-back
    never skips: when another full read runs, it waits for it (bounded) and then reads for itself.

    Threads: commands on pooled processor threads, several at once; the full read and the value
    read each refuse to run twice at a time (the second answers true at once, except an upload's
    read-back, which waits). XtimerCallback on the tick's thread only queues. The images are used
    by one full read or upload at a time (the online-check flag); the held parameter proxies are
    guarded by heldLock, never held together with the registry's lock.
*/
class XDevoziDSPDeviceProxy : public XDevoziDeviceProxy
{
public:
    explicit XDevoziDSPDeviceProxy (XDeviceID* identity);
    ~XDevoziDSPDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                                juce::var a5, juce::var a6, juce::var a7) override;
    using XDevoziDeviceProxy::XperformRemoteCommand;

    /** The Devozi proxy's tick, then the periodic value read. */
    void XtimerCallback() override;

    /** The Devozi status handling; when bit 0x20 clears, the configuration files are checked
        again and a read of all values is queued; when 0x80 clears, both connections close. */
    bool XsetDeviceIDStatusFlag (juce::uint32 flag) override;

    /** Stores the definition and loads the cached images, clearing each identity hash whose
        cache is missing or does not match it. */
    void XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition) override;

    //==============================================================================
    /** Reads every current value of the processor into the parameter proxies. True at once while
        another value read runs. */
    virtual bool XupdateAllDSPValueFromNetwork();

    /** The full read (see the class notes): force reads netlist and schematic even when their
        hashes match; readValues ends with a read of all values; writeCache stores what was read
        in the caches and the identity. True at once when another full read runs. */
    virtual bool xcheckDSPDeviceOnlineAction (bool force, bool readValues, bool writeCache);

    /** The upload of commands 13 and 14. */
    virtual bool xloadDeviceNetlistPresetSchematic (XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets, XDSPQueltaSchematic* schematic,
                                                    XDSPQuelta3rdPartyControlConfig* configuration, bool tactraAttached,
                                                    const juce::String& deviceName, const juce::String& projectPath, bool force);

    /** Refreshes the file-present flags and the backup and touch-panel hashes of the identity;
        sets changed when a stored hash changed. */
    void xcheckDSPDeviceConfigFileStatus (bool& changed);

    /** Parses a current-value buffer and hands every value to its parameter proxy; always true
        (a record that breaks off ends the parse). */
    bool xapplyDeviceCurrentValueToDSPProxy (const juce::uint8* buffer, juce::uint32 length);

    //==============================================================================
    XDSPDevoziNetlist& XgetNetlistImage() noexcept                 { return *netlistImage; }
    XDSPQueltaSchematic& XgetSchematicImage() noexcept             { return *schematicImage; }
    XDSPDevoziPreset& XgetPresetImage() noexcept                   { return *presetImage; }
    /** The 3rd-party configuration as last loaded; made (128 kB) on first use. */
    XDSPDevozi3rdPartyControlConfig& XgetConfigImage();
    int XgetPeriodicReadPhase() const noexcept                     { return periodicReadPhase.load(); }
    int XgetNumHeldDSPProxies() const;
    virtual bool XhasDiagnosticFile() const noexcept               { return diagnosticFilePresent.load(); }
    bool XhasProjectBackup() const noexcept                        { return projectBackupPresent.load(); }
    bool XhasTactraConfig() const noexcept                         { return tactraConfigPresent.load(); }

    /** True from the moment an upload starts sending until its read-back matched what it sent.
        While true, what the processor reports of its netlist and schematic is what the failed
        upload wrote there, not a verified image: the identity's hashes stay empty (so a compile
        lists the design as to be loaded) and an upload loads the images even when the processor
        reports the same hashes. */
    bool XholdsUnverifiedImages() const noexcept                   { return unverifiedImages.load(); }

    /** Held for the whole of a read of all values; the proxy manager takes it to wait for one. */
    juce::CriticalSection valueReadLock;

    static const char* const C_diagnosticFileName;      // "/root/report"
    static const char* const C_projectBackupFileName;   // "/root/data/ProjectFileBackup.xml"
    static const char* const C_tactraConfigFileName;    // "/root/data/TactraConfig.xml"

    static constexpr int C_onlineAttempts = 3;
    static constexpr int C_onlineRetryWaitMs = 5000;
    static constexpr juce::uint32 C_currentValueBufferSize = 1048576;
    static constexpr juce::uint32 C_maxSchematicSize = 16u * 1024u * 1024u;
    static constexpr int C_maxConcurrentUploads = 50;
    static constexpr int C_uploadSlotWaitMs = 20;
    static constexpr int C_maxGroupIDs = 256;
    static constexpr juce::uint32 C_statusFilesChanged = 0x20;
    static constexpr juce::uint32 C_statusDisconnect = 0x80;
    static constexpr juce::uint32 C_uploadFailed = XDeviceID::C_localLoadErrorFlag;

    /** Uploads running in every proxy of the class, guarded by C_deviceLoadingLock. */
    static juce::CriticalSection C_deviceLoadingLock;
    static int C_concurrentProcessing;

    /** Sends one "Get" (or, asText, "GetStr") of the targets, each with the data "0", and puts
        the value of each target the "Ok" reply carries into values; a reply that cannot be read
        adds nothing. False (failureText logged) without an "Ok" reply. */
    static bool xreadTargets (XDeviceID* device, bool asText, const juce::String& failureText, const juce::StringArray& targets,
                              juce::StringPairArray& values);

    /** The Virentol firmware check, then local status bit 0x20 (C_mainBoardFirmwareOlder) from
        the main-board version against the model's ANALOG_FW; posts "f". */
    void XupdateDeviceFirmwareStatus() override;

    static constexpr juce::uint32 C_mainBoardFirmwareOlder = 0x20;

protected:
    /** The processor's upload of command 23: the parts of a Devozi image by its upgrade type
        (CPU, main board, one card or front-panel image, all cards), then the Set request, or
        the Run request for a processor with an older CPU firmware. Other images take the Devozi
        base upload. */
    bool xloadDeviceFirmware (XQueltaFirmware* firmware) override;

    /** Queues the periodic value read (command 15); false when no processor took it. */
    virtual bool xqueuePeriodicRead();

    /** The body of the full read once the online-check flag is held. */
    virtual bool xrunOnlineCheck (bool force, bool readValues, bool writeCache);

    /** The common start of both full reads: device configuration information; false (logged
        with prefix, ready status 2) when it cannot be read or a size is 0xFFFFFFFF. */
    bool xreadConfigInfo (const char* prefix, juce::String& netlistHash, juce::uint32& netlistSize, juce::String& schematicHash,
                          juce::uint32& schematicSize, bool schematicSizeCounts);

    /** Downloads the netlist into the local image (bounded by its buffer) and, with writeCache,
        stores it; false (logged with prefix) when the download fails. */
    bool xreadNetlist (const char* prefix, juce::uint32 reportedSize, bool writeCache, bool& changed);

    /** Clears the local presets (writing the cache with writeCache) and sets ready status 3. */
    void xtreatAsEmptyDevice (const char* prefix, bool writeCache);

    /** The shared ends of the upload: the device name, the netlist run when loaded, the read of
        all values and ready status 1. */
    bool xfinishUpload (const char* prefix, const juce::String& deviceName, bool netlistLoaded, bool powerOnPreset,
                        juce::uint16 preset);

    /** The first checks of an upload: the four images are given and the identity is a Devozi
        one. The identity's copy for the requests, or null (logged with prefix). */
    std::unique_ptr<XDeviceID> xcheckUploadInputs (const char* prefix, const XDSPQueltaNetlist* netlist, const XDSPQueltaPreset* presets,
                                                   const XDSPQueltaSchematic* schematic,
                                                   const XDSPQuelta3rdPartyControlConfig* configuration);

    /** Runs command 6 (three attempts). */
    bool xgoOnline();

    /** Command 8: asks the device which netlist and schematic it holds now and takes its
        answer as the identity's hashes (none for a device that holds none), so that a compile
        compares with the device and not with what an earlier check read. A device re-flashed
        without going offline in between holds nothing of what was read then. */
    bool xrefreshReportedImageHashes();

    /** Asks the device which netlist and schematic it holds (sizes 0: none); nothing when it
        cannot be asked or cannot tell a size. */
    std::optional<XHeldImages> xaskHeldImages();

    XDSPDevoziNetlist::Ptr netlistImage;
    XDSPQueltaSchematic::Ptr schematicImage;
    XDSPDevozi3rdPartyControlConfig::Ptr configImage;   // made by XgetConfigImage, on the loading thread
    XDSPDevoziPreset::Ptr presetImage;

private:
    bool xreadSchematic (juce::uint32 size);
    bool xreadPresets (bool writeCache, bool& changed);
    bool xreadResourceUsage();
    bool xsetSamplingRate (int rate);
    bool xsendLocalFile (const juce::File& file, const juce::String& devicePath);
    bool xloadNetlistAndSchematic (XDSPQueltaNetlist& netlist, XDSPQueltaSchematic& schematic);
    bool xsendControllerFiles (XDSPDevoziNetlist* netlist);
    void xfailTransfer();
    void xresetPeriodicPhase (int range);
    bool xperformClearAllUserData() override;

    std::atomic<int> periodicReadPhase { 0 };
    std::atomic<bool> valueReadRunning { false };
    std::atomic<bool> diagnosticFilePresent { false }, projectBackupPresent { false }, tactraConfigPresent { false };
    std::atomic<bool> unverifiedImages { false };
    juce::Random random;

    mutable juce::CriticalSection heldLock;                     // guards heldProxies
    juce::Array<XDSPProxy::Ptr> heldProxies;                    // each holds one use

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDSPDeviceProxy)
};
