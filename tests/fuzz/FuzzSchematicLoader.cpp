// Feeds arbitrary bytes to the schematic document's loader for the schematic text a device sends
// back, then writes what it kept: the load may fail, but never crash, hang or grow without bound.
#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/schematic/XSchematicContainer.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Once per process: a data folder of its own, the message manager (modules broadcast
    // changes), the model classes and the embedded module catalogue.
    static const bool ready = []
    {
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("hv-fuzz-schematic-loader");
        home.createDirectory();
        ::setenv ("XDG_DATA_HOME", home.getFullPathName().toRawUTF8(), 1);
        juce::MessageManager::getInstance();
        XregisterModelClasses();
        XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
        return XDefinitionLibraryManager::XloadEmbeddedLibraries();
    }();

    if (! ready)
        return 0;

    auto* object = XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr);
    std::unique_ptr<XSchematicContainer> schematic (dynamic_cast<XSchematicContainer*> (object));

    if (schematic == nullptr)
    {
        delete object;
        return 0;
    }

    std::vector<unsigned char> bytes (data, data + size);
    schematic->XloadContainerXMLFromDataBuffer (bytes.empty() ? nullptr : bytes.data(), (unsigned int) bytes.size());

    juce::MemoryOutputStream written;
    schematic->XupdateXML (&written, true, false, false);
    return 0;
}
