// Feeds arbitrary text to the control readers as a "COMPONENT" element (the first byte picks the
// control class), then writes the control back. The toolkit's XML parser recurses per level, so
// deeply nested input is skipped before it is parsed (the project reader refuses it the same way).
#include "model/controls/XControlBaseComponent.h"
#include "model/registry/XModelClassRegistry.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const int objectTypes[] = { 112005, 112001, 112010, 112006, 112003, 113003, 113000, 113001,
                                       113004, 112012, 112015, 116004, 116005, 116006 };

    if (size == 0 || size > 65536)
        return 0;

    int depth = 0, deepest = 0;

    for (size_t i = 1; i + 1 < size; ++i)
    {
        if (data[i] == '<' && data[i + 1] != '/' && data[i + 1] != '?' && data[i + 1] != '!')
            deepest = std::max (deepest, ++depth);
        else if ((data[i] == '<' && data[i + 1] == '/') || (data[i] == '/' && data[i + 1] == '>'))
            --depth;
    }

    if (deepest > 64)
        return 0;

    // The file readers turn only valid UTF-8 into text; the toolkit reads past a cut sequence.
    const auto* text = reinterpret_cast<const char*> (data + 1);

    if (! juce::CharPointer_UTF8::isValidString (text, (int) size - 1))
        return 0;

    auto element = juce::parseXML (juce::String::fromUTF8 (text, (int) size - 1));

    if (element == nullptr)
        return 0;

    static const bool registered = [] { XregisterModelClasses(); return true; }();
    juce::ignoreUnused (registered);

    const auto type = objectTypes[data[0] % (sizeof (objectTypes) / sizeof (objectTypes[0]))];
    std::unique_ptr<XBaseObject> control (XBaseObject::XcreateObject ((QueltaObjectID) type, nullptr, nullptr));

    if (control == nullptr)
        return 0;

    control->XloadXML (element.get());

    juce::MemoryOutputStream stream;
    control->XupdateXML (&stream, true, (data[0] & 0x80) != 0, (data[0] & 0x40) != 0);
    return 0;
}
