// Binding a control to parameter identities, following the project's devices, and attaching to
// the DSP module offline or to the DSP parameter proxies online.

#include "model/controls/XControlBaseComponent.h"
#include "network/proxy/XControlDSPProxy.h"
#include "network/proxy/XControlDSPProxyRegistry.h"
#include "model/project/XProjectContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"

namespace
{
    XProjectContainer* xfindProject (const XBaseObject* object)
    {
        for (auto* o = object; o != nullptr; o = o->parent)
            if (auto* project = dynamic_cast<const XProjectContainer*> (o))
                return const_cast<XProjectContainer*> (project);

        return nullptr;
    }
}

//==============================================================================
// Identities
//==============================================================================

std::unique_ptr<XDSPQueltaParameterID> XControlBaseComponent::XcreatePresetRecallParameter()
{
    auto parameter = std::make_unique<XDSPQueltaParameterID>();
    parameter->XsetDeviceProjectPermID (0);
    parameter->XsetModulePermID (1);
    parameter->XsetModuleDefinitionName (C_virentolPresetModuleDefName);
    parameter->XsetDSPModType (7);
    parameter->XsetDSPChannelID (255);
    parameter->XsetDSPAuxID (0);
    parameter->XsetDSPParamID (0);
    return parameter;
}

bool XControlBaseComponent::XaddDSPParameter (XDSPParameterID* parameter)
{
    if (parameter == nullptr || (controlType != 1 && controlType != 5))
        return false;

    if (xaddressIdentity (*parameter))
        parameter->XregenerateProxyKey();

    dspParameters.add (parameter);
    const int key = parameter->XregenerateParamKey();

    if (! dspParameterKeys.contains (key))
        dspParameterKeys.set (key, key);

    xobtainDSPParameterCache (dspParameters.getFirst());
    XpropagateParentModifiedState (true);
    return true;
}

bool XControlBaseComponent::XremoveDSPParameter (XDSPParameterID* parameter)
{
    if (parameter == nullptr || controlType < 1 || controlType > 5 || controlType == 2)
        return false;

    const int held = dspParameters.indexOf (parameter);

    // Only an identity of this control's list is the control's to delete; another one stays
    // with whoever holds it.
    if (held < 0)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent::XremoveDSPParameter: Parameter is not bound to this control");
        return false;
    }

    const int key = parameter->XgenerateParamKey();
    // The caches may point at the identity about to go: null them now rather than leave them
    // dangling until the caller rebuilds them.
    xnullCaches();

    std::unique_ptr<XDSPParameterID> removed (dspParameters.removeAndReturn (held));

    while (dspParameters.contains (parameter))
        dspParameters.removeObject (parameter, false);

    dspParameterKeys.remove (key);

    XpropagateParentModifiedState (true);
    return true;
}

void XControlBaseComponent::XclearAllDSPControlParameters()
{
    xdetachAllDSPProxy();
    xdetachOfflineDSPModule();
    xforgetLastOfflineModule();
    xnullCaches();
    dspParameters.clear();
    dspParameterKeys.clear();
    toAllDevices = false;
    allDeviceIDs.clear();
    allDSPTypes.clear();
    XpropagateParentModifiedState (true);
}

void XControlBaseComponent::XcreateInitialGenericControlParameter()
{
    controlType = 3;
    auto* parameter = dspParameters.add (new XDSPGenericParameterID());
    parameter->XregenerateProxyKey();
    const int key = parameter->XregenerateParamKey();
    dspParameterKeys.set (key, key);
    xobtainDSPParameterCache (dspParameters.getFirst());
}

void XControlBaseComponent::XcreateInitialLuaDriverControlParameter()
{
    controlType = 4;
    auto* parameter = new XDSPGenericParameterID();
    parameter->XclearData();
    parameter->XaddKeyAttr (juce::String ("Default"));
    dspParameters.add (parameter);
    parameter->XregenerateProxyKey();
    const int key = parameter->XregenerateParamKey();
    dspParameterKeys.set (key, key);
    xobtainDSPParameterCache (dspParameters.getFirst());
    xupdateLuaControlParameterMaxMinFromUI();
}

void XControlBaseComponent::xupdateLuaControlParameterMaxMinFromUI()
{
    if (controlType != 4 || dspParameters.isEmpty())
        return;

    auto* generic = dynamic_cast<XDSPGenericParameterID*> (dspParameters.getFirst());

    if (generic == nullptr)
        return;

    bool changed = false;

    if (uiMax != generic->dspMax && uiMax >= generic->dspMin)
    {
        generic->dspMax = uiMax;
        changed = true;
    }

    if (! (generic->dspMax < uiMin || uiMin == generic->dspMin))
    {
        generic->dspMin = uiMin;
        changed = true;
    }

    if (changed)
        XpropagateParentModifiedState (true);
}

void XControlBaseComponent::XupdateDSPParameterCache()
{
    if (dspParameters.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent::XupdateDSPParameterCache: Parameter ID not found");
        return;
    }

    xobtainDSPParameterCache (dspParameters.getFirst());
}

XParameterDefinition* XControlBaseComponent::xobtainDSPParameterCache (XDSPParameterID* parameter)
{
    if (parameter == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlBaseComponent->xobtainDSPParameterCache: Error obtaining parameter definition");
        parameterDefinition = nullptr;
        return nullptr;
    }

    if (controlType == 2 || controlType == 3 || controlType == 4)
    {
        if (controlType == 2)
            thirdPartyParameter = dynamic_cast<XDSP3rdPartyParameterID*> (parameter);
        else
            genericParameter = dynamic_cast<XDSPGenericParameterID*> (parameter);

        if ((controlType == 2 && thirdPartyParameter == nullptr) || (controlType != 2 && genericParameter == nullptr))
        {
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent->xobtainDSPParameterCache: Error obtaining 3rd party parameter cache");
            return nullptr;
        }

        // Binding a 3rd-party or user-protocol parameter keeps the control's UI value.
        const int u = displayRawValue;
        dspValue = xconvertUIRawToRaw (u);
        const int decimals = controlType == 2 ? thirdPartyParameter->numOfDecimals : genericParameter->displayDecimals;
        displayValue = roundedDisplayValue = u / XdecimalScale (decimals);
        displayString = controlType == 2 ? thirdPartyParameter->XconvertUIRawToUIString (u)
                                         : genericParameter->XconvertUIRawToUIString (u);

        if (showUnit)
            displayString << (controlType == 2 ? thirdPartyParameter->displayUnit : genericParameter->displayUnit);

        return nullptr;
    }

    if (controlType == 5)
    {
        auto* marvessa = dynamic_cast<XDSPMarvessaParameterID*> (parameter);
        auto* module = dynamic_cast<XAWDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (parameter->XgetModuleDefinitionName()));

        if (module == nullptr || marvessa == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent->xobtainDSPParameterCache: Error obtaining Marvessa parameter cache");

            if (module != nullptr)
                parameterDefinition = nullptr;

            return nullptr;
        }

        auto* definition = dynamic_cast<XAWDSPParameterDefinition*> (module->XgetParameterByHandle (marvessa->handle));

        if (definition == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent->xobtainDSPParameterCache: Error obtaining Marvessa parameter cache");
            parameterDefinition = nullptr;
            return nullptr;
        }

        parameterDefinition = definition;
        dspValue = definition->defaultValue.clone();
        xapplyRawToDisplayForms ((int) dspValue);
        return parameterDefinition;
    }

    periodicBroadcast = parameter->XisPeriodicBroadcastFromNetwork();
    auto* module = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (parameter->XgetModuleDefinitionName()));

    if (module == nullptr)
    {
        // A control must never keep a cache of a parameter it is no longer bound to.
        parameterDefinition = nullptr;
        return nullptr;
    }

    parameterDefinition = module->XgetParameter ((juce::int8) parameter->XgetDSPParamID());

    if (parameterDefinition == nullptr)
        return nullptr;

    dspValue = parameterDefinition->defaultValue.clone();
    xapplyRawToDisplayForms ((int) dspValue);
    return parameterDefinition;
}

void XControlBaseComponent::XdetermineGenericProtocol (juce::Array<int>& protocols)
{
    if (controlType == 3 && genericParameter != nullptr)
        protocols.addIfNotAlreadyThere ((int) genericParameter->protocolID);
}

void XControlBaseComponent::XdetermineLuaDriverProtocol (juce::Array<int>& protocols)
{
    if (controlType == 4 && genericParameter != nullptr)
        protocols.addIfNotAlreadyThere ((int) genericParameter->protocolID);
}

juce::String XControlBaseComponent::XgetFirstControlParamDescriptionName()
{
    const auto unknown = XLabelText::XgetText (60);

    if (dspParameters.isEmpty())
        return unknown;

    auto* first = dspParameters.getFirst();
    auto* project = xfindProject (this);

    if (controlType == 1 && project != nullptr)
        if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (first))
        {
            const auto device = own->XgetDeviceProjectPermID();
            const auto module = own->XgetModulePermID();
            return project->XgetChildComponentName (device) + "\n" + project->XgetProjectDeviceModuleName (device, module)
                   + "\nCh: " + juce::String ((int) own->XgetDSPChannelID() + 1) + " Aux: " + juce::String ((int) own->XgetDSPAuxID() + 1)
                   + " - " + project->XgetProjectDeviceModuleParamName (device, module, own->XgetDSPParamID());
        }

    if (controlType == 2)
        if (auto* third = dynamic_cast<XDSP3rdPartyParameterID*> (first))
            return third->XgetParameterDescriptionName();

    if ((controlType == 3 || controlType == 4) && project != nullptr)
        if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (first))
        {
            const auto device = generic->XgetDeviceProjectPermID();
            return (device == 0 ? unknown : project->XgetChildComponentName (device)) + "\n" + generic->XgetParameterDescriptionName();
        }

    return unknown;
}

void XControlBaseComponent::XsetAWDSPParameterOffset (int offset)
{
    for (auto* parameter : dspParameters)
        if (auto* marvessa = dynamic_cast<XDSPMarvessaParameterID*> (parameter))
            if (marvessa->offset != offset)
            {
                marvessa->offset = offset;
                marvessa->XregenerateProxyKey();   // rebuilds the target text from the new offset
            }
}

//==============================================================================
// Following the project
//==============================================================================

void XControlBaseComponent::XupdateDSPParameterPhysicalDeviceID (const juce::HashMap<int, juce::int64>& physicalIDs,
                                                                 const juce::HashMap<int, juce::int64>& dspPhysicalIDs,
                                                                 const juce::HashMap<int, XDeviceGenericParameterID*>& genericDeviceIDs,
                                                                 const juce::HashMap<int, int>& dspTypes)
{
    if (toAllDevices && ! dspParameters.isEmpty())
    {
        allDeviceIDs.clear();
        allDSPTypes.clear();

        for (juce::HashMap<int, juce::int64>::Iterator it (dspPhysicalIDs); it.next();)
        {
            allDeviceIDs.add (it.getValue());
            allDSPTypes.add (dspTypes.contains (it.getKey()) ? dspTypes[it.getKey()] : 0);
        }

        if (! allDeviceIDs.isEmpty())
        {
            auto* first = dspParameters.getFirst();
            first->XsetDevicePhysicalID ((juce::uint64) allDeviceIDs.getFirst());

            if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (first))
                if (generic->XgetDeviceProjectPermID() != 0 && genericDeviceIDs.contains (generic->XgetDeviceProjectPermID()))
                    generic->XcopyFromDeviceIDObject (genericDeviceIDs[generic->XgetDeviceProjectPermID()]);

            if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (first))
                xexpandToAllDeviceDSPParameterList (own);
        }

        return;
    }

    auto* project = xfindProject (this);

    for (auto* parameter : dspParameters)
    {
        const auto projectID = (juce::int16) parameter->XgetDeviceProjectPermID();

        if (projectID == 0)
            continue;

        int lookUp = projectID;

        if (projectID == -1 || projectID == -2)
        {
            if (project == nullptr)
                continue;

            lookUp = 0;

            for (auto* child : project->XgetChildren())
                if (auto* devozi = dynamic_cast<XDevoziDSPDevice*> (child))
                    if (projectID == -2 ? devozi->projectControllerEnabled : devozi->schedulerEnabled)
                    {
                        lookUp = devozi->componentID;
                        break;
                    }
        }

        parameter->XsetDevicePhysicalID ((juce::uint64) (physicalIDs.contains (lookUp) ? physicalIDs[lookUp] : 0));

        if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (parameter))
            if (genericDeviceIDs.contains (lookUp))
                generic->XcopyFromDeviceIDObject (genericDeviceIDs[lookUp]);
    }
}

void XControlBaseComponent::XupdateQueltaDSPParameterDSPDeviceType (QueltaDSPType type)
{
    if (controlType != 1)
        return;

    for (auto* parameter : dspParameters)
        if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (parameter))
        {
            own->XsetDSPType (type);
            own->XregenerateProxyKey();
        }
}

void XControlBaseComponent::XsetDSPParameterDeviceProjectID (unsigned short id)
{
    for (auto* parameter : dspParameters)
        parameter->XsetDeviceProjectPermID (id);
}

void XControlBaseComponent::XsetDSPParameterModuleID (unsigned short id)
{
    for (auto* parameter : dspParameters)
    {
        parameter->XsetModulePermID (id);
        parameter->XregenerateProxyKey();
    }
}

void XControlBaseComponent::xexpandToAllDeviceDSPParameterList (XDSPQueltaParameterID* model)
{
    if (model == nullptr || ! toAllDevices || allDeviceIDs.isEmpty())
        return;

    XDSPQueltaParameterID working;
    working.XcopyFromIDObject (model);

    xdetachAllDSPProxy();
    xdetachOfflineDSPModule();
    xforgetLastOfflineModule();
    xnullCaches();
    dspParameters.clear();
    dspParameterKeys.clear();

    for (int i = 0; i < allDeviceIDs.size(); ++i)
    {
        auto* copy = new XDSPQueltaParameterID();
        copy->XcopyFromIDObject (&working);
        copy->XsetDevicePhysicalID ((juce::uint64) allDeviceIDs[i]);
        const auto type = (QueltaDSPType) (i < allDSPTypes.size() ? allDSPTypes[i] : 0);
        copy->XsetDSPType (type);
        copy->XregenerateProxyKey();

        if (type == QueltaDSPTypeDevozi && copy->XgetModuleDefinitionName() == C_virentolPresetModuleDefName)
            copy->XsetModuleDefinitionName (C_devoziPresetModuleDefName);
        else if (type != QueltaDSPTypeDevozi && copy->XgetModuleDefinitionName() == C_devoziPresetModuleDefName)
            copy->XsetModuleDefinitionName (C_virentolPresetModuleDefName);

        copy->XregenerateProxyKey();
        dspParameters.add (copy);
        const int key = copy->XgenerateParamKey();

        if (! dspParameterKeys.contains (key))
            dspParameterKeys.set (key, key);
    }
}

bool XControlBaseComponent::xaddressIdentity (XDSPParameterID& parameter)
{
    auto* own = dynamic_cast<XDSPQueltaParameterID*> (&parameter);

    if (own == nullptr)
        return false;

    auto* module = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (own->XgetModuleDefinitionName()));
    auto* definition = module != nullptr ? module->XgetParameter ((juce::int8) own->XgetDSPParamID()) : nullptr;

    if (definition == nullptr)
        return false;

    auto channel = own->XgetDSPChannelID();
    auto aux = own->XgetDSPAuxID();

    if (! definition->XaddressValue (channel, aux))
        return false;

    own->XsetDSPChannelID (channel);
    own->XsetDSPAuxID (aux);
    return true;
}

bool XControlBaseComponent::XaddressDSPParameters()
{
    bool changed = false;

    for (auto* parameter : dspParameters)
    {
        if (parameter != nullptr && xaddressIdentity (*parameter))
        {
            parameter->XregenerateProxyKey();
            changed = true;
        }
    }

    if (changed)
    {
        dspParameterKeys.clear();

        for (auto* parameter : dspParameters)
        {
            if (parameter != nullptr)
            {
                const int key = parameter->XregenerateParamKey();
                dspParameterKeys.set (key, key);
            }
        }
    }

    return changed;
}

XCompilableComponent* XControlBaseComponent::XfindBoundModule() const
{
    if (controlType != 1 || dspParameters.isEmpty())
        return nullptr;

    auto* own = dynamic_cast<XDSPQueltaParameterID*> (dspParameters.getFirst());
    auto* project = xfindProject (this);

    // Negative project device IDs stand for "the controller's device" and are resolved only
    // when the project compiles; a control bound that way has no module of its own.
    if (own == nullptr || project == nullptr || (juce::int16) own->XgetDeviceProjectPermID() <= 0)
        return nullptr;

    return project->XgetProjectDeviceModule (own->XgetDeviceProjectPermID(), own->XgetModulePermID());
}

//==============================================================================
// Offline and online attachment
//==============================================================================

void XControlBaseComponent::xattachOfflineDSPModule (XCompilableComponent* module)
{
    if (controlType != 1)
    {
        offlineAttached = true;
        sendChangeMessage();
        return;
    }

    if (module == nullptr)
        module = lastOfflineModule;

    // A control dropped on a panel or read from a file was never attached: it finds the module
    // its parameter names.
    if (module == nullptr)
        module = XfindBoundModule();

    if (module != nullptr && module == offlineModule)
        return;

    if (offlineModule != nullptr)
        xdetachOfflineDSPModule();

    if (module == nullptr)
        return;

    if (module != lastOfflineModule)
        xforgetLastOfflineModule();

    offlineModule = lastOfflineModule = module;
    module->XaddComponentDestroyedListener (this);
    module->XaddModuleListener (this);
}

void XControlBaseComponent::xforgetLastOfflineModule()
{
    if (lastOfflineModule != nullptr)
        lastOfflineModule->XremoveComponentDestroyedListener (this);

    lastOfflineModule = nullptr;
}

void XControlBaseComponent::xdetachOfflineDSPModule()
{
    if (controlType != 1)
    {
        offlineAttached = false;
        sendChangeMessage();
        return;
    }

    if (offlineModule == nullptr)
        return;

    // The control still hears of the module's end, so that returning offline never reaches a
    // module that is gone.
    offlineModule->XremoveModuleListener (this);
    offlineModule = nullptr;
}

void XControlBaseComponent::xreleaseProxy (XControlDSPProxy* proxy)
{
    proxy->removeChangeListener (this);
    proxy->removeActionListener (this);

    if (proxy->useCount <= 1)
    {
        proxy->useCount = 0;
        XControlDSPProxy::C_needDSPProxyCleanup = true;
    }
    else
    {
        --proxy->useCount;
    }
}

void XControlBaseComponent::xdetachAllDSPProxy()
{
    for (auto* proxy : dspProxies)
        xreleaseProxy (proxy);

    dspProxies.clear();
}

bool XControlBaseComponent::xattachProxy (XControlDSPProxy* proxy, bool& available)
{
    proxy->addChangeListener (this);
    proxy->addActionListener (this);
    ++proxy->useCount;
    dspProxies.add (proxy);
    XsynchronizeWithProxyDSPValue();

    if (toAllDevices)
        available = available || proxy->XisOnline();
    else if (! alwaysOnline && ! (proxy->XisOnline() && proxy->XisSynchronized()))
        available = false;

    return true;
}

bool XControlBaseComponent::xremapAllDSPProxy()
{
    return xattachProxies (false, 0, nullptr);
}

bool XControlBaseComponent::xremapAllDSPProxyToNewDevice (juce::int64 physicalID, XDeviceGenericParameterID* device)
{
    return xattachProxies (true, physicalID, device);
}

bool XControlBaseComponent::xattachProxies (bool moveToDevice, juce::int64 physicalID, XDeviceGenericParameterID* device)
{
    const juce::String operation (moveToDevice ? "XControlBaseComponent::xremapAllDSPProxyToNewDevice"
                                               : "XControlBaseComponent::xremapAllDSPProxy");
    xdetachAllDSPProxy();

    if (dspParameters.isEmpty())
        return true;

    if (parameterDefinition != nullptr && parameterDefinition->notACurrentValue)
    {
        onlineAvailable = false;
        xnotifyOnlineStatus();
        return true;
    }

    bool available = ! toAllDevices;

    for (auto* parameter : dspParameters)
    {
        if (parameter == nullptr)
        {
            XLogger::Xlog (XLogLevelError, operation + (moveToDevice ? ": Cannot obtain DSP Parameter" : ": Cannot obtain DSP Proxy"));
            return false;
        }

        if (moveToDevice)
        {
            if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (parameter))
                if (device != nullptr)
                    generic->XcopyFromDeviceIDObject (device);

            parameter->XsetDevicePhysicalID ((juce::uint64) physicalID);
            parameter->XregenerateProxyKey();
        }

        auto* proxy = XControlDSPProxyRegistry::XfindProxy (moveToDevice ? physicalID : (juce::int64) parameter->XgetDevicePhysicalID(),
                                                            parameter);

        if (proxy == nullptr)
        {
            XLogger::Xlog (XLogLevelError, operation + ": Cannot obtain DSP Proxy");
            return false;
        }

        xattachProxy (proxy, available);
    }

    onlineAvailable = available;
    xnotifyOnlineStatus();
    return true;
}

void XControlBaseComponent::XconnectOnlineDSPProxyMode (juce::int64 physicalID, XDeviceGenericParameterID* device)
{
    xdetachOfflineDSPModule();
    valueMode = 1;
    xremapAllDSPProxyToNewDevice (physicalID, device);
    xupdateToolTips();
    xnotifyOnlineStatus();
}

void XControlBaseComponent::XsubscribeDevoziDSPValueUpdate (bool subscribe)
{
    if (! periodicBroadcast || subscribe == devoziSubscribed || valueMode != 1)
        return;

    for (auto* proxy : dspProxies)
    {
        if (! proxy->XisQueltaProxy())
            continue;

        auto* own = dynamic_cast<XDSPQueltaParameterID*> (proxy->XgetParameterID());

        // Control-logic values (1, 9) and the binary DSP form of the fixed-architecture
        // processors (2) are pushed by the device while subscribed.
        const int processType = own != nullptr ? (int) own->XgetDevoziProcessType() : -1;

        if (own != nullptr && own->XgetDSPType() == QueltaDSPTypeDevozi
            && (processType == 1 || processType == 2 || processType == 9))
        {
            const juce::StringArray targets (own->XgetControlString());
            const auto physicalID = own->XgetDevicePhysicalID();
            bool tell = false;

            if (subscribe)
            {
                if (proxy->subscriptionCount <= 0)
                {
                    proxy->subscriptionCount = 1;
                    tell = true;
                }
                else
                {
                    ++proxy->subscriptionCount;
                }
            }
            else if (proxy->subscriptionCount == 1)
            {
                proxy->subscriptionCount = 0;
                tell = true;
            }
            else
            {
                --proxy->subscriptionCount;
            }

            if (tell)
            {
                if (auto* device = proxy->XgetDeviceIDCache())
                {
                    if (auto* sender = XControlDevoziSubscriptionSender::XgetInstance())
                        subscribe ? sender->XsendDSPSubscriptionMessage (device, targets)
                                  : sender->XsendDSPUnsubscriptionMessage (device, targets);
                    else
                        XLogger::Xlog (XLogLevelWarning, "XControlBaseComponent::XsubscribeDevoziDSPValueUpdate: Devozi value subscriptions are not available");
                }

                proxy->subscriptionListeners.call ([&] (XControlDSPProxy::SubscriptionListener& l)
                                                   { l.XsubscriptionChangedHandler (physicalID, targets[0], subscribe); });
            }
        }

        devoziSubscribed = subscribe;
    }
}

void XControlBaseComponent::xupdateToolTips()
{
    if (toolTip.isNotEmpty() || controlType != 1)
        return;

    auto* project = xfindProject (this);

    if (project == nullptr || dspParameters.size() != 1)
        return;

    auto* own = dynamic_cast<XDSPQueltaParameterID*> (dspParameters.getFirst());

    if (own == nullptr)
        return;

    const int c = own->XgetDSPChannelID();
    const int a = own->XgetDSPAuxID();
    const auto name = project->XgetProjectDeviceModuleParamName (own->XgetDeviceProjectPermID(), own->XgetModulePermID(),
                                                                 own->XgetDSPParamID());

    if (useAux && c != 255 && a != 255)
        toolTip = "In " + juce::String (c + 1) + " Out " + juce::String (a + 1) + " " + name;
    else if (c == 255)
        toolTip = (a != 255 && (perChOutput || perChFreq)) ? "Band " + juce::String (a + 1) + " " + name : name;
    else
        toolTip = "Ch " + juce::String (c + 1) + " " + name;
}
