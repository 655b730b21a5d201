#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class XGUISizableComponent;

/**
    The selector of an option dial: a combo box whose press with Ctrl or Command goes to the
    owner's selection handling instead of opening the list. Message thread only.
*/
class XControlComboBox : public juce::ComboBox
{
public:
    explicit XControlComboBox (XGUISizableComponent* owner);
    ~XControlComboBox() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    XGUISizableComponent* const owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlComboBox)
};
