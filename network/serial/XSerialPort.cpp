#include "network/serial/XSerialPort.h"

#include "foundation/XLogger.h"

namespace
{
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
    return XlistSerialPorts (juce::File ("/sys/class/tty"), juce::File ("/dev"));
   #else
    XLogger::Xlog (XLogLevelWarning, "XSerialPort->getSerialPortPaths : listing serial ports is not available on this platform");
    return {};
   #endif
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
