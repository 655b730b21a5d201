#pragma once

/**
    The current language of the three text tables (labels, messages, tooltips) is one choice:
    texts looked up from now on use it. Message thread only.
*/
namespace XTextLanguage
{
    /** Makes language (0 to 6; anything else reads as English) current in all three tables. */
    void XsetCurrentLanguage (int language) noexcept;
}
