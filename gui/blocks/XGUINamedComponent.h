#pragma once

#include "gui/base/XGUISizableComponent.h"

class XNamedComponent;

/**
    A sizable canvas object with a name label and an optional icon from its definition: the
    label goes across the top (name position 1), down the left (2) or right side (3), or is
    left out (0).

    Message thread only.

    @see XGUISizableComponent, XGUIConnectivityComponent
*/
class XGUINamedComponent : public XGUISizableComponent
{
public:
    explicit XGUINamedComponent (XComponent* model);

    /** The sizable paint, then icon and name label; leaves the paint cursor below them. */
    void paint (juce::Graphics& g) override;

    /** The model as a named component, or null. */
    XNamedComponent* XgetNamedModel() const noexcept;

    /** Where and in which font the name is drawn at the present size: across the top, a name
        too long for the box steps down from the model's font size to C_smallestNameFont before
        it is shortened with an ellipsis. An empty box when no name is drawn. */
    struct XNameLayout
    {
        juce::Rectangle<int> box;
        juce::Font font;
    };

    XNameLayout XgetNameLayout() const;

    /** The least block width at which the name is drawn whole across the top in the model's
        own font size (0 without a name or for a name down a side). */
    int XgetNameWidth() const;

    int namePosition = 1;

    /** Where the picture is drawn when its top edge is at top: centred, scaled down to the
        block's width, and ending above iconBottom when that is set (above 0). */
    juce::Rectangle<int> XgetIconArea (int top) const;

    /** Above 0: the picture below the name ends above this y (the block has something of its
        own there, such as the labels of its card slots), scaled down to fit. */
    int iconBottom = 0;

    static constexpr int C_nameBarHeight = 15;

    /** The smallest font a name across the top steps down to before it is shortened. */
    static constexpr float C_smallestNameFont = 9.0f;

private:
    /** The name's box for the name position, with the paint cursor before the label. */
    juce::Rectangle<int> xnameBox (int cursor) const;

    /** The paint cursor at the name label: below a small icon, else 2 further down. */
    int xcursorAtName (int cursor) const;

    void xpaintIcon (juce::Graphics& g, int top);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUINamedComponent)
};
