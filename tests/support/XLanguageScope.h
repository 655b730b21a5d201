#pragma once

#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"

namespace HVTest
{
    /** Reads all three text tables in one language while it lives (3 German, 1 Simplified
        Chinese; see XTextTable), then restores the languages they had. */
    struct XLanguageScope
    {
        explicit XLanguageScope (int language)
            : labels (XLabelText::C_CurrentLanguage, language),
              literals (XLiteral::C_CurrentLanguage, language),
              tooltips (XTooltips::C_CurrentLanguage, language)
        {
        }

        static constexpr int german = 3;

    private:
        juce::ScopedValueSetter<int> labels, literals, tooltips;
    };
}
