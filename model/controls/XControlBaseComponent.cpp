#include "model/controls/XControlBaseComponent.h"
#include "network/proxy/XControlDSPProxy.h"
#include "model/project/XProjectContainer.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/identities/parameter/XControlGraphID.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"

const juce::String XControlBaseComponent::C_virentolPresetModuleDefName ("CPU____0");
const juce::String XControlBaseComponent::C_devoziPresetModuleDefName ("CORCPU_0");
const juce::StringArray XControlBaseComponent::C_emptyStringArray;

//==============================================================================
// Life cycle
//==============================================================================

XControlBaseComponent::XControlBaseComponent() = default;

XControlBaseComponent::~XControlBaseComponent()
{
    xdetachAllDSPProxy();
    xdetachOfflineDSPModule();
    xforgetLastOfflineModule();
    xnullCaches();
    dspParameters.clear();
    dspParameterKeys.clear();

    for (auto& slot : graphParameters)
        slot.reset();
}

void XControlBaseComponent::XobjectInitialize()
{
    valueMode = 1;
    displayRawValue = 0;
    displayValue = roundedDisplayValue = 0.0;
    displayString.clear();
    dspValue = -1;
    alwaysSend = false;
    networkDelay = -1;
    devoziSubscribed = false;
    offlineModule = lastOfflineModule = nullptr;
    dspParameters.clear();
    dspParameterKeys.clear();
    dspProxies.clear();
    showUnit = true;
    uiMax = C_notSetMax;
    uiMin = C_notSetMin;
    uiStep = C_notSetStep;
    targetValue = -1;
    controlDescription.clear();
    nonControllable = false;
    offlineAttached = useAux = alwaysOnline = false;
    toolTip.clear();
    periodicBroadcast = false;
    controlType = 1;
    onlineDisabled = false;
    toAllDevices = false;
    allDeviceIDs.clear();
    allDSPTypes.clear();
    xnullCaches();
    onlineAvailable = true;

    for (auto& slot : graphParameters)
        slot.reset();

    XExpandableComponent::XobjectInitialize();
    width = 60;
    height = 40;
    pasteTargets |= 0xD8u;
}

std::unique_ptr<XDSPParameterID> XControlBaseComponent::xcreateParameterOfKind() const
{
    switch (controlType)
    {
        case 1:          return std::make_unique<XDSPQueltaParameterID>();
        case 2:          return std::make_unique<XDSP3rdPartyParameterID>();
        case 3: case 4:  return std::make_unique<XDSPGenericParameterID>();
        case 5:          return std::make_unique<XDSPMarvessaParameterID>();
        default:         return nullptr;
    }
}

void XControlBaseComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XControlBaseComponent*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->periodicBroadcast = periodicBroadcast;
    copy->onlineDisabled = onlineDisabled;
    copy->controlType = controlType;
    copy->showUnit = showUnit;
    copy->uiMax = uiMax;
    copy->uiMin = uiMin;
    copy->uiStep = uiStep;
    copy->targetValue = targetValue;
    copy->controlDescription = controlDescription;
    copy->nonControllable = nonControllable;
    copy->toAllDevices = toAllDevices;
    copy->alwaysSend = alwaysSend;
    copy->dspValue = dspValue.clone();
    copy->toolTip = toolTip;
    copy->networkDelay = networkDelay;
    copy->offlineAttached = offlineAttached;
    copy->useAux = useAux;
    copy->alwaysOnline = alwaysOnline;

    if (copy != this)
    {
        copy->allDeviceIDs = allDeviceIDs;
        copy->allDSPTypes = allDSPTypes;
    }

    copy->xdetachAllDSPProxy();
    copy->xnullCaches();
    copy->dspParameters.clear();
    copy->dspParameterKeys.clear();

    for (auto* source : dspParameters)
    {
        if (source == nullptr)
            continue;

        auto fresh = xcreateParameterOfKind();

        if (fresh == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent::XobjectClone: Invalid Control Type");
            return;
        }

        fresh->XcopyFromIDObject (source);
        fresh->XregenerateProxyKey();
        const int key = fresh->XregenerateParamKey();
        auto* added = copy->dspParameters.add (fresh.release());
        copy->dspParameterKeys.set (key, key);

        if (copy->dspParameters.size() == 1)
            copy->xobtainDSPParameterCache (added);
    }

    for (size_t i = 0; i < graphParameters.size(); ++i)
        if (graphParameters[i] != nullptr)
            copy->graphParameters[i] = std::make_unique<XControlGraphID> (*graphParameters[i]);
}

void XControlBaseComponent::XcloneDynamicDisplayNames (XBaseObject* target)
{
    XExpandableComponent::XcloneDynamicDisplayNames (target);

    if (auto* control = dynamic_cast<XControlBaseComponent*> (target))
    {
        control->uiMax = uiMax;
        control->uiMin = uiMin;
        control->uiStep = uiStep;
    }
}

void XControlBaseComponent::XclearDynamicDisplayNames()
{
    XExpandableComponent::XclearDynamicDisplayNames();
    uiMax = C_notSetMax;
    uiMin = C_notSetMin;
    uiStep = C_notSetStep;
    targetValue = -1;
}


//==============================================================================
// Listeners
//==============================================================================

void XControlBaseComponent::xnotifyOnlineStatus()
{
    const bool enabled = onlineAvailable && ! onlineDisabled;
    controlListeners.call ([this, enabled] (XControlComponentListener& l)
                           { l.XcontrolComponentOnlineStatusChangedHandler (this, enabled); });
}

void XControlBaseComponent::xnotifyValueChanged()
{
    controlListeners.call ([this] (XControlComponentListener& l) { l.XcontrolComponentValueChangedHandler (this); });
}

void XControlBaseComponent::xnullCaches() noexcept
{
    parameterDefinition = nullptr;
    thirdPartyParameter = nullptr;
    genericParameter = nullptr;
}

void XControlBaseComponent::changeListenerCallback (juce::ChangeBroadcaster* broadcaster)
{
    if (valueMode != 1)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent::changeListenerCallback: Received DSP proxy update while NOT in online mode!");
        return;
    }

    auto* sender = dynamic_cast<XControlDSPProxy*> (broadcaster);

    if (sender == nullptr)
        return;

    XControlDSPProxy* source = sender;
    bool available = false;
    auto ready = [] (XControlDSPProxy* p) { return p->XisOnline() && p->XisSynchronized(); };

    if (toAllDevices)
    {
        for (auto* proxy : dspProxies)
        {
            source = proxy;

            if (proxy->XisOnline())
            {
                available = true;
                break;
            }
        }
    }
    else if (alwaysOnline)
    {
        available = true;
    }
    else
    {
        available = ready (sender);

        if (available && ! onlineAvailable && dspProxies.size() >= 2)
        {
            for (auto* proxy : dspProxies)
            {
                source = proxy;

                if (! ready (proxy))
                {
                    available = false;
                    break;
                }
            }
        }
    }

    if (available != onlineAvailable)
    {
        onlineAvailable = available;
        xnotifyOnlineStatus();
    }

    source->XwaitForPendingUpdate();
    xupdateObjectDSPValue (source->XgetCurrentValue());
}

void XControlBaseComponent::XcomponentDestroyedHandler (XComponent* object)
{
    if (object == nullptr)
        return;

    if (object == static_cast<XComponent*> (offlineModule))
        offlineModule = nullptr;

    if (object == static_cast<XComponent*> (lastOfflineModule))
        lastOfflineModule = nullptr;
}

//==============================================================================
// Queries on the binding
//==============================================================================

int XControlBaseComponent::XgetDSPMaxValue() const
{
    if (parameterDefinition != nullptr)                  return parameterDefinition->maximum;
    if (controlType == 2 && thirdPartyParameter != nullptr)  return thirdPartyParameter->dspMax;
    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)  return genericParameter->dspMax;
    return uiMax;
}

int XControlBaseComponent::XgetDSPMinValue() const
{
    if (parameterDefinition != nullptr)                  return parameterDefinition->minimum;
    if (controlType == 2 && thirdPartyParameter != nullptr)  return thirdPartyParameter->dspMin;
    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)  return genericParameter->dspMin;
    return uiMin;
}

QueltaDSPType XControlBaseComponent::XgetDSPDeviceType() const
{
    if (controlType == 1 && ! dspParameters.isEmpty())
        if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (dspParameters.getFirst()))
            return own->XgetDSPType();

    return (QueltaDSPType) 2;
}

XProjectContainer* XControlBaseComponent::XgetDSPComponentProjectObject() const
{
    if (controlType != 1 || valueMode != 0 || offlineModule == nullptr)
        return nullptr;

    for (auto* object = static_cast<XBaseObject*> (offlineModule); object != nullptr; object = object->parent)
        if (auto* project = dynamic_cast<XProjectContainer*> (object))
            return project;

    return nullptr;
}

bool XControlBaseComponent::XhasPresetDefined (unsigned short index) const
{
    if (controlType != 1 || valueMode != 0 || offlineModule == nullptr || index > 199)
        return false;

    auto* preset = offlineModule->XgetPreset (index);

    if (preset == nullptr)
        return false;

    for (auto* parameter : dspParameters)
        if (parameter != nullptr && preset->XhasKey (parameter->XgenerateParamKey()))
            return true;

    return false;
}

int XControlBaseComponent::XcopyValueToPreset (unsigned short index)
{
    if (controlType != 1 || valueMode != 0 || offlineModule == nullptr || parameterDefinition == nullptr
        || parameterDefinition->noPreset)
        return 0;

    // Modules keep presets 0 to 199 only; a larger number would make an orphan preset.
    if (index >= XCompilableComponent::C_numPresets)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent::XcopyValueToPreset: Invalid Preset ID:" + juce::String ((int) index));
        return 0;
    }

    auto* module = offlineModule;
    auto* current = module->currentValues.get();

    if (current == nullptr)
        return 0;

    int written = 0;

    for (auto* parameter : dspParameters)
    {
        if (parameter == nullptr)
            continue;

        const auto key = parameter->XgenerateParamKey();
        auto* value = current->XgetValue (key);

        if (value == nullptr)
            continue;

        if (module->XgetPreset (index) == nullptr)
            module->xcreateEmptyPreset (index);

        if (auto* preset = module->XgetPreset (index); preset != nullptr && preset->XsetValue (key, value->value))
            ++written;
    }

    if (written > 0)
        module->XpropagateParentModifiedState (true);

    return written;
}

int XControlBaseComponent::XremoveFromPreset (unsigned short index)
{
    if (controlType != 1 || valueMode != 0 || offlineModule == nullptr || index >= XCompilableComponent::C_numPresets)
        return 0;

    auto* module = offlineModule;
    auto* preset = module->XgetPreset (index);

    if (preset == nullptr)
        return 0;

    int removed = 0;

    for (auto* parameter : dspParameters)
    {
        if (parameter == nullptr)
            continue;

        const auto key = parameter->XgenerateParamKey();

        if (preset->XhasKey (key) && preset->XremoveValue (key))
            ++removed;
    }

    if (preset->XgetNumValues() == 0)
        module->presets[(size_t) index].reset();

    if (removed > 0)
        module->XpropagateParentModifiedState (true);

    return removed;
}

namespace
{
    XDSP3rdPartyConfigData* xfindConfig (const XControlBaseComponent& control)
    {
        if (control.controlType != 1 || control.valueMode != 0 || control.dspParameters.size() != 1)
            return nullptr;

        auto* module = dynamic_cast<XDSPModuleComponent*> (control.offlineModule);

        if (module == nullptr || module->thirdPartyList == nullptr)
            return nullptr;

        return module->thirdPartyList->XgetConfig (control.dspParameters.getFirst()->XgenerateParamKey());
    }
}

bool XControlBaseComponent::Xhas3rdPartyConfigDefined() const
{
    return xfindConfig (*this) != nullptr;
}

bool XControlBaseComponent::Xget3rdPartyConfigName (juce::String& name) const
{
    if (auto* config = xfindConfig (*this))
    {
        name = config->name;
        return true;
    }

    name.clear();
    return false;
}

int XControlBaseComponent::Xget3rdPartyConfigDataType() const
{
    if (controlType == 1)
        if (auto* definition = dynamic_cast<XDSPParameterDefinition*> (parameterDefinition))
            return definition->thirdPartyType;

    return 0;
}

juce::String XControlBaseComponent::Xget3rdPartyDevoziControlTargetString() const
{
    if (controlType == 1 && ! dspParameters.isEmpty())
        if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (dspParameters.getFirst()))
            return XDSPQueltaParameterID::XgenerateProtocolTargetString (own->XgetDevoziProcessType(),
                                                                         own->XgetModuleDefinitionName(),
                                                                         own->XgetModulePermID(), own->XgetDSPModType(),
                                                                         own->XgetDSPChannelID(), own->XgetDSPAuxID(),
                                                                         own->XgetDSPParamID());
    return {};
}

juce::String XControlBaseComponent::Xget3rdPartyDevoziControlPrecision() const
{
    if (controlType != 1 || dspParameters.isEmpty() || dynamic_cast<XDSPQueltaParameterID*> (dspParameters.getFirst()) == nullptr)
        return {};

    static const char* const texts[] = { "No decimal (value x 1)", "1 decimal place (value x 10)",
                                         "2 decimal places (value x 100)", "3 decimal places (value x 1000)",
                                         "4 decimal places (value x 10000)" };
    const int precision = parameterDefinition != nullptr ? (int) parameterDefinition->precision : 0;
    return juce::isPositiveAndBelow (precision, 5) ? juce::String (texts[precision]) : juce::String();
}

bool XControlBaseComponent::Xremove3rdPartyConfigRequest()
{
    if (controlType != 1 || dspParameters.size() != 1)
        return false;

    auto* module = dynamic_cast<XDSPModuleComponent*> (offlineModule);

    if (module == nullptr)
        return false;

    return module->XpropagateParentRemove3rdPartyControlConfigRequest (dspParameters.getFirst()->XgenerateParamKey(),
                                                                      0, module->componentID);
}
