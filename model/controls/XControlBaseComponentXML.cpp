// The "COMPONENT" element of a control: the attributes of the base class, the child elements of
// the bound identities and graph parameter sets, the older forms still found in files and in the
// panel templates, and the panel description written for panel devices.

#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/identities/parameter/XControlGraphID.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::Array<int> XControlBaseComponent::C_emptyValueArray;
const juce::String XControlBaseComponent::C_optionStringTokens (",");
const juce::String XControlBaseComponent::C_optionStringQuotes ("'");

const juce::String XControlBaseComponent::C_controlThirdPartyTag (" THIRD_PARTY=\"");
const juce::String XControlBaseComponent::C_control3rdPartyTag (" 3RD_PARTY=\"");
const juce::String XControlBaseComponent::C_controlGenericTag (" GENERIC=\"");
const juce::String XControlBaseComponent::C_controlLuaDriverTag (" LUA_DRIVER=\"");
const juce::String XControlBaseComponent::C_controlMarvessaTag (" MARVESSA=\"");
const juce::String XControlBaseComponent::C_controlMaxTag (" MAX=\"");
const juce::String XControlBaseComponent::C_controlMinTag (" MIN=\"");
const juce::String XControlBaseComponent::C_controlStepTag (" STEP=\"");
const juce::String XControlBaseComponent::C_controlTargetTag (" VALUE=\"");
const juce::String XControlBaseComponent::C_nonControlTag (" NON_CONTROLLABLE=\"");
const juce::String XControlBaseComponent::C_onlineDisabledTag (" ONLINE_DISABLE=\"");
const juce::String XControlBaseComponent::C_controlUseAuxTag (" USE_AUX=\"");
const juce::String XControlBaseComponent::C_controlToAllDeviceTag (" TO_ALL_DEVICES=\"");
const juce::String XControlBaseComponent::C_controlDeviceListTag (" ALL_DEVICE_ID=\"");
const juce::String XControlBaseComponent::C_controlDSPTypeListTag (" ALL_DSP_TYPE=\"");
const juce::String XControlBaseComponent::C_controlNetworkDelayTag (" NET_DELAY=\"");
const juce::String XControlBaseComponent::C_controlAlwaysOnlineTag (" ALWAYS_ONLINE=\"");
const juce::String XControlBaseComponent::C_controlDescriptionTag (" CTRL_DESC=\"");
const juce::String XControlBaseComponent::C_controlShowUnitTag (" SHOW_UNIT=\"");

namespace
{
    const juce::String C_true ("TRUE");

    /** Splits at every blank, line feed, carriage return and tab; empty pieces are entries. */
    juce::StringArray xsplitList (const juce::String& text)
    {
        juce::StringArray pieces;

        if (text.isEmpty())
            return pieces;

        juce::String current;

        for (auto c : text)
        {
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            {
                pieces.add (current);
                current.clear();
            }
            else
            {
                current += c;
            }
        }

        pieces.add (current);
        return pieces;
    }

    /** The first child whose name matches ignoring case, in document order. */
    template <typename Function>
    void xforEachChild (juce::XmlElement& element, const char* name, Function&& function)
    {
        for (auto* child : element.getChildIterator())
            if (child->getTagName().equalsIgnoreCase (name))
                if (! function (*child))
                    return;
    }

    /** Reads every child called name as a parameter identity of type Identity and hands it to
        use; the first that does not read is logged ("what" names the kind) and ends the load. */
    template <typename Identity, typename Use>
    bool xloadEachIdentity (juce::XmlElement& element, const char* name, const char* what, Use&& use)
    {
        bool ok = true;

        xforEachChild (element, name, [&] (juce::XmlElement& child)
        {
            auto identity = std::make_unique<Identity>();

            if (! identity->XloadDSPParamXML (&child))
            {
                XLogger::Xlog (XLogLevelError, juce::String ("XControlBaseComponent->XloadXML: Error loading ") + what
                                                   + " from XML. XML read aborted!");
                return ok = false;
            }

            use (std::move (identity));
            return true;
        });

        return ok;
    }
}

juce::String XControlBaseComponent::XtagName (const juce::String& tag)
{
    return tag.trimStart().upToFirstOccurrenceOf ("=", false, false);
}

bool XControlBaseComponent::xwriteTag (juce::OutputStream* stream, const juce::String& tag, const juce::String& value)
{
    return XXMLUtility::XappendText (stream, tag + value + "\"");
}

bool XControlBaseComponent::xreadFlag (const juce::XmlElement& element, const juce::String& tag)
{
    return element.getStringAttribute (XtagName (tag)) == C_true;
}

void XControlBaseComponent::xbindLoadedParameter (XDSPParameterID* parameter)
{
    // Files and page templates of earlier versions address module-wide and aux parameters as
    // channel 0, where neither the device nor the module holds them.
    xaddressIdentity (*parameter);
    parameter->XregenerateProxyKey();
    const int key = parameter->XgenerateParamKey();
    dspParameters.add (parameter);

    if (! dspParameterKeys.contains (key))
        dspParameterKeys.set (key, key);
}

//==============================================================================
// Reading
//==============================================================================

bool XControlBaseComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XExpandableComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    auto& e = *element;

    if (xreadFlag (e, C_controlThirdPartyTag) || xreadFlag (e, C_control3rdPartyTag))   controlType = 2;
    else if (xreadFlag (e, C_controlGenericTag))                                        controlType = 3;
    else if (xreadFlag (e, C_controlLuaDriverTag))                                      controlType = 4;
    else if (xreadFlag (e, C_controlMarvessaTag))                                       controlType = 5;
    else                                                                                controlType = 1;

    auto readInt = [&e] (const juce::String& tag, int fallback)
    {
        const auto name = XtagName (tag);
        return e.hasAttribute (name) ? XUtility::XparseInt (e.getStringAttribute (name)) : fallback;
    };

    showUnit = e.getStringAttribute (XtagName (C_controlShowUnitTag)) != "FALSE";
    uiMax = readInt (C_controlMaxTag, C_notSetMax);
    uiMin = readInt (C_controlMinTag, C_notSetMin);
    uiStep = readInt (C_controlStepTag, C_notSetStep);
    targetValue = readInt (C_controlTargetTag, -1);
    controlDescription = e.getStringAttribute (XtagName (C_controlDescriptionTag));
    nonControllable = xreadFlag (e, C_nonControlTag);
    onlineDisabled = xreadFlag (e, C_onlineDisabledTag);
    useAux = xreadFlag (e, C_controlUseAuxTag);
    alwaysOnline = xreadFlag (e, C_controlAlwaysOnlineTag);
    networkDelay = readInt (C_controlNetworkDelayTag, -1);
    toAllDevices = xreadFlag (e, C_controlToAllDeviceTag);

    if (toAllDevices)
    {
        const auto devices = xsplitList (e.getStringAttribute (XtagName (C_controlDeviceListTag)));
        const auto types = xsplitList (e.getStringAttribute (XtagName (C_controlDSPTypeListTag)));
        int pairs = juce::jmin (devices.size(), types.size());

        if (pairs > C_maxListedDevices)
        {
            XLogger::Xlog (XLogLevelWarning, "XControlBaseComponent->XloadXMLAttribute: Device list of "
                                             + juce::String (pairs) + " entries cut to " + juce::String (C_maxListedDevices));
            pairs = C_maxListedDevices;
        }

        for (int i = 0; i < pairs; ++i)
        {
            allDeviceIDs.add ((juce::int64) XUtility::XparseUInt64 (devices[i]));
            allDSPTypes.add (XUtility::XparseInt (types[i]));
        }
    }

    if (e.getStringAttribute ("MOD_DEF_NAME").isNotEmpty())
    {
        auto identity = std::make_unique<XDSPQueltaParameterID>();

        if (! identity->XloadDSPParamXML (element))
        {
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XloadXMLAttribute: Error loading old version parameter ID from XML. XML read aborted!");
            return false;
        }

        xobtainDSPParameterCache (identity.get());
        xbindLoadedParameter (identity.release());
    }

    return true;
}

bool XControlBaseComponent::XloadXML (juce::XmlElement* element)
{
    if (! XSizableComponent::XloadXML (element))
        return false;

    if (element == nullptr)
        return true;

    // The cache belongs to the first bound identity; one read from the element itself (the
    // older form) came first, so a child must not take the cache over.
    bool anyRead = ! dspParameters.isEmpty();

    auto firstCache = [this, &anyRead] (XDSPParameterID* identity)
    {
        if (! anyRead)
            xobtainDSPParameterCache (identity);

        anyRead = true;
    };

    const bool quelta = xloadEachIdentity<XDSPQueltaParameterID> (*element, "DSP_CONTROL", "parameter ID", [&] (auto identity)
    {
        xaddressIdentity (*identity);
        firstCache (identity.get());

        if (toAllDevices && ! allDeviceIDs.isEmpty())
            xexpandToAllDeviceDSPParameterList (identity.get());
        else
            xbindLoadedParameter (identity.release());
    });

    if (! quelta)
        return false;

    auto cacheAndBind = [&] (auto identity)
    {
        firstCache (identity.get());
        xbindLoadedParameter (identity.release());
    };

    for (auto* name : { "THIRD_PARTY_CONTROL", "3RD_PARTY_CONTROL" })
        if (! xloadEachIdentity<XDSP3rdPartyParameterID> (*element, name, "3rd party parameter ID", cacheAndBind))
            return false;

    const bool generic = xloadEachIdentity<XDSPGenericParameterID> (*element, "GENERIC_CONTROL", "generic parameter ID", [&] (auto identity)
    {
        firstCache (identity.get());

        if (identity->XgetParameterDescriptionName().isEmpty())
            identity->XsetParameterDescriptionName (controlDescription);

        auto* raw = identity.release();
        xbindLoadedParameter (raw);

        XGenericProtocolDefinition::XattachValueTable (*raw);
    });

    if (! generic)
        return false;

    if (! xloadEachIdentity<XDSPMarvessaParameterID> (*element, "MARVESSA_CONTROL", "marvessa parameter ID", cacheAndBind))
        return false;

    xforEachChild (*element, "GRAPH_CONTROL", [&] (juce::XmlElement& child)
    {
        auto set = std::make_unique<XControlGraphID>();
        set->XloadControlGraphParamXML (&child);
        const int type = juce::jlimit (0, 9, (int) set->graphType);

        if (graphParameters[(size_t) type] == nullptr)
            graphParameters[(size_t) type] = std::move (set);
        else
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XloadXML: Duplicate graph type definition ID:" + juce::String (type));

        return true;
    });

    if (element->hasAttribute ("GRAPH_TYPE"))
    {
        const int graphType = XUtility::XparseInt (element->getStringAttribute ("GRAPH_TYPE"));
        const auto moduleName = element->getStringAttribute ("MOD_DEF_NAME");
        const auto moduleID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("DEVICE_PERM_ID"));

        auto fill = [&] (XControlGraphID& set)
        {
            set.graphModuleDefinitionName = moduleName;
            set.graphModulePermID = moduleID;
        };

        if (graphType == 100)
        {
            if (graphParameters[0] != nullptr || graphParameters[5] != nullptr || graphParameters[6] != nullptr)
            {
                XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XloadXML: Error loading VirZuvovaz LoudSpeaker Graph ID: Duplicate ID");
                return false;
            }

            for (int type : { 0, 5, 6 })
            {
                auto set = std::make_unique<XControlGraphID>();
                set->graphType = (QueltaControlGraphType) type;
                set->XloadControlGraphParamXML (element);
                set->graphType = (QueltaControlGraphType) type;
                fill (*set);
                graphParameters[(size_t) type] = std::move (set);
            }
        }
        else if (graphType != -1)
        {
            auto set = std::make_unique<XControlGraphID>();
            set->XloadControlGraphParamXML (element);
            const int type = juce::jlimit (0, 9, (int) set->graphType);

            if (graphParameters[(size_t) type] == nullptr)
            {
                fill (*set);
                graphParameters[(size_t) type] = std::move (set);
            }
            else
            {
                XLogger::Xlog (XLogLevelError, "XControlBaseComponent->XloadXML: Duplicate VirZuvovaz graph type definition ID:" + juce::String (type));
            }
        }
    }

    // A project opens whatever the proxies say: a control that finds no proxy now is kept and
    // attaches when the project goes online.
    if (! xremapAllDSPProxy())
        XLogger::Xlog (XLogLevelWarning, "XControlBaseComponent->XloadXML: DSP proxies not attached; the control is kept offline");

    return true;
}

//==============================================================================
// Writing
//==============================================================================

bool XControlBaseComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    auto put = [stream] (bool condition, const juce::String& tag, const juce::String& value)
    {
        return ! condition || xwriteTag (stream, tag, value);
    };

    juce::String deviceList, typeList;

    if (toAllDevices)
    {
        const int pairs = juce::jmin (allDeviceIDs.size(), allDSPTypes.size());

        for (int i = 0; i < pairs; ++i)
        {
            deviceList << (i > 0 ? " " : "") << juce::String ((juce::uint64) allDeviceIDs[i]);
            typeList << (i > 0 ? " " : "") << juce::String (allDSPTypes[i]);
        }
    }

    if (! (put (controlType == 2, C_controlThirdPartyTag, C_true)
           && put (controlType == 3, C_controlGenericTag, C_true)
           && put (controlType == 4, C_controlLuaDriverTag, C_true)
           && put (controlType == 5, C_controlMarvessaTag, C_true)
           && put (! showUnit, C_controlShowUnitTag, "FALSE")
           && put (uiMax != C_notSetMax, C_controlMaxTag, juce::String (uiMax))
           && put (uiMin != C_notSetMin, C_controlMinTag, juce::String (uiMin))
           && put (uiStep != C_notSetStep, C_controlStepTag, juce::String (uiStep))
           && put (targetValue != -1, C_controlTargetTag, juce::String (targetValue))
           && put (controlDescription.isNotEmpty(), C_controlDescriptionTag, XXMLUtility::XconvertTextForXML (controlDescription))
           && put (nonControllable, C_nonControlTag, C_true)
           && put (onlineDisabled, C_onlineDisabledTag, C_true)
           && put (useAux, C_controlUseAuxTag, C_true)
           && put (alwaysOnline, C_controlAlwaysOnlineTag, C_true)
           && put (networkDelay != -1, C_controlNetworkDelayTag, juce::String (networkDelay))
           && put (toAllDevices, C_controlToAllDeviceTag, C_true)
           && put (toAllDevices, C_controlDeviceListTag, deviceList)
           && put (toAllDevices, C_controlDSPTypeListTag, typeList)))
        return false;

    if (! flag1 || (controlType != 1 && controlType != 5) || parameterDefinition == nullptr)
        return true;

    const auto& d = *parameterDefinition;
    const int dMax = juce::jmin (uiMax, d.maximum);
    const int dMin = juce::jmax (uiMin, d.minimum);
    const int dStep = uiStep == C_notSetStep ? d.step : juce::jmax (uiStep, d.step);

    if (! (xwriteTag (stream, " D_MAX=\"", juce::String (dMax))
           && xwriteTag (stream, " D_MIN=\"", juce::String (dMin))
           && xwriteTag (stream, " D_STEP=\"", juce::String (dStep))
           && xwriteTag (stream, " UNIT=\"", XXMLUtility::XconvertTextForXML (d.unit))
           && xwriteTag (stream, " PRECISION=\"", juce::String ((int) d.precision))))
        return false;

    if (! d.valueNamesOn)
        return true;

    if (! xwriteTag (stream, " MAP_STR=\"", C_true))
        return false;

    // A step below 1 counts as 1 so that the list always ends; 64-bit so it ends at the top too.
    const juce::int64 step = juce::jmax (1, dStep);

    for (juce::int64 v = dMin; v <= dMax; v += step)
        if (! xwriteTag (stream, " STR_" + juce::String (v) + "=\"",
                         XXMLUtility::XconvertTextForXML (XgetDSPDisplayStirngFromDisplayRawValue ((int) v))))
            return false;

    return true;
}

bool XControlBaseComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XXMLUtility::XappendText (stream, "\n<COMPONENT"))
        return false;

    if (! XBaseObject::XupdateXML (stream, false, flag2, flag3))
        return false;

    for (int i = 0; i < dspParameters.size(); ++i)
    {
        if (! dspParameters[i]->XupdateDSPParamXML (stream))
            return false;

        if (toAllDevices)
            break;
    }

    for (auto& set : graphParameters)
        if (set != nullptr && ! set->XupdateControlGraphParamXML (stream))
            return false;

    return XXMLUtility::XappendText (stream, "\n</COMPONENT>");
}
