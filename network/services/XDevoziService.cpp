#include "network/services/XDevoziService.h"

const juce::String XDevoziService::C_broadcastAddress { "255.255.255.255" };

XDevoziService::XDevoziService()
    : XNetworkService ("Devozi Network Service")
{
}

XDevoziService::~XDevoziService()
{
    XstopService();
    xwaitForDeviceInfoFetches();
}

void XDevoziService::XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&,
                                         unsigned int* replyLength, unsigned char*)
{
    if (replyLength != nullptr)
        *replyLength = 0;
    XnotAvailable ("XDevoziService", "XtcpMessageHandler");
}

