// The road of a value through a control: a view sets a new value, the control snaps and
// converts it and writes it to its module (offline) or its proxies (online); values reported by
// the device or changed in the module come back and are only applied, never written again.

#include "model/controls/XControlBaseComponent.h"

#include "foundation/XUtility.h"
#include "network/proxy/XControlDSPProxy.h"
#include "network/proxy/XControlDSPProxyRegistry.h"
#include "model/controls/proxy/XControlProcessorLinks.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"

void XControlBaseComponent::XupdateNetworkDSPValue (int uiRaw)
{
    const int u = xsnapToStep (uiRaw);

    if (u == displayRawValue && ! alwaysSend)
        return;

    dspValue = xconvertUIRawToRaw (u);
    displayRawValue = u;

    if (xhasOwnCache())
    {
        xapplyRawToDisplayForms (u);
    }
    else if (controlType == 2 && thirdPartyParameter != nullptr)
    {
        // The mapped kinds show the UI value the user chose, not the round trip through the
        // device range, which truncates.
        displayValue = roundedDisplayValue = u / XdecimalScale (thirdPartyParameter->numOfDecimals);
        displayString = thirdPartyParameter->XconvertUIRawToUIString (u);

        if (showUnit)
            displayString << thirdPartyParameter->displayUnit;
    }
    else if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
    {
        displayValue = roundedDisplayValue = u / XdecimalScale (genericParameter->displayDecimals);
        displayString = genericParameter->XconvertUIRawToUIString (u);

        if (showUnit)
            displayString << genericParameter->displayUnit;
    }

    switch (valueMode)
    {
        case 1:
            if (XLogger::C_CurrentLogLevel.load() >= XLogLevelDebug)
                XLogger::Xlog (XLogLevelDebug, "XControlBaseComponent: control " + juce::String ((int) componentID) + " sends " + dspValue.toString() + " to "
                                                   + juce::String (dspProxies.size()) + " proxies (delay " + juce::String (networkDelay) + ")");

            for (auto* proxy : dspProxies)
                proxy->XupdateNetwork (dspValue, alwaysSend, networkDelay);

            xupdateLinkComponent (alwaysSend);
            break;

        case 0:
            if (XLogger::C_CurrentLogLevel.load() >= XLogLevelDebug)
                XLogger::Xlog (XLogLevelDebug, "XControlBaseComponent: control " + juce::String ((int) componentID) + " sets its module to " + juce::String (displayRawValue));

            xwriteToModule (juce::var (displayRawValue));
            break;

        default:
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XupdateNetworkDSPValue: Invalid Data Value Mode");
            break;
    }
}

void XControlBaseComponent::XupdateNetworkDSPValue (const juce::String& text)
{
    if (text == dspValue.toString() && ! alwaysSend)
        return;

    const bool own = (controlType == 1 || controlType == 5) && parameterDefinition != nullptr;
    const bool generic = (controlType == 3 || controlType == 4) && genericParameter != nullptr;

    if (! own && ! generic)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XupdateNetworkDSPValue: String type not supported other than Generic parameter");
        return;
    }

    displayRawValue = 0;
    dspValue = text;
    displayValue = roundedDisplayValue = 0.0;
    displayString = text;

    if (showUnit)
        displayString << (own ? parameterDefinition->unit : genericParameter->displayUnit);

    xsendValue();
}

void XControlBaseComponent::XupdateNetworkDSPValue (double value)
{
    if (dspValue.isDouble() && (double) dspValue == value && ! alwaysSend)
        return;

    const bool own = (controlType == 1 || controlType == 5) && parameterDefinition != nullptr;
    const bool generic = (controlType == 3 || controlType == 4) && genericParameter != nullptr;

    if (! own && ! generic)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XupdateNetworkDSPValue: Double type not supported other than Generic parameter");
        return;
    }

    displayRawValue = (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), value);
    dspValue = value;
    displayValue = roundedDisplayValue = value;
    displayString = dspValue.toString();

    if (showUnit)
        displayString << (own ? parameterDefinition->unit : genericParameter->displayUnit);

    xsendValue();
}

void XControlBaseComponent::XupdateNetworkDSPValue (const juce::MemoryBlock& bytes)
{
    if (const auto* held = dspValue.getBinaryData(); held != nullptr && *held == bytes && ! alwaysSend)
        return;

    if (! ((controlType == 1 || controlType == 5) && parameterDefinition != nullptr))
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XupdateNetworkDSPValue: String type not supported other than Generic parameter");
        return;
    }

    displayRawValue = 0;
    displayValue = roundedDisplayValue = 0.0;
    dspValue = bytes;
    displayString = XUtility::XconvertMemoryBlockToDisplayString (bytes);
    xsendValue();
}

void XControlBaseComponent::xsendValue()
{
    switch (valueMode)
    {
        case 1:
            for (auto* proxy : dspProxies)
                proxy->XupdateNetwork (dspValue, alwaysSend, networkDelay);
            break;

        case 0:
            xwriteToModule (dspValue);
            break;

        default:
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XupdateNetworkDSPValue: Invalid Data Value Mode");
            break;
    }
}

void XControlBaseComponent::xwriteToModule (const juce::var& value)
{
    if (offlineModule == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XupdateNetworkDSPValue: Error DSP module object null under offline edit mode");
        return;
    }

    // The module's listeners may detach themselves (and so this module) while being told.
    auto* module = offlineModule;

    for (auto* parameter : dspParameters)
    {
        const auto key = parameter->XgenerateParamKey();

        if (module->currentValues != nullptr && module->currentValues->XsetValue (key, value))
        {
            module->moduleListeners.call ([key] (XModuleComponentListener& l) { l.XcurrentValueUpdatedHandler ((juce::uint32) key, false); });
            module->XpropagateParentModifiedState (true);
        }
    }
}

void XControlBaseComponent::xupdateLinkComponent (bool force)
{
    auto* links = XControlProcessorLinks::XgetInstance();

    if (links == nullptr || processorLink.deviceID == 0)
        return;

    int group = -1;

    if (! links->XfindLinkGroup (processorLink.deviceID, processorLink.ioSide, processorLink.channel, group)
        || group < 0 || processorLink.suppress != 0)
        return;

    if (processorLink.ioSide != 0 && processorLink.ioSide != 1)
        return;

    if (! XControlProcessorLinks::XisLinkedParameter (processorLink.parameterKind, processorLink.parameterNumber, processorLink.band))
        return;

    const int n = links->XlinkSize (processorLink.deviceID, processorLink.ioSide, group);

    for (int j = 0; j < n; ++j)
    {
        const auto m = links->XlinkChannel (processorLink.deviceID, processorLink.ioSide, group, j);

        if (m == processorLink.channel)
            continue;

        auto parameter = links->XcreateLinkedParameter (processorLink, m);

        if (parameter == nullptr)
            continue;

        parameter->XsetDevicePhysicalID ((juce::uint64) processorLink.deviceID);

        if (auto* proxy = XControlDSPProxyRegistry::XfindProxy (processorLink.deviceID, parameter.get()))
            proxy->XupdateNetwork (dspValue, force, networkDelay);
    }
}

void XControlBaseComponent::xupdateObjectDSPValue (const juce::var& value)
{
    if (XModuleValue::XsameValue (value, dspValue))
        return;

    if (xhasOwnCache())
    {
        dspValue = XModuleValue::XcopyValue (value);
        xapplyRawToDisplayForms ((int) dspValue);
    }
    else if (((controlType == 3 || controlType == 4) && genericParameter != nullptr)
             || (controlType == 2 && thirdPartyParameter != nullptr))
    {
        dspValue = XModuleValue::XcopyValue (value);
        xapplyRawToDisplayForms ((int) dspValue);
    }

    xnotifyValueChanged();
}

void XControlBaseComponent::XcurrentValueUpdatedHandler (juce::uint32 key, bool all)
{
    if (valueMode != 0)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent::XcurrentValueUpdatedHandler: Received data update while NOT in offline mode!");
        return;
    }

    // A parameter of an outside DSP design has no current value here: offline it shows its
    // definition's default, since a raw 0 may lie outside its range (a tone's frequency).
    if (controlType == 5 && parameterDefinition != nullptr)
    {
        xupdateObjectDSPValue (parameterDefinition->defaultValue.clone());
        return;
    }

    if (controlType != 1)
    {
        xupdateObjectDSPValue (juce::var (0));
        return;
    }

    if (! all && ! dspParameterKeys.contains ((int) key))
        return;

    if (! dspParameters.isEmpty() && offlineModule != nullptr && offlineModule->currentValues != nullptr)
        if (auto* stored = offlineModule->currentValues->XgetValue (dspParameters.getFirst()->XgenerateParamKey()))
        {
            xupdateObjectDSPValue (XModuleValue::XcopyValue (stored->value));
            return;
        }

    XLogger::Xlog (XLogLevelWarning, "XControlBaseComponent::XcurrentValueUpdatedHandler: Not able to obtain DSP value from module object");
}

void XControlBaseComponent::XsynchronizeWithProxyDSPValue()
{
    if (! dspProxies.isEmpty())
        changeListenerCallback (dspProxies.getFirst());
}

void XControlBaseComponent::XsynchronizeWithRemoteDSPValue()
{
    if (dspProxies.isEmpty())
        return;

    auto* first = dspProxies.getFirst();

    if (controlType == 2)
    {
        auto* p = dspParameters.isEmpty() ? nullptr : dynamic_cast<XDSP3rdPartyParameterID*> (dspParameters.getFirst());

        if (p != nullptr && p->readEnabled)
            first->XreadProxyDSPValueFromNetwork();
    }
    else if (controlType == 3 || controlType == 4)
    {
        auto* p = dspParameters.isEmpty() ? nullptr : dynamic_cast<XDSPGenericParameterID*> (dspParameters.getFirst());

        if (p != nullptr && p->readMessageID != 0)
            first->XreadProxyDSPValueFromNetwork();
    }
    else if (first->XisOnline())
    {
        first->XreadProxyDSPValueFromNetwork();
    }
}
