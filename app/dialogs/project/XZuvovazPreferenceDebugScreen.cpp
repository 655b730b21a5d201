#include "app/dialogs/project/XZuvovazPreferenceDebugScreen.h"

#include "app/dialogs/project/XPreferenceScreenLook.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"

const int XZuvovazPreferenceDebugScreen::C_debugLevelName[5] = { 389, 390, 391, 392, 393 };
const int XZuvovazPreferenceDebugScreen::C_debugLevelNum[5] = { 0, 1, 2, 3, 4 };

XZuvovazPreferenceDebugScreen::XZuvovazPreferenceDebugScreen()
{
    for (auto id : { 384, 385, 664, 712 })
    {
        auto* label = rowLabels.add (new juce::Label ({}, XLabelText::XgetText (id)));
        XPreferenceScreenLook::XstyleRowLabel (*label);
        addAndMakeVisible (label);
    }

    for (int i = 0; i < 5; ++i)
        levelBox.addItem (XLabelText::XgetText (C_debugLevelName[i]), i + 1);

    XPreferenceScreenLook::XstyleComboBox (levelBox);
    levelBox.addListener (this);
    addAndMakeVisible (levelBox);

    for (auto* toggle : { &logToFileToggle, &dspDebugToggle })
    {
        toggle->addListener (this);
        addAndMakeVisible (toggle);
    }

    XPreferenceScreenLook::XstyleRowLabel (locationLabel);
    addAndMakeVisible (locationLabel);

    warning.setText (XLabelText::XgetText (713), juce::dontSendNotification);
    warning.setJustificationType (juce::Justification::centredRight);
    warning.setColour (juce::Label::textColourId, juce::Colours::red);
    addAndMakeVisible (warning);

    releaseNote.setJustificationType (juce::Justification::topLeft);
    releaseNote.setColour (juce::Label::backgroundColourId, juce::Colours::lightgrey);
    releaseNote.setColour (juce::Label::textColourId, juce::Colours::grey);
    releaseScroll.setViewedComponent (&releaseNote, false);
    addAndMakeVisible (releaseScroll);

    setSize (430, y0 + 485);
}

XZuvovazPreferenceDebugScreen::~XZuvovazPreferenceDebugScreen()
{
    releaseScroll.setViewedComponent (nullptr, false);
}

void XZuvovazPreferenceDebugScreen::XactivateScreen()
{
    XSystemSetting::XensureInitialized();
    auto& settings = XSystemSetting::C_Singleton;
    const auto level = XLogger::C_CurrentLogLevel.load();

    // The tuning level (5) is no item: nothing is selected and the level stays.
    if (level <= 0)
        levelBox.setSelectedItemIndex (0, juce::sendNotificationAsync);
    else if (level <= 4)
        levelBox.setSelectedItemIndex (level, juce::sendNotificationAsync);
    else
        levelBox.setSelectedId (0, juce::dontSendNotification);

    locationLabel.setText (settings.applicationDataFolder + "/" + "DevoziSystem.log", juce::dontSendNotification);
    logToFileToggle.setToggleState (settings.LOG_TO_FILE.load(), juce::dontSendNotification);
    dspDebugToggle.setToggleState (settings.LOG_DSP_DEBUG, juce::dontSendNotification);

    const auto width = juce::jmax (1, getWidth() - 160);
    releaseNote.setText (XSystemSetting::C_swReleaseNote, juce::dontSendNotification);
    juce::AttributedString text (XSystemSetting::C_swReleaseNote);
    text.setFont (releaseNote.getFont());
    juce::TextLayout layout;
    layout.createLayout (text, (float) width);
    releaseNote.setSize (width, (int) layout.getHeight() + 50);

    setSize (getWidth(), y0 + 485);
}

void XZuvovazPreferenceDebugScreen::comboBoxChanged (juce::ComboBox* box)
{
    const auto item = box->getSelectedItemIndex();

    if (box == &levelBox && item >= 0 && item < 5 && XLogger::C_CurrentLogLevel.load() != C_debugLevelNum[item])
        XLogger::C_CurrentLogLevel = C_debugLevelNum[item];
}

void XZuvovazPreferenceDebugScreen::buttonClicked (juce::Button* button)
{
    auto& settings = XSystemSetting::C_Singleton;

    if (button == &logToFileToggle)
        settings.LOG_TO_FILE = logToFileToggle.getToggleState();
    else if (button == &dspDebugToggle)
        settings.LOG_DSP_DEBUG = dspDebugToggle.getToggleState();
    else
        return;

    settings.settingsChanged = true;
}

void XZuvovazPreferenceDebugScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    XPreferenceScreenLook::XdrawGroup (g, XLabelText::XgetText (379), y0, getWidth(), 155);
    XPreferenceScreenLook::XdrawGroup (g, XLabelText::XgetText (740), y1, getWidth(), 280);
}

void XZuvovazPreferenceDebugScreen::resized()
{
    const auto w = getWidth();
    const auto x = XPreferenceScreenLook::XcontrolLeft (rowLabels);
    const auto controlWidth = juce::jmax (40, w - 70 - x);

    for (int i = 0; i < rowLabels.size(); ++i)
        rowLabels[i]->setBounds (70, y0 + 20 + 25 * i, x - 70, 20);

    levelBox.setBounds (x, y0 + 20, controlWidth, 20);
    locationLabel.setBounds (x, y0 + 45, controlWidth, 20);
    logToFileToggle.setBounds (x, y0 + 70, 30, 20);
    dspDebugToggle.setBounds (x, y0 + 95, 30, 20);
    // The warning may take the whole row and a second line (the group leaves room below it).
    warning.setBounds (70, y0 + 120, w - 140, 40);
    releaseScroll.setBounds (70, y1 + 20, w - 140, 250);
}
