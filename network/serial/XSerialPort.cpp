#include "network/serial/XSerialPort.h"

#include "foundation/XLogger.h"

#if JUCE_LINUX || JUCE_MAC
 #include <fcntl.h>
 #include <sys/ioctl.h>
 #include <termios.h>
 #include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

const char* const XSerialPort::C_portsVariable = "HV_SERIAL_PORTS";

namespace
{
    // The paths open in this process: a second port on one of them stays closed.
    struct XOpenPaths
    {
        std::mutex lock;
        std::set<juce::String> paths;
    };

    XOpenPaths& xopenPaths()
    {
        static XOpenPaths paths;
        return paths;
    }

   #if JUCE_LINUX || JUCE_MAC
    // The system's code for a speed in bits per second; false for a speed it does not know.
    bool xspeedCode (int speed, speed_t& code)
    {
        static const std::pair<int, speed_t> C_speeds[] = {
            { 1200, B1200 }, { 2400, B2400 }, { 4800, B4800 }, { 9600, B9600 }, { 19200, B19200 },
            { 38400, B38400 }, { 57600, B57600 }, { 115200, B115200 }, { 230400, B230400 },
           #ifdef B460800
            { 460800, B460800 }, { 921600, B921600 },
           #endif
        };

        for (const auto& [bits, value] : C_speeds)
            if (bits == speed)
            {
                code = value;
                return true;
            }

        return false;
    }
   #endif

    // The subsystem of the device behind a tty, read from the link's target folder name.
    juce::String xsubsystemOf (const juce::File& ttyEntry)
    {
        const auto subsystem = ttyEntry.getChildFile ("device").getChildFile ("subsystem");
        return subsystem.exists() ? subsystem.getLinkedTarget().getFileName() : juce::String();
    }

    XSerialPort::XLister& xinstalledLister()
    {
        static XSerialPort::XLister lister;
        return lister;
    }
}

void XSerialPort::XsetLister (XLister lister)
{
    xinstalledLister() = std::move (lister);
}

juce::StringPairArray XSerialPort::getSerialPortPaths()
{
    if (const auto& lister = xinstalledLister())
        return lister();

   #if JUCE_LINUX
    auto ports = XlistSerialPorts (juce::File ("/sys/class/tty"), juce::File ("/dev"));
   #else
    XLogger::Xlog (XLogLevelWarning, "XSerialPort->getSerialPortPaths : listing serial ports is not available on this platform");
    juce::StringPairArray ports (true);
   #endif

    XaddConfiguredPorts (juce::SystemStats::getEnvironmentVariable (C_portsVariable, {}), ports);
    return ports;
}

void XSerialPort::XaddConfiguredPorts (const juce::String& pairs, juce::StringPairArray& ports)
{
    const auto entries = juce::StringArray::fromTokens (pairs, ";", {});

    for (int i = 0; i < juce::jmin (entries.size(), C_maxEntries); ++i)
    {
        const auto entry = entries[i].trim();

        if (entry.isEmpty())
            continue;

        const auto name = entry.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto path = entry.fromFirstOccurrenceOf ("=", false, false).trim();

        if (name.isEmpty() || ! entry.containsChar ('=') || ! juce::File::isAbsolutePath (path))
        {
            XLogger::Xlog (XLogLevelWarning, "XSerialPort->getSerialPortPaths : " + juce::String (C_portsVariable)
                                                 + " entry \"" + entry + "\" is not name=absolute path; skipped");
            continue;
        }

        ports.set (name, path);
    }
}

//==============================================================================
XSerialPort::XSerialPort (const juce::String& path, const XSerialPortConfig& config) : devicePath (path)
{
    xopen (config);
}

XSerialPort::~XSerialPort()
{
    xclose();
}

void XSerialPort::xopen (const XSerialPortConfig& config)
{
   #if JUCE_LINUX || JUCE_MAC
    const bool lineSupported = (config.parity >= 0 && config.parity <= 2) && (config.stopBits == 0 || config.stopBits == 2);

    if (! lineSupported)
    {
        XLogger::Xlog (XLogLevelError, "XSerialPort : parity " + juce::String (config.parity) + " with stop bits "
                                           + juce::String (config.stopBits) + " is not a line setting of this port; "
                                           + devicePath + " not opened");
        return;
    }

    if (devicePath.isEmpty())
        return;

    {
        auto& open = xopenPaths();
        const std::lock_guard<std::mutex> scope (open.lock);

        if (! open.paths.insert (devicePath).second)
        {
            XLogger::Xlog (XLogLevelError, "XSerialPort : " + devicePath + " is already open in this program");
            return;
        }
    }

    holdsPath = true;
    const int fd = ::open (devicePath.toRawUTF8(), O_RDWR | O_NOCTTY | O_NONBLOCK);

    if (fd < 0)
    {
        XLogger::Xlog (XLogLevelError, "XSerialPort : " + devicePath + " does not open: " + juce::String (std::strerror (errno)));
        xclose();
        return;
    }

    ::ioctl (fd, TIOCEXCL);

    termios attributes {};

    if (::fcntl (fd, F_SETFL, 0) == -1 || ::tcgetattr (fd, &attributes) != 0)
    {
        ::close (fd);
        xclose();
        return;
    }

    ::cfmakeraw (&attributes);
    attributes.c_cc[VMIN] = 0;
    attributes.c_cc[VTIME] = 5;

    if (::tcsetattr (fd, TCSANOW, &attributes) != 0)
    {
        ::close (fd);
        xclose();
        return;
    }

    termios requested {};
    ::cfmakeraw (&requested);
    requested.c_cc[VMIN] = 0;
    requested.c_cc[VTIME] = 5;
    requested.c_cflag |= CREAD | CLOCAL;

    speed_t speed {};

    if (xspeedCode (config.speed, speed))
        ::cfsetspeed (&requested, speed);
    else
        XLogger::Xlog (XLogLevelWarning, "XSerialPort : speed " + juce::String (config.speed) + " is not known; "
                                             + devicePath + " keeps its speed");

    if (config.dataBits >= 6 && config.dataBits <= 8)
    {
        requested.c_cflag &= ~(tcflag_t) CSIZE;
        requested.c_cflag |= config.dataBits == 6 ? CS6 : (config.dataBits == 7 ? CS7 : CS8);
    }

    if (config.parity == 1)
        requested.c_cflag |= PARENB | PARODD;
    else if (config.parity == 2)
        requested.c_cflag |= PARENB;

    if (config.stopBits == 2)
        requested.c_cflag |= CSTOPB;

    if (config.flowControl == XSerialPortConfig::flowControlHardware)
        requested.c_cflag |= CRTSCTS;
    else if (config.flowControl == XSerialPortConfig::flowControlSoftware)
        requested.c_iflag |= IXON | IXOFF;

    ::tcsetattr (fd, TCSANOW, &requested);
    fileDescriptor = fd;
   #else
    juce::ignoreUnused (config);
    XLogger::Xlog (XLogLevelWarning, "XSerialPort : serial ports are not available on this platform");
   #endif
}

void XSerialPort::xclose()
{
   #if JUCE_LINUX || JUCE_MAC
    const int fd = fileDescriptor.exchange (-1);

    if (fd != -1)
    {
        // Exclusive use ends with this port, so a later port on the same path may open.
        ::ioctl (fd, TIOCNXCL);
        ::close (fd);
    }
   #endif

    if (holdsPath)
    {
        auto& open = xopenPaths();
        const std::lock_guard<std::mutex> scope (open.lock);
        open.paths.erase (devicePath);
        holdsPath = false;
    }
}

juce::StringPairArray XSerialPort::XlistSerialPorts (const juce::File& ttyClassFolder, const juce::File& deviceFolder)
{
    juce::StringArray names;
    int seen = 0;

    for (const auto& entry : juce::RangedDirectoryIterator (ttyClassFolder, false, "*",
                                                            juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
    {
        if (++seen > C_maxEntries)
        {
            XLogger::Xlog (XLogLevelWarning, "XSerialPort->getSerialPortPaths : more than " + juce::String (C_maxEntries)
                                                 + " ttys, the rest are not listed");
            break;
        }

        const auto tty = entry.getFile();
        const auto name = tty.getFileName();

        // Virtual terminals and pseudo terminals have no device behind them; the legacy UART
        // placeholders sit on the platform bus whether or not a port is fitted.
        if (! tty.getChildFile ("device").exists() || xsubsystemOf (tty) == "platform")
            continue;

        if (name.containsAnyOf ("/\\") || name.startsWith (".") || ! deviceFolder.getChildFile (name).exists())
            continue;

        names.add (name);
    }

    names.sortNatural();
    juce::StringPairArray ports (true);

    for (const auto& name : names)
        ports.set (name, deviceFolder.getChildFile (name).getFullPathName());

    return ports;
}
