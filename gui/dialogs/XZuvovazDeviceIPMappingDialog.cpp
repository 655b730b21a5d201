#include "gui/dialogs/XZuvovazDeviceIPMappingDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingScreen.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"

std::unique_ptr<XZuvovazDeviceIPMappingDialog> XZuvovazDeviceIPMappingDialog::C_Singleton;
XZuvovazDeviceIPMappingScreen* XZuvovazDeviceIPMappingDialog::C_genericScreen = nullptr;
XScrollWindow* XZuvovazDeviceIPMappingDialog::C_genericScroll = nullptr;

XZuvovazDeviceIPMappingDialog* XZuvovazDeviceIPMappingDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazDeviceIPMappingDialog());

    return C_Singleton.get();
}

void XZuvovazDeviceIPMappingDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

juce::Rectangle<int> XZuvovazDeviceIPMappingDialog::XgetDialogSize (int numParameters)
{
    return { 640, numParameters > 0 ? 180 + 25 * numParameters : 130 };
}

XZuvovazDeviceIPMappingDialog::XZuvovazDeviceIPMappingDialog()
{
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    C_genericScreen = new XZuvovazDeviceIPMappingScreen();
    C_genericScroll = new XScrollWindow();
    C_genericScroll->setViewedComponent (C_genericScreen, false);
    C_genericScroll->setBounds (2, 2, 636, 76);
    addAndMakeVisible (C_genericScroll);

    setWantsKeyboardFocus (true);
    setSize (640, 130);
}

XZuvovazDeviceIPMappingDialog::~XZuvovazDeviceIPMappingDialog()
{
    if (C_genericScroll != nullptr)
        C_genericScroll->setViewedComponent (nullptr, false);

    delete C_genericScreen;
    C_genericScreen = nullptr;
    delete C_genericScroll;
    C_genericScroll = nullptr;
}

void XZuvovazDeviceIPMappingDialog::XsetupDialog (const juce::String& ip, XDeviceGenericParameterID* deviceAttributes,
                                                  juce::Array<XGenericParameterIDDescription*>* descriptions)
{
    C_genericScreen->XsetupScreen (ip, deviceAttributes, descriptions);
}

void XZuvovazDeviceIPMappingDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        // A field still being typed in counts as left: its text is taken before the copy.
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
            if (auto* editor = dynamic_cast<juce::TextEditor*> (focused); editor != nullptr && C_genericScreen->isParentOf (editor))
                C_genericScreen->textEditorFocusLost (*editor);

        if (C_genericScreen->deviceID != nullptr)
            C_genericScreen->deviceID->XcopyFromDeviceIDObject (C_genericScreen->workingID.get());

        XendDialog (0);
    }
    else if (button == &cancelButton)
    {
        XendDialog (1);
    }
}

void XZuvovazDeviceIPMappingDialog::focusGained (juce::Component::FocusChangeType)
{
    if (C_genericScreen != nullptr && C_genericScreen->isShowing())
        C_genericScreen->ipEditor.grabKeyboardFocus();
}

void XZuvovazDeviceIPMappingDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazDeviceIPMappingDialog::resized()
{
    const auto w = getWidth(), h = getHeight();

    if (C_genericScroll != nullptr)
    {
        C_genericScroll->setSize (w - 4, h - 54);
        C_genericScreen->setSize (w < 644 ? 620 : w - 24, C_genericScreen->getHeight());
    }

    // 80 apart around the middle; each as wide as its text needs, at least 70.
    const auto okWidth = XLookAndFeel::XtextButtonWidth (okButton, 30, 70);
    okButton.setBounds ((w - 4) / 2 - 40 - okWidth, h - 39, okWidth, 30);
    cancelButton.setBounds ((w - 4) / 2 + 40, h - 39, XLookAndFeel::XtextButtonWidth (cancelButton, 30, 70), 30);
}
