#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "foundation/XVersion.h"

std::unique_ptr<juce::XmlElement> XUserDefinitionFile::XparseFile (const juce::File& file, Problem& problem, juce::String& parserError,
                                                                   juce::int64 maxSize)
{
    parserError.clear();

    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
    {
        problem = Problem::missing;
        return nullptr;
    }

    if (file.getSize() > maxSize)
    {
        problem = Problem::tooLarge;
        return nullptr;
    }

    juce::FileInputStream input (file);

    if (! input.openedOk())
    {
        problem = Problem::unreadable;
        return nullptr;
    }

    const auto text = input.readEntireStreamAsString();

    if (text.containsIgnoreCase ("<!ENTITY"))
    {
        problem = Problem::declaresEntities;
        return nullptr;
    }

    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    if (root == nullptr)
    {
        problem = Problem::notXML;
        parserError = document.getLastParseError();
        return nullptr;
    }

    problem = Problem::none;
    return root;
}

int XUserDefinitionFile::XgetHeaderType (const juce::XmlElement& root, juce::String* luaVersion, bool checkApplication)
{
    if (! root.getTagName().equalsIgnoreCase ("QUELTA"))
        return 0;

    for (auto* child : root.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("QUELTA_HEADER"))
            continue;

        if (luaVersion != nullptr)
            *luaVersion = child->getStringAttribute ("XML_LUA_VERSION");

        const auto application = child->getStringAttribute ("XML_ZUVOVAZ_APP");

        if (checkApplication && application.isNotEmpty() && application != XVersion::C_consoleApplication
            && application != XVersion::C_olderConsoleApplication)
            return 99;

        return child->hasAttribute ("XML_TYPE") ? XUtility::XparseInt (child->getStringAttribute ("XML_TYPE")) : 0;
    }

    return 0;
}

juce::String XUserDefinitionFile::XdescribeProblem (Problem problem, const juce::String& parserError)
{
    switch (problem)
    {
        case Problem::none:             return {};
        case Problem::missing:          return "file not found";
        case Problem::tooLarge:         return "file larger than " + juce::String (C_maxFileSize / (1024 * 1024)) + " MB";
        case Problem::unreadable:       return "file cannot be read";
        case Problem::declaresEntities: return "file declares XML entities, which are not accepted";
        case Problem::notXML:           return "not valid XML (" + parserError + ")";
    }

    return {};
}
