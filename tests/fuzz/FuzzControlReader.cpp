// Feeds arbitrary text to the control readers as a "COMPONENT" element (the first byte picks the
// control class) through the bounded reader of outside XML, then writes the control back.
#include "model/controls/XControlBaseComponent.h"
#include "model/registry/XModelClassRegistry.h"
#include "foundation/XUserDefinitionFile.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const int objectTypes[] = { 112005, 112001, 112010, 112006, 112003, 113003, 113000, 113001,
                                       113004, 112012, 112015, 116004, 116005, 116006 };

    if (size == 0 || size > 65536)
        return 0;

    // Outside text goes through the one bounded reader, as a project load does.
    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    auto element = XUserDefinitionFile::XparseData (data + 1, size - 1, problem, parserError);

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
