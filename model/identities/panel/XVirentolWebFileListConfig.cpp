#include "model/identities/panel/XVirentolWebFileListConfig.h"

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
}
