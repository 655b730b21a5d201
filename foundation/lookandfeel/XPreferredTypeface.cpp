#include "foundation/lookandfeel/XPreferredTypeface.h"
#include "foundation/platform/XPlatform.h"
#include "foundation/XLogger.h"
#include "foundation/XVersion.h"

#include <juce_graphics/juce_graphics.h>

#include <mutex>

juce::String XPreferredTypeface::XfindInstalledFamily (const juce::StringArray& installedNames,
                                                       const juce::String& designFamily, int language)
{
    if (designFamily.isEmpty() || installedNames.isEmpty())
        return {};

    // Case matters: a font listed as "arial" is a different family from "Arial".
    if (installedNames.contains (designFamily, false))
        return designFamily;

    for (auto& standIn : XPlatform::XgetSubstituteTypefaces (designFamily, language))
        if (installedNames.contains (standIn, false))
            return standIn;

    return {};
}

int XPreferredTypeface::XpickFirstInstalled (const juce::StringArray& installedNames,
                                             const juce::String* preferredFamilies, int numFamilies,
                                             int language, juce::String& family)
{
    for (int k = 0; k < numFamilies; ++k)
    {
        auto installed = XfindInstalledFamily (installedNames, preferredFamilies[k], language);

        if (installed.isNotEmpty())
        {
            family = installed;
            return k;
        }
    }

    return -1;
}

//==============================================================================
int XPreferredTypeface::XaddFontCollections (const juce::Array<juce::File>& collections, const juce::File& linkFolder)
{
    // The toolkit's font scan takes files named .ttf, .otf, .pfb or .pcf only, although it reads
    // every face of a file it takes. A collection (.ttc) is therefore linked under an .otf name
    // in a folder of the user's own, and that folder is scanned like the system's font folders.
    juce::Array<juce::File> present;

    for (auto& file : collections)
        if (file.existsAsFile())
            present.add (file);

    if (present.isEmpty())
        return 0;

    if (! linkFolder.createDirectory())
    {
        XLogger::Xlog (XLogLevelWarning, "XPreferredTypeface: cannot create the font link folder " + linkFolder.getFullPathName());
        return 0;
    }

    int added = 0;

    for (auto& file : present)
    {
        auto link = linkFolder.getChildFile (file.getFileNameWithoutExtension() + ".otf");

        // A link left by an earlier run stays when it still points at the same file; anything
        // else of that name is replaced.
        if (! (link.isSymbolicLink() && link.getLinkedTarget() == file))
        {
            link.deleteFile();

            if (! file.createSymbolicLink (link, true))
            {
                XLogger::Xlog (XLogLevelWarning, "XPreferredTypeface: cannot link the font collection " + file.getFullPathName());
                continue;
            }
        }

        ++added;
    }

    if (added > 0)
        juce::Typeface::scanFolderForFonts (linkFolder);

    return added;
}

juce::StringArray XPreferredTypeface::XfindAllTypefaceNames (int language)
{
    if (language != 1 && language != 2)
        return juce::Font::findAllTypefaceNames();

    // Debian's fonts-noto-cjk holds the Chinese Noto families (Latin letters included) only as
    // collections. Without them a Chinese user interface falls back to Droid Sans Fallback,
    // which has no Latin letters: names, numbers and English texts would be drawn as boxes.
    static std::once_flag once;

    std::call_once (once, []
    {
        const juce::File folder ("/usr/share/fonts/opentype/noto");
        const juce::Array<juce::File> collections { folder.getChildFile ("NotoSansCJK-Regular.ttc"),
                                                    folder.getChildFile ("NotoSansCJK-Bold.ttc") };

        auto cache = juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {});
        auto cacheFolder = (cache.isNotEmpty() && juce::File::isAbsolutePath (cache))
                               ? juce::File (cache)
                               : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");

        XaddFontCollections (collections, cacheFolder.getChildFile (XVersion::C_applicationName).getChildFile ("font-links"));
    });

    return juce::Font::findAllTypefaceNames();
}
