#include "gui/dialogs/XZuvovazWanDeviceScreen.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/XBaseObject.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XProxyCommandType.h"
#include "network/services/XDevoziService.h"

namespace
{
    constexpr int C_headingLabel = 930, C_ipLabel = 210, C_macLabel = 211, C_nameLabel = 188, C_modelLabel = 23;
    constexpr int C_searchLabel = 586, C_connectLabel = 735;
    constexpr int C_invalidLiteral = 394, C_anotherAddressLiteral = 235, C_detectedLiteral = 454, C_notFoundLiteral = 455;
    constexpr QueltaObjectID C_wanProxyObjectID = (QueltaObjectID) 300014;
    const char* const C_prompt = "Please enter the IP address of remote device.";
}

XZuvovazWanDeviceScreen::XZuvovazWanDeviceScreen()
{
    heading.setText (XLabelText::XgetText (C_headingLabel), juce::dontSendNotification);
    heading.setJustificationType (juce::Justification::centred);
    heading.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));

    const std::pair<juce::Label*, int> captions[] = { { &ipCaption, C_ipLabel }, { &macCaption, C_macLabel },
                                                      { &nameCaption, C_nameLabel }, { &modelCaption, C_modelLabel } };

    for (auto& [caption, text] : captions)
    {
        caption->setText (XLabelText::XgetText (text), juce::dontSendNotification);
        caption->setJustificationType (juce::Justification::centredRight);
        caption->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    }

    for (auto* value : { &macValue, &nameValue, &modelValue })
    {
        value->setJustificationType (juce::Justification::centredLeft);
        value->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    }

    for (auto* label : { &heading, &ipCaption, &macCaption, &nameCaption, &modelCaption, &macValue, &nameValue, &modelValue })
    {
        label->setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
        addAndMakeVisible (label);
    }

    status.setJustificationType (juce::Justification::centred);
    status.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    status.setColour (juce::Label::textColourId, juce::Colours::red);
    addAndMakeVisible (status);

    ipField.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));
    ipField.setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    ipField.setMultiLine (false);
    addAndMakeVisible (ipField);

    searchButton.setButtonText (XLabelText::XgetText (C_searchLabel));
    connectButton.setButtonText (XLabelText::XgetText (C_connectLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &searchButton, &connectButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSize (596, 276);
}

XZuvovazWanDeviceScreen::~XZuvovazWanDeviceScreen()
{
    xstopListening();
}

void XZuvovazWanDeviceScreen::XresetForm()
{
    ipField.setText ({}, false);
    status.setText (C_prompt, juce::dontSendNotification);

    for (auto* value : { &macValue, &nameValue, &modelValue })
        value->setText ({}, juce::dontSendNotification);

    searchButton.setEnabled (true);
    connectButton.setEnabled (false);
}

void XZuvovazWanDeviceScreen::xstopListening()
{
    if (wanProxy != nullptr)
        wanProxy->removeChangeListener (this);
}

bool XZuvovazWanDeviceScreen::xreCreateWanProxy()
{
    auto identity = std::make_unique<XDevoziDeviceID>();
    identity->deviceID = deviceID;
    identity->XsetDeviceIP (ipAddress);

    // The factory's proxy takes over the identity; the previous proxy stays alive for as long as
    // a queued query still holds it.
    auto* created = dynamic_cast<XDeviceProxy*> (XBaseObject::XcreateObject (C_wanProxyObjectID, nullptr, identity.get()));

    xstopListening();
    wanProxy = nullptr;

    if (created == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XZuvovazWanDeviceScreen->xreCreateWanProxy: no WAN device proxy could be made");
        return false;
    }

    identity.release();
    wanProxy = created;
    return true;
}

void XZuvovazWanDeviceScreen::xsearch()
{
    searchButton.setEnabled (false);

    if (! XUtility::XconvertStringToIPAddress (ipField.getText(), ipAddress))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidLiteral) + XLiteral::XgetText (C_anotherAddressLiteral));
        ipField.setText ({}, false);
        searchButton.setEnabled (true);
        return;
    }

    deviceID = C_searchDeviceID;

    if (! xreCreateWanProxy())
    {
        searchButton.setEnabled (true);
        return;
    }

    wanProxy->addChangeListener (this);

    if (! wanProxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReconnectWanDevice))
        changeListenerCallback (wanProxy.get());
}

void XZuvovazWanDeviceScreen::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (wanProxy == nullptr || source != static_cast<juce::ChangeBroadcaster*> (wanProxy.get()))
        return;

    xstopListening();

    if (auto* service = XDevoziService::XgetExistingInstance())
        service->XdisconnectRemoteDevice (wanProxy->XgetDeviceID(), true);

    wanProxy->XsetProxyOnlineStatus (false);

    juce::String name, model;
    {
        const juce::ScopedLock scope (wanProxy->XgetIdentityLock());
        macText = XUtility::XconvertMacAddressToString (wanProxy->XgetDeviceMacAddress());

        if (auto* id = wanProxy->XgetDeviceID())
        {
            name = id->name;
            model = id->modelName;
        }
    }

    juce::uint8 mac[6] = {};
    deviceID = 0;

    if (XUtility::XconvertStringToMacAddress (macText, mac))
        for (auto byte : mac)
            deviceID = (deviceID << 8) | byte;

    macValue.setText (macText, juce::dontSendNotification);
    nameValue.setText (name, juce::dontSendNotification);
    modelValue.setText (model, juce::dontSendNotification);
    status.setText (XLiteral::XgetText (deviceID != 0 ? C_detectedLiteral : C_notFoundLiteral), juce::dontSendNotification);
    XLogger::Xlog (XLogLevelInfo, deviceID != 0 ? "XZuvovazWanDeviceScreen: found " + macText + " \"" + name + "\" " + model
                                                : juce::String ("XZuvovazWanDeviceScreen: no device found"));
    connectButton.setEnabled (deviceID != 0);
    searchButton.setEnabled (true);
}

void XZuvovazWanDeviceScreen::xconnect()
{
    if (deviceID == 0)
        return;

    if (xreCreateWanProxy())
        wanProxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReconnectWanDevice);

    xreport (QueltaDialogScreenAction::confirm);
}

void XZuvovazWanDeviceScreen::xreport (QueltaDialogScreenAction action)
{
    const auto listeners = screenListeners;

    for (int i = listeners.size(); --i >= 0;)
        if (screenListeners.contains (listeners.getUnchecked (i)))
            listeners.getUnchecked (i)->XdialogScreenActionHandler (action);
}

void XZuvovazWanDeviceScreen::buttonClicked (juce::Button* button)
{
    if (button == &searchButton)
        xsearch();
    else if (button == &connectButton)
        xconnect();
    else if (button == &cancelButton)
        xreport (QueltaDialogScreenAction::cancel);
}

void XZuvovazWanDeviceScreen::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto m = (w - 60) / 2;

    heading.setBounds (75, 20, 450, 20);
    status.setBounds (75, 60, 450, 20);
    ipCaption.setBounds (75, 100, 150, 20);
    ipField.setBounds (225, 100, 220, 20);
    searchButton.setBounds (455, 95, XLookAndFeel::XtextButtonWidth (searchButton, 30, 70), 30);
    macCaption.setBounds (75, 140, 150, 20);
    macValue.setBounds (225, 140, 300, 20);
    nameCaption.setBounds (75, 160, 150, 20);
    nameValue.setBounds (225, 160, 300, 20);
    modelCaption.setBounds (75, 180, 150, 20);
    modelValue.setBounds (225, 180, 300, 20);

    // Connect ends at m and Cancel starts at m + 60, each at least 70 and as wide as its text
    // needs ("Mit Gerät verbinden").
    const auto connectWidth = XLookAndFeel::XtextButtonWidth (connectButton, 30, 70);
    connectButton.setBounds (m - connectWidth, h - 35, connectWidth, 30);
    cancelButton.setBounds (m + 60, h - 35, XLookAndFeel::XtextButtonWidth (cancelButton, 30, 70), 30);
}
