#include "network/services/XDevoziResetProcessor.h"

#include "network/services/XNetworkService.h"

XDevoziResetProcessor::XDevoziResetProcessor()
    : juce::Thread ("Devozi Device Reset Thread")
{
}

XDevoziResetProcessor::~XDevoziResetProcessor()
{
    stopThread (2000);
}

void XDevoziResetProcessor::run()
{
    XNetworkService::XnotAvailable ("XDevoziResetProcessor", "run");
}
