#include "gui/dialogs/XAsyncPageDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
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
    // 80 apart around the middle; each as wide as its text needs, at least 70.
    const auto okWidth = XLookAndFeel::XtextButtonWidth (okButton, 30, 70);
    okButton.setBounds (w / 2 - 40 - okWidth, h - 40, okWidth, 30);
    cancelButton.setBounds (w / 2 + 40, h - 40, XLookAndFeel::XtextButtonWidth (cancelButton, 30, 70), 30);
}
