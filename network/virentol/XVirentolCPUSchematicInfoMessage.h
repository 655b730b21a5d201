#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUSchematicInfoPayload.h"

/**
    CPU message whose payload is XVirentolCPUSchematicInfoPayload: the schematic size (unsigned 32-bit) and hash (32 characters).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUSchematicInfoMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUSchematicInfoMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUSchematicInfoPayload>()) {}

    XVirentolCPUSchematicInfoPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUSchematicInfoPayload*> (XgetCPUPayload()); }
};
