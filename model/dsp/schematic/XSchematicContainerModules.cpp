// The operations that act across all modules of a DSP schematic for the device models: presets,
// 3rd-party control configurations and the physical point counts and labels.

#include "model/dsp/schematic/XSchematicContainer.h"

#include "foundation/XLogger.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/cards/XSchematicCardLayout.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/identities/XUniqueName.h"

namespace
{
    bool xisPresetNumber (int number) noexcept   { return juce::isPositiveAndNotGreaterThan (number, XSchematicContainer::C_maxPresetNumber); }
}

//==============================================================================
// Presets

bool XSchematicContainer::XhasPresetDefined (juce::uint16 presetNumber)
{
    if (! xisPresetNumber (presetNumber))
        return false;

    for (auto* module : XgetAllModules())
        if (module->XgetPreset (presetNumber) != nullptr)
            return true;

    return false;
}

bool XSchematicContainer::XsetCurrentValueToPreset (juce::uint16 presetNumber)
{
    for (auto* module : XgetAllModules())
        if (! module->XsetCurrentValueToPreset (presetNumber))
            return false;

    return true;
}

void XSchematicContainer::XsetCurrentValueFromPhysicalDevice (juce::uint64 deviceID)
{
    for (auto* module : XgetAllModules())
        module->xreGenerateCurrentValueList (false, true, deviceID);
}

bool XSchematicContainer::XcopyPresetValues (juce::uint16 sourceNumber, juce::uint16 targetNumber)
{
    for (auto* module : XgetAllModules())
        if (! module->XcopyPreset (sourceNumber, targetNumber))
            return false;

    return true;
}

void XSchematicContainer::XremovePresetValues (juce::uint16 presetNumber)
{
    if (! xisPresetNumber (presetNumber))
        return;

    for (auto* module : XgetAllModules())
        module->presets[presetNumber].reset();
}

void XSchematicContainer::XapplyOfflinePreset (juce::uint16 presetNumber)
{
    if (! xisPresetNumber (presetNumber))
        return;

    for (auto* module : XgetAllModules())
    {
        auto* preset = module->XgetPreset (presetNumber);

        if (preset == nullptr)
            continue;

        if (module->currentValues != nullptr)
            preset->XapplyPreset (module->currentValues.get());

        // Controls bound to the module follow through their listener (the list calls the last
        // registered first).
        module->moduleListeners.call ([] (XModuleComponentListener& listener) { listener.XcurrentValueUpdatedHandler (0, true); });
        module->XpropagateParentModifiedState (true);
    }
}

void XSchematicContainer::XfillSchematicPresetList (juce::Array<XModuleValue*>& list, juce::uint16 presetNumber,
                                                    const juce::String& deviceName)
{
    for (auto* module : XgetAllModules())
        module->XfillModulePresetList (list, presetNumber, deviceName);
}

void XSchematicContainer::XsetDataValueToPreset (juce::uint16 presetNumber, juce::uint16 moduleComponentID, juce::uint8 k1,
                                                 juce::uint8 k2, juce::uint8 k3, juce::uint8 k4, const juce::var& value)
{
    auto* module = XfindModule (moduleComponentID);

    if (module == nullptr)
        return;

    auto* preset = module->XgetPreset (presetNumber);

    if (preset == nullptr)
    {
        // Refused (and logged) by the module for numbers beyond its presets.
        module->xcreateEmptyPreset (presetNumber);
        preset = module->XgetPreset (presetNumber);
    }

    if (preset != nullptr)
        preset->XsetValue (k1, k2, k3, k4, value);
}

//==============================================================================
// 3rd-party control configurations

bool XSchematicContainer::Xhas3rdPartyConfigDefined()
{
    for (auto* module : XgetAllModules())
        if (module->thirdPartyList != nullptr && module->thirdPartyList->XgetNumConfigs() > 0)
            return true;

    return false;
}

void XSchematicContainer::Xcheck3rdPartyControlConfigCount (juce::uint32& count)
{
    for (auto* module : XgetAllModules())
        if (module->thirdPartyList != nullptr)
            count += (juce::uint32) module->thirdPartyList->XgetNumConfigs();
}

void XSchematicContainer::Xregenerate3rdPartyControlNameChecker (XUniqueName& names)
{
    for (auto* module : XgetAllModules())
        if (module->thirdPartyList != nullptr)
            for (auto* entry : module->thirdPartyList->XgetConfigsInOrder())
                names.XaddName (entry->name);
}

void XSchematicContainer::XfillSchematic3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list, int& counter,
                                                                   juce::uint16 deviceComponentID, const juce::String& deviceName)
{
    for (auto* module : XgetAllModules())
        module->XfillModule3rdPartyControlConfigList (list, counter, deviceComponentID, deviceName);
}

bool XSchematicContainer::Xset3rdPartyControlConfig (int configIndex, juce::uint16 moduleComponentID, juce::String& configName,
                                                     XUniqueName& names, juce::uint32& count)
{
    auto* module = XfindModule (moduleComponentID);
    return module != nullptr && module->Xset3rdPartyConfig (configIndex, configName, names, count);
}

bool XSchematicContainer::Xremove3rdPartyControlConfig (int configIndex, juce::uint16 moduleComponentID, XUniqueName& names,
                                                        juce::uint32& count)
{
    if (moduleComponentID == 0)
    {
        for (auto* module : XgetAllModules())
            module->Xremove3rdPartyConfig (configIndex, names, count);

        return true;
    }

    auto* module = XfindModule (moduleComponentID);
    return module != nullptr && module->Xremove3rdPartyConfig (configIndex, names, count);
}

//==============================================================================
// Physical points

void XSchematicContainer::XsetAvailablePhysicalIO (QueltaIOType type, int inputs, int outputs)
{
    if (! juce::isPositiveAndBelow ((int) type, C_numIOTypes))
        return;

    availableInputs[(size_t) type] = inputs;
    availableOutputs[(size_t) type] = outputs;

    for (auto* child : children)
    {
        auto* module = dynamic_cast<XDSPIOModuleComponent*> (child);

        if (module == nullptr || module->ioType != type || module->XgetDSPModuleDefinition() == nullptr)
            continue;

        module->XsetAvailablePhysicalIO (inputs, outputs);
    }
}

void XSchematicContainer::XsetIOModulePointLabel (QueltaIOType type, QueltaIOBehavior direction, int index, const juce::String& label)
{
    if (dspType != QueltaDSPTypeVirentol)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XsetIOModulePointLabel: Invalid Schematic type");
        return;
    }

    if (direction != QueltaIOBehaviorInput && direction != QueltaIOBehaviorOutput)
        return;

    // A device input is the output point of the module that brings it into the schematic.
    const bool wantSource = direction == QueltaIOBehaviorInput;

    for (auto* child : children)
    {
        auto* module = dynamic_cast<XDSPIOModuleComponent*> (child);

        if (module == nullptr || module->ioType != type || module->XgetDSPModuleDefinition() == nullptr
             || module->XisSignalSourceModule() != wantSource)
            continue;

        if (wantSource)
            module->XsetOutputPointLabel (index, label);
        else
            module->XsetInputPointLabel (index, label);

        return;
    }
}

void XSchematicContainer::XsetPhysicalIOCardModulePointLabel (QueltaIOType type, QueltaIOBehavior direction, int index,
                                                              const juce::String& label)
{
    if (dspType != QueltaDSPTypeDevozi)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XsetPhysicalIOCardModulePointLabel: Invalid Schematic type");
        return;
    }

    // Only cards with a definition carry points that can be named.
    XSchematicCardLayout::CardList cards;

    for (auto* card : XgetCardModules())
        if (auto* module = dynamic_cast<XDSPPhysicalIOCardComponent*> (card); module != nullptr && module->XgetDSPModuleDefinition() != nullptr)
            cards.add (card);

    int cardPoint = -1;
    auto* card = dynamic_cast<XDSPPhysicalIOCardComponent*> (
        XSchematicCardLayout::XfindCardForDevicePoint (cards, type, (int) direction, index, cardPoint));

    if (card == nullptr)
        return;

    if (direction == QueltaIOBehaviorOutput)
        card->XsetInputPointLabel (cardPoint, label);
    else
        card->XsetOutputPointLabel (cardPoint, label);
}
