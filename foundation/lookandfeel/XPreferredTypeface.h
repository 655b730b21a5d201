#pragma once

#include <juce_core/juce_core.h>

/**
    Chooses a typeface family out of a short list of preferred families, as both the desktop and
    the touch-panel look-and-feels do.

    The preferred families are desktop fonts that are often missing (Linux has none of them), so
    a family counts as installed when its own name is installed, compared exactly with case, or
    else when one of its stand-ins is (XPlatform::XgetSubstituteTypefaces, best first). The family
    applied is then the installed one. This is the one place where that mapping is made.

    Pure functions of their arguments; any thread.

    @see XLookAndFeel, TactraLookAndFeel, XPlatform
*/
class XPreferredTypeface
{
public:
    /** The installed family that stands for designFamily: designFamily itself when an entry of
        installedNames equals it exactly, else the first of its stand-ins for texts of that
        language (0 to 6) that is installed, else an empty string. */
    static juce::String XfindInstalledFamily (const juce::StringArray& installedNames,
                                              const juce::String& designFamily, int language);

    /** Tries preferredFamilies[0 .. numFamilies - 1] in order and answers the index of the first
        one that is installed (by its own name or a stand-in), storing the installed family in
        family; answers -1 and leaves family as it was when none is installed. */
    static int XpickFirstInstalled (const juce::StringArray& installedNames,
                                    const juce::String* preferredFamilies, int numFamilies,
                                    int language, juce::String& family);

private:
    XPreferredTypeface() = delete;
};
