#pragma once

#include "network/virentol/XVirentolCPUDataLoadMessage.h"
#include "network/virentol/XVirentolCPUPanelMiniLoadPayload.h"

/** Data message of a PanelMini transfer (chunks of at most 1024 bytes).
    Threads: as XVirentolMessage. */
class XVirentolCPUPanelMiniLoadMessage : public XVirentolCPUDataLoadMessage
{
public:
    XVirentolCPUPanelMiniLoadMessage() : XVirentolCPUDataLoadMessage (std::make_unique<XVirentolCPUPanelMiniLoadPayload>()) {}
};
