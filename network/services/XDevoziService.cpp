#include "network/services/XDevoziService.h"

const juce::String XDevoziService::C_broadcastAddress { "255.255.255.255" };

XDevoziService::XDevoziService()
    : XNetworkService ("Devozi Network Service")
{
}

XDevoziService::~XDevoziService()
{
    // No goodbye here: the clients the heartbeat would go through may already be gone.
    XNetworkService::XstopService();
    xwaitForDeviceInfoFetches();
}

bool XDevoziService::XstopService (int timeoutMs)
{
    if (announce.exchange (false))
        xsendSystemHeartBeat();

    return XNetworkService::XstopService (timeoutMs);
}

void XDevoziService::XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&,
                                         unsigned int* replyLength, unsigned char*)
{
    if (replyLength != nullptr)
        *replyLength = 0;
    XnotAvailable ("XDevoziService", "XtcpMessageHandler");
}

