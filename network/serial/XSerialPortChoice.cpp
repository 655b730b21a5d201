#include "network/serial/XSerialPortChoice.h"
#include "network/serial/XSerialPort.h"

void XSerialPortChoice::XreadPorts()
{
    const auto ports = XSerialPort::getSerialPortPaths();
    const auto keys = ports.getAllKeys();
    const auto values = ports.getAllValues();
    names.clear();
    paths.clear();

    for (int i = 0; i < keys.size(); ++i)
    {
        if (keys[i].isEmpty())
            continue;

        names.add (keys[i]);
        paths.add (values[i]);
    }
}

juce::String XSerialPortChoice::XgetPath (int index) const
{
    return juce::isPositiveAndBelow (index, paths.size()) ? paths[index] : juce::String();
}
