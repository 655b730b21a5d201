#pragma once

#include "foundation/widgets/titlebar/XTitleBar.h"

/**
    The title bar of the project editor panel: close, save, tile and mute buttons of its own, the
    design/online switch with its mode label, and the project preset combo box. It cannot be
    dragged and does not select its panel.

    Message thread only.
*/
class XProjectTitleBar : public XTitleBar,
                         public juce::ComboBox::Listener
{
public:
    XProjectTitleBar();
    ~XProjectTitleBar() override;

    /** Shows one of its member buttons (1 save, 4 tile, 5 tile-resume, 6 mute, 7 unmute; tile and
        tile-resume, mute and unmute exclude each other); other IDs change nothing. Lays out. */
    void XshowButton (QueltaTitleBarButtons id) override;

    /** Removes that member button from the bar; other IDs change nothing. Lays out. */
    void XhideButton (QueltaTitleBarButtons id) override;

    /** True while that member button is on the bar. */
    bool XisButtonShown (int id) const noexcept override;

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    /** Presents design (false) or online (true) on the mode button and label. */
    void XsetOnlineState (bool online);

    /** Fills the preset combo box from 200 preset names (null entries and empty names are left
        out; a null array means none) and selects the active preset (200: none active). */
    void XsetPresetItems (const juce::String* const* names, unsigned short activePreset);

    bool XisOnline() const noexcept                       { return online; }
    unsigned short XgetPresetIndex() const noexcept       { return presetIndex; }

    juce::ComboBox& XgetPresetComboBox() noexcept         { return presetComboBox; }
    juce::TextButton& XgetModeButton() noexcept           { return modeButton; }
    juce::Label& XgetModeLabel() noexcept                 { return modeLabel; }
    juce::ImageButton* XgetMemberButton (int id) const noexcept;

    /** The label shown before the combo box: "No Active Preset :" for index 200, otherwise
        "Active Preset :". */
    juce::String XgetPresetCaption() const;

    /** Where the preset caption is drawn and in which font: between the mode button (and a
        shown mute button) and the combo box, its font stepping down to C_smallestCaptionFont so
        that the caption is drawn whole; where even that is too narrow (the combo box keeps the
        width its own texts need) the box is empty and the combo box's tooltip holds the caption. */
    struct XCaptionLayout
    {
        juce::Rectangle<int> box;
        juce::Font font;
    };

    XCaptionLayout XgetPresetCaptionLayout() const;

    static constexpr int C_presetBoxWidth = 150;
    static constexpr float C_smallestCaptionFont = 9.0f;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int C_numPresets = 200;
    static constexpr int C_noActivePreset = 200;
    static constexpr int C_noPresetDefined = 1000;
    static constexpr int C_placeholderItemID = 201;

private:
    int xcaptionLeft() const;
    void xupdateCaptionTooltip();
    void xsetMemberShown (juce::ImageButton* button, bool shown);

    std::unique_ptr<juce::ImageButton> closeButton, saveButton, muteButton, unmuteButton, tileButton, tileResumeButton;
    juce::TextButton modeButton;
    juce::Label modeLabel;
    juce::ComboBox presetComboBox;
    bool online = false;
    unsigned short presetIndex = C_noPresetDefined;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectTitleBar)
};
