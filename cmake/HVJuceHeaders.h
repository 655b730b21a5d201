#pragma once

// Included first in every source of ours (the build's -include). JUCE's ListenerList stores the
// address of a local iterator that it clears before returning; GCC 12 cannot see the clearing
// after inlining and warns (-Wdangling-pointer) in each of our files that calls a listener list.
// Read here, once, with that one warning off, the header is already known wherever our code
// includes it, so the warning stays out while it still covers our own code.
#if defined (__GNUC__) && ! defined (__clang__)
 #pragma GCC diagnostic push
 #pragma GCC diagnostic ignored "-Wdangling-pointer"
 #include <juce_core/juce_core.h>
 #pragma GCC diagnostic pop
#else
 #include <juce_core/juce_core.h>
#endif
