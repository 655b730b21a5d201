#pragma once

#include <juce_core/juce_core.h>

/**
    Runs the computer's own reset once after a peer asked for it (device mode). Device mode is
    not part of this program, so its thread only logs that it is not available.

    Threads: its own.
*/
class XDevoziResetProcessor : public juce::Thread
{
public:
    XDevoziResetProcessor();
    ~XDevoziResetProcessor() override;

    void run() override;
};
