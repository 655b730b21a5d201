#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUEthernetInfoPayload.h"

/**
    CPU message whose payload is XVirentolCPUEthernetInfoPayload: the network settings record: address, gateway, mask and DHCP of the device and of its two Dante interfaces.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUEthernetInfoMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUEthernetInfoMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUEthernetInfoPayload>()) {}

    XVirentolCPUEthernetInfoPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUEthernetInfoPayload*> (XgetCPUPayload()); }
};
