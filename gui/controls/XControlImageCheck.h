#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    What a widget accepts as a picture before decoding it: PNG or JPEG bytes whose header gives
    a size of at most 4096 x 4096, and, for names that come from a project file, a name that
    stays inside the folder it is resolved against. Static only.
*/
class XControlImageCheck
{
public:
    static constexpr int C_maxImageSide = 4096;

    /** PNG or JPEG whose stated size is within C_maxImageSide on both sides. */
    static bool XisAcceptable (const juce::MemoryBlock& bytes);

    /** A relative name without ".." parts: it cannot leave the folder it is resolved against. */
    static bool XisContainedName (const juce::String& name);

    /** The decoded picture, or an invalid image when the bytes are not acceptable. */
    static juce::Image XdecodeAcceptable (const juce::MemoryBlock& bytes);

private:
    XControlImageCheck() = delete;
};
