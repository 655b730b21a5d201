#pragma once

#include <juce_core/juce_core.h>

/**
    The web files and embedded resources a site-manager device serves, each with the path it
    gets on the device, as the compile step lists them for the device proxy that uploads them.

    Reference-counted; filled on the message thread, read by the proxy's thread afterwards.
*/
class XVirentolWebFileListConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XVirentolWebFileListConfig>;

    XVirentolWebFileListConfig();
    ~XVirentolWebFileListConfig() override;

    /** Adds a file on this computer and its path on the device. */
    void XaddFileNameToList (const juce::String& filePath, const juce::String& targetPath);

    /** Adds an embedded resource and its path on the device. */
    void XaddResourceNameToList (const juce::String& resourceName, const juce::String& targetPath);

    /** Empties all four lists. */
    void XclearArrays();

    juce::uint64 deviceID = 0;
    juce::StringArray filePaths;
    juce::StringArray fileTargets;
    juce::StringArray resourceNames;
    juce::StringArray resourceTargets;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolWebFileListConfig)
};
