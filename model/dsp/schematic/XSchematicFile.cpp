#include "model/dsp/schematic/XSchematicFile.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XXMLUtility.h"

#include "HVBinaryData.h"

juce::XmlElement* XSchematicFile::XfindSchematicElement (juce::XmlElement* root)
{
    if (root == nullptr)
        return nullptr;

    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase (C_schematicElementName))
            return child;

    return nullptr;
}

std::unique_ptr<juce::XmlElement> XSchematicFile::XreadSchematicFile (const juce::File& file, juce::XmlElement*& schematic)
{
    schematic = nullptr;

    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XloadSchematicXML: Schematic file does not exists!");
        return {};
    }

    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    auto root = XUserDefinitionFile::XparseFile (file, problem, parserError);
    schematic = XfindSchematicElement (root.get());

    if (schematic == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XloadSchematicXML: Schematic Node not found, Invalid XML file!");
        return {};
    }

    return root;
}

std::unique_ptr<juce::XmlElement> XSchematicFile::XreadTemplate (const char* resourceName, juce::XmlElement*& schematic)
{
    schematic = nullptr;
    int size = 0;
    const char* data = resourceName != nullptr ? HVBinaryData::getNamedResource (resourceName, size) : nullptr;
    const auto name = juce::String::fromUTF8 (resourceName != nullptr ? resourceName : "");

    // Our own embedded files: the plain parser is fine for them.
    juce::XmlDocument document (data != nullptr ? juce::String::fromUTF8 (data, size) : juce::String());
    auto root = document.getDocumentElement();

    if (root == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer->XloadContainerXMLFromResource: Cannot Parse XML from resource:" + name
                                           + " *** Error : " + document.getLastParseError());
        return {};
    }

    schematic = XfindSchematicElement (root.get());

    if (schematic == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer->XloadContainerXMLFromResource: Node NOT found:");
        return {};
    }

    return root;
}

std::unique_ptr<juce::XmlElement> XSchematicFile::XreadDeviceBuffer (const unsigned char* data, unsigned int length,
                                                                   juce::XmlElement*& schematic)
{
    schematic = nullptr;

    if (data == nullptr || length == 0)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer->XloadContainerXMLFromDataBuffer: No data.");
        return {};
    }

    // The device's text is outside input: it goes through the bounded reader.
    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    auto root = XUserDefinitionFile::XparseData (data, length, problem, parserError);

    if (root == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer->XloadContainerXMLFromDataBuffer: Cannot Parse XML from buffer. Buffer size:"
                                           + juce::String (length) + " *** Error : "
                                           + XUserDefinitionFile::XdescribeProblem (problem, parserError));
        return {};
    }

    schematic = XfindSchematicElement (root.get());

    if (schematic == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer->XloadContainerXMLFromDataBuffer: Node NOT found:");
        return {};
    }

    return root;
}

bool XSchematicFile::XsaveSchematicFile (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeSchematic)
{
    const auto temporary = XSystemSetting::XgetApplicationDataFolder().getChildFile (C_temporaryFileName);

    if (temporary.existsAsFile())
        temporary.deleteFile();

    temporary.create();

    if (! temporary.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XsaveSchematicXML: Error creating temp file");
        return false;
    }

    {
        juce::FileOutputStream stream (temporary, 32768);

        if (stream.failedToOpen())
            return false;

        if (! XXMLUtility::XwriteXMLHeader (&stream, QueltaXMLTypeSchematic))
        {
            XLogger::Xlog (XLogLevelError, "XSchematicContainer::XsaveSchematicXML: Error writing header");
            return false;
        }

        if (! writeSchematic (stream))
        {
            XLogger::Xlog (XLogLevelError, "XSchematicContainer::XsaveSchematicXML: Error writing schematic XML");
            return false;
        }

        if (! XXMLUtility::XwriteXMLFooter (&stream))
        {
            XLogger::Xlog (XLogLevelError, "XSchematicContainer::XsaveSchematicXML: Error writing footer");
            return false;
        }

        stream.flush();

        // A disk that filled up while the buffer was flushed is a failed write too: the old file
        // must not be replaced by a cut one.
        if (stream.getStatus().failed())
        {
            XLogger::Xlog (XLogLevelError, "XSchematicContainer::XsaveSchematicXML: Error flushing temp file");
            return false;
        }
    }

    if (! XXMLUtility::XmoveTempFileOverTarget (temporary, target))
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XsaveSchematicXML: Error copying temp file");
        return false;
    }

    return true;
}
