#include "foundation/widgets/titlebar/XTitleBar.h"

#include "foundation/XLogger.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/XEmbeddedImage.h"

namespace
{
    constexpr int C_titleBarHeight[] = { 15, 30, 30, 0 };
    constexpr int C_contentTop[] = { 17, 32, 32, 2 };
    constexpr int C_lastRow = 3;

    int xrowOf (int type) noexcept   { return type >= 0 && type < C_lastRow ? type : C_lastRow; }
}

const char* const XTitleBar::C_buttonImageName[QueltaTitleBarButtonsCount] =
{
    "CloseButton_png", "SaveButton_png", "PinButton_png", "PinnedButton_png", "TileButton_png",
    "TileResumeButton_png", "MuteButton_png", "UnmuteButton_png", "MaximizeButton_png",
    "MinimizeButton_png", "ResumeButton_png", nullptr, nullptr, "DeviceResource_png",
};

const int XTitleBar::C_buttonTooltip[QueltaTitleBarButtonsCount] =
{
    37, 17, -1, -1, 21, 22, 18, 19, 38, 40, 39, -1, -1, 41,
};

int XTitleBar::XgetTitleBarHeight (int type) noexcept   { return C_titleBarHeight[xrowOf (type)]; }
int XTitleBar::XgetContentTop (int type) noexcept       { return C_contentTop[xrowOf (type)]; }

std::unique_ptr<juce::ImageButton> XTitleBar::XcreateImageButton (const char* imageName, int tooltipID,
                                                                   juce::Button::Listener* listener)
{
    auto image = XEmbeddedImage::XgetImage (imageName);

    if (! image.isValid())
        return nullptr;

    auto button = std::make_unique<juce::ImageButton>();
    button->setButtonText ({});
    button->addListener (listener);
    button->setImages (false, true, true,
                       image, 0.7f, juce::Colours::transparentBlack,
                       image, 1.0f, juce::Colours::transparentBlack,
                       image, 0.7f, juce::Colours::transparentBlack);

    if (tooltipID >= 0)
        button->setTooltip (XTooltips::XgetText (tooltipID));

    return button;
}

//==============================================================================
XTitleBar::XTitleBar() = default;

XTitleBar::~XTitleBar()
{
    for (auto& button : buttons)
        if (button != nullptr)
            button->removeListener (this);

    if (zoomSlider != nullptr)
        zoomSlider->removeListener (this);
}

bool XTitleBar::XisButtonShown (int id) const noexcept
{
    return id >= 0 && id < QueltaTitleBarButtonsCount && buttonShown[(size_t) id];
}

juce::ImageButton* XTitleBar::XgetButton (int id) const noexcept
{
    return id >= 0 && id < QueltaTitleBarButtonsCount ? buttons[(size_t) id].get() : nullptr;
}

void XTitleBar::XshowButton (QueltaTitleBarButtons id)
{
    if (id < 0 || id >= QueltaTitleBarButtonsCount)
        return;

    const auto slot = (size_t) id;

    if (buttons[slot] != nullptr)
    {
        buttonShown[slot] = true;
        buttons[slot]->setVisible (true);
        return;
    }

    if (C_buttonImageName[slot] == nullptr)
    {
        buttonShown[slot] = false;
        return;
    }

    auto button = XcreateImageButton (C_buttonImageName[slot], C_buttonTooltip[slot], this);

    if (button == nullptr)
        return;

    button->setBounds (0, 0, 13, 13);
    addAndMakeVisible (*button);
    buttons[slot] = std::move (button);
    buttonShown[slot] = true;
}

void XTitleBar::XhideButton (QueltaTitleBarButtons id)
{
    if (id < 0 || id >= QueltaTitleBarButtonsCount || buttons[(size_t) id] == nullptr)
        return;

    buttonShown[(size_t) id] = false;
    buttons[(size_t) id]->setVisible (false);
}

void XTitleBar::XshowSlider()
{
    if (zoomSlider == nullptr)
    {
        zoomSlider = std::make_unique<juce::Slider>();
        zoomSlider->setRange (C_minimumZoom, C_maximumZoom, 0.01);
        zoomSlider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        zoomSlider->setValue (1.0, juce::sendNotificationAsync);
        zoomSlider->addListener (this);
        zoomSlider->setBounds (0, 0, 70, 13);
        addAndMakeVisible (*zoomSlider);
        zoomScale = 1.0;
    }

    sliderShown = true;
    zoomSlider->setVisible (true);
}

void XTitleBar::XhideSlider()
{
    if (zoomSlider == nullptr)
        return;

    sliderShown = false;
    zoomSlider->setVisible (false);
}

void XTitleBar::XsetSliderScale (double scale)
{
    zoomScale = juce::jlimit (C_minimumZoom, C_maximumZoom, scale);

    if (zoomSlider == nullptr)
        return;

    // Only shows the scale: the caller applies it. An asynchronous notice here would lay the
    // content out again later, after input that came behind the change had met the old scale.
    zoomSlider->setValue (zoomScale, juce::dontSendNotification);
}

void XTitleBar::XaddTitleBarListener (XTitleBarListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void XTitleBar::XremoveTitleBarListener (XTitleBarListener* listener)
{
    listeners.remove (listener);
}

void XTitleBar::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    for (int id = 0; id < QueltaTitleBarButtonsCount; ++id)
    {
        if (buttons[(size_t) id].get() == button)
        {
            xcallListeners ([id] (XTitleBarListener& l) { l.XtitleButtonActionHandler (id); });
            return;
        }
    }

    XLogger::Xlog (XLogLevelError, "XTitleBar::buttonClicked: Unknown Button clicked!");
}

void XTitleBar::sliderValueChanged (juce::Slider* slider)
{
    if (slider == nullptr)
        return;

    zoomScale = slider->getValue();
    const auto scale = zoomScale;
    xcallListeners ([scale] (XTitleBarListener& l) { l.XtitleZoomScaleChangedHandler (scale); });
}

//==============================================================================
void XTitleBar::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    pressPosition = e.position;
    xcallListeners ([] (XTitleBarListener& l) { l.XtitleSelectedHandler(); });
    selected = true;
    repaint();
    xcallListeners ([] (XTitleBarListener& l) { l.XtitleDragStartHandler(); });
}

void XTitleBar::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    const auto dx = juce::roundToInt (e.position.x - pressPosition.x);
    const auto dy = juce::roundToInt (e.position.y - pressPosition.y);
    xcallListeners ([dx, dy] (XTitleBarListener& l) { l.XtitleDragEventHandler (dx, dy); });
}

void XTitleBar::mouseUp (const juce::MouseEvent& e)
{
    // A release event carries the modifiers from before the release, so the ended press shows.
    if (! e.mods.isLeftButtonDown())
        return;

    xcallListeners ([] (XTitleBarListener& l) { l.XtitleDragEndHandler(); });
}

void XTitleBar::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    if (! selected)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 0x80));

    if (title.isNotEmpty())
    {
        g.setColour (juce::Colours::white);
        g.setFont (XgetTitleFont());
        g.drawText (title, XgetTitleBox(), juce::Justification::centredLeft, true);
    }
}

juce::Rectangle<int> XTitleBar::XgetTitleBox() const
{
    // The title ends before the leftmost button or the zoom slider, so that on a narrow panel
    // it is shortened with an ellipsis instead of running under them.
    int right = 410;

    for (auto* child : getChildren())
        if (child->isVisible())
            right = juce::jmin (right, child->getX() - 4);

    return { 10, 0, juce::jmax (0, right - 10), getHeight() };
}

juce::Font XTitleBar::XgetTitleFont()
{
    return juce::Font();
}

int XTitleBar::XgetWidthForTitle (const juce::String& text) const
{
    // The layout of resized: the shown buttons from the right, 14 pixels each, then the slider
    // 71 pixels left of them when at least 111 pixels are left, else squeezed over the title.
    int buttonsWidth = 0;

    for (size_t id = 0; id < buttons.size(); ++id)
        if (buttons[id] != nullptr && buttonShown[id])
            buttonsWidth += 14;

    const auto titleWidth = juce::jmin (400, (int) std::ceil (XgetTitleFont().getStringWidthFloat (text)));
    const auto beforeButtons = 10 + titleWidth + 4 + (zoomSlider != nullptr && sliderShown ? 71 : 0);
    return buttonsWidth + (zoomSlider != nullptr && sliderShown ? juce::jmax (111, beforeButtons) : beforeButtons);
}

void XTitleBar::resized()
{
    auto x = getWidth();

    for (size_t id = 0; id < buttons.size(); ++id)
    {
        if (buttons[id] != nullptr && buttonShown[id])
        {
            x -= 14;
            buttons[id]->setBounds (x, 1, buttons[id]->getWidth(), buttons[id]->getHeight());
        }
    }

    if (zoomSlider != nullptr && sliderShown)
    {
        if (x < 111)
            zoomSlider->setBounds (40, 1, x - 41, 10);
        else
            zoomSlider->setBounds (x - 71, 1, 70, 10);
    }
}
