#pragma once

#include "foundation/lookandfeel/XLookAndFeel.h"

namespace HVTest
{
    /** The program's own look and feel and fonts as the default while it lives, so that texts are
        measured as the program draws them (the toolkit's default has wider fonts). */
    struct XProgramLookAndFeel
    {
        XProgramLookAndFeel()   { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
        ~XProgramLookAndFeel()  { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

        XLookAndFeel lookAndFeel { XLookAndFeel::XgetInstalledTypefaces() };

        JUCE_DECLARE_NON_COPYABLE (XProgramLookAndFeel)
    };
}
