#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUActionPayload.h"

/**
    CPU message whose payload is XVirentolCPUActionPayload: the one-byte argument of an action command (identify, mute, initialise).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUActionMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUActionMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUActionPayload>()) {}

    XVirentolCPUActionPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUActionPayload*> (XgetCPUPayload()); }
};
