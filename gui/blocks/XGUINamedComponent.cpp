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

void XGUINamedComponent::xpaintIcon (juce::Graphics& g, int top)
{
    const auto W = getWidth();

    if (W > iconWidth + 2)
    {
        g.drawImageAt (iconImage, (W - iconWidth) / 2, top);
        return;
    }

    const auto scaledWidth = W - 2;
    const auto scaledHeight = iconWidth > 0 ? iconHeight * scaledWidth / iconWidth : iconHeight;
    g.drawImage (iconImage, 1, top, scaledWidth, scaledHeight, 0, 0, iconWidth, iconHeight);
}

void XGUINamedComponent::paint (juce::Graphics& g)
{
    XGUISizableComponent::paint (g);

    auto* named = XgetNamedModel();

    if (named == nullptr)
        return;

    const auto W = getWidth();
    const auto H = getHeight();
    const auto hasIcon = ! moveResizeInProgress && iconImage.isValid();

    if (hasIcon && iconImage.getHeight() <= 15)
    {
        xpaintIcon (g, 3);
        paintCursor = iconImage.getHeight() + 3;
    }
    else
    {
        paintCursor += 2;
    }

    juce::Rectangle<int> box;

    switch (namePosition)
    {
        case 1: box = { 3, paintCursor, W - 6, C_nameBarHeight }; paintCursor += C_nameBarHeight; break;
        case 2: box = { 3, 3, C_nameBarHeight, H - 6 }; break;
        case 3: box = { W - 18, 3, C_nameBarHeight, H - 6 }; break;
        default: break;
    }

    if (! box.isEmpty())
    {
        g.setColour (bodyColour);
        g.fillRoundedRectangle (box.toFloat(), 5.0f);
        g.setColour (textColour);
        g.setFont (juce::Font ((float) juce::jmax (1, named->fontSize)));
        g.drawText (named->name, box, juce::Justification::centred, true);
    }

    if (hasIcon && iconImage.getHeight() >= 16)
    {
        xpaintIcon (g, 18);
        paintCursor += iconImage.getHeight() + 3;
    }
}
