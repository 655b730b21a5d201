#include "model/dsp/modules/XDSPIOModuleComponent.h"

#include "model/definitions/XDSPModuleDefinition.h"

bool XDSPIOModuleComponent::XisSignalSourceModule() const
{
    const auto* dsp = XgetDSPModuleDefinition();
    return dsp != nullptr && dsp->signalSource;
}

void XDSPIOModuleComponent::XsetPhysicalPointCount (int count)
{
    numInGroups = xclampCount (count, C_maxChannels, "NUM_IN");
    XreConstructIOPointsFromDefinition();
    sendChangeMessage();
}
