#include "app/dialogs/project/XZuvovazPreferenceEditingScreen.h"

#include "app/dialogs/project/XPreferenceScreenLook.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"

const int XZuvovazPreferenceEditingScreen::C_simpleEditGUIName[3] = { 387, 388, 386 };
const int XZuvovazPreferenceEditingScreen::C_simpleEditGUINum[3] = { 5, 10, 0 };
const int XZuvovazPreferenceEditingScreen::C_fontSizeName[6] = { 865, 425, 416, 866, 417, 418 };
const int XZuvovazPreferenceEditingScreen::C_fontSizeNum[6] = { 0, 4, 5, 1, 2, 3 };

namespace
{
    int xlanguage()
    {
        return XSystemSetting::XgetLanguageIndex();
    }

    // The stored size index of the current language (1, "Normal", when none was stored).
    int xstoredSizeIndex()
    {
        return XSystemSetting::C_Singleton.FONT_SIZE[xlanguage()];
    }

    int xitemOfSizeIndex (int index)
    {
        for (int i = 0; i < 6; ++i)
            if (XZuvovazPreferenceEditingScreen::C_fontSizeNum[i] == index)
                return i;

        return -1;
    }
}

XZuvovazPreferenceEditingScreen::XZuvovazPreferenceEditingScreen()
{
    for (auto id : { 383, 414, 415 })
    {
        auto* label = rowLabels.add (new juce::Label ({}, XLabelText::XgetText (id)));
        XPreferenceScreenLook::XstyleRowLabel (*label);
        addAndMakeVisible (label);
    }

    for (int i = 0; i < 3; ++i)
        simplifyBox.addItem (XLabelText::XgetText (C_simpleEditGUIName[i]), i + 1);

    for (int i = 0; i < 6; ++i)
        sizeBox.addItem (XLabelText::XgetText (C_fontSizeName[i]), i + 1);

    auto* lookAndFeel = XSystemSetting::C_Singleton.lookAndFeel.get();
    const auto fonts = lookAndFeel != nullptr ? lookAndFeel->installedFontNames : XSystemSetting::C_defaultFontArray;

    for (int i = 0; i < fonts.size(); ++i)
        fontBox.addItem (fonts[i], i + 1);

    for (auto* box : { &simplifyBox, &fontBox, &sizeBox })
    {
        XPreferenceScreenLook::XstyleComboBox (*box);
        box->addListener (this);
        addAndMakeVisible (box);
    }

    restoreButton.setButtonText (XLabelText::XgetText (420));
    applyButton.setButtonText (XLabelText::XgetText (419));
    applyButton.setEnabled (false);

    for (auto* button : { &restoreButton, &applyButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    sample.setText (XLiteral::XgetText (127), juce::dontSendNotification);
    sample.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (sample);

    setSize (430, y1 + 270);
}

XZuvovazPreferenceEditingScreen::~XZuvovazPreferenceEditingScreen() = default;

int XZuvovazPreferenceEditingScreen::XgetChosenSizeIndex() const
{
    const auto item = sizeBox.getSelectedItemIndex();
    return item >= 0 && item < 6 ? C_fontSizeNum[item] : -1;
}

void XZuvovazPreferenceEditingScreen::xshowSample (const juce::String& fontName, int sizeIndex)
{
    const auto height = XDialogRules::XsampleTextHeight (sizeIndex);
    sample.setFont (fontName.isNotEmpty() ? juce::Font (fontName, height, juce::Font::plain) : juce::Font (height));
}

void XZuvovazPreferenceEditingScreen::XactivateScreen()
{
    XSystemSetting::XensureInitialized();
    auto& settings = XSystemSetting::C_Singleton;

    for (int i = 0; i < 3; ++i)
        if (settings.ZUVOVAZ_EDITING_SIMPLIFY_COUNT == C_simpleEditGUINum[i])
            simplifyBox.setSelectedItemIndex (i, juce::dontSendNotification);

    const auto fontName = settings.SELECTED_FONT[xlanguage()];
    fontBox.setText (fontName, juce::dontSendNotification);

    const auto sizeItem = xitemOfSizeIndex (xstoredSizeIndex());

    if (sizeItem >= 0)
        sizeBox.setSelectedItemIndex (sizeItem, juce::dontSendNotification);
    else
    {
        sizeBox.setSelectedId (0, juce::dontSendNotification);
        XLogger::Xlog (XLogLevelWarning, "XZuvovazPreferenceEditingScreen: FONT_SIZE_" + juce::String (xlanguage()) + " "
                                             + juce::String (xstoredSizeIndex()) + " is none of the offered sizes, kept as it is");
    }

    xshowSample (fontName, xstoredSizeIndex());
    setSize (getWidth(), y1 + 270);
}

void XZuvovazPreferenceEditingScreen::comboBoxChanged (juce::ComboBox* box)
{
    auto& settings = XSystemSetting::C_Singleton;

    if (box == &simplifyBox)
    {
        const auto item = simplifyBox.getSelectedItemIndex();

        if (item >= 0 && item < 3 && settings.ZUVOVAZ_EDITING_SIMPLIFY_COUNT != C_simpleEditGUINum[item])
        {
            settings.ZUVOVAZ_EDITING_SIMPLIFY_COUNT = C_simpleEditGUINum[item];
            settings.settingsChanged = true;
        }

        return;
    }

    // A font or size choice is only shown until "Apply Font".
    const auto chosenFont = fontBox.getText();
    const auto chosenSize = XgetChosenSizeIndex();
    XLogger::Xlog (XLogLevelInfo, "XZuvovazPreferenceEditingScreen: size " + juce::String (chosenSize) + " shown");
    applyButton.setEnabled (chosenFont != settings.SELECTED_FONT[xlanguage()] || chosenSize != xstoredSizeIndex());
    xshowSample (chosenFont, chosenSize);
}

void XZuvovazPreferenceEditingScreen::buttonClicked (juce::Button* button)
{
    auto& settings = XSystemSetting::C_Singleton;
    auto* lookAndFeel = settings.lookAndFeel.get();
    const auto language = xlanguage();

    if (button == &applyButton && lookAndFeel != nullptr)
    {
        const auto chosenFont = fontBox.getText();

        if (chosenFont.isNotEmpty() && chosenFont != settings.SELECTED_FONT[language])
        {
            settings.SELECTED_FONT[language] = chosenFont;
            lookAndFeel->XsetDefaultFontTypeFaceName (chosenFont);
            settings.settingsChanged = true;
        }

        const auto chosenSize = XgetChosenSizeIndex();

        if (chosenSize >= 0 && chosenSize != settings.FONT_SIZE[language])
        {
            settings.FONT_SIZE[language] = chosenSize;
            lookAndFeel->fontSizeIndex = chosenSize;
            XLookAndFeel::XapplyFontScale (chosenSize);
            settings.settingsChanged = true;
            XLogger::Xlog (XLogLevelInfo, "XZuvovazPreferenceEditingScreen: FONT_SIZE_" + juce::String (language) + " set to "
                                              + juce::String (chosenSize));
        }
    }
    else if (button == &restoreButton && lookAndFeel != nullptr)
    {
        if (lookAndFeel->XpickPerferredFonts())
        {
            settings.SELECTED_FONT[language] = lookAndFeel->currentFontName;
            settings.FONT_SIZE[language] = lookAndFeel->fontSizeIndex;
            settings.settingsChanged = true;
        }
    }
    else if (button != &applyButton && button != &restoreButton)
    {
        return;
    }

    XactivateScreen();
}

void XZuvovazPreferenceEditingScreen::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    XPreferenceScreenLook::XdrawGroup (g, XLabelText::XgetText (378), y0, w, 55);
    XPreferenceScreenLook::XdrawGroup (g, XLabelText::XgetText (413), y1, w, 165);
    // The frame 5 around the sample on either side, wherever resized put it.
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (sample.getBounds().toFloat().expanded (5.0f, 0.0f), 5.0f, 1.0f);
}

void XZuvovazPreferenceEditingScreen::resized()
{
    // Labels and buttons as wide as their texts need (at least 120 and 70), the boxes between.
    const auto w = getWidth();
    const auto x = XPreferenceScreenLook::XcontrolLeft (rowLabels);
    const auto buttonWidth = juce::jmax (XLookAndFeel::XtextButtonWidth (restoreButton, 20, 70),
                                         XLookAndFeel::XtextButtonWidth (applyButton, 20, 70));
    const auto buttonLeft = w - 70 - buttonWidth;
    const auto boxWidth = juce::jmax (40, buttonLeft - 10 - x);
    rowLabels[0]->setBounds (70, y0 + 20, x - 70, 20);
    rowLabels[1]->setBounds (70, y1 + 20, x - 70, 20);
    rowLabels[2]->setBounds (70, y1 + 45, x - 70, 20);
    simplifyBox.setBounds (x, y0 + 20, juce::jmax (40, w - 70 - x), 20);
    fontBox.setBounds (x, y1 + 20, boxWidth, 20);
    restoreButton.setBounds (buttonLeft, y1 + 20, buttonWidth, 20);
    sizeBox.setBounds (x, y1 + 45, boxWidth, 20);
    sample.setBounds (x + 5, y1 + 70, juce::jmax (40, boxWidth - 10), 80);
    applyButton.setBounds (buttonLeft, y1 + 70, buttonWidth, 20);
}
