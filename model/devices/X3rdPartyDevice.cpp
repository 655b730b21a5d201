#include "model/devices/X3rdPartyDevice.h"
#include "foundation/XXMLUtility.h"

const juce::String X3rdPartyDevice::C_elementName { "GENERIC_DEVICE" };
const juce::String X3rdPartyDevice::C_legacyElementName { "THIRD_PARTY_DEVICE" };

X3rdPartyDevice::X3rdPartyDevice (XPhysicalDevice* physicalDevice)
    : XDevoziBaseDevice (physicalDevice)
{
    width = C_defaultWidth;
    height = C_defaultHeight;
}

void X3rdPartyDevice::XobjectInitialize()
{
    XDevoziBaseDevice::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
}

bool X3rdPartyDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XXMLUtility::XappendText (stream, "\n<" + C_elementName))
        return false;

    if (! XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3))
        return false;

    return XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}
