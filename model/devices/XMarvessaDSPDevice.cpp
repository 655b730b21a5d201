#include "model/devices/XMarvessaDSPDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/definitions/XDevoziDeviceDefinition.h"

const juce::String XMarvessaDSPDevice::C_elementName { "MARVESSA_DSP_DEVICE" };
const juce::String XMarvessaDSPDevice::C_simplePanelName { "MARVESSA" };

XMarvessaDSPDevice::XMarvessaDSPDevice (XPhysicalDevice* physicalDevice)
    : XMarvessaBasedDevice (physicalDevice)
{
    width = C_defaultWidth;
    height = C_defaultHeight;
}

void XMarvessaDSPDevice::XobjectInitialize()
{
    XModuleConnectivityComponent::XobjectInitialize();

    // The module block's initialisation gives it the generic initial size; the processor's
    // block keeps its own.
    width = C_defaultWidth;
    height = C_defaultHeight;
}

void XMarvessaDSPDevice::XobjectClone (XBaseObject* target, bool flag)
{
    XModuleConnectivityComponent::XobjectClone (target, flag);

    if (dynamic_cast<XMarvessaBasedDevice*> (target) == nullptr)
        XLogger::Xlog (XLogLevelError, "XMarvessaBasedDevice::XobjectClone: Invalid object type!");

    if (dynamic_cast<XMarvessaDSPDevice*> (target) == nullptr)
        XLogger::Xlog (XLogLevelError, "XMarvessaDSPDevice::XobjectClone: Invalid object type!");
}

bool XMarvessaDSPDevice::XloadXML (juce::XmlElement* element)
{
    const bool loaded = XModuleConnectivityComponent::XloadXML (element);

    if (loaded && mappedDeviceID > 0)
        XmapPhysicalDevice (mappedDeviceID);

    return loaded;
}

bool XMarvessaDSPDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XModuleConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XMarvessaDSPDevice::XcreateDefaultChild()
{
    std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) C_schematicObjectID,
                                                                      static_cast<XBaseObject*> (this), nullptr));
    auto* schematic = dynamic_cast<XBaseContainer*> (created.get());
    auto* d = xgetDeviceDefinition();

    if (schematic != nullptr && d != nullptr && d->defaultChild.isNotEmpty()
        && schematic->XloadContainerXMLFromResource (XUtility::XconvertFileNameToResourceName (d->defaultChild).toRawUTF8()))
    {
        XaddChild (created.release());
        return true;
    }

    XLogger::Xlog (XLogLevelError, "XMarvessaDSPDevice::XcreateDefaultChild: Error creating child schematic");
    return false;
}
