#include "foundation/widgets/titlebar/XLuaEditorTitleBar.h"

#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"

XLuaEditorTitleBar::XLuaEditorTitleBar()
{
    closeButton = XcreateImageButton (C_buttonImageName[QueltaTitleBarButtonsClose], 20, this);
    saveButton = XcreateImageButton (C_buttonImageName[QueltaTitleBarButtonsSave], 17, this);

    if (closeButton != nullptr)
        addAndMakeVisible (*closeButton);

    modeLabel.setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, XLookAndFeel::C_fontSizeTitle)));
    modeLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (modeLabel);

    modeButton.addListener (this);

    if (! XSystemSetting::C_Singleton.noNetworkInterface)
        addAndMakeVisible (modeButton);

    XsetTestingState (false);
}

XLuaEditorTitleBar::~XLuaEditorTitleBar()
{
    modeButton.removeListener (this);

    for (auto* button : { closeButton.get(), saveButton.get() })
        if (button != nullptr)
            button->removeListener (this);
}

void XLuaEditorTitleBar::XsetTestingState (bool isTesting)
{
    testing = isTesting;
    modeButton.setColour (juce::TextButton::buttonColourId, testing ? juce::Colours::lightblue : juce::Colours::red);
    modeButton.setButtonText (XLabelText::XgetText (testing ? 921 : 920));
    modeButton.setTooltip (XTooltips::XgetText (testing ? 215 : 216));
    modeLabel.setText (XLabelText::XgetText (testing ? 922 : 923), juce::dontSendNotification);
    modeLabel.setColour (juce::Label::backgroundColourId, testing ? juce::Colours::red : juce::Colours::darkgrey);
    modeLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    repaint();
}

void XLuaEditorTitleBar::XshowButton (QueltaTitleBarButtons id)
{
    if (id == QueltaTitleBarButtonsSave && saveButton != nullptr)
        addAndMakeVisible (*saveButton);

    resized();
}

void XLuaEditorTitleBar::XhideButton (QueltaTitleBarButtons id)
{
    if (id == QueltaTitleBarButtonsSave && saveButton != nullptr)
        removeChildComponent (saveButton.get());

    resized();
}

void XLuaEditorTitleBar::XshowSlider()
{
    XTitleBar::XshowSlider();
    repaint();
}

void XLuaEditorTitleBar::XhideSlider()
{
    XTitleBar::XhideSlider();
    repaint();
}

void XLuaEditorTitleBar::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    int id = -1;

    if (button == closeButton.get())
        id = QueltaTitleBarButtonsClose;
    else if (button == saveButton.get())
        id = QueltaTitleBarButtonsSave;
    else if (button == &modeButton)
        id = QueltaTitleBarButtonsMode;

    if (id < 0)
    {
        XTitleBar::buttonClicked (button);
        return;
    }

    xcallListeners ([id] (XTitleBarListener& l) { l.XtitleButtonActionHandler (id); });
}

void XLuaEditorTitleBar::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto s = (int) (w * 0.18);

    g.fillAll (backgroundColour);
    g.setColour (testing ? juce::Colours::pink : juce::Colours::white);
    g.fillRoundedRectangle (juce::Rectangle<int> (s, 3, w - 2 * s, h - 7).toFloat(), 10.0f);

    if (sliderShown)
    {
        g.setColour (juce::Colours::darkgrey);
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.drawText (XLabelText::XgetText (346), w - juce::jmin (s, 175), 13, s >= 176 ? 100 : juce::jmax (s, 75) - 75, 15,
                    juce::Justification::centred, true);
    }
}

void XLuaEditorTitleBar::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto s = (int) (w * 0.18);

    if (closeButton != nullptr)
        closeButton->setBounds (w - 17, 2, 15, 15);

    if (saveButton != nullptr && saveButton->getParentComponent() == this && saveButton->isVisible())
        saveButton->setBounds (w - 44, 2, 25, 25);

    modeButton.setBounds ((w - 120) / 2, (h - 20) / 2, 120, 20);
    modeLabel.setBounds (10, 5, s - 20, h - 10);

    if (zoomSlider != nullptr)
    {
        if (s < 176)
            zoomSlider->setBounds (w - s, 5, s - 75, 10);
        else
            zoomSlider->setBounds (w - 175, 5, 100, 10);
    }
}
