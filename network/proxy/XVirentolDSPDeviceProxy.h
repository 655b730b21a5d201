#pragma once

#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/compiler/XDSPVirentolNetlist.h"
#include "model/compiler/XDSPVirentolPreset.h"
#include "network/proxy/XDSPProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

class XDSPQueltaNetlist;
class XDSPQueltaPreset;
class XDSPQuelta3rdPartyControlConfig;

/**
    The proxy of a Virentol DSP processor. Beside the Virentol device commands it keeps copies of
    the images the processor holds (netlist, schematic, preset bank, 3rd-party control
    configuration) in cache files, reads what differs from the processor when it goes online
    (command 6, three attempts 5 s apart) or when the processor reports a new netlist (8), reads
    all current values into the parameter proxies (15, and every DSP_PERIODIC_READ + 2 ticks
    while online), recalls presets (21) and uploads a compiled project (13, 14 forced).

    An upload sends only what differs, then reads everything back and compares hashes before it
    keeps the images in the caches and the identity. Its read-back never skips: when another
    check of the processor runs, it waits for it to end (bounded) and then reads for itself.

    Sizes the processor reports are checked before anything is allocated: a schematic larger
    than C_maxSchematicSize fails the check.

    Threads: commands on pooled processor threads, several at once; the online check and the
    value read each refuse to run twice at a time (the second returns true at once, except an
    upload's read-back, which waits). XtimerCallback on the tick's thread only queues.
*/
class XVirentolDSPDeviceProxy : public XVirentolDeviceProxy
{
public:
    explicit XVirentolDSPDeviceProxy (XDeviceID* identity);
    ~XVirentolDSPDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                                juce::var a5) override;
    using XVirentolDeviceProxy::XperformRemoteCommand;

    /** The Virentol proxy's tick, then the periodic value read. */
    void XtimerCallback() override;

    /** Stores the definition and loads the cached images, clearing each identity hash whose
        cache is missing or does not match it. */
    void XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition) override;

    //==============================================================================
    /** Brings the image copies up to date with the processor: force reads netlist and schematic
        even when their hashes match; readValues ends with a full value read; store writes the
        identity and the caches. True when another check runs (nothing read). */
    bool xcheckDSPDeviceOnlineAction (bool force, bool readValues, bool store);

    /** Reads every current value of the processor into the parameter proxies. True at once
        while another value read runs. */
    bool XupdateAllDSPValueFromNetwork();

    /** The upload of commands 13 and 14 (see the class notes). */
    bool xloadDeviceNetlistPresetSchematic (XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets, XDSPQueltaSchematic* schematic,
                                            XDSPQuelta3rdPartyControlConfig* configuration, const juce::String& deviceName, bool force);

    //==============================================================================
    XDSPVirentolNetlist& XgetNetlistImage() noexcept                  { return *netlistImage; }
    XDSPQueltaSchematic& XgetSchematicImage() noexcept                { return *schematicImage; }
    XDSPVirentolPreset& XgetPresetImage() noexcept                    { return *presetImage; }
    /** The 3rd-party control image, made on first use (an upload or a read), as most listed
        devices never need its buffer. */
    XDSPVirentol3rdPartyControlConfig& XgetConfigImage();
    int XgetPeriodicReadPhase() const noexcept                        { return periodicReadPhase.load(); }
    int XgetNumListedDSPProxies() const;

    /** Asks the processor which netlist and schematic it holds now and takes its answer as the
        identity's hashes (none for an empty processor), so that a compile compares with the
        processor and not with what an earlier check read: a processor restarted empty is listed
        as to be loaded. The hashes of the last check stay when it cannot be asked (logged). */
    bool XrefreshReportedImageHashes();

    /** True from the moment an upload starts sending until its read-back matched what it sent.
        While true, what the processor reports of its netlist and schematic is what the failed
        upload wrote there, not a verified image: the identity's hashes stay empty and an upload
        loads the images even when the processor reports the same hashes. */
    bool XholdsUnverifiedImages() const noexcept                      { return unverifiedImages.load(); }

    /** Attempts of the going-online read and the wait after each failed one. */
    static constexpr int C_onlineAttempts = 3;
    static constexpr int C_onlineRetryWaitMs = 5000;

    /** The largest schematic a processor may report. */
    static constexpr juce::uint32 C_maxSchematicSize = 16u * 1024u * 1024u;

    /** Offsets of the current-value block (preset slot 70 of the processor). */
    static constexpr juce::uint32 C_currentValueSlot = 70;
    static constexpr juce::uint32 C_numPresetSlots = 70;

protected:
    /** Queues the periodic value read (command 15); false when no processor took it. */
    virtual bool xqueuePeriodicRead();

private:
    bool xrunOnlineCheck (bool force, bool readValues, bool store);
    bool xapplyCurrentValues (const juce::uint8* block, juce::uint32 size);
    void xresetPeriodicPhase (int range);
    void xfailTransfer();

    /** Asks the processor which netlist and schematic it holds; nothing when it cannot be asked
        (no service, its TCP client not started, no identity, or no answer). */
    std::optional<XHeldImages> xaskHeldImages();

    /** True when the processor reported it holds no netlist or no schematic. */
    static bool xholdsNoImages (const XHeldImages& images) noexcept;

    XDSPVirentolNetlist::Ptr netlistImage;
    XDSPQueltaSchematic::Ptr schematicImage;
    XDSPVirentol3rdPartyControlConfig::Ptr configImage;   // made by XgetConfigImage
    XDSPVirentolPreset::Ptr presetImage;

    std::atomic<int> periodicReadPhase { 0 };
    std::atomic<bool> valueReadRunning { false };
    std::atomic<bool> unverifiedImages { false };
    juce::Random random;

    mutable juce::CriticalSection imageLock;                    // guards listedProxies
    juce::Array<XDSPProxy::Ptr> listedProxies;                  // each holds one use

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolDSPDeviceProxy)
};
