#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUFileInfoPayload.h"

/**
    CPU message whose payload is XVirentolCPUFileInfoPayload: a device file's hash (32 characters) and size (unsigned 32-bit).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUFileInfoMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUFileInfoMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUFileInfoPayload>()) {}

    XVirentolCPUFileInfoPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUFileInfoPayload*> (XgetCPUPayload()); }
};
