#include "gui/drawing/XGUIDrawingPageButtonComponent.h"

#include "gui/base/XGUIConstant.h"
#include "gui/drawing/XDrawingImageResolver.h"
#include "model/drawing/XDrawingPageButtonComponent.h"

namespace
{
    constexpr float C_cornerSize = 5.0f;
    constexpr int C_maximumTextLines = 5;
}

XGUIDrawingPageButtonComponent::XGUIDrawingPageButtonComponent (XComponent* buttonModel)
    : XGUIDrawingComponent (buttonModel)
{
}

XGUIDrawingPageButtonComponent::~XGUIDrawingPageButtonComponent()
{
    pageButtonListeners.clear();
}

void XGUIDrawingPageButtonComponent::XobjectInitialize()
{
    pressed = false;
    XGUIDrawingComponent::XobjectInitialize();
    buttonType = 0;

    if (auto* button = dynamic_cast<XDrawingPageButtonComponent*> (model))
    {
        buttonType = button->buttonType;
        xprepareImageCache();
    }
}

void XGUIDrawingPageButtonComponent::XobtainDataFromModel()
{
    XGUIDrawingComponent::XobtainDataFromModel();

    auto* button = dynamic_cast<XDrawingPageButtonComponent*> (model);

    if (button == nullptr)
        return;

    if (button->buttonType == buttonType)
    {
        xprepareImageCache();
        return;
    }

    buttonType = button->buttonType;
    xprepareImageCache();
    resized();
    repaint();
}

void XGUIDrawingPageButtonComponent::xprepareImageCache()
{
    auto* button = dynamic_cast<XDrawingPageButtonComponent*> (model);

    if (button == nullptr)
        return;

    const auto picture = XDrawingImageResolver::XresolvePicture (button->image, warned, "XGUIDrawingPageButtonComponent");

    if (picture.isValid())
    {
        image = picture;
        imageWidth = image.getWidth();
        imageHeight = image.getHeight();
    }
}

//==============================================================================
void XGUIDrawingPageButtonComponent::paint (juce::Graphics& g)
{
    baseColour = buttonType == XDrawingPageButtonComponent::C_textLabelButton ? bodyColour : juce::Colours::transparentBlack;
    XGUIDrawingComponent::paint (g);

    const auto W = getWidth(), H = getHeight();

    if (auto* button = dynamic_cast<XDrawingPageButtonComponent*> (model))
    {
        if (buttonType == XDrawingPageButtonComponent::C_imageButton)
        {
            if (image.isValid())
                g.drawImage (image, 0, 0, W, H, 0, 0, image.getWidth(), image.getHeight());
        }
        else if (buttonType == XDrawingPageButtonComponent::C_textLabelButton)
        {
            const auto text = button->buttonLabel.isNotEmpty() ? button->buttonLabel : button->pageName;
            g.setColour (textColour);
            g.setFont ((float) juce::jlimit (1, 10000, button->fontSize));
            g.drawFittedText (text, 0, 0, W, H, juce::Justification::centred, C_maximumTextLines);
        }
    }

    if (pressed)
    {
        g.setColour (XGUIConstant::C_controlButtonPressedCoverColour);
        g.fillRoundedRectangle (0.0f, 0.0f, (float) W, (float) H, C_cornerSize);
    }
}

//==============================================================================
void XGUIDrawingPageButtonComponent::xcontrolMouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void XGUIDrawingPageButtonComponent::xcontrolMouseUp (const juce::MouseEvent&)
{
    pressed = false;
    xnotifyRelease();
    repaint();
}

void XGUIDrawingPageButtonComponent::xnotifyRelease()
{
    if (auto* button = dynamic_cast<XDrawingPageButtonComponent*> (model))
    {
        const auto pageName = button->pageName;
        pageButtonListeners.call ([&pageName] (XGUIDrawingPageButtonListener& l) { l.XpageButtonPressedHandler (pageName); });
    }
}
