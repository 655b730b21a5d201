#pragma once

#include "app/dialogs/dante/XDanteDeviceSetupScreen.h"
#include "foundation/widgets/property/XPropertyInputBoxListener.h"
#include "foundation/widgets/property/XStringInputTextBox.h"
#include "model/devices/XDanteConnectionListener.h"

#include <array>

/**
    The "Dante Channel Setup" page: receive channel names (editable) on the left; transmit
    channel names (fixed), labels (editable) and mutes on the right, with "Mute All Channels"
    and "UnMute All Channels". Every control of the 128 rows per direction exists from the
    start; activation only shows the rows the device has, and a channel report touches one
    control of one row. An edit goes to the device as typed; the row shows the device's value
    when the device reports it.

    Message thread only.
*/
class XDanteDeviceSetupChannelScreen : public XDanteDeviceSetupScreen,
                                       public XDanteConnectionListener,
                                       public XPropertyInputBoxListener
{
public:
    static constexpr int C_numRows = 128;

    XDanteDeviceSetupChannelScreen();
    ~XDanteDeviceSetupChannelScreen() override;

    void XactivateScreen (XDanteConnectionDetailDevice* device, bool fromDanteDialog) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override    { repaint(); }
    void buttonClicked (juce::Button* button) override;
    void XdanteConnectionInputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel) override;
    void XdanteConnectionOutputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel) override;
    void XpropertyDataChangedHandler (int propertyID, juce::var& value) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    std::array<XStringInputTextBox, C_numRows> receiveNames;
    std::array<XStringInputTextBox, C_numRows> transmitLabels;
    std::array<juce::Label, C_numRows> transmitNames;
    std::array<juce::TextButton, C_numRows> muteButtons;
    juce::TextButton muteAllButton, unmuteAllButton;
    int shownReceiveCount = 0, shownTransmitCount = 0;

private:
    void xsetMuteText (int row, bool muted);
    void xshowRows (int receiveCount, int transmitCount);
    void xupdateActionStates();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceSetupChannelScreen)
};
