#include "network/services/XDevozi3rdPartyControlService.h"

XDevozi3rdPartyControlService::XDevozi3rdPartyControlService()
    : XNetworkService ("Devozi 3rd Party Control Service")
{
}

XDevozi3rdPartyControlService::~XDevozi3rdPartyControlService()
{
    XstopService();
}

void XDevozi3rdPartyControlService::run()
{
    XnotAvailable ("XDevozi3rdPartyControlService", "run");
}

void XDevozi3rdPartyControlService::XtcpConnectionCreatedHandler (XTCPProcessor*, int)
{
    XnotAvailable ("XDevozi3rdPartyControlService", "XtcpConnectionCreatedHandler");
}

void XDevozi3rdPartyControlService::XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&,
                                                        unsigned int* replyLength, unsigned char*)
{
    if (replyLength != nullptr)
        *replyLength = 0;
    XnotAvailable ("XDevozi3rdPartyControlService", "XtcpMessageHandler");
}

void XDevozi3rdPartyControlService::XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*)
{
    XnotAvailable ("XDevozi3rdPartyControlService", "XudpMessageHandler");
}
