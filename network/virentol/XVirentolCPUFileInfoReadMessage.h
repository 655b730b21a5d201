#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUFileInfoReadPayload.h"

/**
    CPU message whose payload is XVirentolCPUFileInfoReadPayload: the name of the device file asked about, 120 characters.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUFileInfoReadMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUFileInfoReadMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUFileInfoReadPayload>()) {}

    XVirentolCPUFileInfoReadPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUFileInfoReadPayload*> (XgetCPUPayload()); }
};
