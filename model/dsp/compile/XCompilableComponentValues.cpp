// The current values of a compilable module: built from the module definition by duplicate
// policy, optionally from the proxies of an online device, read, written and reset.

#include "model/dsp/compile/XCompilableComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDSPProxyManager.h"
#include "foundation/XLogger.h"


#include <cmath>

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    const juce::String C_generateLogPrefix { "XCompilableComponent::xreGenerateCurrentValueList: " };
    constexpr juce::uint8 C_noChannel = 255;

    /** Whether pass (c, a) of the value build makes a value for the policy, and its channel byte. */
    bool xpolicyMakesValue (int policy, int c, int a, int channelCount, juce::uint8& channelByte)
    {
        const bool lastPass = c == channelCount;

        switch (policy)
        {
            case XParameterDefinition::policyModule:        channelByte = C_noChannel;        return lastPass && a == 0;
            case XParameterDefinition::policyChannel:       channelByte = (juce::uint8) c;    return ! lastPass && a == 0;
            case XParameterDefinition::policyAux:           channelByte = C_noChannel;        return lastPass;
            case XParameterDefinition::policyAuxChannel0:   channelByte = 0;                  return lastPass;
            case XParameterDefinition::policyChannelAux:    channelByte = (juce::uint8) c;    return ! lastPass;
            default:                                                                          return false;
        }
    }
}

int XCompilableComponent::XgetValueChannelCount() const noexcept
{
    return juce::jlimit (1, C_maxChannels, numInGroups);
}

int XCompilableComponent::XgetValueAuxCount() const noexcept
{
    return juce::jlimit (1, C_maxAux, numOutGroups > 0 ? numOutGroups : auxCount);
}

juce::String XCompilableComponent::xvalueLogSuffix (juce::uint8 channel, juce::uint8 parameter)
{
    return name + "(" + XgetModuleDefinitionName() + ")" + " Channel:" + juce::String ((int) channel)
           + " Parameter ID:" + juce::String ((int) parameter);
}

//==============================================================================
void XCompilableComponent::xreGenerateCurrentValueList (bool reset, bool useProxy, juce::uint64 deviceID)
{
    auto* dsp = XgetDSPModuleDefinition();

    if (dsp == nullptr)
    {
        xlogError (C_generateLogPrefix + "Module definition not found");
        return;
    }

    const auto parameterIDs = dsp->parameterNumbers;
    const int channelCount = XgetValueChannelCount();
    const int auxCountForValues = XgetValueAuxCount();

    XDSPQueltaParameterID identity;
    identity.XsetModuleDefinitionName (dsp->name);
    identity.XsetDSPType ((QueltaDSPType) dspType);

    const bool rebuild = currentValues == nullptr || channelCount != valueChannelStamp
                         || auxCountForValues != valueAuxStamp || parameterIDs.size() != valueParameterStamp;
    std::unique_ptr<XModulePreset> fresh;

    if (rebuild)
        fresh = xcreateValueSet (XModulePreset::C_currentValuePresetID);

    const bool readDevice = deviceID != 0 && useProxy && ! reset;
    int proxiesFound = 0;

    for (int c = 0; c <= channelCount; ++c)
    {
        for (int a = 0; a < auxCountForValues; ++a)
        {
            for (auto rawID : parameterIDs)
            {
                const auto p = (juce::uint8) rawID;
                auto* parameter = dsp->XgetParameter (rawID);

                if (parameter == nullptr)
                {
                    // Said once per parameter, not once per channel and aux.
                    if (c == 0 && a == 0)
                        xlogError (C_generateLogPrefix + "Not able to locate parameter Definition for ID:" + juce::String ((int) p));

                    continue;
                }

                if (parameter->notACurrentValue || parameter->duplicatePolicy == XParameterDefinition::policyNone)
                    continue;

                juce::uint8 channelByte = 0;

                if (! xpolicyMakesValue (parameter->duplicatePolicy, c, a, channelCount, channelByte))
                    continue;

                const auto moduleType = (juce::uint8) parameter->moduleType;
                const auto key = XModuleValue::XpackKey (moduleType, channelByte, (juce::uint8) a, p);
                auto value = XModuleValue::XcopyValue (parameter->defaultValue);
                bool fromDevice = false;

                if (readDevice)
                {
                    identity.XsetDevoziProcessType ((XDevoziProcessType) XdetermineDevoziProcessType ((QueltaValueDataType) parameter->valueType));
                    identity.XsetDevicePhysicalID (deviceID);
                    identity.XsetModulePermID (componentID);
                    identity.XsetDSPModType (moduleType);
                    identity.XsetDSPChannelID (channelByte);
                    identity.XsetDSPAuxID ((juce::uint8) a);
                    identity.XsetDSPParamID (p);
                    identity.XregenerateProxyKey();

                    if (auto* proxy = XDSPProxyManager::XgetInstance().XgetDSPProxy (deviceID, identity))
                    {
                        value = proxy->XgetCurrentValue();
                        fromDevice = true;
                        ++proxiesFound;
                    }
                }

                if (rebuild)
                {
                    if (currentValues != nullptr && currentValues->XhasKey (key))
                    {
                        if (fresh->XaddValue (currentValues->xtakeValue (key)) && reset)
                            fresh->XsetValue (key, value);
                    }
                    else if (! fresh->XsetValue (key, value))
                    {
                        xlogError (C_generateLogPrefix + "Error setting new parameter ID:" + juce::String ((int) p));
                    }

                    continue;
                }

                if (! currentValues->XhasKey (key) && ! currentValues->XsetValue (key, value))
                    xlogError (C_generateLogPrefix + "Error creating current value :" + xvalueLogSuffix (channelByte, p));

                if (reset && ! currentValues->XsetValue (key, value))
                    xlogError (C_generateLogPrefix + "Error resetting current value :" + xvalueLogSuffix (channelByte, p));

                // A value the device has no proxy for keeps what the user set.
                if (fromDevice && ! currentValues->XsetValue (key, value))
                    xlogError (C_generateLogPrefix + "Error settinbg current value from proxy :" + xvalueLogSuffix (channelByte, p));
            }
        }
    }

    if (readDevice && proxiesFound == 0)
        XLogger::Xlog (XLogLevelWarning, C_generateLogPrefix + "No parameter proxy of device "
                                             + juce::String::toHexString ((juce::int64) deviceID) + " for module " + name
                                             + "; the current values are kept");

    if (! rebuild)
        return;

    currentValues = std::move (fresh);
    valueChannelStamp = channelCount;
    valueAuxStamp = auxCountForValues;
    valueParameterStamp = parameterIDs.size();

    for (auto& preset : presets)
    {
        if (preset == nullptr)
            continue;

        juce::Array<int> surplus;

        for (auto key : preset->XgetKeys())
            if (! currentValues->XhasKey (key))
                surplus.add (key);

        for (auto key : surplus)
            preset->XremoveValue (key);
    }
}

//==============================================================================
bool XCompilableComponent::XgetCurrentValue (juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                             juce::uint8 parameter, juce::var& value)
{
    if (currentValues == nullptr)
        return false;

    auto* stored = currentValues->XgetValue (XModuleValue::XpackKey (moduleType, channel, aux, parameter));

    if (stored == nullptr)
        return false;

    value = XModuleValue::XcopyValue (stored->value);
    return true;
}

bool XCompilableComponent::XsetCurrentValue (juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                             juce::uint8 parameter, const juce::var& value)
{
    if (currentValues == nullptr)
        return false;

    const auto key = XModuleValue::XpackKey (moduleType, channel, aux, parameter);

    if (! currentValues->XsetValue (key, value))
        return false;

    xnotifyValueListeners ((juce::uint32) key, false);
    XpropagateParentModifiedState (true);
    return true;
}

void XCompilableComponent::XapplyDefaultValueToModule()
{
    xreGenerateCurrentValueList (true, false, 0);

    if (auto* dsp = XgetDSPModuleDefinition(); dsp != nullptr && dsp->definedParameters)
    {
        juce::String ignored;
        XimportCurrentValueFromResource (dsp->name + "_Param_xml", ignored);
    }

    xnotifyValueListeners (0, true);
    XpropagateParentModifiedState (true);
}

void XCompilableComponent::XresetNoPresetValueParamToModule (juce::uint8 channel)
{
    auto* dsp = XgetDSPModuleDefinition();

    if (dsp == nullptr || currentValues == nullptr)
    {
        xlogError (C_generateLogPrefix + "Module definition not found");
    }
    else
    {
        for (auto rawID : dsp->parameterNumbers)
        {
            const auto p = (juce::uint8) rawID;
            auto* parameter = dsp->XgetParameter (rawID);

            if (parameter == nullptr)
            {
                xlogError (C_generateLogPrefix + "Not able to locate parameter Definition for ID:" + juce::String ((int) p));
                continue;
            }

            const bool perChannel = parameter->duplicatePolicy == XParameterDefinition::policyChannel
                                    || parameter->duplicatePolicy == XParameterDefinition::policyChannelAux;

            if (parameter->noPreset && perChannel
                && ! currentValues->XsetValue ((juce::uint8) parameter->moduleType, channel, 0, p, parameter->defaultValue))
                xlogError (C_generateLogPrefix + "Error setting parameter ID:" + juce::String ((int) p));
        }
    }

    xnotifyValueListeners (0, true);
    XpropagateParentModifiedState (true);
}

void XCompilableComponent::XgetModuleParameterRange (const XObjectDefinition* definition, juce::uint8 parameterID,
                                                     double& displayMax, double& displayMin, int& rawMax, int& rawMin,
                                                     juce::String& unit)
{
    displayMax = displayMin = 0.0;
    rawMax = rawMin = 0;
    unit.clear();

    auto* dsp = dynamic_cast<const XDSPModuleDefinition*> (definition);
    auto* parameter = dsp != nullptr ? dynamic_cast<XDSPParameterDefinition*> (dsp->XgetParameter ((juce::int8) parameterID))
                                     : nullptr;

    if (parameter == nullptr)
        return;

    const auto scale = std::pow (10.0, (double) parameter->precision);
    rawMax = parameter->maximum;
    rawMin = parameter->minimum;
    displayMax = rawMax / scale;
    displayMin = rawMin / scale;
    unit = parameter->unit;
}

int XCompilableComponent::XcheckNumberOfLimitedPowerDSPParameter()
{
    auto* dsp = XgetDSPModuleDefinition();

    if (dsp == nullptr || currentValues == nullptr)
        return 0;

    int count = 0;

    for (auto rawID : dsp->parameterNumbers)
    {
        auto* parameter = dynamic_cast<XDSPParameterDefinition*> (dsp->XgetParameter (rawID));

        if (parameter == nullptr || ! parameter->limit)
            continue;

        for (juce::HashMap<int, XModuleValue*>::Iterator i (currentValues->values); i.next();)
            if (auto* value = i.getValue(); value != nullptr && value->description.parameterNumber == (juce::uint8) rawID
                                            && (int) value->value == 1)
                ++count;
    }

    return count;
}
