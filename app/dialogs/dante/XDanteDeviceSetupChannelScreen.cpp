#include "app/dialogs/dante/XDanteDeviceSetupChannelScreen.h"

#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }

    /** The width of the mute buttons: as wide as the wider of "Mute" and "UnMute" needs (a
        button shows either as its channel's state changes), at least 40. */
    int muteWidth (juce::TextButton& button)
    {
        return XLookAndFeel::XtextButtonWidth (button, { label (288), label (289) }, 20, 40);
    }

    /** The width of the transmit name and label columns, which share what the mute column leaves
        of the transmit side (right): (right - 160) / 2 with mute buttons 40 wide. */
    int transmitColumnWidth (int right, int mute)
    {
        return (right - 120 - mute) / 2;
    }

    constexpr int C_receiveBaseID = 1001;
    constexpr int C_transmitBaseID = 2001;

    /** The physical device behind a reporting device model; null without one. */
    XPhysicalDevice* physicalOf (XBaseDevice* device)
    {
        return device != nullptr ? device->mappedPhysicalDevice : nullptr;
    }
}

XDanteDeviceSetupChannelScreen::XDanteDeviceSetupChannelScreen()
{
    for (int i = 0; i < C_numRows; ++i)
    {
        receiveNames[(size_t) i].propertyID = C_receiveBaseID + i;
        receiveNames[(size_t) i].XaddPropertyInputBoxListener (this);
        transmitLabels[(size_t) i].propertyID = C_transmitBaseID + i;
        transmitLabels[(size_t) i].XaddPropertyInputBoxListener (this);

        auto& name = transmitNames[(size_t) i];
        name.setJustificationType (juce::Justification::centredRight);
        name.setColour (juce::Label::backgroundColourId, XGUIConstant::C_dialogEditorDisabledBackgroundColour);

        muteButtons[(size_t) i].setButtonText (label (288));
        muteButtons[(size_t) i].addListener (this);
    }

    muteAllButton.setButtonText (label (290));
    unmuteAllButton.setButtonText (label (291));
    muteAllButton.addListener (this);
    unmuteAllButton.addListener (this);
}

XDanteDeviceSetupChannelScreen::~XDanteDeviceSetupChannelScreen()
{
    XDanteDeviceSetupChannelScreen::XdeActivateScreen();
}

void XDanteDeviceSetupChannelScreen::xshowRows (int receiveCount, int transmitCount)
{
    if (receiveCount != shownReceiveCount)
    {
        for (int i = 0; i < C_numRows; ++i)
            XDeviceSetupLook::XshowChild (*this, *receiveNames[(size_t) i].XgetPropertyUI(), i < receiveCount);

        shownReceiveCount = receiveCount;
    }

    if (transmitCount != shownTransmitCount)
    {
        for (int i = 0; i < C_numRows; ++i)
        {
            const bool shown = i < transmitCount;
            XDeviceSetupLook::XshowChild (*this, *transmitLabels[(size_t) i].XgetPropertyUI(), shown);
            XDeviceSetupLook::XshowChild (*this, transmitNames[(size_t) i], shown);
            XDeviceSetupLook::XshowChild (*this, muteButtons[(size_t) i], shown);
        }

        shownTransmitCount = transmitCount;
    }

    XDeviceSetupLook::XshowChild (*this, muteAllButton, shownTransmitCount >= 1);
    XDeviceSetupLook::XshowChild (*this, unmuteAllButton, true);
}

void XDanteDeviceSetupChannelScreen::xupdateActionStates()
{
    // Without a Dante control no edit would reach the device: none is offered.
    // Only the rows shown: a row is shown again only through XactivateScreen, which comes here.
    const bool requests = XcanSendRequests();

    for (int i = 0; i < shownReceiveCount; ++i)
        receiveNames[(size_t) i].XsetEnable (requests);

    for (int i = 0; i < shownTransmitCount; ++i)
    {
        transmitLabels[(size_t) i].XsetEnable (requests);
        muteButtons[(size_t) i].setEnabled (requests);
    }

    muteAllButton.setEnabled (requests);
    unmuteAllButton.setEnabled (requests);
}

void XDanteDeviceSetupChannelScreen::XactivateScreen (XDanteConnectionDetailDevice* device, bool)
{
    if (auto* previous = XgetDevice())
        previous->XremoveConnectionListener (this);

    xattach (device);
    auto* physical = XgetPhysicalDevice();

    // The rows hold 128 channels a direction: a device reporting more shows its first 128.
    const int receiveCount = physical != nullptr ? juce::jlimit (0, C_numRows, physical->XgetDanteNumOfInput()) : 0;
    const int transmitCount = physical != nullptr ? juce::jlimit (0, C_numRows, physical->XgetDanteNumOfOutput()) : 0;
    xshowRows (receiveCount, transmitCount);

    if (physical != nullptr)
    {
        if (const auto* names = physical->XgetDanteReceiveChannelNames())
            for (int i = 0; i < shownReceiveCount; ++i)
                receiveNames[(size_t) i].XsetTextValue (names[i]);

        const auto* txNames = physical->XgetDanteTransmitChannelNames();
        const auto* txLabels = physical->XgetDanteTransmitChannelLabels();
        const auto* mutes = physical->XgetDanteTransmitChannelMuteStates();

        if (txNames != nullptr && txLabels != nullptr && mutes != nullptr)
        {
            for (int i = 0; i < shownTransmitCount; ++i)
            {
                transmitLabels[(size_t) i].XsetTextValue (txLabels[i]);
                transmitNames[(size_t) i].setText (txNames[i], juce::dontSendNotification);
                xsetMuteText (i, mutes[i]);
            }
        }
    }

    xupdateActionStates();

    if (device != nullptr)
    {
        device->XremoveConnectionListener (this);
        device->XaddConnectionListener (this);
    }

    // A new height lays the rows out once (through resized); the same height needs it asked.
    const int height = 23 * juce::jmax (shownReceiveCount, shownTransmitCount) + 115;
    const bool sameSize = getHeight() == height;
    setBounds (0, 0, getWidth(), height);

    if (sameSize)
        resized();

    repaint();
}

void XDanteDeviceSetupChannelScreen::XdeActivateScreen()
{
    auto* device = XgetDevice();

    if (device == nullptr)
        return;

    device->XremoveConnectionListener (this);
    xdetach();
}

void XDanteDeviceSetupChannelScreen::xsetMuteText (int row, bool muted)
{
    const auto text = label (muted ? 289 : 288);
    auto& button = muteButtons[(size_t) row];

    if (button.getButtonText() != text)
    {
        button.setButtonText (text);
        button.repaint();
    }
}

void XDanteDeviceSetupChannelScreen::XdanteConnectionInputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel)
{
    if (channel >= C_numRows)
    {
        XLogger::Xlog (XLogLevelError, "XDanteDeviceSetupChannelScreen::XdanteConnectionInputModifiedHandler: channel number too large:"
                                           + juce::String (channel));
        return;
    }

    // A negative channel stands for no row.
    if (channel < 0 || device == nullptr)
        return;

    if (change == QueltaDanteReceiveName || change == QueltaDanteReceiveNameAlt)
    {
        auto* physical = physicalOf (device);
        receiveNames[(size_t) channel].XsetTextValue (physical != nullptr ? physical->XgetDanteReceiveChannelName (channel) : juce::String());
    }
}

void XDanteDeviceSetupChannelScreen::XdanteConnectionOutputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel)
{
    if (channel >= C_numRows)
    {
        XLogger::Xlog (XLogLevelError, "XDanteDeviceSetupChannelScreen::XdanteConnectionOutputModifiedHandler: channel number too large:"
                                           + juce::String (channel));
        return;
    }

    if (channel < 0 || device == nullptr)
        return;

    auto* physical = physicalOf (device);
    const auto row = (size_t) channel;

    switch (change)
    {
        case QueltaDanteTransmitName:
        case QueltaDanteTransmitNameAlt:
            transmitNames[row].setText (physical != nullptr ? physical->XgetDanteTransmitChannelName (channel) : juce::String(),
                                        juce::dontSendNotification);
            break;

        case QueltaDanteTransmitLabel:
        case QueltaDanteTransmitLabelAlt:
            transmitLabels[row].XsetTextValue (physical != nullptr ? physical->XgetDanteTransmitChannelLabel (channel) : juce::String());
            break;

        case QueltaDanteTransmitMute:
        case QueltaDanteTransmitMuteAlt:
            xsetMuteText (channel, physical == nullptr || physical->XgetDanteTransmitChannelMuteState (channel));
            break;

        default:
            break;
    }
}

void XDanteDeviceSetupChannelScreen::XpropertyDataChangedHandler (int propertyID, juce::var& value)
{
    const bool receive = propertyID >= C_receiveBaseID && propertyID < C_receiveBaseID + C_numRows;
    const bool transmit = propertyID >= C_transmitBaseID && propertyID < C_transmitBaseID + C_numRows;

    if (! receive && ! transmit)
    {
        XLogger::Xlog (XLogLevelError, "XDanteDeviceSetupChannelScreen::XpropertyDataChangedHandler: Invalid Property ID:" + juce::String (propertyID));
        return;
    }

    if (XgetDevice() == nullptr || ! XcanSendRequests())
        return;

    auto* physical = XgetPhysicalDevice();

    if (receive)
        physical->XconfigSetDeviceReceiveChannelName (propertyID - C_receiveBaseID, value.toString());
    else
        physical->XconfigSetDeviceTransmitChannelLabel (propertyID - C_transmitBaseID, value.toString());
}

void XDanteDeviceSetupChannelScreen::buttonClicked (juce::Button* button)
{
    if (XgetDevice() == nullptr || ! XcanSendRequests())
        return;

    auto* physical = XgetPhysicalDevice();

    if (button == &muteAllButton || button == &unmuteAllButton)
    {
        for (int i = 0; i < shownTransmitCount; ++i)
            physical->XconfigSetDeviceTransmitChannelMute (i, button == &muteAllButton);

        return;
    }

    for (int i = 0; i < shownTransmitCount; ++i)
    {
        if (button == &muteButtons[(size_t) i])
        {
            const auto* mutes = physical->XgetDanteTransmitChannelMuteStates();
            physical->XconfigSetDeviceTransmitChannelMute (i, ! (mutes != nullptr && mutes[i]));
            return;
        }
    }
}

void XDanteDeviceSetupChannelScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    if (XgetDevice() == nullptr)
        return;

    const int w = getWidth(), h = getHeight();
    const int left = (int) (w * 0.4), right = (int) (w * 0.6);
    const int p = transmitColumnWidth (right, muteWidth (muteButtons[0]));

    g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle (10.0f, 10.0f, (float) (left - 20), (float) (h - 20), 5.0f, 1.0f);
    g.drawRoundedRectangle ((float) (left + 10), 10.0f, (float) (right - 20), (float) (h - 20), 5.0f, 1.0f);

    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.setColour (XGUIConstant::C_dialogScreenTextColour);
    g.drawText (label (286), 20, 10, left - 40, 20, juce::Justification::centred);
    g.drawText (label (287), left + 20, 10, right - 40, 20, juce::Justification::centred);
    g.drawText (label (114), 80, 75, left - 120, 20, juce::Justification::centred);
    g.drawText (label (114), left + 80, 75, p, 20, juce::Justification::centred);
    g.drawText (label (112), left + p + 100, 75, p, 20, juce::Justification::centred);

    for (int i = 0; i < shownReceiveCount; ++i)
        g.drawText (label (284) + juce::String (i + 1), 20, 95 + 23 * i, 60, 20, juce::Justification::centredRight);

    for (int i = 0; i < shownTransmitCount; ++i)
        g.drawText (label (285) + juce::String (i + 1), left + 20, 95 + 23 * i, 60, 20, juce::Justification::centredRight);
}

void XDanteDeviceSetupChannelScreen::resized()
{
    const int w = getWidth();
    const int left = (int) (w * 0.4), right = (int) (w * 0.6);
    const int mute = muteWidth (muteButtons[0]);
    const int p = transmitColumnWidth (right, mute);

    for (int i = 0; i < shownReceiveCount; ++i)
        receiveNames[(size_t) i].XgetPropertyUI()->setBounds (90, 95 + 23 * i, left - 120, 20);

    for (int i = 0; i < shownTransmitCount; ++i)
    {
        const int y = 95 + 23 * i;
        transmitNames[(size_t) i].setBounds (left + 90, y, p, 20);
        transmitLabels[(size_t) i].XgetPropertyUI()->setBounds (left + p + 100, y, p, 20);
        muteButtons[(size_t) i].setBounds (w - 20 - mute, y, mute, 20);
    }

    // Right-aligned 20 from the edge, both as wide as the longer text needs (at least 100).
    const auto allWidth = juce::jmax (XLookAndFeel::XtextButtonWidth (muteAllButton, 20, 100), XLookAndFeel::XtextButtonWidth (unmuteAllButton, 20, 100));
    muteAllButton.setBounds (w - 20 - allWidth, 30, allWidth, 20);
    unmuteAllButton.setBounds (w - 20 - allWidth, 50, allWidth, 20);
}
