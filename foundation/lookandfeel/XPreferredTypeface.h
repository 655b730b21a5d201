#pragma once

#include <juce_core/juce_core.h>

/**
    Chooses a typeface family out of a short list of preferred families, as both the desktop and
    the touch-panel look-and-feels do.

    The preferred families are desktop fonts that are often missing (Linux has none of them), so
    a family counts as installed when its own name is installed, compared exactly with case, or
    else when one of its stand-ins is (XPlatform::XgetSubstituteTypefaces, best first). The family
    applied is then the installed one. This is the one place where that mapping is made.

    The pick functions are pure functions of their arguments; any thread.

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

    /** The typeface families installed on this system, as the look-and-feels choose from for a
        user-interface language (0 to 6): the toolkit's list; for Chinese (1 and 2) after the
        faces of the system's font collections that the toolkit's own scan leaves out have been
        added to it, once per process (see the source: Debian ships its Chinese families with
        Latin letters only as collections; adding them costs a few hundred milliseconds, which
        other languages are spared). Scans the font folders, so it is slow the first time; any
        thread, one at a time. */
    static juce::StringArray XfindAllTypefaceNames (int language);

    /** Makes the faces of the font collection files given visible to the toolkit, through links
        of their own in linkFolder (created when missing) that the toolkit's scan accepts; a file
        that does not exist is left out. Answers the number of collections added. Exposed for
        the tests; XfindAllTypefaceNames calls it once with the system's collections. */
    static int XaddFontCollections (const juce::Array<juce::File>& collections, const juce::File& linkFolder);

private:
    XPreferredTypeface() = delete;
};
