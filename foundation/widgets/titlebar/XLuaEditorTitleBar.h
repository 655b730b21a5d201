#pragma once

#include "foundation/widgets/titlebar/XTitleBar.h"

/**
    The title bar of a Lua driver editor panel: close and save buttons of its own and the
    testing-mode switch with its mode label. It cannot be dragged and does not select its panel.

    Message thread only.
*/
class XLuaEditorTitleBar : public XTitleBar
{
public:
    XLuaEditorTitleBar();
    ~XLuaEditorTitleBar() override;

    /** ID 1 adds the save button to the bar; other IDs change nothing. Lays out. */
    void XshowButton (QueltaTitleBarButtons id) override;

    /** ID 1 removes the save button from the bar; other IDs change nothing. Lays out. */
    void XhideButton (QueltaTitleBarButtons id) override;

    void XshowSlider() override;
    void XhideSlider() override;
    void buttonClicked (juce::Button*) override;

    /** Presents the testing state on the mode button and label. */
    void XsetTestingState (bool testing);
    bool XisTesting() const noexcept                 { return testing; }

    juce::TextButton& XgetModeButton() noexcept      { return modeButton; }
    juce::Label& XgetModeLabel() noexcept            { return modeLabel; }
    juce::ImageButton* XgetSaveButton() const noexcept { return saveButton.get(); }

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<juce::ImageButton> closeButton, saveButton;
    juce::TextButton modeButton;
    juce::Label modeLabel;
    bool testing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLuaEditorTitleBar)
};
