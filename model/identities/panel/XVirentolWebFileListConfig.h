#pragma once

#include <juce_core/juce_core.h>

/**
    The web files and embedded resources a site-manager device serves, each with the path it
    gets on the device, as the compile step lists them for the device proxy that uploads them.

    The files' bytes are read into the list before it is handed over (XloadFileContents): the
    proxy uploads those, so a recompile that rewrites the files during an upload, or another
    site manager's files, never reach this upload.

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

    /** Empties all the lists. */
    void XclearArrays();

    /** Reads every listed file into fileContents, in list order. False (logged, contents
        emptied) when a file is missing, unreadable or larger than C_maxFileBytes. Message
        thread, before the list is handed over. */
    bool XloadFileContents();

    juce::uint64 deviceID = 0;
    juce::StringArray filePaths;
    juce::StringArray fileTargets;
    juce::StringArray resourceNames;
    juce::StringArray resourceTargets;

    /** The bytes of filePaths[i] at index i once XloadFileContents has run. */
    juce::Array<juce::MemoryBlock> fileContents;

    static constexpr juce::int64 C_maxFileBytes = 16 * 1024 * 1024;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolWebFileListConfig)
};
