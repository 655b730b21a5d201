#include "gui/controls/XControlImageCheck.h"
#include "foundation/XUntrustedImage.h"

bool XControlImageCheck::XisAcceptable (const juce::MemoryBlock& bytes)
{
    int w = 0, h = 0;
    return XUntrustedImage::XreadHeaderSize (bytes, w, h) && w > 0 && h > 0 && w <= C_maxImageSide && h <= C_maxImageSide;
}

bool XControlImageCheck::XisContainedName (const juce::String& name)
{
    if (name.isEmpty() || juce::File::isAbsolutePath (name) || name.startsWithChar ('~') || name.startsWithChar ('\\'))
        return false;

    juce::StringArray parts;
    parts.addTokens (name, "/\\", {});
    return ! parts.contains ("..");
}

juce::Image XControlImageCheck::XdecodeAcceptable (const juce::MemoryBlock& bytes)
{
    if (! XisAcceptable (bytes))
        return {};

    return XUntrustedImage::Xdecode (bytes, C_maxImageSide);
}
