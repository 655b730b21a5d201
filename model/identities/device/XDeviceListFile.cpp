#include "model/identities/device/XDeviceListFile.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "foundation/XLogger.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"

#include <map>

const char* const XDeviceListFile::C_deviceListFileName = "Devices.xml";
const char* const XDeviceListFile::C_deviceListElementName = "DEVICES";

namespace
{
    /** Enough of XML for our own files: declarations and comments are skipped, and a ">"
        inside a quoted attribute value does not end a tag. A tag that never ends is ignored.

        Walks the text once and calls onEnd (position after it, open names) after every complete
        tag (a start tag with all its attributes keeps the record it opens when the text is cut
        later; the repair closes it); returns false when the elements open
        at some point are more than any file of ours nests, since such a text is not ours. */
    template <typename Callback>
    bool xwalkTags (const juce::String& text, Callback&& onEnd)
    {
        juce::StringArray open;
        auto p = text.getCharPointer();
        int position = 0;

        auto next = [&p, &position]
        {
            ++position;
            return p.getAndAdvance();
        };

        while (! p.isEmpty())
        {
            if (next() != '<')
                continue;

            const bool closing = (*p == '/');
            const bool skipped = (*p == '?' || *p == '!');

            if (closing)
                next();

            juce::String name;

            while (! p.isEmpty() && ! p.isWhitespace() && *p != '>' && *p != '/')
                name << juce::String::charToString (next());

            juce::juce_wchar quote = 0;
            juce::juce_wchar previous = 0;
            bool ended = false;

            while (! p.isEmpty() && ! ended)
            {
                const auto c = next();

                if (quote != 0)
                    quote = (c == quote) ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    ended = true;
                else
                    previous = c;
            }

            if (! ended || skipped || name.isEmpty())
                continue;

            if (closing)
            {
                if (open.size() == 0 || open[open.size() - 1] != name)
                    continue;

                open.remove (open.size() - 1);
            }
            else if (previous != '/')
            {
                open.add (name);

                if (open.size() > XUserDefinitionFile::C_maxDepth)
                    return false;
            }

            onEnd (position, open);
        }

        return true;
    }

    /** The text cut just after its last complete element, with the elements still open there
        closed; empty when there is no such element. Two walks, so the open names are copied
        once, not at every element. */
    juce::String xrepairText (const juce::String& text)
    {
        int end = -1;

        if (! xwalkTags (text, [&end] (int position, const juce::StringArray&) { end = position; }) || end < 0)
            return {};

        const auto kept = text.substring (0, end);
        juce::StringArray openAtEnd;
        xwalkTags (kept, [&openAtEnd, end] (int position, const juce::StringArray& open)
        {
            if (position == end)
                openAtEnd = open;
        });

        auto repaired = kept;

        for (int i = openAtEnd.size(); --i >= 0;)
            repaired << "</" << openAtEnd[i] << ">";

        return repaired;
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

    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;

    if (auto whole = XUserDefinitionFile::XparseText (text, problem, parserError))
        return whole;

    // Only a text that is not XML may be one cut short; one refused for its nesting, counts
    // or entities stays refused.
    if (problem != XUserDefinitionFile::Problem::notXML)
    {
        XLogger::Xlog (XLogLevelWarning, "XDeviceListFile::XparseIdentityText: "
                                             + XUserDefinitionFile::XdescribeProblem (problem, parserError));
        return nullptr;
    }

    // A file cut short still holds its complete elements: keep the text up to the end of the
    // last of them and close what is open there.
    const auto repaired = xrepairText (text);

    if (repaired.isEmpty())
        return nullptr;

    return XUserDefinitionFile::XparseText (repaired, problem, parserError);
}

std::unique_ptr<juce::XmlElement> XDeviceListFile::XparseIdentityFile (const juce::File& file)
{
    if (! XUtility::XisRegularFile (file))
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
std::vector<std::unique_ptr<XDeviceID>> XDeviceListFile::XreadDeviceList (const juce::File& file,
                                                                          std::vector<std::unique_ptr<juce::XmlElement>>* unread)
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

    std::map<juce::String, int> perFamily;

    for (auto* child : list->getChildIterator())
    {
        if (child->isTextElement())
            continue;

        auto record = XcreateDeviceIDForElement (child->getTagName());

        if (record == nullptr)
        {
            XLogger::Xlog (XLogLevelWarning, "XDeviceListFile::XreadDeviceList: Skipping element "
                                             + child->getTagName().substring (0, 64));
            continue;
        }

        // Each family is bounded by itself: a full family never keeps another from being read.
        auto& count = perFamily[child->getTagName().toUpperCase()];

        if (count >= C_maxDevices)
        {
            if (count == C_maxDevices)
                XLogger::Xlog (XLogLevelWarning, "XDeviceListFile::XreadDeviceList: More than " + juce::String (C_maxDevices)
                                                     + " devices of " + child->getTagName().toUpperCase()
                                                     + ", the rest is not read" + (unread != nullptr ? " (kept in the list)" : ""));
            ++count;

            if (unread != nullptr)
                unread->push_back (std::make_unique<juce::XmlElement> (*child));

            continue;
        }

        ++count;

        if (record->XloadDeviceIDXMLAttribute (child))
            records.push_back (std::move (record));
    }

    return records;
}
