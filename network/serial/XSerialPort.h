#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    The computer's serial ports, as the dialogs that let the user pick one list them. Opening a
    port and its streams are not part of this version.

    Any thread (reads the file system only).
*/
class XSerialPort
{
public:
    /** One pair per serial device of the computer: key its TTY name ("ttyUSB0"), value its
        dial-in device path ("/dev/ttyUSB0"), sorted by name; empty when none is found. */
    static juce::StringPairArray getSerialPortPaths();

    /** The listing of getSerialPortPaths read from a tty class folder (of the kernel's device
        tree) and a device folder: a tty counts when it is backed by a device that is not a
        bare platform placeholder and its node exists in the device folder. */
    static juce::StringPairArray XlistSerialPorts (const juce::File& ttyClassFolder, const juce::File& deviceFolder);

    /** What getSerialPortPaths answers instead of the system's listing (tests; message
        thread). An empty function restores the system's listing. */
    using XLister = std::function<juce::StringPairArray()>;
    static void XsetLister (XLister lister);

    /** More entries than this in the tty class folder are not looked at. */
    static constexpr int C_maxEntries = 4096;

private:
    XSerialPort() = delete;
};
