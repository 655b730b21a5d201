// The module value file ("*.dspxml"): export and import of a module's current values, and the
// embedded default values of definitions marked DEFINED_PARAM.

#include "model/dsp/compile/XCompilableComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"

#include "HVBinaryData.h"

#include <sys/stat.h>

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    const juce::String C_temporaryFileName { "temp_DSPParameter.xml" };
    const juce::String C_parameterElementName { "DSP_PARAMETER" };

    constexpr int C_messageInternalError = 71;
    constexpr int C_messageInvalidFileType = 291;
    constexpr int C_messageModuleMismatch = 292;

    /** The XML parser recurses once per nested element; a value file is four levels deep, so
        anything far deeper is refused before it is parsed rather than allowed to exhaust the
        stack. Counts start tags minus end tags, ignoring declarations, comments and empty
        elements; enough for a bound, not a validation. */
    constexpr int C_maxNesting = 64;

    bool xisNestedTooDeeply (const juce::File& file)
    {
        if (file.getSize() > XUserDefinitionFile::C_maxFileSize)
            return false;     // the reader refuses it unread

        juce::MemoryBlock data;

        if (! file.loadFileAsData (data))
            return false;

        const auto* text = static_cast<const char*> (data.getData());
        const auto size = data.getSize();
        int depth = 0;

        for (size_t i = 0; i + 1 < size; ++i)
        {
            if (text[i] != '<')
                continue;

            const auto next = text[i + 1];

            if (next == '/')
                depth = juce::jmax (0, depth - 1);
            else if (next != '?' && next != '!')
                ++depth;

            if (depth > C_maxNesting)
                return true;

            // An element closed in its own start tag ("<A/>") does not nest; a '>' inside a
            // quoted attribute value does not end the tag.
            char quote = 0;

            for (size_t j = i + 1; j < size && (quote != 0 || text[j] != '<'); ++j)
            {
                if (quote != 0)
                {
                    quote = text[j] == quote ? 0 : quote;
                    continue;
                }

                if (text[j] == '"' || text[j] == '\'')
                {
                    quote = text[j];
                    continue;
                }

                if (text[j] == '>')
                {
                    if (text[j - 1] == '/' && next != '/' && next != '?' && next != '!')
                        --depth;

                    break;
                }
            }
        }

        return false;
    }

    /** True when both paths are known to lie on one file system, so a rename can move between them. */
    bool xsameFileSystem (const juce::File& a, const juce::File& b)
    {
        struct stat first {}, second {};

        if (::stat (a.getFullPathName().toRawUTF8(), &first) != 0 || ::stat (b.getFullPathName().toRawUTF8(), &second) != 0)
            return false;

        return first.st_dev == second.st_dev;
    }
}

juce::String XCompilableComponent::xinternalError (const char* code) const
{
    return XLiteral::XgetText (C_messageInternalError) + code + "\n";
}

//==============================================================================
bool XCompilableComponent::XexportCurrentValueToFile (juce::File target, juce::String& errorText)
{
    auto* dsp = XgetDSPModuleDefinition();

    if (dsp == nullptr || currentValues == nullptr)
    {
        errorText = xinternalError ("DSP0009");
        return false;
    }

    // The file is replaced by a rename, which cannot cross file systems: when the data folder
    // lies on another one, the temporary file is written beside the target instead.
    XSystemSetting::XensureInitialized();
    const auto dataFolder = XSystemSetting::XgetApplicationDataFolder();
    const auto targetFolder = target.getParentDirectory();
    const bool besideTarget = ! xsameFileSystem (dataFolder, targetFolder);
    const auto temporary = besideTarget ? targetFolder.getChildFile (C_temporaryFileName).getNonexistentSibling()
                                        : dataFolder.getChildFile (C_temporaryFileName);

    if (temporary.existsAsFile())
        temporary.deleteFile();

    if (! temporary.create().wasOk() || ! temporary.existsAsFile())
    {
        errorText = xinternalError ("DSP0009");
        return false;
    }

    // A failed export leaves its temporary file for the next export to replace; beside the
    // target that file would be left in the user's folder, so it goes at once there.
    struct XLeftoverRemoval
    {
        ~XLeftoverRemoval()     { if (armed) file.deleteFile(); }
        juce::File file;
        bool armed;
    } leftover { temporary, besideTarget };

    bool written = false;

    {
        juce::FileOutputStream stream (temporary, 32768);

        if (! stream.openedOk())
        {
            errorText = xinternalError ("DSP0002");
            return false;
        }

        stream.truncate();

        const auto attribute = [] (const char* attributeName, const juce::String& value)
        {
            return juce::String (" ") + attributeName + "=\"" + value + "\"";
        };

        if (! XXMLUtility::XwriteXMLHeader (&stream, QueltaXMLTypeModuleValues))
        {
            xlogError ("XCompilableComponent::XexportCurrentValueToFile: Error writing header");
            errorText = xinternalError ("DSP0003");
        }
        else if (! (XXMLUtility::XappendText (&stream, "\n<" + C_parameterElementName + " ")
                    && XXMLUtility::XappendText (&stream, attribute ("DSP_DEF_NAME", dsp->name))
                    && XXMLUtility::XappendText (&stream, attribute ("NUM_IN_GROUP", juce::String (numInGroups)))
                    && XXMLUtility::XappendText (&stream, attribute ("NUM_OUT_GROUP", juce::String (numOutGroups)))
                    && XXMLUtility::XappendText (&stream, attribute ("NUM_AUX", juce::String (auxCount)))
                    && XXMLUtility::XappendText (&stream, ">")))
        {
            errorText = xinternalError ("DSP0004");
        }
        else if (! currentValues->XupdateXML (&stream, true, false, false))
        {
            errorText = xinternalError ("DSP0005");
        }
        else if (! XXMLUtility::XappendText (&stream, "\n</" + C_parameterElementName + ">\n"))
        {
            errorText = xinternalError ("DSP0006");
        }
        else if (! XXMLUtility::XwriteXMLFooter (&stream))
        {
            xlogError ("XCompilableComponent::XexportCurrentValueToFile: Error writing footer");
            errorText = xinternalError ("DSP0007");
        }
        else
        {
            stream.flush();
            written = stream.getStatus().wasOk();

            if (! written)
                errorText = xinternalError ("DSP0007");
        }
    }

    if (! written)
        return false;

    if (! XXMLUtility::XmoveTempFileOverTarget (temporary, target))
    {
        xlogError ("XCompilableComponent::XexportCurrentValueToFile: Error copying temp file");
        errorText = xinternalError ("DSP0008");
        return false;
    }

    leftover.armed = false;
    return true;
}

//==============================================================================
bool XCompilableComponent::XimportCurrentValueFromFile (juce::File source, juce::String& errorText)
{
    if (XgetDSPModuleDefinition() == nullptr || currentValues == nullptr || ! source.existsAsFile())
    {
        errorText = xinternalError ("DSP0010");
        return false;
    }

    if (xisNestedTooDeeply (source))
    {
        xlogError ("XCompilableComponent::XimportCurrentValueFromFile: " + source.getFullPathName()
                   + ": elements nested more than " + juce::String (C_maxNesting) + " deep; not read");
        errorText = XLiteral::XgetText (C_messageInvalidFileType);
        return false;
    }

    // Outside input: parsed through the bounded reader, then checked as the header says.
    XUserDefinitionFile::Problem problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    auto root = XUserDefinitionFile::XparseFile (source, problem, parserError);

    if (root == nullptr || XUserDefinitionFile::XgetHeaderType (*root) != QueltaXMLTypeModuleValues)
    {
        if (root == nullptr)
            xlogError ("XCompilableComponent::XimportCurrentValueFromFile: " + source.getFullPathName() + ": "
                       + XUserDefinitionFile::XdescribeProblem (problem, parserError));

        errorText = XLiteral::XgetText (C_messageInvalidFileType);
        return false;
    }

    return ximportCurrentValueFromDocument (*root, errorText);
}

void XCompilableComponent::XimportCurrentValueFromResource (const juce::String& resourceName, juce::String& errorText)
{
    if (XgetDSPModuleDefinition() == nullptr || currentValues == nullptr)
    {
        errorText = xinternalError ("DSP0010");
        return;
    }

    int size = 0;
    const auto* data = HVBinaryData::getNamedResource (resourceName.toRawUTF8(), size);
    const auto text = data != nullptr && size > 0 ? juce::String::fromUTF8 (data, size) : juce::String();

    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    if (root == nullptr)
    {
        const auto reason = data == nullptr ? juce::String ("no such resource") : document.getLastParseError();
        xlogError ("XCompilableComponent::XimportCurrentValueFromResource: Cannot Parse XML from resource:" + resourceName
                   + " *** Error : " + reason);
        return;
    }

    ximportCurrentValueFromDocument (*root, errorText);
}

bool XCompilableComponent::ximportCurrentValueFromDocument (juce::XmlElement& root, juce::String& errorText)
{
    auto* dsp = XgetDSPModuleDefinition();

    for (auto* element : root.getChildIterator())
    {
        if (! element->getTagName().equalsIgnoreCase (C_parameterElementName))
            continue;

        const auto definitionName = element->getStringAttribute ("DSP_DEF_NAME");
        const auto inputs = XUtility::XparseInt (element->getStringAttribute ("NUM_IN_GROUP"));
        const auto outputs = XUtility::XparseInt (element->getStringAttribute ("NUM_OUT_GROUP"));
        const auto aux = XUtility::XparseInt (element->getStringAttribute ("NUM_AUX"));

        if (definitionName != dsp->name || inputs != numInGroups || outputs != numOutGroups || aux != auxCount)
        {
            errorText = XLiteral::XgetText (C_messageModuleMismatch);
            return false;
        }

        for (auto* child : element->getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase (XModulePreset::C_elementName))
                continue;

            auto preset = xcreateValueSet (0);
            preset->guiObjectID = QueltaObjectIDNone;

            if (preset->XloadXML (child) && preset->presetID == XModulePreset::C_currentValuePresetID)
            {
                currentValues = std::move (preset);
                return true;
            }
        }
    }

    errorText = xinternalError ("DSP0010");
    return false;
}
