#pragma once

#include "foundation/XUntrustedImage.h"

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

    /** The longest side, in pixels, of an image read from a file: a few kilobytes of PNG can
        state a picture that takes gigabytes once decoded. */
    static constexpr int C_maxImageSide = XUntrustedImage::C_maxSide;

    /** Reads the image file the user chose: a relative name resolves against the project
        folder. False, with a log line, the bytes unchanged and message set to the user's text
        ("Image File Not Found:", "Image File larger than 2M ...", "Error opening image file :"),
        when the file is missing, larger than C_maxImageBytes, unreadable, not a PNG or JPEG
        picture, stating a side over C_maxImageSide, or not decodable. The check decodes the
        picture: given decoded, that picture is handed over instead of being thrown away. */
    static bool XreadImageFile (const juce::String& name, const juce::File& projectFolder, juce::MemoryBlock& bytes,
                                juce::String& message, juce::Image* decoded = nullptr);

    /** Reads the element's text form. A text without a full stop leaves the bytes unchanged
        (true); a byte count above C_maxImageBytes, fewer characters than the count needs, or text
        that does not decode, is refused with a log line and leaves the bytes unchanged (false). */
    static bool XreadBase64 (const juce::String& text, juce::MemoryBlock& bytes, const char* owner);

    /** True when the name is the name of an embedded resource (such an image is found again
        by its name, so its bytes are not written into the file). */
    static bool XisEmbeddedResource (const juce::String& name);

    /** True for a name without folder separators or a drive colon, and not "." or "..". */
    static bool XisBareName (const juce::String& name);

    /** The image name a file may give: a bare name as it stands; a path is cut to its last
        part (logged as a warning), or to nothing when that is no bare name either. A file
        someone sent us must not make us read whatever its path points to. */
    static juce::String XbareImageNameFromFile (const juce::String& name, const char* owner);
};
