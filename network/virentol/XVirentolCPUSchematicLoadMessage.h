#pragma once

#include "network/virentol/XVirentolCPUDataLoadMessage.h"
#include "network/virentol/XVirentolCPUSchematicLoadPayload.h"

/** Data message of a Schematic transfer (chunks of at most 512 bytes).
    Threads: as XVirentolMessage. */
class XVirentolCPUSchematicLoadMessage : public XVirentolCPUDataLoadMessage
{
public:
    XVirentolCPUSchematicLoadMessage() : XVirentolCPUDataLoadMessage (std::make_unique<XVirentolCPUSchematicLoadPayload>()) {}
};
