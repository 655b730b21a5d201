#include "network/services/X3rdPartyService.h"

X3rdPartyService::X3rdPartyService()
    : XNetworkService ("3rd Party Network Service")
{
}

X3rdPartyService::~X3rdPartyService()
{
    XstopService();
}

void X3rdPartyService::run()
{
    XnotAvailable ("X3rdPartyService", "run");
}
