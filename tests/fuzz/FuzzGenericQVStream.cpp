// Fuzz target of the QV value stream of user protocols: any bytes, read into an identity with
// binary and one-byte keys. Nothing is read past the frame; every pass ends.

#include "network/protocols/generic/XGenericQVStreamReader.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;

    XDSPGenericParameterID parameter;
    parameter.XaddKeyAttr (static_cast<const juce::uint8*> (nullptr), 0u);
    parameter.XaddKeyAttr ((juce::uint8) 0);
    parameter.XaddKeyAttr ((juce::uint16) 0);
    parameter.XaddKeyAttr ((juce::uint8) 0);

    size_t deliveries = 0;
    XGenericQVStreamReader::XreadFrame (data, (int) size, parameter,
                                        [&] (XDSPGenericParameterID&, juce::var&) { ++deliveries; });

    if (deliveries > size)
        __builtin_trap();

    return 0;
}
