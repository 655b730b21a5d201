#include "app/XZuvovazStartUpDialog.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"

#include "HVBinaryData.h"

XZuvovazStartUpDialog* XZuvovazStartUpDialog::C_Singleton = nullptr;

namespace
{
    constexpr int C_choiceResults[4] = { 1, 2, 3, 4 };
    constexpr int C_exitResult = -1;
}

XZuvovazStartUpDialog* XZuvovazStartUpDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazStartUpDialog();

    return C_Singleton;
}

void XZuvovazStartUpDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XZuvovazStartUpDialog::XZuvovazStartUpDialog()
{
    auto setupLabel = [this] (juce::Label& label, const juce::String& text, float size)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (juce::Font (size));
        label.setJustificationType (juce::Justification::centredLeft);
        label.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    };

    setupLabel (caption, {}, XLookAndFeel::C_fontSizeHuge);

    for (int i = 0; i < 4; ++i)
    {
        setupLabel (descriptions[i], XLabelText::XgetText (520 + i), XLookAndFeel::C_fontSizeTitle);
        choices[i].setButtonText (XLabelText::XgetText (515 + i));
        choices[i].addListener (this);
        addAndMakeVisible (choices[i]);
    }

    setupLabel (reminder, XLabelText::XgetText (519), XLookAndFeel::C_fontSizeLarge);
    doNotShow.setToggleState (false, juce::dontSendNotification);
    addAndMakeVisible (doNotShow);
    exitButton.setButtonText (XLabelText::XgetText (14));
    exitButton.addListener (this);
    addAndMakeVisible (exitButton);

    setSize (650, 430);
}

void XZuvovazStartUpDialog::XloadDialogData (const juce::String& resourceName, const juce::String& captionText)
{
    if (resourceName.isEmpty())
    {
        logo = {};
        logoWidth = logoHeight = 0;
    }
    else
    {
        int size = 0;

        if (auto* data = HVBinaryData::getNamedResource (resourceName.toRawUTF8(), size); data != nullptr && size > 0)
        {
            logo = juce::ImageCache::getFromMemory (data, size);
            logoWidth = logo.getWidth();
            logoHeight = logo.getHeight();
        }
    }

    caption.setText (captionText, juce::dontSendNotification);
    repaint();
}

juce::Rectangle<int> XZuvovazStartUpDialog::XfitLogo (int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    if (width > 150)
    {
        height = height * 150 / width;
        width = 150;
    }

    if (height > 50)
    {
        width = width * 50 / height;
        height = 50;
    }

    return { 50, 20, width, height };
}

juce::Button* XZuvovazStartUpDialog::XgetChoiceButton (int index)
{
    if (index >= 0 && index < 4)
        return &choices[index];

    return index == 4 ? &exitButton : nullptr;
}

void XZuvovazStartUpDialog::paint (juce::Graphics& g)
{
    const auto w = getWidth();

    if (logo.isValid() && logoWidth > 0 && logoHeight > 0)
        g.drawImage (logo, XfitLogo (logoWidth, logoHeight).toFloat());

    g.setColour (juce::Colours::black);
    g.drawHorizontalLine (80, 10.0f, (float) (w - 10));
    g.drawHorizontalLine (385, 10.0f, (float) (w - 10));

    g.setColour (juce::Colours::grey);
    for (int y : { 145, 220, 295 })
        g.drawHorizontalLine (y, 50.0f, (float) (w - 50));
}

void XZuvovazStartUpDialog::resized()
{
    const auto w = getWidth();
    caption.setBounds (220, 20, w - 270, 50);

    // The choices as wide as the longest text needs (at least 150), their descriptions 20 after.
    auto choiceWidth = 150;

    for (auto& choice : choices)
        choiceWidth = juce::jmax (choiceWidth, XLookAndFeel::XtextButtonWidth (choice, 30, 150));

    for (int i = 0; i < 4; ++i)
    {
        descriptions[i].setBounds (70 + choiceWidth, 95 + 75 * i, w - 120 - choiceWidth, 30);
        choices[i].setBounds (50, 95 + 75 * i, choiceWidth, 30);
    }

    doNotShow.setBounds (10, 395, 30, 30);
    reminder.setBounds (30, 395, w - 270, 30);
    exitButton.setBounds (w - 90, 395, 80, 25);
}

void XZuvovazStartUpDialog::buttonClicked (juce::Button* button)
{
    int result = 0;

    if (button == &exitButton)
        result = C_exitResult;
    else
        for (int i = 0; i < 4; ++i)
            if (button == &choices[i])
                result = C_choiceResults[i];

    if (result == 0)
        return;   // the toggle itself does nothing

    // Ticked means "do not show" next time; the choice is kept at once.
    auto& settings = XSystemSetting::C_Singleton;
    settings.DISPLAY_STARTUP = ! doNotShow.getToggleState();
    settings.settingsChanged = true;
    XSystemSetting::XsaveSystemXML();

    lastResult = result;

    // Outside a dialog window nobody is told (nothing ever listens to the dialog itself).
    XendDialog (result);
}
