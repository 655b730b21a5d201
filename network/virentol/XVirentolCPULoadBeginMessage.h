#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPULoadBeginPayload.h"

/**
    CPU message whose payload is XVirentolCPULoadBeginPayload: the begin of a chunked read or load: the load type byte (0).

    Threads: as XVirentolMessage.
*/
class XVirentolCPULoadBeginMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPULoadBeginMessage() : XVirentolCPUMessage (std::make_unique<XVirentolCPULoadBeginPayload>()) {}

    XVirentolCPULoadBeginPayload* XgetBody() const noexcept   { return static_cast<XVirentolCPULoadBeginPayload*> (XgetCPUPayload()); }

    /** Writes the load type byte (the console writes 0). */
    void XloadLoadType (juce::uint8 loadType)   { XgetBody()->XwriteU8 (XVirentolCPULoadBeginPayload::C_LoadTypeOffset, loadType); }
};
