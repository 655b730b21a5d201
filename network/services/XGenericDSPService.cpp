#include "network/services/XGenericDSPService.h"

XGenericDSPService::XGenericDSPService()
    : XNetworkService ("Generic Control Network Service")
{
}

XGenericDSPService::~XGenericDSPService()
{
    XstopService();
}

void XGenericDSPService::run()
{
    XnotAvailable ("XGenericDSPService", "run");
}

void XGenericDSPService::XgenericMessageHandler (QueltaControlTransportType, juce::String&, int, void*, unsigned int)
{
    XnotAvailable ("XGenericDSPService", "XgenericMessageHandler");
}
