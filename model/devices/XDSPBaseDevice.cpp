#include "model/devices/XDSPBaseDevice.h"
#include "foundation/XLogger.h"

namespace
{
    bool xnotAvailable (const char* operation)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XDSPBaseDevice::") + operation + ": not available for this device");
        return false;
    }
}

bool XDSPBaseDevice::XexportSchematic (const juce::File&)                      { return xnotAvailable ("XexportSchematic"); }
bool XDSPBaseDevice::XimportSchematic (const juce::File&, juce::String&)       { return xnotAvailable ("XimportSchematic"); }
bool XDSPBaseDevice::XactivateDevicePreset (bool, juce::uint16)                { return xnotAvailable ("XactivateDevicePreset"); }
bool XDSPBaseDevice::Xhas3rdPartyConfigDefined()                               { return false; }
bool XDSPBaseDevice::XsetCurrentValueToPreset (juce::uint16)                   { return xnotAvailable ("XsetCurrentValueToPreset"); }
bool XDSPBaseDevice::XcopyPresetValues (juce::uint16, juce::uint16)            { return xnotAvailable ("XcopyPresetValues"); }
bool XDSPBaseDevice::XremovePresetValues (juce::uint16)                        { return xnotAvailable ("XremovePresetValues"); }
void XDSPBaseDevice::Xcheck3rdPartyControlConfigCount (juce::uint32&)          {}
void XDSPBaseDevice::Xregenerate3rdPartyControlNameChecker()                   {}
void XDSPBaseDevice::XfillDevicePresetList (juce::Array<XModuleValue*>&, juce::uint16) {}
