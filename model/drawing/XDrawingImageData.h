#pragma once

#include <juce_core/juce_core.h>

/**
    The picture an image item or an image page button keeps: its name (a file name, a
    resource name or the panel image name the upload gave it), its bytes, whether the upload
    put it into the device's image set (the system image flag) and whether the view must
    fetch the bytes again because the name changed. Written as three attributes: the name,
    the bytes (the toolkit's base-64 text, left out when the name is a resource name, which
    finds the bytes again) and the flag ("TRUE" only when set).

    Message thread only.

    @see XDrawingImageComponent, XDrawingPageButtonComponent, XControlImageData
*/
class XDrawingImageData
{
public:
    XDrawingImageData() = default;

    /** A new item's picture: no name, the system image flag set, nothing to fetch. The bytes
        stay as they are. */
    void XinitialisePicture();

    /** Copies everything into target (the bytes only when target is another picture). */
    void XcopyTo (XDrawingImageData& target) const;

    /** Reads the three attributes (names without their tag decoration): a path is cut to its
        bare name, bytes above the 2 MiB limit or damaged are refused with a log line under
        owner's name and leave the bytes as they were. */
    void XreadAttributes (const juce::XmlElement& element, const juce::String& nameAttribute,
                          const juce::String& dataAttribute, const juce::String& systemAttribute, const char* owner);

    /** Writes the three attributes through their tags; false as soon as a write fails. */
    bool XwriteAttributes (juce::OutputStream* stream, const juce::String& nameTag, const juce::String& dataTag,
                           const juce::String& systemTag) const;

    /** Replaces the bytes with the named image file's (relative names resolve against the
        working folder); false with the user's message, the bytes unchanged, otherwise. */
    bool XloadFromFile (const juce::String& fileName, juce::String& message);

    //==============================================================================
    juce::String name;
    juce::MemoryBlock data;
    bool systemImage = true;
    bool reload = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingImageData)
};
