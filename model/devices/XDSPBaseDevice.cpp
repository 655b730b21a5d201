#include "model/devices/XDSPBaseDevice.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/XUniqueName.h"

XDSPBaseDevice::XDSPBaseDevice()
    : thirdPartyNames (std::make_unique<XUniqueName>())
{
}

XDSPBaseDevice::~XDSPBaseDevice() = default;

juce::Array<XSchematicContainer*> XDSPBaseDevice::xgetSchematics() const
{
    juce::Array<XSchematicContainer*> schematics;

    for (auto* child : xgetDSPDocuments())
        if (auto* schematic = dynamic_cast<XSchematicContainer*> (child))
            schematics.add (schematic);

    return schematics;
}

void XDSPBaseDevice::xrecount3rdPartyConfigs()
{
    thirdPartyConfigCount = 0;
    Xcheck3rdPartyControlConfigCount (thirdPartyConfigCount);
    Xregenerate3rdPartyControlNameChecker();
}

//==============================================================================
// Schematic and modules (outside the DSP role: false, empty, untouched)

bool XDSPBaseDevice::XexportSchematic (const juce::File& file)
{
    auto* schematic = xhasDSPRole() ? xgetDSPSchematic() : nullptr;
    return schematic != nullptr && schematic->XsaveSchematicXML (file, true);
}

juce::String XDSPBaseDevice::XgetDSPModuleName (juce::uint16 moduleID)
{
    auto* schematic = xhasDSPRole() ? xgetDSPSchematic() : nullptr;
    return schematic != nullptr ? schematic->XgetChildComponentName (moduleID) : juce::String();
}

XCompilableComponent* XDSPBaseDevice::XgetDSPModule (juce::uint16 moduleID)
{
    auto* schematic = xhasDSPRole() ? xgetDSPSchematic() : nullptr;
    return schematic != nullptr ? dynamic_cast<XCompilableComponent*> (schematic->XgetChildComponent (moduleID)) : nullptr;
}

juce::String XDSPBaseDevice::XgetDSPModuleParamName (juce::uint16 moduleID, juce::uint8 parameter)
{
    auto* schematic = xhasDSPRole() ? xgetDSPSchematic() : nullptr;
    auto* module = schematic != nullptr ? dynamic_cast<XCompilableComponent*> (schematic->XgetChildComponent (moduleID)) : nullptr;
    auto* definition = module != nullptr ? module->XgetDSPModuleDefinition() : nullptr;
    auto* parameterDefinition = definition != nullptr ? definition->XgetParameter ((int) parameter) : nullptr;

    return parameterDefinition != nullptr ? parameterDefinition->name : juce::String();
}

void XDSPBaseDevice::XgetDSPModuleParameterRange (juce::uint16 moduleID, juce::uint8 parameter, double& minimum, double& maximum,
                                                  int& rawMinimum, int& rawMaximum, juce::String& unit)
{
    auto* schematic = xhasDSPRole() ? xgetDSPSchematic() : nullptr;
    auto* module = schematic != nullptr ? dynamic_cast<XDSPModuleComponent*> (schematic->XgetChildComponent (moduleID)) : nullptr;

    if (module != nullptr)
        XCompilableComponent::XgetModuleParameterRange (module->XgetDSPModuleDefinition(), parameter, maximum, minimum,
                                                        rawMaximum, rawMinimum, unit);
}

//==============================================================================
// Presets (outside the DSP role: activate and copy true, the rest false or nothing)

bool XDSPBaseDevice::XactivateDevicePreset (bool online, juce::uint16 presetNumber)
{
    if (! xhasDSPRole())
        return true;

    if (online)
        return xrecallPresetOnProcessor (presetNumber);

    for (auto* schematic : xgetSchematics())
        schematic->XapplyOfflinePreset (presetNumber);

    return true;
}

bool XDSPBaseDevice::XhasPresetDefined (juce::uint16 presetNumber)
{
    if (xhasDSPRole())
        for (auto* schematic : xgetSchematics())
            if (schematic->XhasPresetDefined (presetNumber))
                return true;

    return false;
}

bool XDSPBaseDevice::XsetCurrentValueToPreset (juce::uint16 presetNumber)
{
    if (! xhasDSPRole())
        return false;

    for (auto* schematic : xgetSchematics())
        if (! schematic->XsetCurrentValueToPreset (presetNumber))
            return false;

    return true;
}

bool XDSPBaseDevice::XcopyPresetValues (juce::uint16 sourceNumber, juce::uint16 targetNumber)
{
    if (xhasDSPRole())
        for (auto* schematic : xgetSchematics())
            if (! schematic->XcopyPresetValues (sourceNumber, targetNumber))
                return false;

    return true;
}

bool XDSPBaseDevice::XremovePresetValues (juce::uint16 presetNumber)
{
    if (xhasDSPRole())
        for (auto* schematic : xgetSchematics())
            schematic->XremovePresetValues (presetNumber);

    return true;
}

void XDSPBaseDevice::XfillDevicePresetList (juce::Array<XModuleValue*>& list, juce::uint16 presetNumber)
{
    if (! xhasDSPRole())
        return;

    const auto& deviceName = xgetDSPDeviceName();   // the listed entries point at it

    for (auto* schematic : xgetSchematics())
        schematic->XfillSchematicPresetList (list, presetNumber, deviceName);
}

//==============================================================================
// 3rd-party control configurations (outside the DSP role: false, 0 or nothing)

bool XDSPBaseDevice::Xhas3rdPartyConfigDefined()
{
    if (xhasDSPRole())
        for (auto* schematic : xgetSchematics())
            if (schematic->Xhas3rdPartyConfigDefined())
                return true;

    return false;
}

bool XDSPBaseDevice::Xcheck3rdPartyControlConfigName (juce::String& configName)
{
    return xhasDSPRole() && ! thirdPartyNames->XisNameUsed (configName);
}

void XDSPBaseDevice::Xcheck3rdPartyControlConfigCount (juce::uint32& count)
{
    if (xhasDSPRole())
        for (auto* schematic : xgetSchematics())
            schematic->Xcheck3rdPartyControlConfigCount (count);
}

void XDSPBaseDevice::Xregenerate3rdPartyControlNameChecker()
{
    if (! xhasDSPRole())
        return;

    thirdPartyNames = std::make_unique<XUniqueName>();

    for (auto* schematic : xgetSchematics())
        schematic->Xregenerate3rdPartyControlNameChecker (*thirdPartyNames);
}

void XDSPBaseDevice::XfillDevice3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list)
{
    if (! xhasDSPRole())
        return;

    const auto& deviceName = xgetDSPDeviceName();   // the listed entries point at it
    const auto componentID = xgetDSPDeviceComponentID();
    int counter = 0;

    for (auto* schematic : xgetSchematics())
        schematic->XfillSchematic3rdPartyControlConfigList (list, counter, componentID, deviceName);
}

int XDSPBaseDevice::Xget3rdPartyControlConfigCount()
{
    return xhasDSPRole() ? (int) thirdPartyConfigCount : 0;
}

bool XDSPBaseDevice::Xset3rdPartyControlConfig (int parameterKey, juce::uint16 moduleID, juce::String& configName)
{
    // Without a schematic nothing was set: no caller may take that for a success.
    if (! xhasDSPRole() || xgetDSPSchematic() == nullptr)
        return false;

    for (auto* schematic : xgetSchematics())
        if (! schematic->Xset3rdPartyControlConfig (parameterKey, moduleID, configName, *thirdPartyNames, thirdPartyConfigCount))
            return false;

    return true;
}

bool XDSPBaseDevice::Xremove3rdPartyControlConfig (int parameterKey, juce::uint16 moduleID)
{
    if (! xhasDSPRole() || xgetDSPSchematic() == nullptr)
        return false;

    for (auto* schematic : xgetSchematics())
        if (! schematic->Xremove3rdPartyControlConfig (parameterKey, moduleID, *thirdPartyNames, thirdPartyConfigCount))
            return false;

    return true;
}
