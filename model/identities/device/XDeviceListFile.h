#pragma once

#include "model/identities/device/XDeviceID.h"

#include <memory>
#include <vector>

/**
    Reading the files that hold identity elements: the device list "Devices.xml" (a "DEVICES"
    element holding one element per known device, of any family) and "SystemDevice.xml".

    Both are read leniently, since they are replayed at every start and a bad file must never
    stop the program: a file that is too large is ignored; a file cut short is read up to its last
    complete element; unknown elements are skipped; values are read by each family's
    reader, which never fails.

    The device list itself is written by the physical device registry, one XupdateDeviceIDXML per
    device between "<DEVICES>" and "</DEVICES>" in the common file frame.

    Threads: no state; any thread.

    @see XDeviceID
*/
class XDeviceListFile
{
public:
    /** A new, empty record of the family whose element name is given (letter case ignored):
        "DEVICE_VIRENTOL", "DEVICE_DEVOZI", "DEVICE_DANTE", "DEVICE_ZU232", "DEVICE_MARVESSA";
        null for any other name. */
    static std::unique_ptr<XDeviceID> XcreateDeviceIDForElement (const juce::String& elementName);

    /** Parses an identity file. When the text does not parse as a whole, it is parsed again cut
        after its last complete element, with the elements still open there closed; null when
        that fails too, or for a missing or oversized file. */
    static std::unique_ptr<juce::XmlElement> XparseIdentityFile (const juce::File& file);

    /** The same for a text held in memory (an embedded resource). */
    static std::unique_ptr<juce::XmlElement> XparseIdentityText (const juce::String& text);

    /** Reads every identity element of the device list file's "DEVICES" element (found directly
        under the root or as the root itself, letter case ignored) into a record of its family,
        in document order, at most C_maxDevices of each family. Elements of unknown names are
        skipped and logged. The elements of a family beyond its bound are not read: when unread
        is given they are handed there as they stand, so that a rewrite of the list can keep
        them. An empty result for a missing, empty or unreadable file. */
    static std::vector<std::unique_ptr<XDeviceID>> XreadDeviceList (const juce::File& file,
                                                                    std::vector<std::unique_ptr<juce::XmlElement>>* unread = nullptr);

    /** The largest identity file that is read; ours are a few hundred kilobytes at most. */
    static constexpr juce::int64 C_maxFileSize = 32 * 1024 * 1024;

    /** The most identity elements of one family read from one device list: as many as the
        program lists of one family. */
    static constexpr int C_maxDevices = 10000;

    static const char* const C_deviceListFileName;   // "Devices.xml"
    static const char* const C_deviceListElementName; // "DEVICES"

private:
    XDeviceListFile() = delete;
};
