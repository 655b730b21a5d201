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
    // Nothing periodic: the proxies send through the clients on their own threads.
    while (! threadShouldExit())
        wait (1000);
}
