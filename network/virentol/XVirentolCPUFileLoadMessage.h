#pragma once

#include "network/virentol/XVirentolCPUDataLoadMessage.h"
#include "network/virentol/XVirentolCPUFileLoadPayload.h"

/** Data message of a File transfer (chunks of at most 4096 bytes).
    Threads: as XVirentolMessage. */
class XVirentolCPUFileLoadMessage : public XVirentolCPUDataLoadMessage
{
public:
    XVirentolCPUFileLoadMessage() : XVirentolCPUDataLoadMessage (std::make_unique<XVirentolCPUFileLoadPayload>()) {}
};
