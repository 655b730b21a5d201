#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUDeviceHubraInfoPayload.h"

/**
    CPU message whose payload is XVirentolCPUDeviceHubraInfoPayload: the Hubra information record: NTP flag, time zone name (80 characters) and DNS server; the rest is kept unread.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUDeviceHubraInfoMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUDeviceHubraInfoMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUDeviceHubraInfoPayload>()) {}

    XVirentolCPUDeviceHubraInfoPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUDeviceHubraInfoPayload*> (XgetCPUPayload()); }
};
