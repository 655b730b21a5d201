#pragma once

#include "app/dialogs/dante/XDanteDeviceSetupScreen.h"
#include "model/devices/XDanteConnectionListener.h"

/**
    The "Dante Config" page: sampling rate and encoding (lists of the values the device
    offers), clock state with its lamp and the preferred-master switch, and the six unicast
    latency options. Lists are filled on activation; the clock and latency follow the device's
    detail reports. A choice equal to the device's value sends nothing.

    Message thread only.
*/
class XDanteDeviceSetupConfigScreen : public XDanteDeviceSetupScreen,
                                      public XDanteDetailListener,
                                      public juce::ComboBox::Listener
{
public:
    XDanteDeviceSetupConfigScreen();
    ~XDanteDeviceSetupConfigScreen() override;

    void XactivateScreen (XDanteConnectionDetailDevice* device, bool fromDanteDialog) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override    { repaint(); }
    void buttonClicked (juce::Button* button) override;
    void XdanteDeviceDetailUpdatedHandler() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox* list) override;

    /** The clock texts painted now: the state ("SYNC" or the servo state name), the interface
        line and the lamp colour. */
    juce::String XgetClockStateText (juce::Colour& lamp) const;
    juce::String XgetInterfaceLine() const;

    static constexpr int C_placeholderID = 99999;

    bool configShown = false, clockShown = false, latencyShown = false;
    int configTop = 0, clockTop = 0, latencyTop = 0, interfaceCount = 0;
    /** The lists' heights: one line, or two where the text shown needs them (resized). */
    int rateHeight = 20, encodingHeight = 20;
    /** The caption columns of the three groups (120, wider where a caption of the language
        needs it): the group's lists, clock texts or options start at 75 + its column. Each group
        has its own, so that a long sampling-rate caption leaves the latency choices their room. */
    int configCaptionWidth = 120, clockCaptionWidth = 120, latencyCaptionWidth = 120;
    /** The latency options' heights: 20 for each line its caption takes beside the tick. */
    int latencyHeights[6] = { 20, 20, 20, 20, 20, 20 };
    juce::Array<juce::uint64> availableRates, availableEncodings;
    juce::ComboBox rateList, encodingList;
    juce::ToggleButton preferredMaster;
    juce::ToggleButton latencyOptions[6];

private:
    /** Sets the caption column, the lists' and options' heights, the groups' tops below them,
        and the page's height. */
    void xplaceGroups();
    /** All six latency options' heights together. */
    int xlatencyHeight() const;
    void xfillList (juce::ComboBox& list, const juce::Array<juce::uint64>& values, juce::uint64 current,
                    int unsupportedMessage, bool encoding);
    void xsetLatencyOptions();
    void xupdateActionStates();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceSetupConfigScreen)
};
