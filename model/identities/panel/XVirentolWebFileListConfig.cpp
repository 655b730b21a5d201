#include "model/identities/panel/XVirentolWebFileListConfig.h"
#include "foundation/XLogger.h"

XVirentolWebFileListConfig::XVirentolWebFileListConfig() = default;

XVirentolWebFileListConfig::~XVirentolWebFileListConfig() = default;

void XVirentolWebFileListConfig::XaddFileNameToList (const juce::String& filePath, const juce::String& targetPath)
{
    filePaths.add (filePath);
    fileTargets.add (targetPath);
}

void XVirentolWebFileListConfig::XaddResourceNameToList (const juce::String& resourceName, const juce::String& targetPath)
{
    resourceNames.add (resourceName);
    resourceTargets.add (targetPath);
}

void XVirentolWebFileListConfig::XclearArrays()
{
    filePaths.clear();
    fileTargets.clear();
    resourceNames.clear();
    resourceTargets.clear();
    fileContents.clear();
}

bool XVirentolWebFileListConfig::XloadFileContents()
{
    fileContents.clearQuick();

    for (auto& path : filePaths)
    {
        const juce::File file (path);
        juce::MemoryBlock bytes;

        // The path is logged, never the bytes: one of the files holds the site's passwords.
        if (! file.existsAsFile() || file.getSize() > C_maxFileBytes || ! file.loadFileAsData (bytes))
        {
            XLogger::Xlog (XLogLevelError, "XVirentolWebFileListConfig::XloadFileContents: cannot read " + path);
            fileContents.clear();
            return false;
        }

        fileContents.add (std::move (bytes));
    }

    return true;
}
