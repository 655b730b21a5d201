#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUFileLoadBeginPayload.h"

/**
    CPU message whose payload is XVirentolCPUFileLoadBeginPayload: the begin of a file load: name (120 characters), hash (32 characters) and size (unsigned 32-bit).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUFileLoadBeginMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUFileLoadBeginMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUFileLoadBeginPayload>()) {}

    XVirentolCPUFileLoadBeginPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUFileLoadBeginPayload*> (XgetCPUPayload()); }
};
