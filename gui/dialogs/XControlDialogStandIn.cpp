#include "gui/dialogs/XControlDialogStandIn.h"

#include "foundation/XLogger.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"

XControlDialogStandIn::XControlDialogStandIn (const juce::String& className, int refusalResult)
    : name (className), refusal (refusalResult)
{
    message.setText ("This dialog is not available in this version.", juce::dontSendNotification);
    message.setJustificationType (juce::Justification::centred);
    closeButton.setButtonText (XLabelText::XgetText (80));
    closeButton.addListener (this);
    addAndMakeVisible (message);
    addAndMakeVisible (closeButton);
    setSize (360, 120);
}

XControlDialogStandIn::~XControlDialogStandIn()
{
    closeButton.removeListener (this);
}

void XControlDialogStandIn::xlogNotAvailable() const
{
    XLogger::Xlog (XLogLevelWarning, name + "->XsetupDialog: " + name + " is not available in this version");
}

void XControlDialogStandIn::resized()
{
    message.setBounds (10, 10, getWidth() - 20, getHeight() - 60);
    closeButton.setBounds (getWidth() / 2 - 50, getHeight() - 40, 100, 28);
}

void XControlDialogStandIn::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::darkgrey);
}

void XControlDialogStandIn::buttonClicked (juce::Button*)
{
    XendDialog (refusal);
}
