// Fuzz target of a Marvessa device's control list: the JSON reply as the service hands it on,
// parsed, read into controls (sizes as numbers or hexadecimal text) and bounded. However the
// reply is shaped, the controls stay within the bounds and name no size below 1.

#include "network/proxy/XMarvessaDSPDeviceProxy.h"
#include "network/services/XMarvessaService.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The service hands on at most its reply cap of valid UTF-8.
    if (size > (size_t) XMarvessaService::C_maxReplyBytes || ! juce::CharPointer_UTF8::isValidString ((const char*) data, (int) size))
        return 0;

    const auto text = juce::String::fromUTF8 ((const char*) data, (int) size);
    bool bounded = false;
    const auto entries = XMarvessaDSPDeviceProxy::XreadControlList (XMarvessaDSPDeviceProxy::XparseControlListReply (text), bounded);
    long long total = 0;

    for (const auto& entry : entries)
    {
        if (entry.size < 1 || entry.size > XMarvessaDSPDeviceProxy::C_maxControlSize)
            __builtin_trap();

        total += entry.size;
    }

    if (total > XMarvessaDSPDeviceProxy::C_maxParameters)
        __builtin_trap();

    return 0;
}
