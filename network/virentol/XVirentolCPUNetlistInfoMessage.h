#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUNetlistInfoPayload.h"

/**
    CPU message whose payload is XVirentolCPUNetlistInfoPayload: the netlist size (unsigned 32-bit) and hash (32 characters).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUNetlistInfoMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUNetlistInfoMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUNetlistInfoPayload>()) {}

    XVirentolCPUNetlistInfoPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUNetlistInfoPayload*> (XgetCPUPayload()); }
};
