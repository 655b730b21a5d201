#include "model/devices/XDevoziKPLIODevice.h"
#include "foundation/XLogger.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"

XDevoziKPLIODevice::XDevoziKPLIODevice (XPhysicalDevice* physicalDevice)
    : XDevoziDSPDevice (physicalDevice)
{
}

bool XDevoziKPLIODevice::XcreateDefaultChild()
{
    auto created = XBaseObject::XcreateObjectOfClass<XSchematicContainer> ((QueltaObjectID) C_schematicObjectID, this, nullptr);
    auto* d = XgetDeviceDefinition();

    if (created == nullptr || d == nullptr || d->defaultChild.isEmpty()
        || ! created->XloadContainerXMLFromResource (d->defaultChild.toRawUTF8()))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziKPLIODevice::XcreateDefaultChild: Error creating child schematic");
        return false;
    }

    auto* schematic = created.release();
    XaddChild (schematic);
    xupdateSchematicPhysicalIO();

    if (! d->danteOptionAvailable)
        xplaceDefaultDanteCard (*schematic, true);

    return true;
}

void XDevoziKPLIODevice::XgetSystemModules (XDSPCompilableComponent*& hardware, XDSPCompilableComponent*& system,
                                            XDSPCompilableComponent*& cpu)
{
    auto* schematic = dynamic_cast<XSchematicContainer*> (children.getFirst());
    hardware = schematic != nullptr ? schematic->hardwareModule.get() : nullptr;
    system = schematic != nullptr ? schematic->systemModule.get() : nullptr;
    cpu = schematic != nullptr ? schematic->cpuModule.get() : nullptr;
}
