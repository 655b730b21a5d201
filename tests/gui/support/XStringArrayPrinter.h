#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

namespace juce
{
    /** Lets a failed comparison of two StringArrays show their texts instead of their bytes. */
    inline void PrintTo (const StringArray& texts, std::ostream* out)
    {
        *out << "[" << texts.joinIntoString (" | ").toStdString() << "]";
    }
}
