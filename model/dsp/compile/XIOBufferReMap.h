#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

/**
    One compile's table of IO-buffer IDs that cross DSP cores: the placeholder ID a point was
    given (4096 and above) to the ID its record carries. One table for audio buffers, one for
    logic and control buffers; both live for one schematic compile.
*/
using XIOBufferReMap = std::unordered_map<juce::uint16, juce::uint16>;
