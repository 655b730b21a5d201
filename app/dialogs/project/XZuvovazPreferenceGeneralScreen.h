#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The "General" tab of the preferences: region, language, the Dante, start-up and advanced
    switches, and the device offline and polling intervals. Each choice is written into the
    settings at once and marks them modified when it changes a value; a stored value outside a
    list selects nothing (region, language) or keeps the previous item (intervals) and is not
    rewritten until the user picks an item. Message thread only.

    @see XZuvovazPreferenceDialog
*/
class XZuvovazPreferenceGeneralScreen : public juce::Component,
                                        private juce::ComboBox::Listener,
                                        private juce::Button::Listener
{
public:
    XZuvovazPreferenceGeneralScreen();
    ~XZuvovazPreferenceGeneralScreen() override;

    /** Loads every control from the settings without notifications and sizes the screen. */
    void XactivateScreen();

    /** Where the controls start: 190, or further right so that the longest row label fits. */
    int XgetControlLeft() const;

    /** The width this screen needs to show the longest choice of each of its lists whole. */
    int XgetNeededWidth() const;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The text IDs and values of the two interval lists. */
    static const int C_offlineToranceName[3];
    static const int C_offlineToranceTime[3];
    static const int C_3rdPartySyncName[7];
    static const int C_3rdPartySyncTime[7];

    juce::ComboBox regionBox, languageBox, offlineBox, pollingBox;
    juce::ToggleButton skipDanteToggle, startupToggle, advancedToggle;
    juce::Label danteNote;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    juce::Label& xaddRowLabel (const juce::String& text);

    int y0 = 10, y1 = 275;
    juce::OwnedArray<juce::Label> rowLabels;
    juce::Label versionLabel, folderLabel, restartNote;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazPreferenceGeneralScreen)
};
