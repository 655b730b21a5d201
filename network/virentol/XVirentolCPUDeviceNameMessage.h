#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUDeviceNamePayload.h"

/**
    CPU message whose payload is XVirentolCPUDeviceNamePayload: a device name, 32 characters.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUDeviceNameMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUDeviceNameMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUDeviceNamePayload>()) {}

    XVirentolCPUDeviceNamePayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUDeviceNamePayload*> (XgetCPUPayload()); }
};
