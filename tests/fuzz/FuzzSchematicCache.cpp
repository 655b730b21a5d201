// Feeds arbitrary bytes, with announced lengths that may not match, to the schematic image cache
// loader and hashes what it kept.
#include "model/compiler/XDSPQueltaSchematic.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    XDSPQueltaSchematic::Ptr image (new XDSPQueltaSchematic());

    // The first byte, when there is one, shortens or lengthens the announced length.
    const juce::int64 announced = size > 0 ? (juce::int64) size + (juce::int64) (data[0] % 3) - 1 : 0;
    juce::MemoryInputStream stream (data, size, false);
    image->xloadFromStream (stream, announced, "fuzz");
    image->XgenerateHash();
    return 0;
}
