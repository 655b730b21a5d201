#include "app/XZuvovazGoOnlineDialog.h"

#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

namespace
{
    constexpr int C_okLabel = 79;
    constexpr int C_cancelLabel = 80;
}

XZuvovazGoOnlineDialog* XZuvovazGoOnlineDialog::C_Singleton = nullptr;

XZuvovazGoOnlineDialog* XZuvovazGoOnlineDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazGoOnlineDialog();

    return C_Singleton;
}

void XZuvovazGoOnlineDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XZuvovazGoOnlineDialog::XZuvovazGoOnlineDialog()
{
    screen = std::make_unique<XZuvovazGoOnlineScreen>();
    scroll = std::make_unique<XScrollWindow>();
    scroll->setViewedComponent (screen.get(), false);
    addAndMakeVisible (*scroll);

    okButton.setButtonText (XLabelText::XgetText (C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSize (900, 490);
}

XZuvovazGoOnlineDialog::~XZuvovazGoOnlineDialog()
{
    scroll->setViewedComponent (nullptr, false);
    screen.reset();
    scroll.reset();
}

juce::String XZuvovazGoOnlineDialog::XsetupDialog (const XGoOnlineDeviceList& devices)
{
    loadChosen = false;
    return screen->XprepareScreen (devices);
}

void XZuvovazGoOnlineDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    scroll->setBounds (0, 0, w - 4, h - 54);
    okButton.setBounds ((w - 214) / 2, h - 44, 70, 30);
    cancelButton.setBounds ((w + 66) / 2, h - 44, XLookAndFeel::XtextButtonWidth (cancelButton, 30, 70), 30);
}

void XZuvovazGoOnlineDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazGoOnlineDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        loadChosen = true;
        screen->XstoreSkipDante();
        screen->xclearList();
        xend (0);
    }
    else if (button == &cancelButton)
    {
        loadChosen = false;
        xend (-1);
    }
}

void XZuvovazGoOnlineDialog::xend (int result)
{
    if (auto* window = XModalDialog::XfindDialogWindow (this))
        window->exitModalState (result);
    else
        XModalDialog::XdialogExitCallback (result, C_dialogType);
}
