#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"
#include "foundation/widgets/text/XTextEditor.h"

/**
    A file path property: a read-only path field over a "Select..." button (a chooser for one
    existing PNG file, through XFileChooser) and a "Clear" button. A newly chosen
    path and every clear are reported as a String.

    Message thread only.
*/
class XFileSelectionBox : public XPropertyInputBox,
                          public juce::Button::Listener
{
public:
    XFileSelectionBox();
    ~XFileSelectionBox() override;

    void XsetEnable (bool enabled) override;
    juce::Component* XgetPropertyUI() override { return &holder; }
    void XsetMultipleDataValue() override;

    /** Shows the owner's value without a report. */
    void XshowValue (const juce::String& path);

    void buttonClicked (juce::Button*) override;

    juce::String committedPath;
    juce::Component holder;
    XTextEditor pathField;
    juce::TextButton selectButton;
    juce::TextButton clearButton;

protected:
    void xlayout() override;

private:
    void xselectFile();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XFileSelectionBox)
};
