#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUPresetInfoPayload.h"

/**
    CPU message whose payload is XVirentolCPUPresetInfoPayload: one preset's state (0x00 present, 0xFF absent), name and hash (32 characters each).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUPresetInfoMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUPresetInfoMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUPresetInfoPayload>()) {}

    XVirentolCPUPresetInfoPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUPresetInfoPayload*> (XgetCPUPayload()); }
};
