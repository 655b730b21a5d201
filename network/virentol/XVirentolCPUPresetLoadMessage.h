#pragma once

#include "network/virentol/XVirentolCPUDataLoadMessage.h"
#include "network/virentol/XVirentolCPUPresetLoadPayload.h"

/** Data message of a Preset transfer (chunks of at most 512 bytes).
    Threads: as XVirentolMessage. */
class XVirentolCPUPresetLoadMessage : public XVirentolCPUDataLoadMessage
{
public:
    XVirentolCPUPresetLoadMessage() : XVirentolCPUDataLoadMessage (std::make_unique<XVirentolCPUPresetLoadPayload>()) {}
};
