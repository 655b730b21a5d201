#include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/physical/XVirentolPhysicalDevice.h"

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
    const char* const upgrade = "USB BIOS Update";

    switch (type)
    {
        case 0:  return "USB Firmware Recovery";
        case 1:  return "Virentol Diagnostic firmware ";
        case 2:  return juce::String ("Devozi Main Board ") + upgrade;
        case 3:  return "Devozi CPU Board USB Firmware Recovery";
        case 4:  return juce::String ("Devozi I/O Board ") + upgrade;
        case 5:  return juce::String ("Devozi TL Front Panel ") + upgrade;
        case 6:  return "Booting recovery mode";
        case 7:  return "Booting (Quick Test) diagnostic mode";
        case 8:  return "Booting (Full Test) diagnostic mode";
        case 9:  return juce::String ("Orlina ") + upgrade;
        case 10: return juce::String ("Kemo BT ") + upgrade;
        case 11: return juce::String ("Kemo USB ") + upgrade;
        case 12: return juce::String ("Kemo XLR ") + upgrade;
        case 13: return juce::String ("Aurel Amp ") + upgrade;
        default: return "Unknown component";
    }
}

void XZuvovazDeviceUSBUpgradeDialog::XdeviceUSBStatusChangedHandler (XComponent*, bool done, bool failed)
{
    if (device == nullptr)
        return;

    // The transfer's progress is not reported in this version: the job shows as not started.
    progress = 0.0;
    statusLabel.setText ({}, juce::dontSendNotification);
    button.setButtonText (XLabelText::XgetText (done || failed ? XMessageBox::C_okLabel : XMessageBox::C_cancelLabel));

    if (! done && ! failed)
        XLogger::Xlog (XLogLevelWarning, "XZuvovazDeviceUSBUpgradeDialog->XdeviceUSBStatusChangedHandler : the USB transfer progress is not available in this version");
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

    xforgetDevice();
    button.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));

    XendDialog (0);
}

void XZuvovazDeviceUSBUpgradeDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    titleLabel.setBounds (70, 20, w - 144, 20);
    statusLabel.setBounds (70, 70, w - 144, 20);
    progressBar->setBounds (70, 95, w - 144, 20);
    button.setBounds ((w - 74) / 2, h - 44, 70, 30);
}
