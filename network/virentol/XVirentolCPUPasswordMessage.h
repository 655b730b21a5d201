#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUPasswordPayload.h"

/**
    CPU message whose payload is XVirentolCPUPasswordPayload: a device password, 8 characters.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUPasswordMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUPasswordMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUPasswordPayload>()) {}

    XVirentolCPUPasswordPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUPasswordPayload*> (XgetCPUPayload()); }
};
