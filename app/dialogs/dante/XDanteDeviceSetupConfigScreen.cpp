#include "app/dialogs/dante/XDanteDeviceSetupConfigScreen.h"

#include "app/dialogs/dante/XDanteSetupRules.h"
#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/danteview/XDVDanteOverviewGUIComponent.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }

    /** A list longer than this is no device's list: the rest is not offered. */
    constexpr int C_maxListEntries = 64;
}

XDanteDeviceSetupConfigScreen::XDanteDeviceSetupConfigScreen()
{
    rateList.addListener (this);
    encodingList.addListener (this);

    // Lines 20 high: a list whose text needs it takes two (a long "not supported" notice).
    for (auto* list : { &rateList, &encodingList })
        list->getProperties().set (XLookAndFeel::C_comboLineHeightProperty, 20);
    preferredMaster.setButtonText (label (361));

    for (int k = 0; k < 6; ++k)
    {
        latencyOptions[k].setButtonText (label (366 + k));
        latencyOptions[k].setRadioGroupId (1234);
    }
}

XDanteDeviceSetupConfigScreen::~XDanteDeviceSetupConfigScreen()
{
    XDanteDeviceSetupConfigScreen::XdeActivateScreen();
}

void XDanteDeviceSetupConfigScreen::xfillList (juce::ComboBox& list, const juce::Array<juce::uint64>& values, juce::uint64 current,
                                               int unsupportedMessage, bool encoding)
{
    list.clear (juce::dontSendNotification);
    auto text = [encoding] (juce::uint64 value) { return encoding ? XDanteSetupRules::XencodingText (value) : juce::String (value); };

    if (values.isEmpty())
    {
        list.addItem (current == 0 ? XLiteral::XgetText (unsupportedMessage) : text (current), C_placeholderID);
        list.setSelectedId (C_placeholderID, juce::dontSendNotification);
        return;
    }

    int selected = 0;

    for (int i = 0; i < values.size(); ++i)
    {
        list.addItem (text (values[i]), i + 1);

        if (values[i] == current)
            selected = i + 1;
    }

    list.setSelectedId (selected, juce::dontSendNotification);
}

void XDanteDeviceSetupConfigScreen::XactivateScreen (XDanteConnectionDetailDevice* device, bool)
{
    if (auto* previous = XgetDevice())
        previous->XremoveDetailListener (this);

    xattach (device);
    auto* physical = XgetPhysicalDevice();
    configShown = clockShown = latencyShown = device != nullptr;
    interfaceCount = physical != nullptr ? juce::jlimit (0, 2, physical->XgetDanteNumOfInterface()) : 0;

    if (device == nullptr)
        return;

    auto limited = [] (juce::Array<juce::uint64> values)
    {
        values.removeRange (C_maxListEntries, values.size());
        return values;
    };

    configTop = 10;
    availableRates = physical != nullptr ? limited (physical->XgetDanteDeviceAvailableSRate()) : juce::Array<juce::uint64>();
    availableEncodings = physical != nullptr ? limited (physical->XgetDanteDeviceAvailabeEnc()) : juce::Array<juce::uint64>();
    xfillList (rateList, availableRates, physical != nullptr ? physical->XgetDanteDeviceSRate() : 0, 106, false);
    xfillList (encodingList, availableEncodings, physical != nullptr ? physical->XgetDanteDeviceEnc() : 0, 107, true);
    XDeviceSetupLook::XshowChild (*this, rateList, true);
    XDeviceSetupLook::XshowChild (*this, encodingList, true);

    XDeviceSetupLook::XshowChild (*this, preferredMaster, true);
    preferredMaster.setToggleState (physical != nullptr && physical->XgetDanteDeviceClockPreferredMaster(), juce::dontSendNotification);
    preferredMaster.removeListener (this);
    preferredMaster.addListener (this);

    for (auto& option : latencyOptions)
        XDeviceSetupLook::XshowChild (*this, option, true);

    xsetLatencyOptions();
    xupdateActionStates();
    xplaceGroups();

    device->XremoveDetailListener (this);
    device->XaddDetailListener (this);
    resized();
    repaint();
}

void XDanteDeviceSetupConfigScreen::xsetLatencyOptions()
{
    auto* physical = XgetPhysicalDevice();
    const auto latency = physical != nullptr ? physical->XgetDanteDeviceUnicastLatency() : 0;
    const auto minimum = physical != nullptr ? physical->XgetDanteDeviceLatencyMin() : 0;
    const int chosen = XDanteSetupRules::XlatencyOption (latency);

    for (int k = 0; k < 6; ++k)
    {
        latencyOptions[k].removeListener (this);

        if (k + 1 == chosen)
            latencyOptions[k].setToggleState (true, juce::dontSendNotification);

        latencyOptions[k].setEnabled (XDanteSetupRules::XlatencyOptionEnabled (k + 1, minimum) && XcanSendRequests());
        latencyOptions[k].addListener (this);
    }
}

void XDanteDeviceSetupConfigScreen::xupdateActionStates()
{
    // Without a Dante control no choice would reach the device: none is offered.
    const bool requests = XcanSendRequests();
    rateList.setEnabled (requests);
    encodingList.setEnabled (requests);
    preferredMaster.setEnabled (requests);
}

void XDanteDeviceSetupConfigScreen::XdeActivateScreen()
{
    auto* device = XgetDevice();

    if (device == nullptr)
        return;

    device->XremoveDetailListener (this);

    if (clockShown)
        preferredMaster.removeListener (this);

    xdetach();
}

void XDanteDeviceSetupConfigScreen::XdanteDeviceDetailUpdatedHandler()
{
    if (auto* physical = XgetPhysicalDevice(); XgetDevice() != nullptr)
    {
        preferredMaster.removeListener (this);
        preferredMaster.setToggleState (physical != nullptr && physical->XgetDanteDeviceClockPreferredMaster(), juce::dontSendNotification);
        preferredMaster.addListener (this);
        xsetLatencyOptions();
    }

    repaint();
}

void XDanteDeviceSetupConfigScreen::comboBoxChanged (juce::ComboBox* list)
{
    if (XgetDevice() == nullptr)
        return;

    const bool rates = list == &rateList;
    const auto& values = rates ? availableRates : availableEncodings;
    const int id = list->getSelectedId();

    if (id < 1 || id > values.size())
        return;

    auto* physical = XgetPhysicalDevice();
    const auto value = values[id - 1];
    const auto current = physical == nullptr ? 0 : (rates ? physical->XgetDanteDeviceSRate() : physical->XgetDanteDeviceEnc());

    if (value == current || ! XcanSendRequests())
        return;

    if (rates)
        physical->XconfigDeviceSamplingRate (value);
    else
        physical->XconfigDeviceEncodingFormat (value);
}

void XDanteDeviceSetupConfigScreen::buttonClicked (juce::Button* button)
{
    auto* device = XgetDevice();

    if (device == nullptr)
        return;

    auto* physical = XgetPhysicalDevice();

    if (button == &preferredMaster)
    {
        if (XcanSendRequests())
            physical->XconfigDeviceClockingPerferredMaster (preferredMaster.getToggleState());

        return;
    }

    for (int k = 0; k < 6; ++k)
    {
        if (button != &latencyOptions[k] || ! latencyOptions[k].getToggleState() || physical == nullptr)
            continue;

        if (XcanSendRequests())
            device->XconfigDeviceUnicastPerformance (XDanteSetupRules::C_latencyValues[k], physical->XgetDanteDeviceLatencyFPP());
    }
}

juce::String XDanteDeviceSetupConfigScreen::XgetClockStateText (juce::Colour& lamp) const
{
    return XDVDanteOverviewGUIComponent::XgetClockSummary (XgetPhysicalDevice(), lamp);
}

juce::String XDanteDeviceSetupConfigScreen::XgetInterfaceLine() const
{
    auto* physical = XgetPhysicalDevice();

    // A device without Dante interfaces has no interface state to show.
    if (physical == nullptr || interfaceCount == 0)
        return {};

    auto line = "Primary: " + physical->XgetDanteDeviceClockStateName (0);

    if (interfaceCount >= 2)
        line << "    Secondary: " << physical->XgetDanteDeviceClockStateName (1);

    return line;
}

void XDanteDeviceSetupConfigScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();

    if (configShown)
    {
        XDeviceSetupLook::XpaintGroup (g, *this, configTop, clockTop - 10 - configTop, label (197));
        XDeviceSetupLook::XpaintRowLabel (g, *this, label (200), 75, configTop + 20, configCaptionWidth);
        XDeviceSetupLook::XpaintRowLabel (g, *this, label (201), 75, configTop + 25 + rateHeight, configCaptionWidth);
    }

    if (clockShown)
    {
        XDeviceSetupLook::XpaintGroup (g, *this, clockTop, 105, label (365));
        XDeviceSetupLook::XpaintRowLabel (g, *this, label (359), 75, clockTop + 20, clockCaptionWidth);
        XDeviceSetupLook::XpaintRowLabel (g, *this, label (360), 75, clockTop + 70, clockCaptionWidth);
    }

    if (latencyShown)
    {
        XDeviceSetupLook::XpaintGroup (g, *this, latencyTop, 35 + xlatencyHeight(), label (364));
        XDeviceSetupLook::XpaintRowLabel (g, *this, label (202), 75, latencyTop + 20, latencyCaptionWidth);
    }

    if (XgetDevice() == nullptr || ! clockShown)
        return;

    juce::Colour lamp;
    const auto state = XgetClockStateText (lamp);
    const int fieldX = 75 + clockCaptionWidth;
    XDeviceSetupLook::XpaintRowLabel (g, *this, state, fieldX + 20, clockTop + 20, w - 70 - fieldX);
    XDeviceSetupLook::XpaintRowLabel (g, *this, XgetInterfaceLine(), fieldX, clockTop + 45, w - 70 - fieldX);
    g.setColour (lamp);
    g.fillRoundedRectangle ((float) fieldX, (float) clockTop + 23.0f, 15.0f, 15.0f, 5.0f);
}

int XDanteDeviceSetupConfigScreen::xlatencyHeight() const
{
    int height = 0;

    for (auto h : latencyHeights)
        height += h;

    return height;
}

void XDanteDeviceSetupConfigScreen::xplaceGroups()
{
    // Each group's caption column is 120 wide unless a caption of the language needs more;
    // what is right of it (lists, clock texts, options) moves with it and ends 70 from the edge.
    configCaptionWidth = XDeviceSetupLook::XcaptionColumnWidth ({ label (200), label (201) });
    clockCaptionWidth = XDeviceSetupLook::XcaptionColumnWidth ({ label (359), label (360) });
    latencyCaptionWidth = XDeviceSetupLook::XcaptionColumnWidth ({ label (202) });
    const auto fieldWidth = getWidth() - 70 - 75 - configCaptionWidth;
    const auto optionWidth = getWidth() - 70 - 75 - latencyCaptionWidth;

    // The groups' tops 100 and 215 when both lists are one line high; each list of two lines
    // moves what is below it down by 20.
    const auto height = [fieldWidth] (juce::ComboBox& list)
    {
        const auto font = list.getLookAndFeel().getComboBoxFont (list);
        // The text box of a one-line box: its width less the arrow and the label's border.
        return XLookAndFeel::XtextFits (list.getText(), font, (float) (fieldWidth + 3 - 20 - 2 - 10), 18.0f, 1) ? 20 : 40;
    };

    // An option whose caption is too long for one line beside the tick (the 1 ms choice in
    // every language) takes the lines it needs, 20 each, in the toggle's font; those below
    // move down and the group grows.
    const auto optionFont = juce::Font (15.0f);
    const auto optionTextWidth = (float) (optionWidth - 24);    // less the tick, its gap and 2 at the right

    for (int k = 0; k < 6; ++k)
        latencyHeights[k] = 20 * juce::jlimit (1, 4, XLookAndFeel::XwrapText (latencyOptions[k].getButtonText(), optionFont, optionTextWidth).size());

    configTop = 10;
    rateHeight = height (rateList);
    encodingHeight = height (encodingList);
    clockTop = configTop + 90 + rateHeight - 20 + encodingHeight - 20;
    latencyTop = clockTop + 115;

    if (configShown && getHeight() != latencyTop + 45 + xlatencyHeight())
        setSize (getWidth(), latencyTop + 45 + xlatencyHeight());
}

void XDanteDeviceSetupConfigScreen::resized()
{
    const int w = getWidth();

    if (configShown)
        xplaceGroups();

    if (configShown)
    {
        const int x = 75 + configCaptionWidth;
        rateList.setBounds (x, configTop + 20, w - 70 - x, rateHeight);
        encodingList.setBounds (x, configTop + 25 + rateHeight, w - 70 - x, encodingHeight);
    }

    if (clockShown)
        preferredMaster.setBounds (75 + clockCaptionWidth, clockTop + 70, w - 145 - clockCaptionWidth, 20);

    if (latencyShown)
    {
        const int x = 75 + latencyCaptionWidth;
        auto y = latencyTop + 20;

        for (int k = 0; k < 6; ++k)
        {
            latencyOptions[k].setBounds (x, y, w - 70 - x, latencyHeights[k]);
            y += latencyHeights[k];
        }
    }
}
