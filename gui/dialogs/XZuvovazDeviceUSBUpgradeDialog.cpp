#include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XVirentolDeviceProxy.h"

XZuvovazDeviceUSBUpgradeDialog* XZuvovazDeviceUSBUpgradeDialog::C_Singleton = nullptr;

XZuvovazDeviceUSBUpgradeDialog* XZuvovazDeviceUSBUpgradeDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazDeviceUSBUpgradeDialog();

    return C_Singleton;
}

void XZuvovazDeviceUSBUpgradeDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XZuvovazDeviceUSBUpgradeDialog::XZuvovazDeviceUSBUpgradeDialog()
{
    const juce::Font font (XLookAndFeel::C_fontSizeTitle);

    titleLabel.setText (XgetTitleText (QueltaDevoziRecoveryTypeVirentolUSB), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setFont (font);
    titleLabel.setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
    addAndMakeVisible (titleLabel);

    statusLabel.setJustificationType (juce::Justification::centred);
    statusLabel.setFont (font);
    statusLabel.setColour (juce::Label::textColourId, juce::Colours::red);
    addAndMakeVisible (statusLabel);

    progressBar = std::make_unique<juce::ProgressBar> (progress);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, juce::Colours::grey);
    addAndMakeVisible (*progressBar);

    button.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    button.addListener (this);
    addAndMakeVisible (button);

    setSize (500, 250);
}

XZuvovazDeviceUSBUpgradeDialog::~XZuvovazDeviceUSBUpgradeDialog()
{
    xforgetDevice();
}

void XZuvovazDeviceUSBUpgradeDialog::xforgetDevice()
{
    if (device != nullptr)
        device->XremoveStatusListener (this);

    device = nullptr;
}

void XZuvovazDeviceUSBUpgradeDialog::XsetupDialog (XVirentolPhysicalDevice* newDevice, QueltaDevoziRecoveryType type)
{
    xforgetDevice();
    device = newDevice;
    recoveryType = type;

    if (device != nullptr)
    {
        device->XaddStatusListener (this);      // the list keeps one entry per listener
        XdeviceUSBStatusChangedHandler (device, false, false);
    }

    titleLabel.setText (XgetTitleText (type), juce::dontSendNotification);
}

juce::String XZuvovazDeviceUSBUpgradeDialog::XgetTitleText (int type)
{
    // The job's name comes from the label table; the board or model before it is a name and
    // stays as it is in every language.
    constexpr int C_recoveryLabel = 678;
    constexpr int C_biosUpdateLabel = 975;
    const auto recovery = XLabelText::XgetText (C_recoveryLabel);
    const auto upgrade = XLabelText::XgetText (C_biosUpdateLabel);

    switch (type)
    {
        case 0:  return recovery;
        case 1:  return "Virentol Diagnostic firmware ";
        case 2:  return "Devozi Main Board " + upgrade;
        case 3:  return "Devozi CPU Board " + recovery;
        case 4:  return "Devozi I/O Board " + upgrade;
        case 5:  return "Devozi TL Front Panel " + upgrade;
        case 6:  return "Booting recovery mode";
        case 7:  return "Booting (Quick Test) diagnostic mode";
        case 8:  return "Booting (Full Test) diagnostic mode";
        case 9:  return "Orlina " + upgrade;
        case 10: return "Kemo BT " + upgrade;
        case 11: return "Kemo USB " + upgrade;
        case 12: return "Kemo XLR " + upgrade;
        case 13: return "Aurel Amp " + upgrade;
        default: return "Unknown component";
    }
}

juce::String XZuvovazDeviceUSBUpgradeDialog::XgetSuccessText (int type)
{
    // Message numbers of the outcome texts: upgrade done, with the Ethernet step, first half
    // of the Devozi recovery, recovery mode booted, diagnostic started.
    constexpr int upgradeDone = 319, upgradeDoneEthernet = 255, firstHalfDone = 320, recoveryBooted = 332, diagnosticStarted = 334;
    const auto text = [] (int message) { return XLiteral::XgetText (message); };

    switch (type)
    {
        case 0:  return text (upgradeDoneEthernet);
        case 1:  return "Virentol Diagnostic " + text (upgradeDone);
        case 2:  return "Devozi Main Board " + text (upgradeDone);
        case 3:  return text (firstHalfDone);
        case 4:  return "Devozi I/O Board " + text (upgradeDone);
        case 5:  return "Devozi TL Front Panel " + text (upgradeDone);
        case 6:  return "Recovery boot " + text (recoveryBooted);
        case 7:  return "Quick Diagnostic boot " + text (diagnosticStarted);
        case 8:  return "Full Diagnostic boot " + text (diagnosticStarted);
        case 9:  return "Orlina " + text (upgradeDone);
        case 10: return "Kemo BT " + text (upgradeDone);
        case 11: return "Kemo USB " + text (upgradeDone);
        case 12: return "Kemo XLR " + text (upgradeDone);
        case 13: return "Aurel Amp " + text (upgradeDone);
        default: return "Unknown Component " + text (diagnosticStarted);
    }
}

void XZuvovazDeviceUSBUpgradeDialog::xlogShown()
{
    // One line for each whole percent or new text: a 2,048-block run logs about a hundred.
    const auto percent = juce::roundToInt (progress * 100.0);
    const auto shown = juce::String (percent) + " % " + statusLabel.getText().quoted() + " [" + button.getButtonText() + "]";

    if (shown == lastLogged)
        return;

    lastLogged = shown;
    XLogger::Xlog (XLogLevelInfo, "XZuvovazDeviceUSBUpgradeDialog: shows " + shown);
}

XVirentolDeviceProxy* XZuvovazDeviceUSBUpgradeDialog::xgetProxy() const
{
    return device != nullptr ? dynamic_cast<XVirentolDeviceProxy*> (device->XgetDeviceProxy()) : nullptr;
}

void XZuvovazDeviceUSBUpgradeDialog::XdeviceUSBStatusChangedHandler (XComponent*, bool done, bool failed)
{
    if (device != nullptr)
    {
        auto* proxy = xgetProxy();
        progress = proxy != nullptr ? juce::jlimit (0.0, 1.0, proxy->XgetUSBProgress()) : 0.0;
        statusLabel.setText (proxy != nullptr ? proxy->XgetUSBStatusText() : juce::String(), juce::dontSendNotification);
        button.setButtonText (XLabelText::XgetText (done || failed ? XMessageBox::C_okLabel : XMessageBox::C_cancelLabel));
        resized();
        xlogShown();
    }

    if (done)
        XMessageBox::XshowInfoMessage (XgetSuccessText (recoveryType));
    else if (failed)
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_failureMessage));
}

void XZuvovazDeviceUSBUpgradeDialog::XdeviceDestroyedHandler (XComponent* destroyed)
{
    if (destroyed != nullptr && destroyed == static_cast<XComponent*> (device))
        device = nullptr;      // it is taking its listeners down itself
}

void XZuvovazDeviceUSBUpgradeDialog::buttonClicked (juce::Button* clicked)
{
    if (clicked != &button)
        return;

    if (auto* proxy = xgetProxy(); proxy != nullptr && proxy->XisUSBUpgradeRunning())
    {
        // The run stops at its next cycle; the dialog stays until it reports the outcome.
        if (XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (C_abortQuestionMessage)) && proxy->XisUSBUpgradeRunning())
            proxy->XrequestUSBCancel();

        return;
    }

    xforgetDevice();
    button.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    resized();

    XendDialog (0);
}

void XZuvovazDeviceUSBUpgradeDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The status takes the dialog's width and two lines (a board's name and the row's text run
    // long in some languages); the button grows with its text about the same middle.
    titleLabel.setBounds (70, 20, w - 144, 20);
    statusLabel.setBounds (20, 52, w - 44, 40);
    progressBar->setBounds (70, 95, w - 144, 20);
    const auto buttonWidth = XLookAndFeel::XtextButtonWidth (button, 30, 70);
    button.setBounds ((w - 4 - buttonWidth) / 2, h - 44, buttonWidth, 30);
}
