#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"

/** A boolean property as a toggle captioned "ON" or "OFF"; a changed state is reported as bool.
    Message thread only. */
class XBooleanCheckBox : public XPropertyInputBox,
                         public juce::Button::Listener
{
public:
    XBooleanCheckBox();
    ~XBooleanCheckBox() override;

    void XsetEnable (bool enabled) override;
    juce::Component* XgetPropertyUI() override { return &toggle; }
    void XsetMultipleDataValue() override;

    /** Shows the owner's value without a report. */
    void XshowValue (bool value);

    void buttonClicked (juce::Button*) override;

    juce::ToggleButton toggle;
    juce::String onText { "ON" };
    juce::String offText { "OFF" };
    bool committedValue = false;

protected:
    virtual void xacceptInput (juce::ToggleButton* button);

private:
    void xsetCaption (const juce::String& caption);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBooleanCheckBox)
};
