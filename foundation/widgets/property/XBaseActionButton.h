#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"

/** A property shown as a button captioned with its text; a click reports the action text as a
    String. Mixed, the button is disabled. Message thread only. */
class XBaseActionButton : public XPropertyInputBox,
                          public juce::Button::Listener
{
public:
    XBaseActionButton();
    ~XBaseActionButton() override;

    void XsetEnable (bool enabled) override;
    juce::Component* XgetPropertyUI() override { return &button; }
    void XsetMultipleDataValue() override      { button.setEnabled (false); }

    /** Sets the action text and the caption. */
    void XshowValue (const juce::String& text);

    void buttonClicked (juce::Button*) override;

    juce::TextButton button;
    juce::String actionText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseActionButton)
};
