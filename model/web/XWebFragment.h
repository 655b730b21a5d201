#pragma once

#include <juce_core/juce_core.h>

/**
    Pieces every web fragment writer shares: the head of an object-list entry, its type and
    name line, and the HTML lines that differ only by class, id suffix and read-only state.

    Message thread (the site compile); no state.
*/
namespace XWebFragment
{
    /** "G_objectList[n] =\n{\n" for the current object index n, which then advances by one. */
    juce::String XentryHead (int& objectIndex);

    /** The type and name line: objType:"T", objName:"X_<id>", a blank and a line feed. */
    juce::String XobjectLine (const juce::String& objectType, juce::uint16 componentID);

    /** "X_<id>" followed by the suffix. */
    juce::String XelementID (juce::uint16 componentID, const char* suffix);

    /** "   <div class="C" id="X_<id>_S" >\n": a block's opening body line. */
    juce::String XopenLine (const char* className, juce::uint16 componentID, const char* suffix);

    /** "   <div class="C" id="X_<id>_S"></div>\n": an inner element. With the blank, the form
        "... id="X_<id>_S" ></div>\n" the dial buttons use. */
    juce::String XelementLine (const char* className, juce::uint16 componentID, const char* suffix, bool blankBeforeEnd = false);

    /** The value holder line and its value field line (closing the holder): the field is
        "readonly" for a read-only control. */
    juce::String XvalueLines (const char* holderClass, const char* valueClass, juce::uint16 componentID, bool readOnly);

    /** The offline cover, closing the block's body. */
    juce::String XcoverLine (juce::uint16 componentID);

    /** The entry's closing "\n};\n". */
    inline const char* const C_entryEnd = "\n};\n";
}
