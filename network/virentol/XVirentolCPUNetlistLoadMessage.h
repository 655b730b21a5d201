#pragma once

#include "network/virentol/XVirentolCPUDataLoadMessage.h"
#include "network/virentol/XVirentolCPUNetlistLoadPayload.h"

/** Data message of a Netlist transfer (chunks of at most 1024 bytes).
    Threads: as XVirentolMessage. */
class XVirentolCPUNetlistLoadMessage : public XVirentolCPUDataLoadMessage
{
public:
    XVirentolCPUNetlistLoadMessage() : XVirentolCPUDataLoadMessage (std::make_unique<XVirentolCPUNetlistLoadPayload>()) {}
};
