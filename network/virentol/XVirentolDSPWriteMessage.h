#pragma once

#include "network/virentol/XVirentolDSPMessage.h"
#include "network/virentol/XVirentolDSPWritePayload.h"

/**
    Write of one DSP parameter (L = 36, 38 bytes), also the device's answer to a read and the
    frame a device broadcasts when a value changes.

    Threads: as XVirentolMessage.
*/
class XVirentolDSPWriteMessage : public XVirentolDSPMessage
{
public:
    XVirentolDSPWriteMessage() : XVirentolDSPMessage (std::make_unique<XVirentolDSPWritePayload>()) {}

    XVirentolDSPWritePayload* XgetEntry() const noexcept   { return static_cast<XVirentolDSPWritePayload*> (XgetPayload()); }

    /** Reads address and value of the frame into an identity and a value; nothing changes
        without identity or when the frame is too short. */
    bool XreadDSPParameter (XDSPQueltaParameterID* parameter, int* value) const
    {
        auto* entry = XgetEntry();
        if (parameter == nullptr || value == nullptr || entry == nullptr
            || entry->XgetField (0, XVirentolDSPWritePayload::C_entryLength) == nullptr)
            return false;
        entry->XreadAddress (0, *parameter);
        *value = entry->XgetValue();
        return true;
    }
};
