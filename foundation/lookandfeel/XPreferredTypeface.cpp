#include "foundation/lookandfeel/XPreferredTypeface.h"
#include "foundation/platform/XPlatform.h"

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
