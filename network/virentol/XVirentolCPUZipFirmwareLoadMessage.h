#pragma once

#include "network/virentol/XVirentolCPUDataLoadMessage.h"
#include "network/virentol/XVirentolCPUZipFirmwareLoadPayload.h"

/** Data message of a ZipFirmware transfer (chunks of at most 4096 bytes).
    Threads: as XVirentolMessage. */
class XVirentolCPUZipFirmwareLoadMessage : public XVirentolCPUDataLoadMessage
{
public:
    XVirentolCPUZipFirmwareLoadMessage() : XVirentolCPUDataLoadMessage (std::make_unique<XVirentolCPUZipFirmwareLoadPayload>()) {}
};
