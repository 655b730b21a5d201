#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A text field that selects its whole text shortly (50 ms) after it receives the keyboard focus
    when selectAllOnFocus is set, and drops the selection when it loses the focus.

    Message thread only.
*/
class XTextEditor : public juce::TextEditor,
                    private juce::Timer
{
public:
    XTextEditor();
    ~XTextEditor() override;

    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

    /** The delayed select-all (the timer's; tests call it directly). */
    void timerCallback() override;

    bool XisSelectAllPending() const noexcept { return isTimerRunning(); }

    static constexpr int C_selectAllDelayMs = 50;

    bool selectAllOnFocus = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTextEditor)
};
