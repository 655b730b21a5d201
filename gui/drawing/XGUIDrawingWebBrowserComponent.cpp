#include "gui/drawing/XGUIDrawingWebBrowserComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"

namespace
{
    const char* const C_buttonImages[] = { "WebHome_png", "WebBack_png", "WebForward_png", "WebRefresh_png" };
    const char* const C_caption = "Embedded Web Browser";
}

XGUIDrawingWebBrowserComponent::XGUIDrawingWebBrowserComponent (XComponent* browserModel)
    : XGUIDrawingComponent (browserModel)
{
    baseMinimumWidth = baseMinimumHeight = 10;
    minimumWidth = minimumHeight = 10;
    maximumWidth = maximumHeight = 2000;

    // The program is built without the toolkit's web view: the item always shows its
    // placeholder, whatever the switch says.
    if (XSystemSetting::C_Singleton.webBrowserEnabled)
        XLogger::Xlog (XLogLevelWarning, "XGUIDrawingWebBrowserComponent: The embedded web view is not available in this version");
}

XGUIDrawingWebBrowserComponent::~XGUIDrawingWebBrowserComponent()
{
    for (int i = numButtons; --i >= 0;)
        buttons[i].reset();
}

void XGUIDrawingWebBrowserComponent::XobjectInitialize()
{
    homeURL.clear();

    for (auto& flag : shown)
        flag = false;

    XGUIDrawingComponent::XobjectInitialize();
    image = XGUIConstant::XloadResourceImage ("BlankImage_png");
    imageWidth = image.isValid() ? image.getWidth() : 0;
    imageHeight = image.isValid() ? image.getHeight() : 0;
}

void XGUIDrawingWebBrowserComponent::XobtainDataFromModel()
{
    XGUIDrawingComponent::XobtainDataFromModel();

    auto* browser = dynamic_cast<XDrawingWebBrowserComponent*> (model);

    if (browser == nullptr)
        return;

    homeURL = browser->homeURL;

    const bool wanted[numButtons] = { browser->showMenuBar, browser->backButton, browser->forwardButton, browser->reloadButton };

    for (int i = 0; i < numButtons; ++i)
        if (wanted[i] != shown[i])
            xsetButtonShown ((XButtonIndex) i, wanted[i]);

    resized();
}

void XGUIDrawingWebBrowserComponent::xsetButtonShown (XButtonIndex index, bool show)
{
    shown[index] = show;
    auto& button = buttons[index];

    if (button != nullptr)
    {
        button->removeListener (this);
        removeChildComponent (button.get());
        button.reset();
        return;
    }

    if (! show)
        return;

    button = std::make_unique<juce::ImageButton> (juce::String());
    button->addListener (this);
    const auto picture = XGUIConstant::XloadResourceImage (C_buttonImages[index]);
    button->setImages (false, true, true,
                       picture, 1.0f, juce::Colours::transparentBlack,
                       juce::Image(), 0.8f, juce::Colours::transparentBlack,
                       juce::Image(), 0.8f, juce::Colours::transparentBlack);
    addAndMakeVisible (*button);
}

//==============================================================================
juce::Rectangle<int> XGUIDrawingWebBrowserComponent::XgetPageArea() const noexcept
{
    const auto W = getWidth(), H = getHeight();
    return { 2, 2, W - 4, shown[home] ? H - C_menuBarHeight : H - 4 };
}

void XGUIDrawingWebBrowserComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIDrawingComponent::paint (g);

    if (! image.isValid())
        return;

    const auto page = XgetPageArea();
    g.drawImage (image, page.getX(), page.getY(), page.getWidth(), page.getHeight(), 0, 0, image.getWidth(), image.getHeight());
    g.drawText (C_caption, 0, 0, width, height, juce::Justification::centred, true);
}

void XGUIDrawingWebBrowserComponent::resized()
{
    xsizeThumbs();

    if (! shown[home])
        return;

    int n = 0;

    for (int i = 0; i < numButtons; ++i)
        if (buttons[i] != nullptr && (i == home || shown[i]))
            ++n;

    const auto W = getWidth(), H = getHeight();
    const auto S = W + 16 - C_buttonPitch * n;
    int left = 0, pitch = C_buttonSize + 25;

    if (S >= 0)
    {
        left = S / 2;
        pitch = C_buttonPitch;
    }
    else
    {
        const auto gap = n >= 2 ? (W - 4 - C_buttonSize * n) / (n - 1) : -1;
        pitch = C_buttonSize + (n >= 2 && gap >= 0 ? gap : 25);
    }

    for (int i = 0; i < numButtons; ++i)
    {
        if (buttons[i] == nullptr || (i != home && ! shown[i]))
            continue;

        buttons[i]->setBounds (left, H - C_buttonRowOffset, C_buttonSize, C_buttonSize);
        left += pitch;
    }
}

void XGUIDrawingWebBrowserComponent::buttonClicked (juce::Button*)
{
    // Without a web view there is nothing to navigate.
    if (! switchLogged)
    {
        switchLogged = true;
        XLogger::Xlog (XLogLevelInfo, "XGUIDrawingWebBrowserComponent->buttonClicked: The embedded web view is not available in this version");
    }
}
