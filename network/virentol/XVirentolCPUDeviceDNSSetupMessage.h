#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUDeviceDNSSetupPayload.h"

/**
    CPU message whose payload is XVirentolCPUDeviceDNSSetupPayload: the DNS server's IPv4 address.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUDeviceDNSSetupMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUDeviceDNSSetupMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUDeviceDNSSetupPayload>()) {}

    XVirentolCPUDeviceDNSSetupPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUDeviceDNSSetupPayload*> (XgetCPUPayload()); }
};
