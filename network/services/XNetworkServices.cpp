#include "network/services/XNetworkServices.h"

#include "network/services/X3rdPartyService.h"
#include "network/services/XDevozi3rdPartyControlService.h"
#include "network/services/XDevoziService.h"
#include "network/services/XGenericDSPService.h"
#include "network/services/XIP232Service.h"
#include "network/services/XMarvessaService.h"
#include "network/services/XVirentolService.h"

void XNetworkServices::XcreateServices()
{
    X3rdPartyService::XgetInstance();
    XGenericDSPService::XgetInstance();
    XIP232Service::XgetInstance();
    XVirentolService::XgetInstance();
    XDevoziService::XgetInstance();
    XMarvessaService::XgetInstance();
    XDevozi3rdPartyControlService::XgetInstance();
}

void XNetworkServices::XdeleteServices()
{
    XDevozi3rdPartyControlService::XdeleteInstance();
    XMarvessaService::XdeleteInstance();
    XDevoziService::XdeleteInstance();
    XVirentolService::XdeleteInstance();
    XIP232Service::XdeleteInstance();
    XGenericDSPService::XdeleteInstance();
    X3rdPartyService::XdeleteInstance();
}
