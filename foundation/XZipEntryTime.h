#pragma once

#include <juce_core/juce_core.h>

/**
    The time an archive entry is stamped with. A zip entry holds local dates from 1980 to 2107
    only, and the toolkit's writer shifts a negative year for an earlier one; an earlier or later
    time becomes the nearest date the entry can hold. Pass every time given to
    juce::ZipFile::Builder through it.
*/
struct XZipEntryTime
{
    static juce::Time Xclamp (juce::Time time)
    {
        const juce::Time earliest (1980, 0, 1, 0, 0, 0, 0, true);
        const juce::Time latest (2107, 11, 31, 23, 59, 58, 0, true);
        return juce::jlimit (earliest, latest, time);
    }
};
