#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    The channel links of the fixed-architecture processors, kept across runs in
    "DeviceLinks.xml": one entry per linked channel, {device ID, IO side, link group, channel}.
    A singleton created at start-up (filled from the file) and saved and deleted at shutdown.

    Message thread only.
*/
class XProcessorLinkManager
{
public:
    struct XLinkEntry
    {
        juce::uint64 deviceID = 0;
        juce::int32 io = 0;          // QueltaProcessorDSPIO side
        juce::int32 linkChannel = -1;
        juce::uint8 channel = 0;
    };

    /** The instance, created empty on first use. */
    static XProcessorLinkManager& XgetInstance();

    /** Deletes the instance and its entries (shutdown). */
    static void XdeleteInstance();

    /** Appends the entries of file in file order. A missing or unparsable file adds nothing; an
        entry without a usable link group (LINK_CH missing or negative) or with an out-of-range
        channel is skipped with a log line and the rest is kept. Answers the entries added. */
    int XloadLinkXML (const juce::File& file);

    /** Writes the entries to file through a temporary file beside it; false (logged) when the
        old file had to stay. */
    bool XsaveLinkXML (const juce::File& file) const;

    const std::vector<XLinkEntry>& XgetEntries() const noexcept { return entries; }
    void XaddEntry (const XLinkEntry& entry) { entries.push_back (entry); }

    static const char* const C_fileName;   // "DeviceLinks.xml"

private:
    std::vector<XLinkEntry> entries;
    static std::unique_ptr<XProcessorLinkManager> C_Singleton;
};
