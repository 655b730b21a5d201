#pragma once

#include "model/identities/device/XDeviceListFile.h"

#include <future>

/**
    The device list ("Devices.xml") read on a thread of its own, so that a start-up can parse it
    while it loads the catalogue, and replay its records the moment the proxy managers are ready.
    The read is XDeviceListFile::XreadDeviceList, with its bounds; it reads only the file and the
    keyring (for passwords of files written before they moved there), both safe off the message
    thread.

    Threads: made, taken and deleted on one thread; the read runs on its own and is waited for by
    Xtake and by the destructor.

    @see XDeviceListFile, XDeviceListReplay
*/
class XDeviceListReadAhead
{
public:
    /** What one read of the list gave: the records in document order, and the elements beyond a
        family's bound as they stand, for the list's next rewrite to keep. */
    struct XContents
    {
        std::vector<std::unique_ptr<XDeviceID>> records;
        std::vector<std::unique_ptr<juce::XmlElement>> unread;
    };

    /** Starts reading file. */
    explicit XDeviceListReadAhead (const juce::File& file);

    /** Waits for a read still running. */
    ~XDeviceListReadAhead();

    const juce::File& XgetFile() const noexcept { return file; }

    /** Waits for the read and hands over what it gave; empty contents once taken. */
    XContents Xtake();

private:
    const juce::File file;
    std::future<XContents> reading;

    JUCE_DECLARE_NON_COPYABLE (XDeviceListReadAhead)
};
