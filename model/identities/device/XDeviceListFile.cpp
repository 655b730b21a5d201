#include "model/identities/device/XDeviceListFile.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "foundation/XLogger.h"

const char* const XDeviceListFile::C_deviceListFileName = "Devices.xml";
const char* const XDeviceListFile::C_deviceListElementName = "DEVICES";

namespace
{
    // Every identity element name starts with this, so its closing tag does too.
    const char* const C_identityClosingTagStart = "</DEVICE";

    /** The names of the elements still open at the end of the text, outermost first. Enough of
        XML for our own files: declarations, comments and self-closing tags are skipped, and a
        ">" inside a quoted attribute value does not end a tag. */
    juce::StringArray xopenElements (const juce::String& text)
    {
        juce::StringArray open;
        auto p = text.getCharPointer();

        while (! p.isEmpty())
        {
            if (p.getAndAdvance() != '<')
                continue;

            const bool closing = (*p == '/');
            const bool skipped = (*p == '?' || *p == '!');

            if (closing)
                ++p;

            juce::String name;

            while (! p.isEmpty() && ! p.isWhitespace() && *p != '>' && *p != '/')
                name << juce::String::charToString (p.getAndAdvance());

            juce::juce_wchar quote = 0;
            juce::juce_wchar previous = 0;

            while (! p.isEmpty())
            {
                const auto c = p.getAndAdvance();

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    break;
                }

                previous = c;
            }

            if (skipped || name.isEmpty() || previous == '/')
                continue;

            if (closing)
            {
                if (open.size() > 0 && open[open.size() - 1] == name)
                    open.remove (open.size() - 1);
            }
            else
            {
                open.add (name);
            }
        }

        return open;
    }
}

//==============================================================================
std::unique_ptr<XDeviceID> XDeviceListFile::XcreateDeviceIDForElement (const juce::String& elementName)
{
    if (elementName.equalsIgnoreCase (XVirentolDeviceID::C_elementName))
        return std::make_unique<XVirentolDeviceID>();

    if (elementName.equalsIgnoreCase (XDevoziDeviceID::C_elementName))
        return std::make_unique<XDevoziDeviceID>();

    if (elementName.equalsIgnoreCase (XDanteDeviceID::C_elementName))
        return std::make_unique<XDanteDeviceID>();

    if (elementName.equalsIgnoreCase (XIP232DeviceID::C_elementName))
        return std::make_unique<XIP232DeviceID>();

    if (elementName.equalsIgnoreCase (XMarvessaDeviceID::C_elementName))
        return std::make_unique<XMarvessaDeviceID>();

    return nullptr;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> XDeviceListFile::XparseIdentityText (const juce::String& text)
{
    if (text.isEmpty())
        return nullptr;

    if (auto whole = juce::parseXML (text))
        return whole;

    // A file cut short still holds its complete elements: keep the text up to the end of the
    // last identity element and close what is open there.
    const auto closingTag = text.lastIndexOfIgnoreCase (C_identityClosingTagStart);

    if (closingTag < 0)
        return nullptr;

    const auto end = text.indexOfChar (closingTag, '>');

    if (end < 0)
        return nullptr;

    auto repaired = text.substring (0, end + 1);
    const auto open = xopenElements (repaired);

    for (int i = open.size(); --i >= 0;)
        repaired << "</" << open[i] << ">";

    return juce::parseXML (repaired);
}

std::unique_ptr<juce::XmlElement> XDeviceListFile::XparseIdentityFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;

    if (file.getSize() > C_maxFileSize)
    {
        XLogger::Xlog (XLogLevelWarning, "XDeviceListFile::XparseIdentityFile: Ignoring oversized "
                                         + file.getFullPathName());
        return nullptr;
    }

    auto element = XparseIdentityText (file.loadFileAsString());

    if (element == nullptr)
        XLogger::Xlog (XLogLevelWarning, "XDeviceListFile::XparseIdentityFile: Cannot read " + file.getFullPathName());

    return element;
}

//==============================================================================
std::vector<std::unique_ptr<XDeviceID>> XDeviceListFile::XreadDeviceList (const juce::File& file)
{
    std::vector<std::unique_ptr<XDeviceID>> records;

    if (! file.existsAsFile() || file.getSize() == 0)
        return records;

    auto root = XparseIdentityFile (file);

    if (root == nullptr)
        return records;

    const juce::XmlElement* list = root->getTagName().equalsIgnoreCase (C_deviceListElementName) ? root.get() : nullptr;

    for (auto* child : root->getChildIterator())
        if (list == nullptr && child->getTagName().equalsIgnoreCase (C_deviceListElementName))
            list = child;

    if (list == nullptr)
        return records;

    for (auto* child : list->getChildIterator())
    {
        if (child->isTextElement())
            continue;

        if ((int) records.size() >= C_maxDevices)
        {
            XLogger::Xlog (XLogLevelWarning, "XDeviceListFile::XreadDeviceList: More than "
                                             + juce::String (C_maxDevices) + " devices, the rest is ignored");
            break;
        }

        auto record = XcreateDeviceIDForElement (child->getTagName());

        if (record == nullptr)
        {
            XLogger::Xlog (XLogLevelWarning, "XDeviceListFile::XreadDeviceList: Skipping element "
                                             + child->getTagName().substring (0, 64));
            continue;
        }

        if (record->XloadDeviceIDXMLAttribute (child))
            records.push_back (std::move (record));
    }

    return records;
}
