// The reader of every XML file that comes from outside: whole documents and the header alone.

#include "foundation/XUserDefinitionFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    XUserDefinitionFile::Problem problem;
    juce::String error;

    if (auto root = XUserDefinitionFile::XparseData (data, size, problem, error))
    {
        // Walk the tree the way the model does, and write it back.
        juce::String luaVersion;
        XUserDefinitionFile::XgetHeaderType (*root, &luaVersion);
        juce::MemoryOutputStream out;
        root->writeTo (out);
    }

    if (auto header = XUserDefinitionFile::XparseDataHeader (data, size, problem, error))
        XUserDefinitionFile::XgetHeaderType (*header);

    return 0;
}
