#pragma once

#include <juce_core/juce_core.h>

/**
    The image bytes that button and wall-panel controls keep with them: read from the file the
    user picks (never while a project loads), and written to and read from the control's element
    as the toolkit's base-64 text ("<byte count>.<characters>").

    Message thread.
*/
class XControlImageData
{
public:
    /** The largest image a control keeps, in bytes. */
    static constexpr juce::int64 C_maxImageBytes = 2097152;

    /** Reads the image file the user chose: a relative name resolves against the project
        folder. False, with a log line, the bytes unchanged and message set to the user's text
        ("Image File Not Found:", "Image File larger than 2M ...", "Error opening image file :"),
        when the file is missing, larger than C_maxImageBytes, unreadable or not an image. */
    static bool XreadImageFile (const juce::String& name, const juce::File& projectFolder, juce::MemoryBlock& bytes,
                                juce::String& message);

    /** Reads the element's text form. A text without a full stop leaves the bytes unchanged
        (true); a byte count above C_maxImageBytes, or text that does not decode, is refused with
        a log line and leaves the bytes unchanged (false). */
    static bool XreadBase64 (const juce::String& text, juce::MemoryBlock& bytes, const char* owner);
};
