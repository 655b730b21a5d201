#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class XDeviceID;
class XVirentolDeviceProxyManager;
class XDevoziDeviceProxyManager;
class XIP232DeviceProxyManager;

/**
    Replays the device list ("Devices.xml") at start-up, so that the devices of earlier runs are
    listed offline before they answer: every Virentol record (except those of the model
    "DEVOZI_CONTROL") goes to the Virentol manager, every Devozi record (with its stored WAN
    flag) to the Devozi manager, every ZU232 record to the ZU232 manager, each as device
    information with online false. Dante and Marvessa records are read and not announced.

    The file is read leniently (XDeviceListFile): a damaged file gives what can be read, and each
    record passes the managers' identity checks like any received one.

    Threads: the message thread, once, after the managers have their listeners.
*/
class XDeviceListReplay
{
public:
    /** Replays the file through the managers given (any may be null); answers how many records
        were handed to a manager. The records of a family beyond the reader's bound go to unread
        (when given), so the list's next rewrite can keep them. */
    static int XreplayDeviceList (const juce::File& file, XVirentolDeviceProxyManager* virentol,
                                  XDevoziDeviceProxyManager* devozi, XIP232DeviceProxyManager* zu232,
                                  std::vector<std::unique_ptr<juce::XmlElement>>* unread = nullptr);

    /** The same for records already read (by XDeviceListReadAhead during the start-up). */
    static int XreplayDeviceRecords (const std::vector<std::unique_ptr<XDeviceID>>& records,
                                     XVirentolDeviceProxyManager* virentol, XDevoziDeviceProxyManager* devozi,
                                     XIP232DeviceProxyManager* zu232);

private:
    XDeviceListReplay() = delete;
};
