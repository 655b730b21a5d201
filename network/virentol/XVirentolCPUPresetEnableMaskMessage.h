#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUPresetEnableMaskPayload.h"

/**
    CPU message whose payload is XVirentolCPUPresetEnableMaskPayload: the preset enable mask: byte n is 0x00 when preset n exists, 0xFF when not.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUPresetEnableMaskMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUPresetEnableMaskMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPUPresetEnableMaskPayload>()) {}

    XVirentolCPUPresetEnableMaskPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPUPresetEnableMaskPayload*> (XgetCPUPayload()); }
};
