// Feeds arbitrary bytes to the Devozi netlist cache loader of a two-core image and hashes the
// result; the module counts in the fed core headers drive the look-up rebuild.
#include "model/compiler/XDSPDevoziNetlist.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
    image->XinitializeNetlistHeader (1, 2);

    juce::MemoryInputStream stream (data, size, false);

    if (image->xloadFromStream (stream, (juce::int64) size, "fuzz"))
        image->XgenerateHash();

    return 0;
}
