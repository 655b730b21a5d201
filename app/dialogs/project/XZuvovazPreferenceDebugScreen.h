#pragma once

#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The "Debug Info" tab of the preferences: the log level of the current run (not a setting),
    the two logging settings, where the log file is, and the release notes. Message thread only.

    @see XZuvovazPreferenceDialog
*/
class XZuvovazPreferenceDebugScreen : public juce::Component,
                                      private juce::ComboBox::Listener,
                                      private juce::Button::Listener
{
public:
    XZuvovazPreferenceDebugScreen();
    ~XZuvovazPreferenceDebugScreen() override;

    /** Loads the controls and the release notes and sizes the screen. */
    void XactivateScreen();

    void paint (juce::Graphics&) override;
    void resized() override;

    static const int C_debugLevelName[5];
    static const int C_debugLevelNum[5];

    juce::ComboBox levelBox;
    juce::ToggleButton logToFileToggle, dspDebugToggle;
    juce::Label locationLabel;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

    int y0 = 10, y1 = 175;
    juce::OwnedArray<juce::Label> rowLabels;
    juce::Label warning, releaseNote;
    XScrollWindow releaseScroll;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazPreferenceDebugScreen)
};
