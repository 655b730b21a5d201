#include "model/devices/XGenericDevice.h"
#include "foundation/XXMLUtility.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDefaultControlPages.h"

const juce::String XGenericDevice::C_elementName { "GENERIC_DEVICE" };

XGenericDevice::XGenericDevice (XPhysicalDevice* physicalDevice)
    : XDevoziBaseDevice (physicalDevice)
{
    width = C_defaultWidth;
    height = C_defaultHeight;
}

void XGenericDevice::XobjectInitialize()
{
    XDevoziBaseDevice::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
}

bool XGenericDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XGenericDevice::XcreateDefaultChild()
{
    auto* d = XgetDeviceDefinition();

    if (d == nullptr)
        return false;

    auto root = XDefaultControlPages::XreadPanelFile (d->defaultChild);

    return root != nullptr
        && XDefaultControlPages::XaddPages (*this, *root, "DEVOZI_PANEL", "XGenericDevice::XcreateDefaultChild: Error loading panel. Aborted!");
}
