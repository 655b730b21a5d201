#include "app/dialogs/device/XDeviceSetupScreen.h"

#include "app/dialogs/device/XDeviceSetupRules.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"

XDeviceSetupScreen::~XDeviceSetupScreen()
{
    XDeviceSetupScreen::XdeActivateScreen();
}

void XDeviceSetupScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XdeActivateScreen();

    currentDevice = device;

    if (currentDevice != nullptr)
    {
        currentDevice->addChangeListener (this);
        currentDevice->XaddStatusListener (this);
    }
}

void XDeviceSetupScreen::XdeActivateScreen()
{
    if (currentDevice == nullptr)
        return;

    currentDevice->removeChangeListener (this);
    currentDevice->XremoveStatusListener (this);
    currentDevice = nullptr;
}

void XDeviceSetupScreen::XdeviceDestroyedHandler (XComponent* destroyed)
{
    if (currentDevice != nullptr && destroyed == static_cast<XComponent*> (currentDevice))
        XdeviceGone();
}

void XDeviceSetupScreen::XdeviceGone()
{
    XdeActivateScreen();
    repaint();
}

XDeviceProxy* XDeviceSetupScreen::xgetProxy() const
{
    return currentDevice != nullptr ? currentDevice->XgetDeviceProxy() : nullptr;
}

bool XDeviceSetupScreen::xisOnline() const
{
    if (currentDevice == nullptr)
        return false;

    if (auto* proxy = xgetProxy())
        return proxy->XisProxyOnline();

    return currentDevice->proxyOnline;
}

juce::String XDeviceSetupScreen::xgetModelName() const
{
    auto* proxy = xgetProxy();

    if (proxy == nullptr || proxy->XgetDeviceID() == nullptr)
        return {};

    const juce::ScopedLock scope (proxy->XgetIdentityLock());
    return XDeviceSetupRules::XboundShownText (proxy->XgetDeviceID()->modelName);
}

juce::String XDeviceSetupScreen::xgetDeviceName() const
{
    auto* proxy = xgetProxy();

    if (proxy == nullptr || proxy->XgetDeviceID() == nullptr)
        return {};

    const juce::ScopedLock scope (proxy->XgetIdentityLock());
    return XDeviceSetupRules::XboundShownText (proxy->XgetDeviceID()->name);
}

void XDeviceSetupLook::XpaintGroup (juce::Graphics& g, const juce::Component& page, int top, int height, const juce::String& title)
{
    g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle (50.0f, (float) top, (float) (page.getWidth() - 100), (float) height, 5.0f, 1.0f);

    const auto font = juce::Font (XLookAndFeel::C_fontSizeMedium);
    g.setFont (font);
    g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
    g.drawText (title, 55, top + 2, 400, 15, juce::Justification::centredLeft);
    XLookAndFeel::XcheckTextFits (page, title, font, 400, 15, 1);
}

void XDeviceSetupLook::XpaintRowLabel (juce::Graphics& g, const juce::Component& page, const juce::String& text, int x, int y, int width)
{
    const auto font = juce::Font (XLookAndFeel::C_fontSizeLarge);
    g.setFont (font);
    g.setColour (XGUIConstant::C_dialogScreenTextColour);
    g.drawText (text, x, y, width, 20, juce::Justification::centredLeft);
    XLookAndFeel::XcheckTextFits (page, text, font, width, 20, 1);
}

int XDeviceSetupLook::XcaptionColumnWidth (const juce::StringArray& captions, int minimum)
{
    const auto font = juce::Font (XLookAndFeel::C_fontSizeLarge);
    auto width = minimum;

    for (const auto& caption : captions)
        if (! XLookAndFeel::XtextFits (caption, font, (float) minimum, 20.0f, 1))
            width = juce::jmax (width, (int) std::ceil (font.getStringWidthFloat (caption)) + 5);

    return width;
}

void XDeviceSetupLook::XsetFieldEnabled (juce::TextEditor& field, bool enabled)
{
    field.setEnabled (enabled);
    field.setReadOnly (! enabled);
    field.setColour (juce::TextEditor::backgroundColourId,
                     enabled ? XGUIConstant::C_fieldEnabledColour : XGUIConstant::C_fieldDisabledColour);
}

void XDeviceSetupLook::XshowChild (juce::Component& parent, juce::Component& child, bool shown)
{
    if (shown)
    {
        if (child.getParentComponent() != &parent)
            parent.addChildComponent (child);

        child.setVisible (true);
    }
    else
    {
        child.setVisible (false);
        parent.removeChildComponent (&child);
    }
}

void XDeviceSetupScreen::xpaintGroup (juce::Graphics& g, int top, int height, const juce::String& title) const
{
    XDeviceSetupLook::XpaintGroup (g, *this, top, height, title);
}

void XDeviceSetupScreen::xpaintRowLabel (juce::Graphics& g, const juce::String& text, int x, int y, int width) const
{
    XDeviceSetupLook::XpaintRowLabel (g, *this, text, x, y, width);
}

void XDeviceSetupScreen::xsetFieldEnabled (juce::TextEditor& field, bool enabled)
{
    XDeviceSetupLook::XsetFieldEnabled (field, enabled);
}

void XDeviceSetupScreen::xsetListEnabled (juce::ComboBox& list, bool enabled)
{
    list.setEnabled (enabled);
    list.setColour (juce::ComboBox::backgroundColourId,
                    enabled ? XGUIConstant::C_fieldEnabledColour : XGUIConstant::C_fieldDisabledColour);
}

void XDeviceSetupScreen::xshow (juce::Component& child, bool shown)
{
    XDeviceSetupLook::XshowChild (*this, child, shown);
}
