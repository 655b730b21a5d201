#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The line parameters of a serial port. */
struct XSerialPortConfig
{
    enum SerialPortFlowControl : int
    {
        flowControlNone = 0,
        flowControlHardware = 1,     ///< CTS for output, RTS for input
        flowControlSoftware = 2      ///< XON/XOFF in both directions
    };

    juce::int32 speed = 57600;       ///< bits per second
    juce::int32 dataBits = 8;        ///< 6, 7 or 8; anything else gives 8
    juce::int32 parity = 0;          ///< 0 none, 1 odd, 2 even; other values refuse the port
    juce::int32 stopBits = 0;        ///< 0 one stop bit, 2 two; other values refuse the port
    juce::int32 flowControl = flowControlNone;
};

/**
    One serial device of the computer, opened by its path for exclusive, blocking, raw use with a
    0.5 s read time-out, and the listing of the computer's serial ports.

    A path is open at most once in this process at a time (the system's exclusive-use request
    does not hold against a process with full rights): a second port on an open path stays
    closed. Line parameters the port cannot take (parity 3 or 4, stop bits 1) also leave it
    closed, so the caller never talks at settings it did not ask for.

    Construction and destruction on the owner's thread; XgetFileDescriptor on any thread. The
    streams (XSerialPortStreams.h) must be deleted before the port.

    @see XSerialPortInputStream, XSerialPortOutputStream
*/
class XSerialPort
{
public:
    XSerialPort (const juce::String& devicePath, const XSerialPortConfig& config);
    ~XSerialPort();

    /** -1 when the port did not open (or has been closed). */
    int XgetFileDescriptor() const noexcept     { return fileDescriptor.load(); }
    bool XisOpen() const noexcept               { return XgetFileDescriptor() != -1; }
    const juce::String& XgetDevicePath() const noexcept     { return devicePath; }

    /** One pair per serial device of the computer: key its TTY name ("ttyUSB0"), value its
        dial-in device path ("/dev/ttyUSB0"), sorted by name; empty when none is found. The
        name=path pairs of the environment variable HV_SERIAL_PORTS (separated by ";") are
        added, so a run can be pointed at a pseudo terminal. */
    static juce::StringPairArray getSerialPortPaths();

    /** The listing of getSerialPortPaths read from a tty class folder (of the kernel's device
        tree) and a device folder: a tty counts when it is backed by a device that is not a
        bare platform placeholder and its node exists in the device folder. */
    static juce::StringPairArray XlistSerialPorts (const juce::File& ttyClassFolder, const juce::File& deviceFolder);

    /** The name=path pairs of an HV_SERIAL_PORTS text added to ports; entries without a name
        or with a path that is not absolute are skipped with a log line. */
    static void XaddConfiguredPorts (const juce::String& pairs, juce::StringPairArray& ports);

    /** What getSerialPortPaths answers instead of the system's listing (tests; message
        thread). An empty function restores the system's listing. */
    using XLister = std::function<juce::StringPairArray()>;
    static void XsetLister (XLister lister);

    /** More entries than this in the tty class folder are not looked at. */
    static constexpr int C_maxEntries = 4096;

    /** The environment variable of the extra ports. */
    static const char* const C_portsVariable;

private:
    void xopen (const XSerialPortConfig& config);
    void xclose();

    std::atomic<int> fileDescriptor { -1 };
    juce::String devicePath;
    bool holdsPath = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSerialPort)
};
