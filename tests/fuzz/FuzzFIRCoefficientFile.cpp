// FIR coefficient text files chosen by the user.

#include "foundation/XUtility.h"
#include "support/XFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    HVFuzz::XprepareDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = HVFuzz::XprepareDataFolder().getChildFile ("coefficients.txt");
    HVFuzz::XwriteInput (file, data, size);

    juce::MemoryBlock block;
    juce::String error;
    XUtility::XloadFIRCoefficientFromFile (file, block, 1024, error);
    return 0;
}
