#pragma once

#include "network/virentol/XVirentolCPUDeviceInfoPayload.h"
#include "network/virentol/XVirentolCPUMessage.h"

/**
    CPU message carrying the device information record (L = 1048, 1050 bytes).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUDeviceInfoMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUDeviceInfoMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUDeviceInfoPayload>()) {}

    XVirentolCPUDeviceInfoPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUDeviceInfoPayload*> (XgetCPUPayload()); }
};
