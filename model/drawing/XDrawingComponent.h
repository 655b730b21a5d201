#pragma once

#include "model/core/components/XDragableComponent.h"
#include "model/core/QueltaPropertyID.h"

class XPropertyDataList;

/**
    The common base of the drawing items: the non-control graphics of panels, the system
    drawing and the schematics (labels, shapes, images, page and logout buttons, the web
    browser). Every item is one "COMPONENT" element holding the inherited attributes and then
    its own; booleans of the items are written only when true, as "TRUE".

    Never made on its own: the factory makes the item classes.

    Message thread only.

    @see XDrawingLabelComponent, XDrawingImageComponent, XDrawingPageButtonComponent
*/
class XDrawingComponent : public XDragableComponent
{
public:
    XDrawingComponent() = default;
    ~XDrawingComponent() override = default;

    /** Writes the item as one "COMPONENT" element; false as soon as a write fails. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** Drawing items draw themselves (or nothing): never the generic component box. */
    bool XgetDXFBoxAppearance (juce::uint32& fillColour, juce::String& label, int& labelXOffset) override;

    //==============================================================================
    /** Paste permissions of the labels and shapes: system drawing, DSP schematic, touch, PC,
        web, Lua and Devozi panels, control-logic schematic. */
    static constexpr juce::uint32 C_shapePasteTargets = C_pasteTargetProject | C_pasteTargetDSPSchematic
                                                        | C_pasteTargetTouchPanel | C_pasteTargetPCPanel
                                                        | C_pasteTargetWebPanel | C_pasteTargetLuaDevoziPanel
                                                        | C_pasteTargetControlSchematic;

    /** Paste permissions of images, page and logout buttons and the web browser: system
        drawing, touch, PC, web, Lua and Devozi panels. */
    static constexpr juce::uint32 C_panelPasteTargets = C_pasteTargetProject | C_pasteTargetTouchPanel
                                                        | C_pasteTargetPCPanel | C_pasteTargetWebPanel
                                                        | C_pasteTargetLuaDevoziPanel;

protected:
    /** The attribute name inside a tag constant (" NAME=\"" gives "NAME"). */
    static juce::String xnameOf (const juce::String& tag);

    /** Writes tag, "TRUE" and the closing quote when the flag is set; true otherwise. */
    static bool xwriteFlag (juce::OutputStream* stream, const juce::String& tag, bool flag);

    /** Writes tag, the escaped text and the closing quote when the text is not empty. */
    static bool xwriteText (juce::OutputStream* stream, const juce::String& tag, const juce::String& text);

    /** The read-only flag of the item's own property rows: editable only when both request
        flags allow it and the item is not marked non-editable. */
    bool xrowsReadOnly (bool flag1, bool flag2) const noexcept { return ! (flag1 && flag2 && ! nonEditable); }

    /** Offers the line thicknesses "1" to "10" for a thickness row (the item stores any integer). */
    static void xofferLineThicknesses (XPropertyDataList& list, QueltaPropertyID id);

    /** The item's top-left corner in drawing coordinates. */
    juce::Point<int> xdxfCorner (const juce::Point<int>& origin) const noexcept { return { origin.x + x, origin.y - y }; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingComponent)
};
