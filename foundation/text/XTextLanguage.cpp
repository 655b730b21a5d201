#include "foundation/text/XTextLanguage.h"

#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"

namespace XTextLanguage
{
    void XsetCurrentLanguage (int language) noexcept
    {
        if (language < 0 || language >= XTextTable::C_numLanguages)
            language = 0;

        XLiteral::C_CurrentLanguage = language;
        XLabelText::C_CurrentLanguage = language;
        XTooltips::C_CurrentLanguage = language;
    }
}
