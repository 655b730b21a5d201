#pragma once

#include "model/processor/XControlDSPData.h"

/**
    Speaker presets (".spa" files): the speaker and driver settings and the names of output
    channels of a K7 processor, saved from the device and imported into channels of it.

    A file is "DEVOZI_CHANNEL_PRESET" > "IO" MARK 1 > "CHANNEL" (MARK and NAME: the channel it was
    saved from) > "FUNCTION" (MARK: the block kind, INDEX, FACTORY) > "DSP_CONTROL" (CH,
    PARAMETER_TYPE, A, V); written as the toolkit writes XML (CR LF, attribute lines wrapped at 60
    columns). Only the factory blocks of the output side are saved, never meters or mixers.

    Import reads the file as untrusted input (bounded size, nesting and counts); its rows are the
    "CHANNEL" elements with a MARK of the first output "IO" (none when an input "IO" comes first),
    at most C_maxRows. Message thread (the proxies are looked up here; XapplyWrites runs anywhere).
*/
class XSpeakerPreset
{
public:
    /** The preset document of the channels (device channel numbers, in order). */
    static std::unique_ptr<juce::XmlElement> XbuildDocument (const XControlDSPData& map, juce::uint64 deviceID, const juce::Array<int>& channels);

    /** Writes the document to "temp_ChannelPreset.xml" in tempFolder and moves it over target.
        False (logged) when either step fails; the temporary file is then removed. */
    static bool XsaveToFile (const juce::XmlElement& document, const juce::File& target, const juce::File& tempFolder);

    /** The names of the rows of a preset file (empty for a row without one). False with a reason
        when the file cannot be read as a preset. */
    static bool XreadRows (const juce::File& file, juce::StringArray& names, juce::String& reason);

    /** The values that import the file's rows into the targets (device channel per row, -1 for
        none; the later of two rows on one channel wins by coming later). False when the file
        cannot be read, holds more rows than targets, or a value of it cannot be imported
        (logged); the values of the rows before stay in values. Reads the file, the map and the
        catalogue only: any thread. */
    static bool XreadImport (const XControlDSPData& map, const juce::File& file, const juce::Array<int>& targets,
                             std::vector<XSpeakerPresetValue>& values);

    /** Looks up the device's proxy of values[next] onwards and appends the writes, until every
        value is done or budgetMs have passed (at least one value is done); next moves past the
        values done. False when a value has no proxy (logged, left out). Message thread. */
    static bool XresolveWrites (juce::uint64 deviceID, const std::vector<XSpeakerPresetValue>& values, size_t& next,
                                std::vector<XSpeakerPresetWrite>& writes, double budgetMs);

    /** XreadImport then XresolveWrites of every value in one go. Message thread. */
    static bool XprepareImport (const XControlDSPData& map, juce::uint64 deviceID, const juce::File& file,
                                const juce::Array<int>& targets, std::vector<XSpeakerPresetWrite>& writes);

    /** Writes each value through its proxy, pacingMs apart; stops early when shouldStop answers
        true. Any thread. */
    static void XapplyWrites (const std::vector<XSpeakerPresetWrite>& writes, int pacingMs, const std::function<bool()>& shouldStop = {});

    /** The text of a name saved as hexadecimal UTF-8 bytes: empty when it is not whole hex bytes;
        at most XDSPData::C_maxBinaryBytes bytes are read. */
    static juce::String XnameFromHex (const juce::String& hex);

    static constexpr const char* C_tempFileName = "temp_ChannelPreset.xml";
    static constexpr juce::int64 C_maxFileSize = 4 * 1024 * 1024;
    static constexpr int C_maxRows = 64;
    static constexpr int C_pacingMs = 20;

    /** The longest the message thread spends on one slice of proxy look-ups of an import. */
    static constexpr double C_lookupSliceMs = 10.0;

private:
    /** The output "IO" element whose channels make the rows, or null. */
    static const juce::XmlElement* xlistedIO (const juce::XmlElement& root);
    static std::unique_ptr<juce::XmlElement> xparse (const juce::File& file, juce::String& reason);
    static bool xisRow (const juce::XmlElement& channel);

    XSpeakerPreset() = delete;
};

/**
    Imports a preset file into channels of a device off the message thread. The job reads and
    checks the file itself, has the proxies looked up on the message thread in slices of at most
    XSpeakerPreset::C_lookupSliceMs, then mutes the device, writes the values paced C_pacingMs
    apart and unmutes the device last, whatever happened in between (also when the job is stopped
    while writing; stopped before the mute, it sends nothing). The result reaches done on the
    message thread, unless the job was deleted first.
*/
class XSpeakerPresetImportJob : private juce::Thread
{
public:
    /** Sends "/Dev/Mute" with 1 (true) or 0; answers whether the device took it. */
    using XMuteSender = std::function<bool (bool mute)>;
    using XDone = std::function<void (bool imported)>;

    /** The file's rows into the targets, as XSpeakerPreset::XreadImport reads them (map outlives
        the job). The result is false when a value cannot be imported or the job was stopped. A
        null mute sender sends nothing. */
    XSpeakerPresetImportJob (const XControlDSPData& map, juce::uint64 deviceID, const juce::File& file, const juce::Array<int>& targets,
                             XMuteSender mute, XDone done, int pacingMs = XSpeakerPreset::C_pacingMs);

    /** Writes prepared already. prepared: whether every value of the file could be imported. */
    XSpeakerPresetImportJob (std::vector<XSpeakerPresetWrite> writes, bool prepared, XMuteSender mute, XDone done,
                             int pacingMs = XSpeakerPreset::C_pacingMs);

    /** Stops the writes (the unmute is still sent) and waits for the thread. */
    ~XSpeakerPresetImportJob() override;

    bool XstartImport()                     { return startThread(); }
    bool XisImporting() const               { return isThreadRunning(); }

private:
    void run() override;

    /** Reads the file and has its values' proxies looked up; false when the job was stopped
        meanwhile or the message thread took no slice. */
    bool xprepareFromFile();

    const XControlDSPData* map = nullptr;
    juce::uint64 deviceID = 0;
    juce::File file;
    juce::Array<int> targets;
    std::vector<XSpeakerPresetWrite> writes;
    bool prepared;
    XMuteSender mute;
    XDone done;
    int pacingMs;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (XSpeakerPresetImportJob)
};
