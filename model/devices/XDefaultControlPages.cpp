#include "model/devices/XDefaultControlPages.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "model/devices/XDevoziBaseDevice.h"

const juce::String XDefaultControlPages::C_panelFolder { "ThirdPartyControlScreen" };

std::unique_ptr<juce::XmlElement> XDefaultControlPages::XreadFile (const juce::File& file, int xmlType)
{
    if (! file.existsAsFile())
        return {};

    XUserDefinitionFile::Problem problem;
    juce::String error;
    auto root = XUserDefinitionFile::XparseFile (file, problem, error);

    if (root == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDefaultControlPages: " + file.getFileName() + ": "
                                         + XUserDefinitionFile::XdescribeProblem (problem, error));
        return {};
    }

    if (XUserDefinitionFile::XgetHeaderType (*root) != xmlType)
        return {};

    return root;
}

std::unique_ptr<juce::XmlElement> XDefaultControlPages::XreadPanelFile (const juce::String& fileName, int xmlType)
{
    // The name comes from a definition file: it names a file in the folder, never a path.
    if (fileName.isEmpty() || fileName.containsAnyOf ("/\\") || fileName == ".." || fileName == ".")
        return {};

    return XreadFile (XSystemSetting::XgetApplicationDataFolder().getChildFile (C_panelFolder).getChildFile (fileName), xmlType);
}

bool XDefaultControlPages::XaddPages (XDevoziBaseDevice& device, const juce::XmlElement& root, const juce::String& pageTag,
                                      const char* failureLine)
{
    bool added = false;

    for (auto* element : root.getChildIterator())
    {
        if (! element->getTagName().equalsIgnoreCase (pageTag))
            continue;

        std::unique_ptr<XBaseObject> page (XBaseObject::XcreateObject ((QueltaObjectID) C_pageObjectID, static_cast<XBaseObject*> (&device), nullptr));

        if (page == nullptr || ! page->XloadXML (element))
        {
            XLogger::Xlog (XLogLevelError, failureLine);
            return false;
        }

        device.XaddChild (page.release());
        added = true;
    }

    return added;
}
