#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPURTCPayload.h"

/**
    CPU message whose payload is XVirentolCPURTCPayload: the clock as a 19-character time text.

    Threads: as XVirentolMessage.
*/
class XVirentolCPURTCMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPURTCMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPURTCPayload>()) {}

    XVirentolCPURTCPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPURTCPayload*> (XgetCPUPayload()); }
};
