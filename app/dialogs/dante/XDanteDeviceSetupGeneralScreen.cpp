#include "app/dialogs/dante/XDanteDeviceSetupGeneralScreen.h"

#include "app/dialogs/dante/XDanteSetupRules.h"
#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }
    juce::String message (int id)   { return XLiteral::XgetText (id); }

    /** Names longer than this are no Dante names; a longer text is cut for display only. */
    constexpr int C_shownNameLength = 256;
}

XDanteDeviceSetupGeneralScreen::XDanteDeviceSetupGeneralScreen()
{
    identifyButton.setButtonText (label (628));
    cancelButton.setButtonText (label (80));
    modifyButton.setButtonText (label (220));
    softResetButton.setButtonText (label (342));
    nameEditor.setFont (XLookAndFeel::C_fontSizeLarge);
    nameEditor.addListener (this);

    for (auto* button : { &identifyButton, &cancelButton, &modifyButton, &softResetButton })
        button->addListener (this);
}

XDanteDeviceSetupGeneralScreen::~XDanteDeviceSetupGeneralScreen()
{
    XDanteDeviceSetupGeneralScreen::XdeActivateScreen();
}

juce::String XDanteDeviceSetupGeneralScreen::xcurrentName() const
{
    auto* physical = XgetPhysicalDevice();
    return physical != nullptr ? physical->XgetDanteDeviceName() : juce::String();
}

void XDanteDeviceSetupGeneralScreen::XactivateScreen (XDanteConnectionDetailDevice* device, bool fromDanteDialog)
{
    if (auto* previous = XgetDevice())
        previous->XremoveDetailListener (this);

    xattach (device);
    const bool present = device != nullptr;
    auto* physical = XgetPhysicalDevice();
    const auto capability = physical != nullptr ? physical->XgetDanteDeviceCapability() : 0u;

    nameShown = identityShown = resetShown = present;
    nameEditable = fromDanteDialog && present;
    softResetOffered = fromDanteDialog && (capability & 2u) != 0;
    editing = false;
    reportedName.clear();
    xkeepReportedName();
    int next = 10;

    if (present)
    {
        nameTop = 10;
        XDeviceSetupLook::XshowChild (*this, nameEditor, true);
        nameEditor.setText (reportedName.substring (0, C_shownNameLength), false);
        XDeviceSetupLook::XsetFieldEnabled (nameEditor, false);
        modifyButton.setButtonText (label (220));
        XDeviceSetupLook::XshowChild (*this, modifyButton, nameEditable);
        XDeviceSetupLook::XshowChild (*this, cancelButton, false);
        next = 75;
    }
    else
    {
        for (juce::Component* child : { (juce::Component*) &nameEditor, (juce::Component*) &modifyButton,
                                        (juce::Component*) &cancelButton })
            XDeviceSetupLook::XshowChild (*this, *child, false);
    }

    if (identityShown)
    {
        identityTop = next;
        next += 240;
    }

    XDeviceSetupLook::XshowChild (*this, identifyButton, true);

    if (resetShown)
    {
        resetTop = next;
        next += 65;
    }

    XDeviceSetupLook::XshowChild (*this, softResetButton, softResetOffered);
    xupdateActionStates();
    setBounds (0, 0, getWidth(), next);

    if (device != nullptr)
    {
        device->XremoveDetailListener (this);
        device->XaddDetailListener (this);
    }

    resized();
    repaint();
}

void XDanteDeviceSetupGeneralScreen::XdeActivateScreen()
{
    XtakeBackEdit();

    if (auto* device = XgetDevice())
        device->XremoveDetailListener (this);

    xdetach();
}

void XDanteDeviceSetupGeneralScreen::XtakeBackEdit()
{
    // A typed name never reached the device: a page left, for another tab or with its device
    // gone, shows the device's name with "Modify" again.
    if (! editing)
        return;

    XLogger::Xlog (XLogLevelInfo, "XDanteDeviceSetupGeneralScreen: the rename was left unsent; the device's name is shown");
    xendEditing();
    nameEditor.setText (reportedName.substring (0, C_shownNameLength), false);
}

void XDanteDeviceSetupGeneralScreen::xkeepReportedName()
{
    if (XgetPhysicalDevice() != nullptr)
        reportedName = xcurrentName();
}

void XDanteDeviceSetupGeneralScreen::xupdateActionStates()
{
    // Without a Dante control nothing would reach the device: the requests are not offered.
    const bool requests = XcanSendRequests();
    modifyButton.setEnabled (requests);
    identifyButton.setEnabled (requests);
    softResetButton.setEnabled (requests);
}

void XDanteDeviceSetupGeneralScreen::xendEditing()
{
    editing = false;
    XDeviceSetupLook::XsetFieldEnabled (nameEditor, false);
    modifyButton.setButtonText (label (220));
    XDeviceSetupLook::XshowChild (*this, cancelButton, false);
}

void XDanteDeviceSetupGeneralScreen::xcancelNameChange()
{
    xendEditing();
    nameEditor.setText (xcurrentName().substring (0, C_shownNameLength), false);
}

bool XDanteDeviceSetupGeneralScreen::xapplyNameChange()
{
    editing = false;
    const auto current = xcurrentName();
    const auto newName = nameEditor.getText();

    if (newName == current)
    {
        XMessageBox::XshowWarningMessage (message (101));
        return false;
    }

    // An empty name is no Dante name: the device would refuse it without saying so.
    if (newName.isEmpty())
    {
        XMessageBox::XshowWarningMessage (message (90));
        return false;
    }

    const auto invalid = XDanteSetupRules::XinvalidNameCharacters (newName);

    if (invalid.isNotEmpty())
    {
        XMessageBox::XshowWarningMessage (message (102) + invalid);
        return false;
    }

    if (! XMessageBox::XshowYesNoMessage (message (99) + "\"" + current + "\"" + message (100) + "\"" + newName + "\"" + message (36)))
        return false;

    xendEditing();

    if (XcanSendRequests())
        XgetPhysicalDevice()->XconfigSetDeviceName (newName);
    else
        XMessageBox::XshowInfoMessage (xconfirmationText (257, "the Dante rename"));

    return true;
}

void XDanteDeviceSetupGeneralScreen::buttonClicked (juce::Button* button)
{
    if (XgetDevice() == nullptr)
        return;

    if (button == &modifyButton)
    {
        if (! editing)
        {
            editing = true;
            modifyButton.setButtonText (label (225));
            XDeviceSetupLook::XsetFieldEnabled (nameEditor, true);

            if (nameEditor.isShowing())
                nameEditor.grabKeyboardFocus();

            XDeviceSetupLook::XshowChild (*this, cancelButton, true);
        }
        else if (! xapplyNameChange())
        {
            xcancelNameChange();
        }
    }
    else if (button == &cancelButton)
    {
        xcancelNameChange();
    }
    else if (button == &softResetButton)
    {
        if (! XMessageBox::XshowYesNoMessage (message (104) + "\"" + xcurrentName() + "\""))
            return;

        if (XcanSendRequests())
            XgetPhysicalDevice()->XsendDeviceSoftReset();

        XMessageBox::XshowInfoMessage (xconfirmationText (105, "the Dante soft reset"));
    }
    else if (button == &identifyButton)
    {
        if (XcanSendRequests())
            XgetPhysicalDevice()->XsendDeviceIdentify();

        XMessageBox::XshowInfoMessage (xconfirmationText (222, "the Dante identify"));
    }

    resized();
    repaint();
}

void XDanteDeviceSetupGeneralScreen::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (editing)
        buttonClicked (&modifyButton);
}

void XDanteDeviceSetupGeneralScreen::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    if (editing)
        buttonClicked (&cancelButton);
}

void XDanteDeviceSetupGeneralScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();

    if (nameShown)
        XDeviceSetupLook::XpaintGroup (g, *this, nameTop, 55, label (131));

    if (identityShown)
        XDeviceSetupLook::XpaintGroup (g, *this, identityTop, 230, label (196));

    if (resetShown)
        XDeviceSetupLook::XpaintGroup (g, *this, resetTop, 55, label (198));

    if (nameShown)
    {
        XDeviceSetupLook::XpaintRowLabel (g, *this, label (199), 75, nameTop + 20);

        if (! nameEditable)
        {
            g.setColour (juce::Colours::red);
            g.drawText (label (345), w - 170, nameTop + 20, 100, 20, juce::Justification::centredLeft);
        }
    }

    auto* physical = XgetPhysicalDevice();

    if (identityShown)
    {
        const int captions[] = { 24, 343, 344, 353, 191, 192, 629 };

        for (int k = 0; k < 7; ++k)
            XDeviceSetupLook::XpaintRowLabel (g, *this, label (captions[k]), 75, identityTop + 20 + 25 * k);

        if (XgetDevice() != nullptr)
        {
            const juce::String values[] =
            {
                physical != nullptr ? physical->XgetDanteDeviceVendor() : juce::String(),
                physical != nullptr ? physical->XgetDanteDeviceProductType() : juce::String(),
                physical != nullptr ? physical->XgetDanteDeviceProductVersion() : juce::String(),
                physical != nullptr ? physical->XgetDanteDeviceModelName() : juce::String(),
                physical != nullptr ? physical->XgetDanteDeviceSWVersion() : juce::String(),
                physical != nullptr ? physical->XgetDanteDeviceFWVersion() : juce::String(),
            };

            for (int k = 0; k < 6; ++k)
                XDeviceSetupLook::XpaintRowLabel (g, *this, values[k].substring (0, C_shownNameLength), 195, identityTop + 20 + 25 * k, w - 265);

            g.drawFittedText (message (223), 195, identityTop + 195, w - 265, 40, juce::Justification::centredLeft, 2);
        }
    }

    if (resetShown && ! softResetOffered && XgetDevice() != nullptr)
    {
        const auto capability = physical != nullptr ? physical->XgetDanteDeviceCapability() : 0u;
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (XGUIConstant::C_dialogScreenTextColour);
        g.drawText (message ((capability & 2u) != 0 ? 109 : 110), 50, resetTop + 20, w - 100, 25, juce::Justification::centred);
    }
}

void XDanteDeviceSetupGeneralScreen::resized()
{
    const int w = getWidth();

    if (nameShown)
    {
        // Right-aligned 70 from the edge, each as wide as its texts need (at least 50; "Modify"
        // as wide as "Apply", so it keeps its place while renaming); the editor up to them.
        const auto cancelWidth = XLookAndFeel::XtextButtonWidth (cancelButton, 25, 50);
        const auto modifyWidth = XLookAndFeel::XtextButtonWidth (modifyButton, { label (220), label (225) }, 25, 50);
        cancelButton.setBounds (w - 70 - cancelWidth, nameTop + 20, cancelWidth, 25);
        modifyButton.setBounds (cancelButton.getX() - modifyWidth, nameTop + 20, modifyWidth, 25);
        nameEditor.setBounds (195, nameTop + 20, modifyButton.getX() - 5 - 195, 20);
    }

    if (identityShown)
        identifyButton.setBounds (195, identityTop + 170, 200, 25);

    // Centred, at least 150 and as wide as its text needs.
    if (resetShown)
    {
        const auto resetWidth = XLookAndFeel::XtextButtonWidth (softResetButton, 25, 150);
        softResetButton.setBounds ((w - resetWidth) / 2, resetTop + 20, resetWidth, 25);
    }
}
