#include "gui/blocks/XGUINamedComponent.h"

#include "model/core/components/XNamedComponent.h"

XGUINamedComponent::XGUINamedComponent (XComponent* modelToShow)
    : XGUISizableComponent (modelToShow)
{
}

XNamedComponent* XGUINamedComponent::XgetNamedModel() const noexcept
{
    return dynamic_cast<XNamedComponent*> (model);
}

juce::Rectangle<int> XGUINamedComponent::XgetIconArea (int top) const
{
    const auto W = getWidth();
    auto width = iconWidth;
    auto height = iconHeight;

    if (W <= iconWidth + 2)
    {
        width = W - 2;
        height = iconWidth > 0 ? iconHeight * width / iconWidth : iconHeight;
    }

    // Room below the name ends where the block shows something of its own.
    if (iconBottom > top && top + height > iconBottom && height > 0)
    {
        const auto room = iconBottom - top;
        width = width * room / height;
        height = room;
    }

    return { (W - width) / 2, top, width, height };
}

void XGUINamedComponent::xpaintIcon (juce::Graphics& g, int top)
{
    const auto area = XgetIconArea (top);

    if (area.getWidth() == iconWidth && area.getHeight() == iconHeight)
        g.drawImageAt (iconImage, area.getX(), top);
    else
        g.drawImage (iconImage, area.getX(), top, area.getWidth(), area.getHeight(), 0, 0, iconWidth, iconHeight);
}

juce::Rectangle<int> XGUINamedComponent::xnameBox (int cursor) const
{
    const auto W = getWidth();
    const auto H = getHeight();

    switch (namePosition)
    {
        case 1: return { 3, cursor, W - 6, C_nameBarHeight };
        case 2: return { 3, 3, C_nameBarHeight, H - 6 };
        case 3: return { W - 18, 3, C_nameBarHeight, H - 6 };
        default: return {};
    }
}

int XGUINamedComponent::xcursorAtName (int cursor) const
{
    const auto hasIcon = ! moveResizeInProgress && iconImage.isValid();
    return hasIcon && iconImage.getHeight() <= 15 ? iconImage.getHeight() + 3 : cursor + 2;
}

XGUINamedComponent::XNameLayout XGUINamedComponent::XgetNameLayout() const
{
    auto* named = XgetNamedModel();
    const auto size = named != nullptr ? (float) juce::jmax (1, named->fontSize) : 1.0f;
    XNameLayout layout { named != nullptr ? xnameBox (xcursorAtName (0)) : juce::Rectangle<int>(), juce::Font (size) };

    // A block already at its largest width (or a long name the user typed) keeps the name whole
    // in a smaller font first; only below the floor does the ellipsis take over.
    if (named == nullptr || namePosition != 1 || layout.box.isEmpty())
        return layout;

    const auto room = (float) layout.box.getWidth();

    for (auto step = size; step > C_smallestNameFont && layout.font.getStringWidthFloat (named->name) > room;)
    {
        step = juce::jmax (C_smallestNameFont, step - 0.5f);
        layout.font = juce::Font (step);
    }

    return layout;
}

int XGUINamedComponent::XgetNameWidth() const
{
    auto* named = XgetNamedModel();

    if (named == nullptr || namePosition != 1 || named->name.isEmpty())
        return 0;

    // The label's box keeps 3 pixels each side; one more each side keeps the text off the
    // box's rounded ends.
    const juce::Font font ((float) juce::jmax (1, named->fontSize));
    return (int) std::ceil (font.getStringWidthFloat (named->name)) + 8;
}

void XGUINamedComponent::paint (juce::Graphics& g)
{
    XGUISizableComponent::paint (g);

    auto* named = XgetNamedModel();

    if (named == nullptr)
        return;

    const auto hasIcon = ! moveResizeInProgress && iconImage.isValid();

    if (hasIcon && iconImage.getHeight() <= 15)
        xpaintIcon (g, 3);

    paintCursor = xcursorAtName (paintCursor);
    const auto box = xnameBox (paintCursor);

    if (namePosition == 1)
        paintCursor += C_nameBarHeight;

    if (! box.isEmpty())
    {
        g.setColour (bodyColour);
        g.fillRoundedRectangle (box.toFloat(), 5.0f);
        g.setColour (textColour);
        g.setFont (XgetNameLayout().font);
        g.drawText (named->name, box, juce::Justification::centred, true);
    }

    if (hasIcon && iconImage.getHeight() >= 16)
    {
        xpaintIcon (g, 18);
        paintCursor += iconImage.getHeight() + 3;
    }
}
