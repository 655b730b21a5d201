#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUDeviceTimeZoneSetupPayload.h"

/**
    CPU message whose payload is XVirentolCPUDeviceTimeZoneSetupPayload: the NTP flag (1 on) and the time zone name, 80 characters.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUDeviceTimeZoneSetupMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUDeviceTimeZoneSetupMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUDeviceTimeZoneSetupPayload>()) {}

    XVirentolCPUDeviceTimeZoneSetupPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUDeviceTimeZoneSetupPayload*> (XgetCPUPayload()); }
};
