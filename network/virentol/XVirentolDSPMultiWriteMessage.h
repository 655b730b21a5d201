#pragma once

#include "network/virentol/XVirentolDSPMessage.h"
#include "network/virentol/XVirentolDSPMultiWritePayload.h"

/** Up to 70 parameter writes in one frame (payload type 2; L = 20 + 18 N). Threads: as XVirentolMessage. */
class XVirentolDSPMultiWriteMessage : public XVirentolDSPMessage
{
public:
    XVirentolDSPMultiWriteMessage()
        : XVirentolDSPMessage (std::make_unique<XVirentolDSPMultiWritePayload>(), PayloadTypeDSPMultiWrite) {}

    XVirentolDSPMultiWritePayload* XgetEntries() const noexcept   { return static_cast<XVirentolDSPMultiWritePayload*> (XgetPayload()); }

    /** Reads entry index (0 to 69) into identity and value; above 69 nothing changes. */
    bool XreadDSPParameter (juce::uint16 index, XDSPQueltaParameterID* parameter, int* value) const
    {
        juce::int32 read = 0;
        if (parameter == nullptr || value == nullptr || ! XgetEntries()->XreadEntry (index, *parameter, read))
            return false;
        *value = read;
        return true;
    }
};
