#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The content of a control dialog whose screens are not in this version: it says so and
    offers one button that ends the dialog window with the dialog's refusal result, so that
    whoever opened it sees a cancelled dialog. Its set-up logs that the dialog is not
    available.

    Message thread only.
*/
class XControlDialogStandIn : public XBaseDialog,
                              public juce::Component,
                              private juce::Button::Listener
{
public:
    XControlDialogStandIn (const juce::String& className, int refusalResult);
    ~XControlDialogStandIn() override;

    /** Logs "<class>->XsetupDialog: ... is not available in this version". */
    void xlogNotAvailable() const;

    /** The result the window ends with (the dialog's cancel). */
    int XgetRefusalResult() const noexcept   { return refusal; }

    juce::Component* XgetDialogComponent() override { return this; }
    int XgetCloseResult() const override { return refusal; }
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void buttonClicked (juce::Button*) override;

    const juce::String name;
    const int refusal;
    juce::Label message;
    juce::TextButton closeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlDialogStandIn)
};
