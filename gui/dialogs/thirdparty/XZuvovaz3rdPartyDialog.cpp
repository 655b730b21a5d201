#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/thirdparty/X3rdPartyRules.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyScreen.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyTestDialog.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"

std::unique_ptr<XZuvovaz3rdPartyDialog> XZuvovaz3rdPartyDialog::C_Singleton;
XZuvovaz3rdPartyScreen* XZuvovaz3rdPartyDialog::C_3rdPartyScreen = nullptr;
XScrollWindow* XZuvovaz3rdPartyDialog::C_3rdPartyScroll = nullptr;

XZuvovaz3rdPartyDialog* XZuvovaz3rdPartyDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovaz3rdPartyDialog());

    return C_Singleton.get();
}

void XZuvovaz3rdPartyDialog::XdeleteInstance()
{
    C_Singleton.reset();
    XZuvovaz3rdPartyTestDialog::XdeleteInstance();
}

XZuvovaz3rdPartyDialog::XZuvovaz3rdPartyDialog()
{
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    C_3rdPartyScreen = new XZuvovaz3rdPartyScreen();
    C_3rdPartyScroll = new XScrollWindow();
    C_3rdPartyScroll->setViewedComponent (C_3rdPartyScreen, false);
    addAndMakeVisible (C_3rdPartyScroll);
    setSize (845, 610);
}

XZuvovaz3rdPartyDialog::~XZuvovaz3rdPartyDialog()
{
    if (C_3rdPartyScroll != nullptr)
        C_3rdPartyScroll->setViewedComponent (nullptr, false);

    delete C_3rdPartyScreen;
    C_3rdPartyScreen = nullptr;
    delete C_3rdPartyScroll;
    C_3rdPartyScroll = nullptr;
}

void XZuvovaz3rdPartyDialog::XsetupDialog (XControlBaseComponent* control, XDSP3rdPartyParameterID* parameter)
{
    controlObject = control;
    parameterObject = parameter;
    C_3rdPartyScreen->XsetupScreen (control, parameter,
                                    XZuvovaz3rdPartyScreen::XreadAllowedFor (control),
                                    XZuvovaz3rdPartyScreen::XwriteAllowedFor (control));
}

void XZuvovaz3rdPartyDialog::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        XendDialog (1);
        return;
    }

    if (button != &okButton)
        return;

    // A field still being typed in counts as left: its text is taken before the copy.
    if (auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
        editor != nullptr && C_3rdPartyScreen->isParentOf (editor))
        C_3rdPartyScreen->textEditorFocusLost (*editor);

    auto* control = C_3rdPartyScreen->controlObject;

    if (auto* bound = C_3rdPartyScreen->parameterObject)
        bound->XcopyFromIDObject (&C_3rdPartyScreen->XgetWorkingCopy());

    if (control != nullptr && control->controlType == 2 && ! control->dspParameters.isEmpty())
        if (auto* parameter = dynamic_cast<XDSP3rdPartyParameterID*> (control->dspParameters.getFirst()))
            X3rdPartyRules::XfillUnsetRange (*control, parameter->dspMax, parameter->dspMin);

    XendDialog (0);
}

void XZuvovaz3rdPartyDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovaz3rdPartyDialog::resized()
{
    const auto w = getWidth(), h = getHeight();

    if (C_3rdPartyScroll != nullptr)
    {
        C_3rdPartyScroll->setBounds (2, 2, w - 4, h - 54);
        C_3rdPartyScreen->setSize (w < 849 ? 825 : w - 24, C_3rdPartyScreen->getHeight());
    }

    okButton.setBounds ((w - 4) / 2 - 110, h - 39, 70, 30);
    cancelButton.setBounds ((w - 4) / 2 + 40, h - 39, 70, 30);
}
