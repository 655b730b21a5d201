#include "network/services/XDevoziResetProcessor.h"

#include "network/services/XNetworkService.h"
#include "foundation/XThreadStop.h"

XDevoziResetProcessor::XDevoziResetProcessor()
    : juce::Thread ("Devozi Device Reset Thread")
{
}

XDevoziResetProcessor::~XDevoziResetProcessor()
{
    stopThread (XThreadStop::C_limitMs);
}

void XDevoziResetProcessor::run()
{
    XNetworkService::XnotAvailable ("XDevoziResetProcessor", "run");
}
