// The schematic document's files: schematic files, embedded templates and the schematic text a
// device sends back. Finding the SCHEMATIC element and writing the file frame is XSchematicFile's.

#include "model/dsp/schematic/XSchematicContainer.h"

#include "foundation/XLogger.h"
#include "model/dsp/schematic/XSchematicFile.h"

bool XSchematicContainer::XsaveSchematicXML (const juce::File& target, bool withValues)
{
    const bool saved = XSchematicFile::XsaveSchematicFile (target, [this, withValues] (juce::OutputStream& stream)
    {
        return XupdateXML (&stream, withValues, false, false);
    });

    if (saved)
        XpropagateChildModifiedState (false);

    return saved;
}

bool XSchematicContainer::XloadSchematicXML (const juce::File& file)
{
    juce::XmlElement* schematic = nullptr;
    const auto root = XSchematicFile::XreadSchematicFile (file, schematic);
    return xloadFoundSchematic (schematic);
}

bool XSchematicContainer::XloadContainerXMLFromResource (const char* resourceName)
{
    juce::XmlElement* schematic = nullptr;
    const auto root = XSchematicFile::XreadTemplate (resourceName, schematic);
    return xloadFoundSchematic (schematic);
}

bool XSchematicContainer::XloadContainerXMLFromDataBuffer (unsigned char* data, unsigned int size)
{
    // The text comes from a device on the network: a length beyond any schematic image is
    // refused before it is copied or parsed.
    if (data != nullptr && size > C_maxDeviceBufferSize)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer->XloadContainerXMLFromDataBuffer: Buffer too large. Buffer size:"
                                           + juce::String (size));
        return false;
    }

    juce::XmlElement* schematic = nullptr;
    const auto root = XSchematicFile::XreadDeviceBuffer (data, size, schematic);
    return xloadFoundSchematic (schematic);
}

bool XSchematicContainer::xloadFoundSchematic (juce::XmlElement* schematic)
{
    return schematic != nullptr && XloadXML (schematic);
}
