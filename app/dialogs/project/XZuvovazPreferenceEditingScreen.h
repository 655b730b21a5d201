#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The "Look & Feel" tab of the preferences: how editors draw many moved objects, and the
    user-interface font and font size of the current language. The simplified-drawing choice is
    stored at once; fonts are stored only by "Apply Font" (or "Restore Default"), which also
    give the look-and-feel the new typeface and font scale. Message thread only.

    @see XZuvovazPreferenceDialog
*/
class XZuvovazPreferenceEditingScreen : public juce::Component,
                                        private juce::ComboBox::Listener,
                                        private juce::Button::Listener
{
public:
    XZuvovazPreferenceEditingScreen();
    ~XZuvovazPreferenceEditingScreen() override;

    /** Loads the controls from the settings of the current language and sizes the screen. */
    void XactivateScreen();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Texts and values of the simplified-drawing list and of the font-size list. */
    static const int C_simpleEditGUIName[3];
    static const int C_simpleEditGUINum[3];
    static const int C_fontSizeName[6];
    static const int C_fontSizeNum[6];

    /** The size index the size list shows; -1 when none. */
    int XgetChosenSizeIndex() const;

    juce::ComboBox simplifyBox, fontBox, sizeBox;
    juce::TextButton restoreButton, applyButton;
    juce::Label sample;

    void buttonClicked (juce::Button*) override;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void xshowSample (const juce::String& fontName, int sizeIndex);

    int y0 = 10, y1 = 75;
    juce::OwnedArray<juce::Label> rowLabels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazPreferenceEditingScreen)
};
