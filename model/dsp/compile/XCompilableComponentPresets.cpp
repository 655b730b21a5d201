// The numbered presets of a compilable module and the program-wide parameter copy buffer.

#include "model/dsp/compile/XCompilableComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "foundation/XLogger.h"

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    /** The display order of preset values: device, module, channel, aux, parameter. */
    int xcompareForList (XModuleValue& a, XModuleValue& b)
    {
        const auto text = [] (const juce::String* s) { return s != nullptr ? *s : juce::String(); };

        if (auto r = text (a.deviceName).compare (text (b.deviceName)); r != 0)     return r;
        if (auto r = text (a.moduleName).compare (text (b.moduleName)); r != 0)     return r;
        if (a.displayChannel != b.displayChannel)   return a.displayChannel < b.displayChannel ? -1 : 1;
        if (a.displayAux != b.displayAux)           return a.displayAux < b.displayAux ? -1 : 1;

        const auto pa = a.description.parameterNumber;
        const auto pb = b.description.parameterNumber;
        return pa == pb ? 0 : (pa < pb ? -1 : 1);
    }
}

void XCompilableComponent::xcreateEmptyPreset (juce::uint16 id)
{
    // 200 slots, 0 to 199: 200 itself would index past the last one.
    if (id >= C_numPresets)
    {
        xlogError ("XCompilableComponent::xcreateEmptyPreset: Invalid Preset ID:" + juce::String ((int) id));
        return;
    }

    presets[id] = xcreateValueSet (id);
}

bool XCompilableComponent::XcopyPreset (juce::uint16 sourceID, juce::uint16 destinationID)
{
    if (destinationID >= C_numPresets)
        return false;

    auto* source = XgetPreset (sourceID);

    if (source == nullptr || source->XgetNumValues() == 0)
    {
        presets[destinationID].reset();
        return true;
    }

    if (presets[destinationID] == nullptr)
        xcreateEmptyPreset (destinationID);

    presets[destinationID]->XcopyPreset (source);
    return true;
}

bool XCompilableComponent::XsetCurrentValueToPreset (juce::uint16 id)
{
    auto* dsp = XgetDSPModuleDefinition();

    if (dsp == nullptr || dsp->noPreset)
        return true;

    if (currentValues == nullptr)
    {
        xlogError ("XCompilableComponent::XsetCurrentValueToPreset: Current value does not exists!");
        return false;
    }

    if (id >= C_numPresets)
    {
        xcreateEmptyPreset (id);
        xlogError ("XCompilableComponent::XsetCurrentValueToPreset: Error copying Preset ID:" + juce::String ((int) id));
        return false;
    }

    if (presets[id] == nullptr)
        xcreateEmptyPreset (id);

    presets[id]->XcopyPreset (currentValues.get());
    return true;
}

void XCompilableComponent::XfillModulePresetList (juce::Array<XModuleValue*>& list, juce::uint16 id,
                                                  const juce::String& deviceName)
{
    auto* preset = XgetPreset (id);
    auto* dsp = XgetDSPModuleDefinition();

    if (preset == nullptr || dsp == nullptr)
        return;

    for (auto key : preset->XgetKeys())
    {
        auto* value = preset->values[key];

        if (value == nullptr)
            continue;

        auto* parameter = dynamic_cast<XDSPParameterDefinition*> (dsp->XgetParameter ((juce::int8) value->description.parameterNumber));

        if (parameter == nullptr)
            continue;

        const bool listed = parameter->moduleType != 1 && ! parameter->noPreset;

        // The name pointers follow every listing: the caller's text need not outlive an earlier one.
        value->deviceName = &deviceName;
        value->moduleName = &name;

        if (! value->displayFilled)
        {
            value->displayChannel = value->description.channel;
            value->displayAux = dsp->usesAux ? (int) value->description.aux : -1;
            value->parameterName = &parameter->name;
            value->displayText = parameter->XconvertRawValueToDisplayString ((int) value->value) + parameter->unit;
            value->displayFilled = true;
        }

        if (! listed)
            continue;

        // After the last entry that is not greater, so equal entries keep their arrival order.
        int low = 0;
        int high = list.size();

        while (low < high)
        {
            const int middle = (low + high) / 2;

            if (xcompareForList (*list.getUnchecked (middle), *value) <= 0)
                low = middle + 1;
            else
                high = middle;
        }

        list.insert (low, value);
    }
}

bool XCompilableComponent::XsetCurrentValueToParamCopyBuffer()
{
    auto* dsp = XgetDSPModuleDefinition();

    if (dsp == nullptr || currentValues == nullptr)
        return false;

    auto& buffer = C_globalModuleParamCopyBuffer;
    buffer.XclearValues();
    buffer.definitionName = dsp->name;
    buffer.numInGroups = numInGroups;
    buffer.numOutGroups = numOutGroups;
    buffer.auxCount = auxCount;
    buffer.XcopyPreset (currentValues.get());
    return true;
}
