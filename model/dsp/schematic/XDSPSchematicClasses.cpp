#include "model/dsp/schematic/XDSPSchematicClasses.h"

#include "model/core/XObjectFactory.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"

namespace
{
    template <typename ClassType>
    XBaseObject* xconstruct (const void*)
    {
        return new ClassType();
    }

    /** The IO module classes are one class told its point type. */
    template <QueltaIOType type>
    XBaseObject* xconstructIOModule (const void*)
    {
        return new XDSPIOModuleComponent (type);
    }
}

// The card module classes of the object-type table are one class, told apart by their kind
// (XPhysicalIOCardKindTable).
void XregisterDSPSchematicClasses()
{
    XObjectFactory::XregisterClass ("XSchematicContainer", xconstruct<XSchematicContainer>);
    XObjectFactory::XregisterClass ("XAWDSPModuleComponent", xconstruct<XAWDSPModuleComponent>);
    XObjectFactory::XregisterClass ("XDSPAudioIOModuleComponent", xconstructIOModule<QueltaIOTypeSystemAudio>);
    XObjectFactory::XregisterClass ("XDSPNetworkIOModuleComponent", xconstructIOModule<QueltaIOTypeNetworkAudio>);
    XObjectFactory::XregisterClass ("XDSPLogicIOModuleComponent", xconstructIOModule<QueltaIOTypeSystemLogic>);
    XObjectFactory::XregisterClass ("XDSPControlIOModuleComponent", xconstructIOModule<QueltaIOTypeSystemControl>);

    for (const auto* cardClass : { "XDSPRelayPhysicalOutputCardComponent", "XDSPSerialPhysicalIOCardComponent",
                                   "XDSPNetworkControlPhysicalIOCardComponent", "XDSPNetworkLogicPhysicalIOCardComponent",
                                   "XDSPAudioPhysicalIOCardComponent", "XDSPTriggerActionIOCardComponent",
                                   "XDSPControlPhysicalIOCardComponent", "XDSPLogicPhysicalIOCardComponent",
                                   "XDSPNetworkPhysicalIOCardComponent" })
        XObjectFactory::XregisterClass (cardClass, xconstruct<XDSPPhysicalIOCardComponent>);
}
