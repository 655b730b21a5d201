#include "model/devices/XMarvessaBasedDevice.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"

XMarvessaBasedDevice::XMarvessaBasedDevice (XPhysicalDevice* physicalDevice)
    : XBaseDevice (physicalDevice)
{
}

XDevoziDeviceDefinition* XMarvessaBasedDevice::xgetDeviceDefinition() const
{
    return dynamic_cast<XDevoziDeviceDefinition*> (definition);
}

unsigned short XMarvessaBasedDevice::XgetAssociatedDeviceProjectID()   { return componentID; }

bool XMarvessaBasedDevice::XisSupportConfigMapping()
{
    auto* d = xgetDeviceDefinition();
    return d != nullptr && d->configurationMapping;
}

juce::String XMarvessaBasedDevice::XgetDevicePhysicalModelName()
{
    auto* d = xgetDeviceDefinition();
    return d != nullptr ? d->physicalModelName : juce::String();
}

bool XMarvessaBasedDevice::XmapPhysicalDevice (juce::int64 deviceID)
{
    const bool mapped = XBaseDevice::XmapPhysicalDevice (deviceID);

    if (mapped)
        XpropagateParentModifiedState (true);

    return mapped;
}

bool XMarvessaBasedDevice::XunMapPhysicalDevice()
{
    XBaseDevice::XunMapPhysicalDevice();
    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// XML

bool XMarvessaBasedDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XModuleConnectivityComponent::XloadXMLAttribute (element))
        return false;

    if (element != nullptr)
    {
        mappedDeviceID = XUtility::XparseInt64 (element->getStringAttribute ("MAPPED_DEVICE_ID"));
        controlIP = element->getStringAttribute ("MAPPED_CONTROL_IP");
    }

    return true;
}

bool XMarvessaBasedDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XModuleConnectivityComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (mappedDeviceID != 0
        && ! XXMLUtility::XappendText (stream, XDevoziBaseDevice::C_mappedDeviceIDTag + juce::String (mappedDeviceID) + "\""))
        return false;

    // The address is user text: escaped like every other text attribute.
    return controlIP.isEmpty()
        || XXMLUtility::XappendText (stream, XDevoziBaseDevice::C_mappedControlIPTag + XXMLUtility::XconvertTextForXML (controlIP) + "\"");
}

//==============================================================================
void XMarvessaBasedDevice::XgetSystemModules (XDSPCompilableComponent*& hardware, XDSPCompilableComponent*& system,
                                              XDSPCompilableComponent*& cpu) const
{
    hardware = system = cpu = nullptr;

    if (XgetChildren().isEmpty())
        return;

    if (auto* schematic = dynamic_cast<XSchematicContainer*> (XgetChildren().getFirst()))
    {
        hardware = schematic->hardwareModule.get();
        system = schematic->systemModule.get();
        cpu = schematic->cpuModule.get();
    }
}
