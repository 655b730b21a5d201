// Feeds arbitrary bytes to the Virentol netlist cache loader, then asks the rebuilt look-ups for
// parameter identities as a read-back image would be asked.
#include "model/compiler/XDSPVirentolNetlist.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (1, 1);

    juce::MemoryInputStream stream (data, size, false);

    if (image->xloadFromStream (stream, (juce::int64) size, "fuzz"))
    {
        for (juce::uint32 index : { 0u, 1u, 4093u, 4094u })
        {
            XDSPQueltaParameterID id;
            auto i = index;
            image->XobtainParamIDFromIndex (i, id);
        }

        image->XgenerateHash();
    }

    return 0;
}
