#include "model/controls/graph/XControlGraphComponent.h"
#include "network/proxy/XControlDSPProxy.h"
#include "network/proxy/XControlDSPProxyRegistry.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/identities/parameter/XControlGraphID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"

#include <cmath>

const juce::String XControlGraphComponent::C_customFIRModuleName ("CUSTFIR0");

namespace
{
    /** Parameter numbers of the kinds without an attribute: types 8 (fixed 1 to 4) and 9. */
    int xparameterNumber (const XControlGraphID& set, int type, int kind)
    {
        const int number = set.paramID[kind];

        if (number >= 0)
            return number;

        if (type == 8 && kind >= 7 && kind <= 10)
        {
            static const int fixed[] = { 0, 1, 3, 4 };
            return fixed[kind - 7];
        }

        if (type == 9 && kind == 11)
            return 6;

        return -1;
    }
}

//==============================================================================
// Life cycle
//==============================================================================

XControlGraphComponent::XControlGraphComponent() = default;

XControlGraphComponent::~XControlGraphComponent()
{
    xdetachAllDSPProxy();
    xclearGraphDSPParameters();
}

void XControlGraphComponent::XobjectInitialize()
{
    bandCounts.fill (0);
    xclearGraphDSPProxys();
    xclearGraphDSPParameters();
    XControlBaseComponent::XobjectInitialize();
    onlineAvailable = false;
}

void XControlGraphComponent::XobjectClone (XBaseObject* target, bool expand)
{
    XControlBaseComponent::XobjectClone (target, expand);
    auto* graph = dynamic_cast<XControlGraphComponent*> (target);

    if (graph == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphComponent::XobjectClone: Invalid object type!");
        return;
    }

    graph->bandCounts = bandCounts;

    if (expand)
        for (int type = 0; type < C_numTypes; ++type)
            if (graph->graphParameters[(size_t) type] != nullptr && graph->graphParameters[(size_t) type]->numOfBand != 0)
                graph->xexpandDSPParameterBasedOnBand (type);
}

bool XControlGraphComponent::XloadXML (juce::XmlElement* element)
{
    const bool result = XControlBaseComponent::XloadXML (element);

    for (int type = 0; type < C_numTypes; ++type)
        if (auto& set = graphParameters[(size_t) type]; set != nullptr && set->numOfBand != 0)
        {
            bandCounts[(size_t) type] = set->numOfBand;
            xexpandDSPParameterBasedOnBand (type);
        }

    // As for every control, a project opens whatever the proxies say.
    if (! xremapAllDSPProxy())
        XLogger::Xlog (XLogLevelWarning, "XControlGraphComponent->XloadXML: DSP proxies not attached; the graph is kept offline");

    return result;
}

bool XControlGraphComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    return true;
}

//==============================================================================
// Band parameters
//==============================================================================

int XControlGraphComponent::xlimitBandCount (int type, int n)
{
    switch (type)
    {
        case 0:          return juce::jlimit (1, 8, n);
        case 7:          return juce::jlimit (10, 31, n);
        case 8: case 9:  return juce::jlimit (1, 10, n);
        default:         return 1;
    }
}

void XControlGraphComponent::xclearType (int type)
{
    for (int kind = 0; kind < C_numKinds; ++kind)
    {
        bandParameters[type][kind].clear();
        bandDefinitions[type][kind] = nullptr;

        for (int band = 0; band < C_numBands; ++band)
        {
            bandRawValues[type][kind][band] = 0;
            bandDisplayValues[type][kind][band] = bandRoundedValues[type][kind][band] = 0.0;
            bandDisplayStrings[type][kind][band].clear();
        }
    }

    bandKeys[type].clear();
}

void XControlGraphComponent::xclearGraphDSPParameters()
{
    for (int type = 0; type < C_numTypes; ++type)
        xclearType (type);
}

void XControlGraphComponent::xclearGraphDSPProxys()
{
    xdetachAllDSPProxy();
}

void XControlGraphComponent::xexpandType (int type)
{
    auto& set = graphParameters[(size_t) type];

    if (set == nullptr)
        return;

    if ((int) set->graphType != type)
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphComponent->xexpandDSPParameterBasedOnBand: Invalid mismatch graphType:"
                                       + juce::String ((int) set->graphType));
        return;
    }

    auto* own = dynamic_cast<XDSPQueltaParameterID*> (dspParameters.getFirst());
    auto* templateParameter = dspParameters.getFirst();
    const auto dspType = own != nullptr ? own->XgetDSPType() : (QueltaDSPType) 0;
    const auto processType = own != nullptr ? own->XgetDevoziProcessType() : (XDevoziProcessType) 0;
    const int maxBands = XControlGraphID::C_maxNumOfBand[type];

    for (int kind = 0; kind < C_numKinds; ++kind)
    {
        const int number = xparameterNumber (*set, type, kind);

        if (XControlGraphID::C_graphTypeValueParam[type][kind] == 0 || number < 0 || set->numOfBand == 0)
            continue;

        for (int band = 0; band < maxBands && band < (int) set->numOfBand && band < C_numBands; ++band)
        {
            auto* parameter = new XDSPQueltaParameterID();
            parameter->XsetDevicePhysicalID (templateParameter->XgetDevicePhysicalID());
            parameter->XsetDeviceProjectPermID (templateParameter->XgetDeviceProjectPermID());
            parameter->XsetModulePermID (set->graphModulePermID);
            parameter->XsetModuleDefinitionName (set->graphModuleDefinitionName);
            parameter->XsetDSPModType (templateParameter->XgetDSPModType());
            parameter->XsetDSPChannelID (255);
            parameter->XsetDSPAuxID ((juce::uint8) (type == 8 || type == 9 ? 0 : band));
            parameter->XsetDSPParamID ((juce::uint8) number);
            parameter->XsetDSPType (dspType);
            parameter->XsetDevoziProcessType (processType);
            parameter->XregenerateProxyKey();
            const auto key = (juce::uint32) parameter->XregenerateParamKey();
            bandParameters[type][kind].add (parameter);
            bandKeys[type].insert (key);

            if (band == 0)
            {
                // The definition comes from the base's cache look-up; the base's own cache is
                // restored afterwards so the control keeps describing its first bound parameter.
                auto* savedDefinition = parameterDefinition;
                auto savedValue = dspValue;
                bandDefinitions[type][kind] = dynamic_cast<XDSPParameterDefinition*> (xobtainDSPParameterCache (parameter));
                parameterDefinition = savedDefinition;
                dspValue = savedValue;
            }
        }
    }
}

void XControlGraphComponent::xexpandDSPParameterBasedOnBand (int type)
{
    if (dspParameters.isEmpty() || dspParameters.getFirst() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphComponent::xexpandDSPParameterBasedOnBand: NO Control Parameter detected! ignore controlling of graph");
        return;
    }

    if (! juce::isPositiveAndBelow (type, C_numTypes))
        return;

    for (int kind = 0; kind < C_numKinds; ++kind)
    {
        for (auto* proxy : bandProxies[type][kind])
            xreleaseProxy (proxy);

        bandProxies[type][kind].clear();
    }

    xclearType (type);
    xexpandType (type);
}

void XControlGraphComponent::XsetNumberOfFrequencyBand (juce::uint8 count)
{
    for (int type = 0; type < C_numTypes; ++type)
        if (auto& set = graphParameters[(size_t) type])
        {
            const auto limited = (juce::uint8) xlimitBandCount (type, count);
            bandCounts[(size_t) type] = limited;
            set->numOfBand = limited;
        }

    if (dspParameters.isEmpty() || dspParameters.getFirst() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphComponent::xexpandDSPParameterBasedOnBand: NO Control Parameter detected! ignore controlling of graph");
    }
    else
    {
        xclearGraphDSPParameters();
        xclearGraphDSPProxys();

        for (int type = 0; type < C_numTypes; ++type)
            xexpandType (type);
    }

    sendChangeMessage();
}

void XControlGraphComponent::XsetFirInfo (juce::uint16 moduleID)
{
    if (graphParameters[9] != nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphComponent::XsetFirInfo: Duplicate graph type definition ID:9");
        return;
    }

    auto set = std::make_unique<XControlGraphID>();
    set->graphType = (QueltaControlGraphType) 9;
    set->graphModulePermID = moduleID;
    set->graphModuleDefinitionName = C_customFIRModuleName;
    set->numOfBand = 1;
    set->paramID[11] = 6;
    graphParameters[9] = std::move (set);
}

//==============================================================================
// Values
//==============================================================================

void XControlGraphComponent::xstoreRaw (int type, int kind, int band, int raw)
{
    bandRawValues[type][kind][band] = raw;

    if (auto* definition = bandDefinitions[type][kind])
    {
        const double display = raw / std::pow (10.0, (double) definition->precision);
        bandDisplayValues[type][kind][band] = display;
        bandRoundedValues[type][kind][band] = XroundToDecimals (display, definition->displayDecimals);
        bandDisplayStrings[type][kind][band] = definition->XconvertRawValueToDisplayString (raw) + definition->unit;
    }
}

bool XControlGraphComponent::xapplyValue (int type, int kind, int band, const juce::var& value)
{
    if (kind == 11)
    {
        auto* block = value.getBinaryData();

        if (block == nullptr || XModuleValue::XsameBytes (*block, bandData[type][kind][band]))
            return false;

        bandData[type][kind][band].replaceAll (block->getData(), block->getSize());

        if (bandDefinitions[type][kind] != nullptr)
        {
            bandDisplayValues[type][kind][band] = bandRoundedValues[type][kind][band] = 0.0;
            bandDisplayStrings[type][kind][band].clear();
        }

        return true;
    }

    const int raw = (int) value;

    if (raw == bandRawValues[type][kind][band])
        return false;

    xstoreRaw (type, kind, band, raw);
    return true;
}

void XControlGraphComponent::xnotifyGraph (int type)
{
    graphListeners.call ([this, type] (XControlGraphComponentListener& l)
                         { l.XcontrolGraphComponentValueChangedHandler (this, (QueltaControlGraphType) type); });
}

void XControlGraphComponent::XupdateGraphNetworkDSPValue (int type, int kind, int band, int raw)
{
    if (! juce::isPositiveAndBelow (type, C_numTypes) || ! juce::isPositiveAndBelow (kind, C_numKinds)
        || ! juce::isPositiveAndBelow (band, C_numBands))
        return;

    if (raw == bandRawValues[type][kind][band] && ! alwaysSend)
        return;

    xstoreRaw (type, kind, band, raw);

    if (valueMode == 1)
    {
        if (band < bandProxies[type][kind].size())
        {
            juce::var value (raw);
            bandProxies[type][kind][band]->XupdateNetwork (value, alwaysSend, networkDelay);
        }
    }
    else if (valueMode == 0)
    {
        auto* parameter = band < bandParameters[type][kind].size() ? bandParameters[type][kind][band] : nullptr;

        if (offlineModule == nullptr || parameter == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XControlGraphComponent->XupdateNetworkDSPValue: Error DSP module object null under offline edit mode");
            return;
        }

        auto* module = offlineModule;
        const auto key = parameter->XgenerateParamKey();

        if (module->currentValues != nullptr && module->currentValues->XsetValue (key, juce::var (raw)))
        {
            module->moduleListeners.call ([key] (XModuleComponentListener& l) { l.XcurrentValueUpdatedHandler ((juce::uint32) key, false); });
            module->XpropagateParentModifiedState (true);
        }
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphComponent->XupdateNetworkDSPValue: Invalid Data Value Mode");
    }
}

void XControlGraphComponent::XcurrentValueUpdatedHandler (juce::uint32 key, bool all)
{
    if (valueMode != 0 || offlineModule == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphComponent::XcurrentValueUpdatedHandler: Received data update while NOT in offline mode!");
        return;
    }

    auto* values = offlineModule->currentValues.get();

    for (int type = 0; type < C_numTypes; ++type)
    {
        if (! all && bandKeys[type].count (key) == 0)
            continue;

        for (int kind = 0; kind < C_numKinds; ++kind)
        {
            for (int band = 0; band < bandParameters[type][kind].size() && band < C_numBands; ++band)
            {
                const auto bandKey = (juce::uint32) bandParameters[type][kind][band]->XgenerateParamKey();

                if (! all && bandKey != key)
                    continue;

                auto* stored = values != nullptr ? values->XgetValue ((int) bandKey) : nullptr;

                if (stored == nullptr)
                    continue;

                const bool changed = xapplyValue (type, kind, band, stored->value);

                if (! all)
                {
                    if (changed)
                        xnotifyGraph (type);

                    return;
                }
            }
        }
    }

    if (all)
        xnotifyGraph (10);
}

void XControlGraphComponent::XnumOfFrequencyBandUpdatedHandler (juce::uint32 count)
{
    XsetNumberOfFrequencyBand ((juce::uint8) count);
    XcurrentValueUpdatedHandler (0, true);
}

//==============================================================================
// Proxies
//==============================================================================

void XControlGraphComponent::changeListenerCallback (juce::ChangeBroadcaster* broadcaster)
{
    if (valueMode == 0)
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphComponent::changeListenerCallback: Received DSP proxy update while NOT in online mode!");
        return;
    }

    auto ready = [] (XControlDSPProxy* p) { return p->XisOnline() && p->XisSynchronized(); };

    if (broadcaster == nullptr)
    {
        for (int type = 0; type < C_numTypes; ++type)
        {
            if (graphParameters[(size_t) type] == nullptr)
                continue;

            for (int kind = 0; kind < C_numKinds; ++kind)
                for (int band = 0; band < bandProxies[type][kind].size() && band < C_numBands; ++band)
                    xapplyValue (type, kind, band, bandProxies[type][kind][band]->XgetCurrentValue());
        }

        xnotifyGraph (10);
        return;
    }

    auto* proxy = dynamic_cast<XControlDSPProxy*> (broadcaster);

    if (proxy == nullptr)
        return;

    bool available = ready (proxy);

    if (available && ! onlineAvailable)
        for (auto& kinds : bandProxies)
            for (auto& list : kinds)
                for (auto* other : list)
                    available = available && ready (other);

    if (available != onlineAvailable)
    {
        onlineAvailable = available;
        controlListeners.call ([this] (XControlComponentListener& l) { l.XcontrolComponentOnlineStatusChangedHandler (this, onlineAvailable); });
    }

    auto* parameter = proxy->XgetParameterID();

    if (parameter == nullptr)
        return;

    const auto key = (juce::uint32) parameter->XgenerateParamKey();
    proxy->XwaitForPendingUpdate();
    const auto value = proxy->XgetCurrentValue();

    for (int type = 0; type < C_numTypes; ++type)
    {
        if (bandKeys[type].count (key) == 0)
            continue;

        for (int kind = 0; kind < C_numKinds; ++kind)
            for (int band = 0; band < bandParameters[type][kind].size() && band < C_numBands; ++band)
                if ((juce::uint32) bandParameters[type][kind][band]->XgenerateParamKey() == key)
                {
                    if (xapplyValue (type, kind, band, value))
                        xnotifyGraph (type);

                    return;
                }

        return;
    }
}

void XControlGraphComponent::XsynchronizeWithProxyDSPValue()
{
    changeListenerCallback (nullptr);
}

void XControlGraphComponent::XsynchronizeWithRemoteDSPValue()
{
    if (controlType != 1)
        return;

    for (auto& kinds : bandProxies)
        for (auto& list : kinds)
            for (auto* proxy : list)
                if (proxy->XisOnline() && ! proxy->XisSynchronized())
                    proxy->XreadProxyDSPValueFromNetwork();
}

void XControlGraphComponent::xdetachAllDSPProxy()
{
    for (auto& kinds : bandProxies)
        for (auto& list : kinds)
        {
            for (auto* proxy : list)
                xreleaseProxy (proxy);

            list.clear();
        }
}

bool XControlGraphComponent::xremapAllDSPProxy()
{
    return xremapAllDSPProxyToNewDevice (-1, nullptr);
}

bool XControlGraphComponent::xremapAllDSPProxyToNewDevice (juce::int64 physicalID, XDeviceGenericParameterID*)
{
    // physicalID -1 keeps each band parameter's own device (the plain remap).
    xdetachAllDSPProxy();
    bool ready = true;
    const char* failure = physicalID == -1 ? "XControlGraphComponent::xremapAllDSPProxy: Cannot obtain DSP Proxy"
                                           : "XControlGraphComponent::xremapAllDSPProxyToNewDevice: Cannot obtain DSP Proxy";

    for (int type = 0; type < C_numTypes; ++type)
        for (int kind = 0; kind < C_numKinds; ++kind)
            for (auto* parameter : bandParameters[type][kind])
            {
                if (parameter != nullptr && physicalID != -1)
                {
                    parameter->XsetDevicePhysicalID ((juce::uint64) physicalID);
                    parameter->XregenerateParamKey();
                }

                auto* proxy = parameter != nullptr
                                  ? XControlDSPProxyRegistry::XfindProxy ((juce::int64) parameter->XgetDevicePhysicalID(), parameter)
                                  : nullptr;

                if (proxy == nullptr)
                {
                    XLogger::Xlog (XLogLevelError, failure);
                    return false;
                }

                proxy->addChangeListener (this);
                proxy->addActionListener (this);
                ++proxy->useCount;
                bandProxies[type][kind].add (proxy);
                ready = ready && proxy->XisOnline() && proxy->XisSynchronized();
            }

    XsynchronizeWithProxyDSPValue();
    onlineAvailable = ready;
    controlListeners.call ([this] (XControlComponentListener& l) { l.XcontrolComponentOnlineStatusChangedHandler (this, onlineAvailable); });
    return true;
}

//==============================================================================
// Following the project
//==============================================================================

void XControlGraphComponent::XupdateDSPParameterPhysicalDeviceID (const juce::HashMap<int, juce::int64>& physicalIDs,
                                                                  const juce::HashMap<int, juce::int64>& dspPhysicalIDs,
                                                                  const juce::HashMap<int, XDeviceGenericParameterID*>& genericDeviceIDs,
                                                                  const juce::HashMap<int, int>& dspTypes)
{
    XControlBaseComponent::XupdateDSPParameterPhysicalDeviceID (physicalIDs, dspPhysicalIDs, genericDeviceIDs, dspTypes);

    for (auto& kinds : bandParameters)
        for (auto& list : kinds)
            for (auto* parameter : list)
                if (const int projectID = parameter->XgetDeviceProjectPermID(); projectID != 0)
                    parameter->XsetDevicePhysicalID ((juce::uint64) (physicalIDs.contains (projectID) ? physicalIDs[projectID] : 0));
}

void XControlGraphComponent::XupdateQueltaDSPParameterDSPDeviceType (QueltaDSPType type)
{
    XControlBaseComponent::XupdateQueltaDSPParameterDSPDeviceType (type);

    for (auto& kinds : bandParameters)
        for (auto& list : kinds)
            for (auto* parameter : list)
            {
                parameter->XsetDSPType (type);
                parameter->XregenerateProxyKey();
            }
}

void XControlGraphComponent::XsetDSPParameterDeviceProjectID (unsigned short id)
{
    XControlBaseComponent::XsetDSPParameterDeviceProjectID (id);

    for (auto& kinds : bandParameters)
        for (auto& list : kinds)
            for (auto* parameter : list)
                parameter->XsetDeviceProjectPermID (id);
}

void XControlGraphComponent::XsetDSPParameterModuleID (unsigned short id)
{
    XControlBaseComponent::XsetDSPParameterModuleID (id);

    for (auto& kinds : bandParameters)
        for (auto& list : kinds)
            for (auto* parameter : list)
            {
                parameter->XsetModulePermID (id);
                parameter->XregenerateProxyKey();
            }

    for (auto& set : graphParameters)
        if (set != nullptr)
            set->graphModulePermID = id;
}

//==============================================================================
// Graph editing attributes
//==============================================================================

void XControlGraphComponent::XsetGraphEditingAttributes (double graphMax, double graphMin, QueltaBooleanAttribute showMagnitude,
                                                         QueltaBooleanAttribute showPhase)
{
    if (offlineModule == nullptr)
        return;

    auto* attributes = dynamic_cast<XDSPComponentEditingAttributes*> (offlineModule->editingAttributes.get());

    if (attributes == nullptr)
        attributes = dynamic_cast<XDSPComponentEditingAttributes*> (offlineModule->XcreateEditingAttributes());

    if (attributes == nullptr)
        return;

    if (attributes->graphMaximum == graphMax && attributes->graphMinimum == graphMin
        && attributes->showMagnitude == showMagnitude && attributes->showPhase == showPhase)
        return;

    attributes->graphMaximum = graphMax;
    attributes->graphMinimum = graphMin;
    attributes->showMagnitude = showMagnitude;
    attributes->showPhase = showPhase;
    offlineModule->XpropagateParentModifiedState (true);
}
