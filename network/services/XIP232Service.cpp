#include "network/services/XIP232Service.h"

const juce::String XIP232Service::C_broadcastIP { "255.255.255.255" };

XIP232Service::XIP232Service()
    : XNetworkService ("ZU232 Network Service")
{
}

XIP232Service::~XIP232Service()
{
    XstopService();
}

void XIP232Service::run()
{
    XnotAvailable ("XIP232Service", "run");
}

void XIP232Service::XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int* replyLength, unsigned char*)
{
    if (replyLength != nullptr)
        *replyLength = 0;
    XnotAvailable ("XIP232Service", "XtcpMessageHandler");
}

void XIP232Service::XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*)
{
    XnotAvailable ("XIP232Service", "XudpMessageHandler");
}
