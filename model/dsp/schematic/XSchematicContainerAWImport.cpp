// The import of an externally designed DSP program from the JSON description a device reports:
// one AW DSP module per block of the design, placed in a column.

#include "model/dsp/schematic/XSchematicContainer.h"

#include "foundation/XLogger.h"
#include "foundation/XUntrustedJson.h"
#include "foundation/XUtility.h"
#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"

namespace
{
    constexpr const char* C_importName = "XSchematicContainer->XloadContainerAWJsonFromDataBuffer: ";

    void xlogImport (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, C_importName + text);
    }

    /** The design text: each byte one character (Latin-1), up to size or the first zero byte. */
    juce::String xreadLatin1 (const unsigned char* data, unsigned int size)
    {
        std::string utf8;
        utf8.reserve (size);

        for (unsigned int i = 0; i < size && data[i] != 0; ++i)
        {
            const auto byte = data[i];

            if (byte < 0x80)
            {
                utf8.push_back ((char) byte);
            }
            else
            {
                utf8.push_back ((char) (0xC0 | (byte >> 6)));
                utf8.push_back ((char) (0x80 | (byte & 0x3F)));
            }
        }

        return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
    }

    /** A key the design gives as text; a number is read as its decimal text, as the device
        writes some IDs unquoted. Anything else (object, array, boolean) is no text. */
    bool xreadText (const juce::var& object, const juce::Identifier& key, juce::String& text)
    {
        const auto& value = object[key];

        if (value.isString() || value.isInt() || value.isInt64() || value.isDouble())
        {
            text = value.toString();
            return true;
        }

        return false;
    }

    bool xisModuleEntry (const juce::var& entry)
    {
        const auto* object = entry.getDynamicObject();
        return object != nullptr && object->hasProperty (XDSPQueltaSchematic::C_modNameTag)
               && object->hasProperty (XDSPQueltaSchematic::C_classIDTag);
    }

    /** The channel count the design gives the block: the size of the last control named after
        the definition's channel parameter, 0 when there is none. */
    int xfindChannelCount (const juce::var& entry, const juce::String& channelParameter)
    {
        const auto* controls = entry[juce::Identifier (XDSPQueltaSchematic::C_ctrlListTag)].getArray();

        if (controls == nullptr)
            return 0;

        int count = 0;

        for (const auto& control : *controls)
        {
            juce::String controlName, size;
            const auto* object = control.getDynamicObject();

            if (object == nullptr || ! object->hasProperty (XDSPQueltaSchematic::C_ctrlNameTag)
                 || ! object->hasProperty (XDSPQueltaSchematic::C_ctrlSizeTag)
                 || ! xreadText (control, XDSPQueltaSchematic::C_ctrlNameTag, controlName)
                 || ! xreadText (control, XDSPQueltaSchematic::C_ctrlSizeTag, size)
                 || controlName != channelParameter)
                continue;

            count = size.getHexValue32();
        }

        // A block has at most as many channels as any module value list can hold.
        return juce::jlimit (0, XAWDSPModuleComponent::C_maxChannelCount, count);
    }
}

bool XSchematicContainer::XloadContainerAWJsonFromDataBuffer (unsigned char* data, unsigned int size)
{
    if (data == nullptr || size == 0)
    {
        xlogImport ("No data.");
        return false;
    }

    if (size > C_maxDeviceBufferSize)
    {
        xlogImport ("Buffer too large. Buffer size:" + juce::String (size));
        return false;
    }

    juce::var root;
    juce::String error;

    if (! XUntrustedJson::XparseJson (XUtility::XunescapeString (xreadLatin1 (data, size)), root, error))
    {
        xlogImport ("Cannot parse JSON. Buffer size:" + juce::String (size) + " *** Error : " + error);
        return false;
    }

    const auto* entries = root.getArray();

    if (entries == nullptr || entries->isEmpty())
        return true;

    int candidates = 0;

    for (const auto& entry : *entries)
        if (xisModuleEntry (entry))
            ++candidates;

    if (candidates + children.size() > C_maxModules)
    {
        xlogImport ("Too many modules: " + juce::String (candidates) + " (at most " + juce::String (C_maxModules) + ")");
        return false;
    }

    bool result = true;
    int skipped = 0;
    juce::Point<int> position (C_awFirstModuleX, C_awFirstModuleY);

    auto skip = [&] (const juce::String& why)
    {
        // A hostile description could name thousands of bad blocks; the first few tell enough.
        if (++skipped <= C_awMaxSkipLogLines)
            xlogImport (why);

        result = false;
    };

    for (const auto& entry : *entries)
    {
        if (! xisModuleEntry (entry))
            continue;

        juce::String moduleName, classID;

        if (! xreadText (entry, XDSPQueltaSchematic::C_modNameTag, moduleName)
             || ! xreadText (entry, XDSPQueltaSchematic::C_classIDTag, classID))
        {
            skip ("Module skipped: its name or class ID is not text");
            continue;
        }

        // Only blocks of the AW catalogue are made: an ID from outside must not make the factory
        // build any other object of the program.
        const auto objectID = (unsigned int) classID.getHexValue32() & 0xFFFFu;
        auto* definition = dynamic_cast<XAWDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (objectID));

        if (definition == nullptr)
        {
            skip ("Module " + moduleName.substring (0, 64).quoted() + " skipped: class ID " + classID.substring (0, 16)
                  + " names no AW DSP module");
            continue;
        }

        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) objectID, this, nullptr));
        auto* module = dynamic_cast<XAWDSPModuleComponent*> (object.get());

        if (module == nullptr)
        {
            skip ("Module " + moduleName.substring (0, 64).quoted() + " skipped: object type " + juce::String (objectID)
                  + " is no AW DSP module");
            continue;
        }

        module->x = position.x;
        module->y = position.y;
        module->width = C_awModuleWidth;
        module->height = C_awModuleHeight;
        module->XsetName (moduleName);
        module->channelCount = xfindChannelCount (entry, definition->channelParameter);
        XaddChild (object.release());
        position.y += C_awModuleSpacing;
    }

    if (skipped > C_awMaxSkipLogLines)
        xlogImport (juce::String (skipped - C_awMaxSkipLogLines) + " more modules skipped");

    return result;
}
