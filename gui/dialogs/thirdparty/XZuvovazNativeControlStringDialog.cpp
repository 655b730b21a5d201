#include "gui/dialogs/thirdparty/XZuvovazNativeControlStringDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogScreenStyle.h"
#include "gui/dialogs/thirdparty/X3rdPartyRules.h"
#include "model/controls/XControlBaseComponent.h"
#include "network/proxy/XDSPProxy.h"

namespace
{
    const juce::Colour C_boxColour { 0xff9a9a9a };
}

XZuvovazNativeControlStringScreen::XZuvovazNativeControlStringScreen()
{
    for (auto* box : { &writeBox, &readBox })
    {
        box->setMultiLine (true);
        box->setReadOnly (true);
        box->setEnabled (false);
        box->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        box->setColour (juce::TextEditor::backgroundColourId, C_boxColour);
        box->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    }

    setSize (580, 290);
}

XZuvovazNativeControlStringScreen::~XZuvovazNativeControlStringScreen() = default;

void XZuvovazNativeControlStringScreen::XsetupScreen (XControlBaseComponent* control)
{
    controlObject = control;
    const auto layout = X3rdPartyRules::XnativeLayout (control != nullptr, control != nullptr && control->periodicBroadcast);
    showWrite = layout.showWrite;
    showRead = layout.showRead;
    writeTop = layout.writeTop;
    readTop = layout.readTop;

    writeString.clear();
    readString.clear();
    auto* proxy = control != nullptr && ! control->dspProxies.isEmpty() ? dynamic_cast<XDSPProxy*> (control->dspProxies.getFirst())
                                                                        : nullptr;

    if (proxy != nullptr)
    {
        if (showWrite)
            proxy->XobtainDSPWriteCommandString (control->dspValue, writeString);

        if (showRead)
            proxy->XobtainDSPReadCommandString (readString);
    }

    auto place = [this] (juce::TextEditor& box, bool shown, const juce::String& text)
    {
        box.setText (text, false);

        if (shown)
            addAndMakeVisible (box);
        else
            removeChildComponent (&box);
    };

    place (writeBox, showWrite, writeString);
    place (readBox, showRead, readString);
    setSize (getWidth(), layout.height);
    resized();
    repaint();
}

void XZuvovazNativeControlStringScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();

    auto group = [&g, w] (int top, const juce::String& caption)
    {
        g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
        g.drawRoundedRectangle (50.0f, (float) top, (float) (w - 100), 80.0f, 5.0f, 1.0f);
        g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
        g.setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
        g.drawText (caption, 55, top + 2, w - 100, 15, juce::Justification::centredLeft, true);
    };

    if (showWrite)
        group (writeTop, XLabelText::XgetText (661));

    if (showRead)
        group (readTop, XLabelText::XgetText (662));

    g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    g.drawFittedText (XLabelText::XgetText (663), 50, 20, w - 100, 80, juce::Justification::centredLeft, 2);
}

void XZuvovazNativeControlStringScreen::resized()
{
    writeBox.setBounds (75, writeTop + 20, getWidth() - 145, 40);
    readBox.setBounds (75, readTop + 20, getWidth() - 145, 40);
}

//==============================================================================
std::unique_ptr<XZuvovazNativeControlStringDialog> XZuvovazNativeControlStringDialog::C_Singleton;
XZuvovazNativeControlStringScreen* XZuvovazNativeControlStringDialog::C_nativeScreen = nullptr;
XScrollWindow* XZuvovazNativeControlStringDialog::C_nativeScroll = nullptr;

XZuvovazNativeControlStringDialog* XZuvovazNativeControlStringDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazNativeControlStringDialog());

    return C_Singleton.get();
}

void XZuvovazNativeControlStringDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

XZuvovazNativeControlStringDialog::XZuvovazNativeControlStringDialog()
{
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    C_nativeScreen = new XZuvovazNativeControlStringScreen();
    C_nativeScroll = new XScrollWindow();
    C_nativeScroll->setViewedComponent (C_nativeScreen, false);
    addAndMakeVisible (C_nativeScroll);
    setSize (600, 340);
}

XZuvovazNativeControlStringDialog::~XZuvovazNativeControlStringDialog()
{
    if (C_nativeScroll != nullptr)
        C_nativeScroll->setViewedComponent (nullptr, false);

    delete C_nativeScreen;
    C_nativeScreen = nullptr;
    delete C_nativeScroll;
    C_nativeScroll = nullptr;
}

void XZuvovazNativeControlStringDialog::XsetupDialog (XControlBaseComponent* control)
{
    C_nativeScreen->XsetupScreen (control);
}

void XZuvovazNativeControlStringDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        XendDialog (1);
}

void XZuvovazNativeControlStringDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazNativeControlStringDialog::resized()
{
    const auto w = getWidth(), h = getHeight();

    if (C_nativeScroll != nullptr)
    {
        C_nativeScroll->setBounds (2, 2, w - 4, h - 54);
        C_nativeScreen->setSize (w < 604 ? 580 : w - 24, C_nativeScreen->getHeight());
    }

    okButton.setBounds ((w - 74) / 2, h - 39, 70, 30);
}
