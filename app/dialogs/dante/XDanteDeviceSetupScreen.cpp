#include "app/dialogs/dante/XDanteDeviceSetupScreen.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"

XDanteDeviceSetupScreen::~XDanteDeviceSetupScreen()
{
    xdetach();
}

XPhysicalDevice* XDanteDeviceSetupScreen::XgetPhysicalDevice() const noexcept
{
    return attached != nullptr ? attached->mappedPhysicalDevice : nullptr;
}

bool XDanteDeviceSetupScreen::XcarriesDante() const
{
    auto* physical = XgetPhysicalDevice();
    return physical != nullptr && physical->XisDanteCapable();
}

bool XDanteDeviceSetupScreen::XcanSendRequests() const
{
    return XcarriesDante() && XgetPhysicalDevice()->XcanSendDanteRequests();
}

void XDanteDeviceSetupScreen::XcomponentDestroyedHandler (XComponent* component)
{
    if (component == nullptr || component != attached)
        return;

    xdetach();
    XtakeBackEdit();
    repaint();
}

void XDanteDeviceSetupScreen::xattach (XDanteConnectionDetailDevice* device)
{
    if (attached != nullptr && attached != device)
        xdetach();

    attached = device;

    if (device != nullptr)
    {
        device->XaddComponentDestroyedListener (this);
        device->addChangeListener (this);
    }
}

void XDanteDeviceSetupScreen::xdetach()
{
    if (attached == nullptr)
        return;

    attached->removeChangeListener (this);
    attached->XremoveComponentDestroyedListener (this);
    attached = nullptr;
}

juce::String XDanteDeviceSetupScreen::xconfirmationText (int messageID, const juce::String& what) const
{
    if (XcanSendRequests())
        return XLiteral::XgetText (messageID);

    XLogger::Xlog (XLogLevelWarning, "XDanteDeviceSetupScreen: " + what + " is not available: no Dante control takes the device's requests");
    return XLiteral::XgetText (257);
}
