#include "app/dialogs/project/XZuvovazPreferenceGeneralScreen.h"

#include "app/dialogs/project/XPreferenceScreenLook.h"
#include "foundation/XLogger.h"
#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"

const int XZuvovazPreferenceGeneralScreen::C_offlineToranceName[3] = { 266, 267, 268 };
const int XZuvovazPreferenceGeneralScreen::C_offlineToranceTime[3] = { 3, 6, 12 };
const int XZuvovazPreferenceGeneralScreen::C_3rdPartySyncName[7] = { 269, 508, 507, 479, 270, 271, 272 };
const int XZuvovazPreferenceGeneralScreen::C_3rdPartySyncTime[7] = { 0, 5, 10, 30, 60, 120, 300 };

XZuvovazPreferenceGeneralScreen::XZuvovazPreferenceGeneralScreen()
{
    for (auto id : { 380, 209, 381, 212, 850, 514 })
        xaddRowLabel (XLabelText::XgetText (id));

    xaddRowLabel ("Advance Management");
    xaddRowLabel (XLabelText::XgetText (265));
    xaddRowLabel (XLabelText::XgetText (534));

    // Region and language can be changed only for the first brand; for the others both lists
    // stay empty and are shown disabled.
    for (auto region : XDialogRules::XofferedRegions ((int) XOem::C_CurrentOEM))
        regionBox.addItem (XSystemSetting::C_regionName[region], region + 1);

    for (auto language : XDialogRules::XofferedLanguages ((int) XOem::C_CurrentOEM))
        languageBox.addItem (XSystemSetting::C_languageName[language], language + 1);

    regionBox.setEnabled (regionBox.getNumItems() > 0);
    languageBox.setEnabled (languageBox.getNumItems() > 0);

    for (int i = 0; i < 3; ++i)
        offlineBox.addItem (XLabelText::XgetText (C_offlineToranceName[i]), i + 1);

    for (int i = 0; i < 7; ++i)
        pollingBox.addItem (XLabelText::XgetText (C_3rdPartySyncName[i]), i + 1);

    for (auto* box : { &regionBox, &languageBox, &offlineBox, &pollingBox })
    {
        XPreferenceScreenLook::XstyleComboBox (*box);
        box->addListener (this);
        addAndMakeVisible (box);
    }

    for (auto* toggle : { &skipDanteToggle, &startupToggle, &advancedToggle })
    {
        toggle->addListener (this);
        addAndMakeVisible (toggle);
    }

    for (auto* label : { &versionLabel, &folderLabel })
    {
        XPreferenceScreenLook::XstyleRowLabel (*label);
        label->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (label);
    }

    danteNote.setText (XLiteral::XgetText (409), juce::dontSendNotification);
    restartNote.setText (XLiteral::XgetText (25), juce::dontSendNotification);
    restartNote.setJustificationType (juce::Justification::centred);

    for (auto* note : { &danteNote, &restartNote })
    {
        note->setColour (juce::Label::textColourId, juce::Colours::red);
        note->setInterceptsMouseClicks (false, false);
        addChildComponent (note);
    }

    restartNote.setVisible (true);
    setSize (430, y1 + 130);
}

XZuvovazPreferenceGeneralScreen::~XZuvovazPreferenceGeneralScreen() = default;

juce::Label& XZuvovazPreferenceGeneralScreen::xaddRowLabel (const juce::String& text)
{
    auto* label = rowLabels.add (new juce::Label ({}, text));
    XPreferenceScreenLook::XstyleRowLabel (*label);
    addAndMakeVisible (label);
    return *label;
}

void XZuvovazPreferenceGeneralScreen::XactivateScreen()
{
    XSystemSetting::XensureInitialized();
    auto& settings = XSystemSetting::C_Singleton;

    // An ID the list does not hold selects nothing.
    regionBox.setSelectedId (settings.REGION + 1, juce::dontSendNotification);
    languageBox.setSelectedId (settings.LANGUAGE + 1, juce::dontSendNotification);

    versionLabel.setText (settings.applicationVersion, juce::dontSendNotification);
    folderLabel.setText (settings.applicationDataFolder, juce::dontSendNotification);

    skipDanteToggle.setToggleState (settings.SKIP_DANTE, juce::dontSendNotification);
    startupToggle.setToggleState (settings.DISPLAY_STARTUP, juce::dontSendNotification);
    advancedToggle.setToggleState (settings.advancedManagement, juce::dontSendNotification);
    danteNote.setVisible (settings.SKIP_DANTE);

    // A stored interval beyond the last choice selects nothing, one below zero shows the first
    // choice; either way the setting stays as it is until the user picks, with a log line.
    auto logUnlisted = [] (const char* setting, int value, int item)
    {
        if (item < 0 || value < 0)
            XLogger::Xlog (XLogLevelWarning, juce::String ("XZuvovazPreferenceGeneralScreen: ") + setting + " " + juce::String (value)
                                                 + " is none of the offered intervals, kept as it is");
    };

    const auto offlineItem = XDialogRules::XofflineToleranceItem (settings.OFFLINE_TORANCE);
    const auto pollingItem = XDialogRules::XpollingIntervalItem (settings.DSP_3RD_PARTY_PERIODIC_READ);

    if (offlineItem >= 0)
        offlineBox.setSelectedItemIndex (offlineItem, juce::dontSendNotification);

    if (pollingItem >= 0)
        pollingBox.setSelectedItemIndex (pollingItem, juce::dontSendNotification);

    logUnlisted ("OFFLINE_TORANCE", settings.OFFLINE_TORANCE, offlineItem);
    logUnlisted ("DSP_3RD_PARTY_PERIODIC_READ", settings.DSP_3RD_PARTY_PERIODIC_READ, pollingItem);

    setSize (getWidth(), y1 + 130);
}

void XZuvovazPreferenceGeneralScreen::comboBoxChanged (juce::ComboBox* box)
{
    auto& settings = XSystemSetting::C_Singleton;
    const auto id = box->getSelectedId();

    if (id <= 0)
        return;

    auto store = [&settings] (const char* name, int& setting, int value)
    {
        if (setting != value)
        {
            setting = value;
            settings.settingsChanged = true;
            XLogger::Xlog (XLogLevelInfo, juce::String ("XZuvovazPreferenceGeneralScreen: ") + name + " set to " + juce::String (value));
        }
    };

    if (box == &regionBox)
        store ("REGION", settings.REGION, id - 1);
    else if (box == &languageBox)
        store ("LANGUAGE", settings.LANGUAGE, id - 1);
    else if (box == &offlineBox && id <= 3)
        store ("OFFLINE_TORANCE", settings.OFFLINE_TORANCE, C_offlineToranceTime[id - 1]);
    else if (box == &pollingBox && id <= 7)
        store ("DSP_3RD_PARTY_PERIODIC_READ", settings.DSP_3RD_PARTY_PERIODIC_READ, C_3rdPartySyncTime[id - 1]);
}

void XZuvovazPreferenceGeneralScreen::buttonClicked (juce::Button* button)
{
    auto& settings = XSystemSetting::C_Singleton;
    const auto on = button->getToggleState();
    const char* name = nullptr;

    if (button == &skipDanteToggle)
    {
        settings.SKIP_DANTE = on;
        danteNote.setVisible (on);
        name = "SKIP_DANTE";
    }
    else if (button == &startupToggle)
    {
        settings.DISPLAY_STARTUP = on;
        name = "DISPLAY_STARTUP";
    }
    else if (button == &advancedToggle)
    {
        settings.advancedManagement = on;
        name = "advanced management";
    }
    else
    {
        return;
    }

    settings.settingsChanged = true;
    XLogger::Xlog (XLogLevelInfo, juce::String ("XZuvovazPreferenceGeneralScreen: ") + name + (on ? " on" : " off"));
}

void XZuvovazPreferenceGeneralScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    XPreferenceScreenLook::XdrawGroup (g, XLabelText::XgetText (214), y0, getWidth(), 255);
    XPreferenceScreenLook::XdrawGroup (g, XLabelText::XgetText (215), y1, getWidth(), 80);
}

int XZuvovazPreferenceGeneralScreen::XgetControlLeft() const
{
    return XPreferenceScreenLook::XcontrolLeft (rowLabels);
}

int XZuvovazPreferenceGeneralScreen::XgetNeededWidth() const
{
    return XPreferenceScreenLook::XwidthForLists (XgetControlLeft(), { &regionBox, &languageBox, &offlineBox, &pollingBox }, 70);
}

void XZuvovazPreferenceGeneralScreen::resized()
{
    const auto w = getWidth();
    const auto x = XgetControlLeft();
    const auto controlWidth = juce::jmax (40, w - 70 - x);
    const int rowTops[] = { y0 + 20, y0 + 45, y0 + 70, y0 + 95, y0 + 120, y0 + 145, y0 + 170, y1 + 20, y1 + 45 };

    for (int i = 0; i < rowLabels.size(); ++i)
        rowLabels[i]->setBounds (70, rowTops[i], x - 70, 20);

    regionBox.setBounds (x, y0 + 20, controlWidth, 20);
    languageBox.setBounds (x, y0 + 45, controlWidth, 20);
    versionLabel.setBounds (x, y0 + 70, controlWidth, 20);
    folderLabel.setBounds (x, y0 + 95, controlWidth, 20);
    skipDanteToggle.setBounds (x, y0 + 120, 30, 20);
    danteNote.setBounds (x + 40, y0 + 120, juce::jmax (40, controlWidth - 40), 20);
    startupToggle.setBounds (x, y0 + 145, 30, 20);
    advancedToggle.setBounds (x, y0 + 170, 30, 20);
    restartNote.setBounds (70, y0 + 195, w - 140, 20);
    offlineBox.setBounds (x, y1 + 20, controlWidth, 20);
    pollingBox.setBounds (x, y1 + 45, controlWidth, 20);
}
