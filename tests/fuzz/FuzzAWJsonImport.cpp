// Feeds arbitrary bytes to the import of a design's JSON description (what a device reports),
// then writes what the schematic kept: the import may fail, but never crash, hang or grow
// without bound.
#include "support/XFuzzSupport.h"

#include "model/dsp/schematic/XSchematicContainer.h"

#include <juce_events/juce_events.h>

#include <vector>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Modules broadcast changes, so the message manager must exist.
    juce::MessageManager::getInstance();
    HVFuzz::XprepareModel (true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto* object = XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr);
    std::unique_ptr<XSchematicContainer> schematic (dynamic_cast<XSchematicContainer*> (object));

    if (schematic == nullptr)
    {
        delete object;
        return 0;
    }

    std::vector<unsigned char> bytes (data, data + size);
    schematic->XloadContainerAWJsonFromDataBuffer (bytes.empty() ? nullptr : bytes.data(), (unsigned int) bytes.size());

    juce::MemoryOutputStream written;
    schematic->XupdateXML (&written, true, false, false);
    return 0;
}
