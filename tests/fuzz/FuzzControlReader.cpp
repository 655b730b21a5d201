// Feeds arbitrary text to the control reader as a "COMPONENT" element, then writes the control
// back. The toolkit's XML parser recurses per level, so deeply nested input is skipped before it
// is parsed (the project reader refuses it the same way).
#include "model/controls/XControlBaseComponent.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;

    int depth = 0, deepest = 0;

    for (size_t i = 0; i + 1 < size; ++i)
    {
        if (data[i] == '<' && data[i + 1] != '/' && data[i + 1] != '?' && data[i + 1] != '!')
            deepest = std::max (deepest, ++depth);
        else if ((data[i] == '<' && data[i + 1] == '/') || (data[i] == '/' && data[i + 1] == '>'))
            --depth;
    }

    if (deepest > 64)
        return 0;

    auto element = juce::parseXML (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size));

    if (element == nullptr)
        return 0;

    XControlBaseComponent control;
    control.XobjectInitialize();
    control.XloadXML (element.get());

    juce::MemoryOutputStream stream;
    control.XupdateXML (&stream, true, (size % 2) == 1, false);
    return 0;
}
