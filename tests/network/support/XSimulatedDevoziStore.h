#pragma once

#include "network/devozi/QueltaDevoziCommandID.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

/**
    What a simulated Devozi device holds beyond its live values: the project store (netlist,
    schematic, slot information, 3rd-party configuration, presets 0 to 199 with their information
    records, the project group list, the project's configuration targets and "/CPU/") and a
    file system of named files (chunked "UploadFile" and "DownloadFile", "GetFileInfo" with size
    and MD5, "DeleteFile"). "Run" on "/Dev/ClearData" erases the project and the files under
    "/root/data/".

    Faults for tests, each on the requests of one command whose first target starts with a
    prefix (empty: any), from their n-th occurrence on, for count occurrences (-1: for ever):
    busy answers ("Error", "/Int/Error" 10), failures ("Error" 1), a dropped connection (no
    answer and the connection closed), a download whose data carries one wrong byte. Beside
    them: a configuration target that reports a chosen value whatever was stored, a target that
    "Get" replies leave out, and a cut current-value buffer.

    Threads: answered on the TCP processor threads under one lock; the test's readers take it.
*/
class XSimulatedDevoziStore
{
public:
    using Segments = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

    enum class XAnswer { notMine, reply, drop };

    XSimulatedDevoziStore() = default;

    /** Answers a parsed request when it is the store's; liveValues builds the "/Dev/CurrentValue"
        buffer of the device's live values. */
    XAnswer XanswerRequest (QueltaDevoziCommandID command, juce::uint32 messageID, const Segments& segments,
                            const std::function<juce::MemoryBlock()>& liveValues, juce::MemoryBlock& reply);

    /** Targets the store keeps (the project's configuration targets, "/CPU/" and "/Sys/Clock");
        the others are the device's live values. */
    static bool XownsTarget (const juce::String& target);

    //==============================================================================
    // What the device holds (copies, under the lock).
    juce::MemoryBlock XgetImage (const juce::String& target) const;     // "/Dev/Netlist", "/Dev/Schematic", ...
    void XsetImage (const juce::String& target, const juce::MemoryBlock& bytes);
    /** Preset k (0 to 199) as uploaded: its 80-byte header and its text; empty when absent. */
    juce::MemoryBlock XgetPreset (int number) const;
    void XsetPreset (int number, const juce::MemoryBlock& block);
    int XgetNumPresets() const;
    juce::MemoryBlock XgetFile (const juce::String& path) const;
    bool XhasFile (const juce::String& path) const;
    void XsetFile (const juce::String& path, const juce::MemoryBlock& bytes);
    juce::StringArray XgetFileNames() const;
    juce::Array<juce::uint64> XgetGroupIDs() const;
    juce::String XgetConfig (const juce::String& target) const;
    void XsetConfig (const juce::String& target, const juce::String& value);
    bool XisNetlistRunning() const;

    /** The firmware start requests on "/Dev/FirmwareRun" in order, as "Run <value>" or
        "Set <value>"; they get no answer (the device restarts). */
    juce::StringArray XgetFirmwareRequests() const;

    /** How often a command arrived, in all or with a first target starting with prefix. */
    int XgetCount (QueltaDevoziCommandID command, const juce::String& prefix = {}) const;
    /** "Command target" of every request the store saw, in order. */
    juce::StringArray XgetLog() const;
    void XclearLog();

    /** The MD5 of bytes as 32 lower-case hex digits (the device's file and image hash form). */
    static juce::String Xmd5 (const juce::MemoryBlock& bytes);

    //==============================================================================
    // Faults
    enum class XFault { busy, fail, drop, corrupt };
    void XaddFault (XFault fault, QueltaDevoziCommandID command, const juce::String& prefix = {}, int fromOccurrence = 1,
                    int count = -1);
    /** The configuration target answers value whatever was stored (empty value: stop). */
    void XreportConfig (const juce::String& target, const juce::String& value);
    /** "Get" replies leave the target out, as firmware without that sensor does (the other
        targets of the request are still answered). */
    void XleaveOutOfReplies (const juce::String& target);
    /** The current-value buffer is cut to this many bytes (negative: whole). */
    void XcutCurrentValues (int bytes);
    void XclearFaults();

    static constexpr int C_numPresets = 200;
    static constexpr juce::uint32 C_presetHeaderSize = 80;
    static constexpr juce::uint32 C_maxFileSize = 64u * 1024u * 1024u;

private:
    struct Rule
    {
        XFault fault;
        QueltaDevoziCommandID command;
        juce::String prefix;
        int from, count, seen = 0;
    };

    struct Pending
    {
        juce::MemoryBlock data;
        juce::uint32 received = 0;
    };

    juce::MemoryBlock xanswerLocked (QueltaDevoziCommandID command, juce::uint32 messageID, const Segments& segments,
                                     bool corrupt, bool& handled);
    juce::String XgetConfigUnlocked (const juce::String& target) const;
    juce::MemoryBlock xpresetInfo() const;
    void xclearProject();

    mutable std::mutex lock;
    std::map<juce::String, juce::MemoryBlock> images;
    std::map<int, juce::MemoryBlock> presets;
    std::map<juce::String, juce::MemoryBlock> files;
    std::map<juce::String, Pending> pendingFiles;
    std::map<juce::String, juce::String> config;
    std::map<juce::String, juce::String> reported;
    juce::StringArray leftOut;
    juce::Array<juce::uint64> groupIDs;
    juce::StringArray firmwareRequests;
    bool netlistRunning = false;
    int cutCurrentValues = -1;
    std::vector<Rule> rules;
    std::vector<std::pair<QueltaDevoziCommandID, juce::String>> log;
};
