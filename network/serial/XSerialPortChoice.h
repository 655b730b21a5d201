#pragma once

#include <juce_core/juce_core.h>

/**
    The serial ports as one listing showed them to the user: the names offered in a choice and
    the path behind each. A choice is resolved against the listing that was shown, never a new
    one: a USB device plugged in or pulled out while the choice is open shifts the positions,
    and a flash meant for one port must not go to another.

    Entries without a name are left out, as the selection dialog leaves out empty texts, so a
    position in the dialog is a position here.

    Message thread only (the serial port listing is).

    @see XSerialPort::getSerialPortPaths
*/
class XSerialPortChoice
{
public:
    /** Takes the computer's serial ports as they are now, replacing the previous listing. */
    void XreadPorts();

    /** The names to offer, in listing order. */
    const juce::StringArray& XgetNames() const noexcept     { return names; }

    /** The path of the entry at a position of XgetNames; empty when the position is outside. */
    juce::String XgetPath (int index) const;

private:
    juce::StringArray names, paths;
};
