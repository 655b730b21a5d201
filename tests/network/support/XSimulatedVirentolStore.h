#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>

/**
    What a simulated Virentol device holds and answers beyond its discovery: the netlist,
    schematic and mini-panel images with their information records, presets 0 to 69 with their
    information and the current-value block (preset slot 70), the 3rd-party configuration, named
    files with size and MD5, PC panel files, name, password, network settings, DNS, NTP, time
    zone and clock. Every chunked sequence of the protocol (begin, numbered segments, end) is
    answered for loads and reads.

    Faults for tests: busy answers (the device's busyReplies), a chosen command that fails
    (result code 1) from its n-th occurrence on, a read whose first segment carries one wrong
    byte, a command at which the device stops answering (the sender times out as on a dropped
    connection), and a reported netlist size.

    Threads: answers on the TCP processor threads under one lock; the test's readers take it.
*/
class XSimulatedVirentolStore
{
public:
    XSimulatedVirentolStore();

    /** Answers a CPU (payload type 1) or PC data (type 3) request; false when this store does
        not know the request (the device's bare answer then applies). An empty reply with true
        means no answer at all. */
    bool XanswerRequest (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply);

    //==============================================================================
    // What the device holds (copies, taken under the lock).
    juce::MemoryBlock XgetNetlist() const;
    juce::MemoryBlock XgetSchematic() const;
    juce::MemoryBlock XgetMiniConfig() const;
    juce::MemoryBlock XgetPreset (int number) const;
    juce::MemoryBlock XgetThirdParty() const;
    juce::MemoryBlock XgetFile (const juce::String& name) const;
    juce::String XgetNetlistHash() const;
    juce::String XgetSchematicHash() const;
    juce::String XgetName() const;
    juce::String XgetPassword() const;
    juce::MemoryBlock XgetEthernet() const;
    juce::uint32 XgetFileCount() const;

    /** The CPU firmware the device took (the last load that ended), and how often it was told
        to run it (0x0029, which gets no answer). */
    juce::MemoryBlock XgetFirmware() const;
    int XgetFirmwareRuns() const;

    /** How often each command word arrived. */
    int XgetCount (juce::uint16 command) const;

    /** Image loads the device took (netlist, schematic, mini, preset, 3rd-party, file, PC data). */
    int XgetImageLoads() const;

    void XsetCurrentValue (int index, juce::int32 value);
    void XsetClockOffsetSeconds (int seconds);
    /** The clock text the device answers (instead of its clock) when not empty. */
    void XsetClockText (const juce::String& text);
    void XsetHubra (bool ntp, const juce::String& zone, const juce::uint8* dns);

    /** Stores images as if a project had been loaded (info records follow them). */
    void XsetNetlist (const juce::MemoryBlock& bytes, const juce::String& hash);
    void XsetSchematic (const juce::MemoryBlock& bytes, const juce::String& hash);
    void XsetPreset (int number, const juce::MemoryBlock& block);

    //==============================================================================
    // Faults
    void XfailCommand (juce::uint16 command, int fromOccurrence = 1);
    void XcorruptRead (juce::uint16 readDataCommand);
    void XdropAt (juce::uint16 command, int occurrence = 1);
    void XreportNetlistSize (juce::uint32 size);
    void XclearFaults();

    static juce::String Xmd5 (const void* data, size_t size);
    static constexpr int C_numPresets = 70;
    static constexpr juce::uint32 C_presetBlockSize = 20992;

private:
    struct Sequence
    {
        int kind = -1;
        int number = 0;
        juce::MemoryBlock data;
        juce::String fileName, fileHash;
    };

    bool xanswerLocked (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply);
    juce::MemoryBlock* ximageFor (int kind, int number);
    juce::MemoryBlock xcurrentValues() const;
    void xfinishLoad (Sequence& sequence);
    static juce::String xpresetHash (const juce::MemoryBlock& block);
    /** The held preset's hash, worked out once after each change of the preset (a device keeps
        it beside the preset rather than hashing 20 kB for every information request). */
    juce::String xheldPresetHash (int number);

    mutable std::mutex lock;
    juce::MemoryBlock netlist, schematic, mini, thirdParty;
    juce::String netlistHash, schematicHash, miniHash;
    juce::uint32 netlistInfoSize = 0xFFFFFFFF, schematicInfoSize = 0xFFFFFFFF;
    juce::MemoryBlock presets[C_numPresets];
    juce::String presetHashes[C_numPresets];     // empty: not worked out since the last change
    std::map<juce::String, juce::MemoryBlock> files;
    std::map<int, Sequence> sequences;        // by kind
    std::map<juce::uint16, int> counts;
    juce::int32 currentValues[4094] = {};
    juce::String name, password, timeZone;
    juce::MemoryBlock ethernet;
    bool ntp = false;
    juce::uint8 dns[4] = {};
    int clockOffsetSeconds = 0;
    juce::String clockText;
    int imageLoads = 0;
    juce::MemoryBlock firmware, pendingFirmware;
    juce::uint32 firmwareChunk = 512;
    int firmwareRuns = 0;

    bool xanswerFirmware (juce::uint16 command, const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply);

    juce::uint16 failingCommand = 0;
    int failFrom = 0;
    juce::uint16 corruptCommand = 0;
    bool corruptPending = false;
    juce::uint16 dropCommand = 0;
    int dropOccurrence = 0;
    bool reportSize = false;
    juce::uint32 reportedSize = 0;
};
