#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyControlConfigDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTextIDTables.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogScreenStyle.h"
#include "gui/dialogs/thirdparty/X3rdPartyRules.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

using namespace XDialogScreenStyle;

namespace
{
    constexpr int C_nameUsedMessage = 155;
    constexpr int C_setErrorMessage = 152;
    constexpr int C_removeErrorMessage = 153;
    constexpr int C_limitMessage = 156;

    /** The control's DSP module when it is bound to exactly one of the maker's own parameters. */
    XDSPModuleComponent* xboundModule (XControlBaseComponent* control)
    {
        if (control == nullptr || control->controlType != 1 || control->dspParameters.size() != 1)
            return nullptr;

        return dynamic_cast<XDSPModuleComponent*> (control->offlineModule);
    }

    XDSPParameterDefinition* xdspDefinition (XControlBaseComponent* control)
    {
        return control != nullptr && control->controlType == 1 ? dynamic_cast<XDSPParameterDefinition*> (control->parameterDefinition)
                                                               : nullptr;
    }
}

//==============================================================================
XZuvovaz3rdPartyControlConfigScreen::XZuvovaz3rdPartyControlConfigScreen()
{
    nameLabel.setText (XLabelText::XgetText (493), juce::dontSendNotification);
    XstyleCaption (nameLabel);
    addAndMakeVisible (nameLabel);
    XstyleEditor (nameEditor);
    nameEditor.addListener (this);
    addAndMakeVisible (nameEditor);

    const int captions[C_numDetails] = { 494, 159, 474, 475, 495, 496, 497, 498 };

    for (int i = 0; i < C_numDetails; ++i)
    {
        detailLabels[i].setText (XLabelText::XgetText (captions[i]), juce::dontSendNotification);
        XstyleCaption (detailLabels[i]);
        XstyleEditor (detailEditors[i]);
        detailEditors[i].setReadOnly (true);
        detailEditors[i].setEnabled (false);
        detailEditors[i].setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_fieldDisabledColour);
        addAndMakeVisible (detailLabels[i]);
        addAndMakeVisible (detailEditors[i]);
    }

    setSize (580, 330);
}

XZuvovaz3rdPartyControlConfigScreen::~XZuvovaz3rdPartyControlConfigScreen()
{
    nameEditor.removeListener (this);
}

void XZuvovaz3rdPartyControlConfigScreen::XsetupScreen (XControlBaseComponent* control)
{
    controlObject = control;
    loadedName.clear();

    if (control != nullptr)
        control->Xget3rdPartyConfigName (loadedName);

    enteredName = loadedName;
    xresetting = true;
    nameEditor.setText (loadedName, false);
    xresetting = false;

    auto* definition = xdspDefinition (control);
    const bool bound = control != nullptr && control->controlType == 1;

    // Data type: the definition's THIRD_TYPE; a type the table does not know shows "None".
    int typeLabel = 453;

    if (definition != nullptr)
    {
        using namespace XTextIDTables::DSP3rdPartyConfigData;
        const int type = definition->thirdPartyType;
        typeLabel = type >= 0 && type < C_numDataTypes ? C_typeNameID[type] : 453;
    }

    detailEditors[0].setText (XLabelText::XgetText (typeLabel), false);

    const bool readWrite = bound && control->parameterDefinition != nullptr && control->parameterDefinition->moduleType != 1;
    detailEditors[1].setText (XLabelText::XgetText (readWrite ? 503 : 504), false);

    int maximum = 0, minimum = 0;

    if (control != nullptr)
    {
        maximum = control->uiMax;
        minimum = control->uiMin;

        if (control->parameterDefinition != nullptr)
        {
            maximum = juce::jmin (control->parameterDefinition->maximum, maximum);
            minimum = juce::jmax (control->parameterDefinition->minimum, minimum);
        }

        detailEditors[2].setText (control->XgetDSPDisplayStirngFromDisplayRawValue (maximum), false);
        detailEditors[3].setText (control->XgetDSPDisplayStirngFromDisplayRawValue (minimum), false);
    }
    else
    {
        detailEditors[2].clear();
        detailEditors[3].clear();
    }

    detailEditors[4].setText (juce::String (maximum), false);
    detailEditors[5].setText (juce::String (minimum), false);
    detailEditors[6].setText (XLabelText::XgetText (definition != nullptr && ! definition->thirdPartyToggle ? 82 : 81), false);
    detailEditors[7].setText (XLabelText::XgetText (definition != nullptr && ! definition->thirdPartyIncrement ? 82 : 81), false);

    setSize (getWidth(), C_detailTop + 250);
    resized();
}

void XZuvovaz3rdPartyControlConfigScreen::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor != &nameEditor || xresetting)
        return;

    juce::String invalid;
    const int message = X3rdPartyRules::XcheckTypedName (editor.getText(), invalid);

    if (message == 0)
        return;

    XMessageBox::XshowWarningMessage (XLiteral::XgetText (message) + (message == 154 ? invalid : juce::String()));
    xresetting = true;
    nameEditor.setText (loadedName, false);
    xresetting = false;
}

void XZuvovaz3rdPartyControlConfigScreen::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor != &nameEditor)
        return;

    auto name = nameEditor.getText();

    if (name == loadedName)
        return;

    auto* module = xboundModule (controlObject);

    if (module != nullptr && module->XpropagateParentCheck3rdPartyControlConfigNameRequest (0, name))
    {
        for (int i = screenListeners.size(); --i >= 0;)
            screenListeners.getUnchecked (i)->XdialogScreenActionHandler (QueltaDialogScreenAction::confirm);

        return;
    }

    XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_nameUsedMessage));
    xresetting = true;
    nameEditor.setText (loadedName, false);
    xresetting = false;
}

void XZuvovaz3rdPartyControlConfigScreen::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    xresetting = true;
    nameEditor.setText (loadedName, false);
    xresetting = false;
}

void XZuvovaz3rdPartyControlConfigScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    XdrawGroup (g, getWidth(), C_nameTop, 55, XLabelText::XgetText (502));
    XdrawGroup (g, getWidth(), C_detailTop, 230, XLabelText::XgetText (477));
}

void XZuvovaz3rdPartyControlConfigScreen::resized()
{
    const int w = getWidth();
    nameLabel.setBounds (70, C_nameTop + 20, 100, 20);
    nameEditor.setBounds (175, C_nameTop + 20, w - 260, 20);

    for (int i = 0; i < C_numDetails; ++i)
    {
        detailLabels[i].setBounds (70, C_detailTop + 20 + 25 * i, 100, 20);
        detailEditors[i].setBounds (175, C_detailTop + 20 + 25 * i, w - 260, 20);
    }
}

//==============================================================================
std::unique_ptr<XZuvovaz3rdPartyControlConfigDialog> XZuvovaz3rdPartyControlConfigDialog::C_Singleton;
XZuvovaz3rdPartyControlConfigScreen* XZuvovaz3rdPartyControlConfigDialog::C_3rdPartyScreen = nullptr;
XScrollWindow* XZuvovaz3rdPartyControlConfigDialog::C_3rdPartyScroll = nullptr;

XZuvovaz3rdPartyControlConfigDialog* XZuvovaz3rdPartyControlConfigDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovaz3rdPartyControlConfigDialog());

    return C_Singleton.get();
}

void XZuvovaz3rdPartyControlConfigDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

XZuvovaz3rdPartyControlConfigDialog::XZuvovaz3rdPartyControlConfigDialog()
{
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    C_3rdPartyScreen = new XZuvovaz3rdPartyControlConfigScreen();
    C_3rdPartyScreen->screenListeners.add (this);
    C_3rdPartyScroll = new XScrollWindow();
    C_3rdPartyScroll->setViewedComponent (C_3rdPartyScreen, false);
    addAndMakeVisible (C_3rdPartyScroll);
    setWantsKeyboardFocus (true);
    setSize (600, 380);
}

XZuvovaz3rdPartyControlConfigDialog::~XZuvovaz3rdPartyControlConfigDialog()
{
    if (C_3rdPartyScroll != nullptr)
        C_3rdPartyScroll->setViewedComponent (nullptr, false);

    delete C_3rdPartyScreen;
    C_3rdPartyScreen = nullptr;
    delete C_3rdPartyScroll;
    C_3rdPartyScroll = nullptr;
}

void XZuvovaz3rdPartyControlConfigDialog::XsetupDialog (XControlBaseComponent* control)
{
    C_3rdPartyScreen->XsetupScreen (control);
}

void XZuvovaz3rdPartyControlConfigDialog::XdialogScreenActionHandler (QueltaDialogScreenAction action)
{
    if (action == QueltaDialogScreenAction::confirm)
        xok();
    else if (action == QueltaDialogScreenAction::cancel)
        XendDialog (0);
}

void XZuvovaz3rdPartyControlConfigDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        xok();
    else if (button == &cancelButton)
        XendDialog (0);
}

void XZuvovaz3rdPartyControlConfigDialog::xok()
{
    auto& screen = *C_3rdPartyScreen;
    auto* control = screen.controlObject;

    if (control == nullptr)
        return;

    screen.enteredName = screen.nameEditor.getText();
    const auto loaded = screen.loadedName;
    auto entered = screen.enteredName;

    if (entered == loaded)
        return;   // unchanged, or empty on a control that had no name: the dialog stays open

    auto* module = xboundModule (control);
    auto* first = control->dspParameters.getFirst();

    auto refuse = [&screen] (const juce::String& message)
    {
        XMessageBox::XshowWarningMessage (message);
        screen.nameEditor.setText (screen.loadedName, false);
    };

    if (entered.isEmpty())
    {
        if (module == nullptr || ! module->XpropagateParentRemove3rdPartyControlConfigRequest (first->XgenerateParamKey(), 0,
                                                                                               module->componentID))
        {
            refuse (XLiteral::XgetText (C_removeErrorMessage));
            return;
        }

        screen.loadedName.clear();
        XendDialog (1);
        return;
    }

    if (loaded.isEmpty())
    {
        if (module == nullptr)
        {
            refuse (XLiteral::XgetText (C_setErrorMessage));
            return;
        }

        auto* own = dynamic_cast<XDSPQueltaParameterID*> (first);
        const int limit = X3rdPartyRules::XnameLimit (own != nullptr && own->XgetDSPType() == QueltaDSPTypeVirentol);

        if (module->XpropagateParentCheck3rdPartyControlConfigCountRequest (0) >= limit)
        {
            refuse (XLiteral::XgetText (C_limitMessage) + juce::String (limit));
            return;
        }
    }

    if (module == nullptr || ! module->XpropagateParentSet3rdPartyControlConfigRequest (first->XgenerateParamKey(), 0,
                                                                                        module->componentID, entered))
    {
        refuse (XLiteral::XgetText (C_setErrorMessage));
        return;
    }

    screen.loadedName = entered;
    XendDialog (1);
}

void XZuvovaz3rdPartyControlConfigDialog::focusGained (juce::Component::FocusChangeType)
{
    if (C_3rdPartyScreen != nullptr && C_3rdPartyScreen->isShowing())
        C_3rdPartyScreen->nameEditor.grabKeyboardFocus();
}

void XZuvovaz3rdPartyControlConfigDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovaz3rdPartyControlConfigDialog::resized()
{
    const auto w = getWidth(), h = getHeight();

    if (C_3rdPartyScroll != nullptr)
    {
        C_3rdPartyScroll->setBounds (2, 2, w - 4, h - 54);
        C_3rdPartyScreen->setSize (w < 604 ? 580 : w - 24, C_3rdPartyScreen->getHeight());
    }

    okButton.setBounds ((w - 4) / 2 - 110, h - 39, 70, 30);
    cancelButton.setBounds ((w - 4) / 2 + 40, h - 39, 70, 30);
}
