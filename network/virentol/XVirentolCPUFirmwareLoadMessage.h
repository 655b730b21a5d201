#pragma once

#include "network/virentol/XVirentolCPUDataLoadMessage.h"
#include "network/virentol/XVirentolCPUFirmwareLoadPayload.h"

/** Data message of a Firmware transfer (chunks of at most 512 bytes).
    Threads: as XVirentolMessage. */
class XVirentolCPUFirmwareLoadMessage : public XVirentolCPUDataLoadMessage
{
public:
    XVirentolCPUFirmwareLoadMessage() : XVirentolCPUDataLoadMessage (std::make_unique<XVirentolCPUFirmwareLoadPayload>()) {}
};
