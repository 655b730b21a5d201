#include "app/dialogs/project/XScrolledScreenDialog.h"

#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XScrolledScreenDialog::XScrolledScreenDialog (std::unique_ptr<juce::Component> shownScreen, int leastScreenWidth,
                                              int width, int height)
    : screen (std::move (shownScreen)),
      minScreenWidth (leastScreenWidth)
{
    scroll.setViewedComponent (screen.get(), false);
    addAndMakeVisible (scroll);

    okButton.setButtonText (XLabelText::XgetText (79));
    okButton.addListener (this);
    addAndMakeVisible (okButton);
    setSize (width, height);
}

XScrolledScreenDialog::~XScrolledScreenDialog()
{
    scroll.setViewedComponent (nullptr, false);
}

void XScrolledScreenDialog::buttonClicked (juce::Button* button)
{
    if (button != &okButton)
        return;

    xokPressed();
    XendDialog (1);
}

void XScrolledScreenDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XScrolledScreenDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    scroll.setBounds (scroll.getX(), scroll.getY(), w - 4, h - 54);
    screen->setSize (juce::jmax (minScreenWidth, w - 24), screen->getHeight());
    okButton.setBounds ((w - 74) / 2, h - 39, 70, 30);
}
