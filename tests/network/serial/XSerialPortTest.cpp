#include "network/serial/XSerialPort.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace HVTest;

namespace
{
    // A tty entry of the kernel's class folder, backed (or not) by a device of a subsystem.
    void xaddTty (const juce::File& ttyFolder, const juce::File& busFolder, const juce::String& name,
                  const juce::String& subsystem)
    {
        const auto entry = ttyFolder.getChildFile (name);
        entry.createDirectory();

        if (subsystem.isEmpty())
            return;

        const auto deviceFolder = entry.getChildFile ("device");
        deviceFolder.createDirectory();
        const auto bus = busFolder.getChildFile (subsystem);
        bus.createDirectory();
        ASSERT_TRUE (bus.createSymbolicLink (deviceFolder.getChildFile ("subsystem"), true));
    }
}

TEST (XSerialPortTest, ListsDeviceBackedTtysWithANodeSortedByName)
{
    const auto root = XmakeScratchFolder ("serial-ports");
    const auto tty = root.getChildFile ("class/tty"), bus = root.getChildFile ("bus"), dev = root.getChildFile ("dev");
    tty.createDirectory();
    dev.createDirectory();

    xaddTty (tty, bus, "ttyUSB10", "usb-serial");
    xaddTty (tty, bus, "ttyUSB2", "usb-serial");
    xaddTty (tty, bus, "ttyACM0", "usb");
    xaddTty (tty, bus, "ttyS0", "platform");       // a placeholder UART
    xaddTty (tty, bus, "ttyS4", "pnp");
    xaddTty (tty, bus, "tty1", "");                 // a virtual terminal
    xaddTty (tty, bus, "ttyACM7", "usb");           // no node in the device folder

    for (const auto* node : { "ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS4", "tty1" })
        dev.getChildFile (node).replaceWithText ({});

    const auto ports = XSerialPort::XlistSerialPorts (tty, dev);

    EXPECT_EQ (ports.getAllKeys().joinIntoString (","), juce::String ("ttyACM0,ttyS4,ttyUSB2,ttyUSB10"));
    EXPECT_EQ (ports["ttyusb2"], dev.getChildFile ("ttyUSB2").getFullPathName());     // keys ignore case
}

TEST (XSerialPortTest, AMissingTreeListsNothingAndAnInstalledListerWins)
{
    const auto root = XmakeScratchFolder ("serial-none");
    EXPECT_EQ (XSerialPort::XlistSerialPorts (root.getChildFile ("absent"), root).size(), 0);

    XSerialPort::XsetLister ([] { juce::StringPairArray fake; fake.set ("ttyX", "/dev/ttyX"); return fake; });
    EXPECT_EQ (XSerialPort::getSerialPortPaths().getAllValues().joinIntoString (","), juce::String ("/dev/ttyX"));
    XSerialPort::XsetLister (nullptr);
}
