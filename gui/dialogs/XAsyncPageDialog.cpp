#include "gui/dialogs/XAsyncPageDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XAsyncPageDialog::XAsyncPageDialog()
{
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }
}

void XAsyncPageDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        XendDialog (0);
    }
    else if (button == &cancelButton)
    {
        xcancelled();
        XendDialog (1);
    }
}

void XAsyncPageDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour (juce::Colours::darkgrey);
    g.drawRect (getLocalBounds(), 1);
}

void XAsyncPageDialog::xplaceButtons()
{
    const auto w = getWidth(), h = getHeight();
    okButton.setBounds (w / 2 - 110, h - 40, 70, 30);
    cancelButton.setBounds (w / 2 + 40, h - 40, 70, 30);
}
