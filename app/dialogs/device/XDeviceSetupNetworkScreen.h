#pragma once

#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "app/dialogs/device/XDeviceSetupWorker.h"
#include "foundation/dialogs/XModalDialogResultListener.h"

class XVirentolPhysicalDevice;
class XVirentolDeviceProxy;
class XDevoziDSPDeviceProxy;

/**
    The "Network" page: the device's address, mask, gateway, DHCP (and DNS for Devozi devices),
    its DNS server, network time and time zone, and the connectivity tests with the network
    statistic (a UDP loop test drawn as response-time bars).

    An address setup is checked before anything is sent: a field that is no address, or (with
    DHCP off) an address and gateway on different segments, sends nothing. The setup and the time
    zone run on the page's worker; the success text shows only when the device's command itself
    succeeded. While shown, a Devozi DSP device is asked for its clock once a second; leaving the
    page stops the clock poll and the statistic.

    Message thread only.
*/
class XDeviceSetupNetworkScreen : public XDeviceSetupScreen,
                                  private juce::TextEditor::Listener,
                                  private juce::ComboBox::Listener,
                                  private juce::ActionListener,
                                  private juce::Timer,
                                  public XModalDialogResultListener
{
public:
    XDeviceSetupNetworkScreen();
    ~XDeviceSetupNetworkScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Checks the fields and sends the network setup (as the network "Apply"); false when a
        check refused it (nothing sent). */
    bool XapplyNetworkSetup();

    /** Reads and sends the DNS and time setup (as the time "Apply"); false when refused. */
    bool XapplyTimeSetup();

    /** The network statistic needs one of the computer's addresses: with one it starts at
        once, with more the user picks one in "Network Interface Selection" (type 1). */
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** Where the caption of the statistic's last bin (lost requests) is drawn: under its
        column when it fits there, else on a row of its own below the axis, ending with the graph. */
    juce::Rectangle<int> XgetLostCaptionBounds() const;

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }
    bool XisClockPolling() const                    { return isTimerRunning(); }

    juce::TextEditor ipField, maskField, gatewayField, dnsField, timeDnsField, customZoneField;
    juce::ToggleButton dhcpSwitch, ntpSwitch, daylightSwitch;
    juce::ComboBox zoneList;
    juce::TextButton changeNetworkButton, applyNetworkButton, cancelNetworkButton,
                     changeTimeButton, applyTimeButton, cancelTimeButton,
                     tcpTestButton, udpTestButton, statisticButton;

    bool networkShown = false, timeShown = false, testShown = false, devozi = false,
         networkSetupAllowed = false, networkEditing = false, timeEditing = false, statisticRunning = false;
    int networkTop = 10, timeTop = 0, testTop = 0;
    juce::uint8 ip[4] {}, mask[4] {}, gateway[4] {}, dns[4] {};
    bool dhcp = false, ntp = false, daylightSaving = false;
    int zoneRow = 0;
    juce::String zoneRule;

    /** The computer's addresses offered at the last statistic start. */
    juce::StringArray interfaceAddresses;

    /** The device's address, mask, gateway and DHCP flag when the editing began (empty when not
        editing): an Apply whose device no longer has them sends nothing. */
    juce::String editBeganWith;

private:
    void textEditorReturnKeyPressed (juce::TextEditor& field) override;
    void comboBoxChanged (juce::ComboBox* list) override;
    void actionListenerCallback (const juce::String& message) override;
    void timerCallback() override;

    XVirentolPhysicalDevice* xgetVirentolDevice() const;
    XVirentolDeviceProxy* xgetVirentolProxy() const;
    void xupdateNetworkDataFromProxy();
    juce::String xreadDeviceAddressSetup() const;
    void xupdateTimeDataFromProxy();
    void xsetNetworkEditorEnableState();
    void xsetTimeEditorEnableState (bool editing);
    void xleaveNetworkEditing();
    void xselectZoneRow (int row);
    void xstopStatistic();
    void xstartStatistic (const juce::String& address);
    void xsetClockProxy (XDevoziDSPDeviceProxy* proxy);
    void xpaintTests (juce::Graphics& g);

    XDevoziDSPDeviceProxy* clockProxy = nullptr;
    int shownTotal = -1, shownLost = -1;       // the statistic's figures logged last
    XDeviceSetupWorker worker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupNetworkScreen)
};
