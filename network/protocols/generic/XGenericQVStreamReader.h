#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class XDSPGenericParameterID;

/**
    Reads the value stream of the maker's QV-series processors, which the user-protocol service
    receives for protocols marked "QV_SPECIAL_HANDLE" instead of matching message descriptions.
    A frame qualifies when its first byte is 1 and it has at least 4 bytes; from byte 3 on, each
    byte is a command that sets a key attribute of the working identity, sets the value (base-96
    digits) or delivers the identity and the value. An item whose bytes would run past the frame
    ends the reading: nothing is read beyond the frame.

    Runs on the thread that holds the receive list's busy flag; no state of its own.
*/
class XGenericQVStreamReader
{
public:
    using Delivery = std::function<void (XDSPGenericParameterID& parameter, juce::var& value)>;

    /** Reads one frame; calls deliver for each delivery command (the identity's proxy key
        remade first). Answers false when the frame does not qualify. */
    static bool XreadFrame (const juce::uint8* data, int length, XDSPGenericParameterID& parameter, const Delivery& deliver);
};
