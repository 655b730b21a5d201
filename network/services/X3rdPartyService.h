#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"

/**
    The service of other makers' devices reached over TCP. Its clients and its work come later;
    for now its thread only reports that it is not available.

    Threads: started and stopped by the console.
*/
class X3rdPartyService : public XNetworkService,
                         public XServiceInstance<X3rdPartyService>
{
public:
    X3rdPartyService();
    ~X3rdPartyService() override;

    void run() override;
};
