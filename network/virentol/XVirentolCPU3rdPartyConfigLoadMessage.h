#pragma once

#include "network/virentol/XVirentolCPUDataLoadMessage.h"
#include "network/virentol/XVirentolCPU3rdPartyConfigLoadPayload.h"

/** Data message of a 3rdPartyConfig transfer (chunks of at most 512 bytes).
    Threads: as XVirentolMessage. */
class XVirentolCPU3rdPartyConfigLoadMessage : public XVirentolCPUDataLoadMessage
{
public:
    XVirentolCPU3rdPartyConfigLoadMessage() : XVirentolCPUDataLoadMessage (std::make_unique<XVirentolCPU3rdPartyConfigLoadPayload>()) {}
};
