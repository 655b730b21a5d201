#include "model/devices/XDevoziDSPDevice.h"

const juce::String XDevoziDSPDevice::C_allowedXMLNode[1] { "SCHEMATIC" };
const juce::String XDevoziDSPDevice::C_webOptionTag { " WEB_OPTION=\"" };
const juce::String XDevoziDSPDevice::C_scheduleOptionTag { " SCHEDULE_OPTION=\"" };
const juce::String XDevoziDSPDevice::C_controllerOptionTag { " CONTROLLER_OPTION=\"" };
const juce::String XDevoziDSPDevice::C_tactraAssocTag { " TACTRA_ID=\"" };


XDevoziDSPDevice::XDevoziDSPDevice (XPhysicalDevice* physicalDevice)
    : XVirentolDevice (physicalDevice)
{
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
}

bool XDevoziDSPDevice::XloadXML (juce::XmlElement* element)
{
    newlyCreated = false;
    return XVirentolDevice::XloadXML (element);
}

void XDevoziDSPDevice::XremoveAssoicatedControlDevice (XBaseDevice* controlDevice)
{
    if (auto* object = dynamic_cast<XBaseObject*> (controlDevice))
        associatedControlDeviceIDs.removeAllInstancesOf (object->componentID);
}
