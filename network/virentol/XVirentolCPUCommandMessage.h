#pragma once

#include "network/virentol/XVirentolCPUMessage.h"

/**
    CPU message that carries only the command header (command, number and sequence words):
    requests without a body, heartbeats and the replies that carry no body.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUCommandMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUCommandMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUPayload>()) {}
};
