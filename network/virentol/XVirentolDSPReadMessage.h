#pragma once

#include "network/virentol/XVirentolDSPMessage.h"
#include "network/virentol/XVirentolDSPReadPayload.h"

/** Read request of one DSP parameter (L = 32, 34 bytes). Threads: as XVirentolMessage. */
class XVirentolDSPReadMessage : public XVirentolDSPMessage
{
public:
    XVirentolDSPReadMessage() : XVirentolDSPMessage (std::make_unique<XVirentolDSPReadPayload> (false)) {}

    XVirentolDSPReadPayload* XgetAddress() const noexcept   { return static_cast<XVirentolDSPReadPayload*> (XgetPayload()); }
};
