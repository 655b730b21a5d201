// The project's rules over several devices, the parent requests of its devices and the
// queries over them.

#include "model/project/XProjectContainer.h"
#include "model/core/components/XSizableComponent.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/devices/XVirZuvovazDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XMurvelDevice.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "foundation/XLogger.h"

namespace
{
    /** Tells every listener, last added first. A listener may remove itself or others while
        told; one removed before its turn is not told. */
    void xnotify3rdPartyConfigModified (juce::ListenerList<XProject3rdPartyConfigListener>& listeners)
    {
        listeners.call ([] (XProject3rdPartyConfigListener& l) { l.X3rdPartyConfigModified(); });
    }

    /** A site manager runs the project's schedule itself: the site-manager device, or a
        VirZuvovaz device whose definition gives it the site-manager role. */
    bool xisSiteManager (const XBaseObject* object)
    {
        if (dynamic_cast<const XVirentolSMDevice*> (object) != nullptr)
            return true;

        auto* console = dynamic_cast<const XVirZuvovazDevice*> (object);
        return console != nullptr && console->XgetCompileType() == QueltaVirentolCompileTypeSiteManager;
    }
}

//==============================================================================
// Children

void XProjectContainer::XaddChild (XBaseObject* child)
{
    XDocumentContainer::XaddChild (child);

    // A new Devozi DSP device takes the scheduler and controller roles its definition offers
    // when no other device holds them; one read from a file keeps what the file says, except
    // that the schedule of a project with a site manager is the site manager's.
    if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child))
    {
        if (dsp->newlyCreated)
        {
            auto* definition = dsp->XgetDeviceDefinition();

            dsp->schedulerEnabled = definition != nullptr && definition->scheduler
                                    && ! xisRoleTaken (QueltaProjectOptionComponentScheduler, dsp)
                                    && ! XcheckSiteManagerDeviceExists();
            dsp->XpropagateParentModifiedState (true);

            dsp->projectControllerEnabled = definition != nullptr && definition->controller
                                            && ! xisRoleTaken (QueltaProjectOptionComponentController, dsp);
            dsp->XpropagateParentModifiedState (true);
        }
        else if (dsp->schedulerEnabled && XcheckSiteManagerDeviceExists())
        {
            dsp->schedulerEnabled = false;
            dsp->XpropagateParentModifiedState (true);
        }

        return;
    }

    // A site manager takes over scheduling from every Devozi DSP device.
    if (xisSiteManager (child))
    {
        for (auto* other : children)
        {
            auto* dsp = dynamic_cast<XDevoziDSPDevice*> (other);

            if (dsp != nullptr && dsp->schedulerEnabled)
            {
                dsp->schedulerEnabled = false;
                dsp->XpropagateParentModifiedState (true);
            }
        }
    }
}

void XProjectContainer::XremoveChild (XBaseObject* child)
{
    if (auto* control = dynamic_cast<XDevoziControlDevice*> (child))
        for (auto* other : children)
            if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (other))
                dsp->XremoveAssoicatedControlDevice (control);

    XDocumentContainer::XremoveChild (child);
}

bool XProjectContainer::xisRoleTaken (QueltaProjectOptionComponent option, const XBaseObject* except) const
{
    for (auto* child : children)
    {
        auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child);

        if (dsp == nullptr || child == except)
            continue;

        if (option == QueltaProjectOptionComponentScheduler ? dsp->schedulerEnabled : dsp->projectControllerEnabled)
            return true;
    }

    return false;
}

bool XProjectContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & XSizableComponent::C_pasteTargetProject) != 0;
}

XBaseObject* XProjectContainer::XcreateObjectEditorForChild (XBaseObject* parentObject, XBaseObject* child)
{
    if (child == nullptr || ! children.contains (child))
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer->XcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_projectEditorObjectID, parentObject,
                                               static_cast<XBaseContainer*> (this));

    if (auto* listener = dynamic_cast<juce::ChangeListener*> (editor))
        addChangeListener (listener);

    return editor;
}

void XProjectContainer::XremapUserProtocolParameters (const std::map<juce::uint16, juce::uint32>& newDriverIDs)
{
    if (newDriverIDs.empty())
        return;

    const auto remap = [&newDriverIDs] (XDSPParameterID* parameter)
    {
        auto* generic = dynamic_cast<XDSPGenericParameterID*> (parameter);

        if (generic == nullptr)
            return;

        const auto found = newDriverIDs.find (generic->XgetDeviceProjectPermID());

        if (found != newDriverIDs.end())
            generic->protocolID = found->second;
    };

    for (auto* child : children)
    {
        if (dynamic_cast<XDevoziControlDevice*> (child) == nullptr && dynamic_cast<XMurvelDevice*> (child) == nullptr)
            continue;

        auto* device = dynamic_cast<XBaseContainer*> (child);

        if (device == nullptr)
            continue;

        for (auto* document : device->XgetChildren())
            if (auto* panel = dynamic_cast<XControlPanelContainer*> (document))
                for (auto* item : panel->XgetChildren())
                    if (auto* control = dynamic_cast<XControlBaseComponent*> (item); control != nullptr && ! control->dspParameters.isEmpty())
                        remap (control->dspParameters.getFirst());
    }

    if (controlSchematic != nullptr)
        for (auto* block : controlSchematic->XgetChildren())
            if (auto* io = dynamic_cast<XCTLIOModuleComponent*> (block))
                remap (io->XgetBoundParameter());
}

//==============================================================================
// Presets

void XProjectContainer::XregenerateMissingPresetEntry()
{
    if (presetContainer == nullptr)
        return;

    for (int id = 0; id < (int) XProjectPreset::C_numPresets; ++id)
    {
        if (presetContainer->XgetProjectPreset ((juce::uint16) id) != nullptr)
            continue;

        for (auto* child : children)
        {
            auto* dsp = dynamic_cast<XDSPBaseDevice*> (child);

            if (dsp != nullptr && dsp->XhasPresetDefined ((juce::uint16) id))
            {
                presetContainer->XaddProjectPresetData ((juce::uint16) id, "Preset " + juce::String (id + 1), true);
                break;
            }
        }
    }
}

//==============================================================================
// Queries

XBaseDevice* XProjectContainer::xfindDSPDevice (unsigned short deviceID)
{
    for (auto* child : children)
    {
        auto* device = dynamic_cast<XBaseDevice*> (child);

        if (device != nullptr && child->componentID == deviceID && device->XisDSPDevice()
            && dynamic_cast<XDSPBaseDevice*> (child) != nullptr)
            return device;
    }

    return nullptr;
}

juce::String XProjectContainer::XgetProjectDeviceModuleName (juce::uint16 deviceID, juce::uint16 moduleID)
{
    if (auto* dsp = dynamic_cast<XDSPBaseDevice*> (XgetChildComponent (deviceID)))
        return dsp->XgetDSPModuleName (moduleID);

    return {};
}

XCompilableComponent* XProjectContainer::XgetProjectDeviceModule (juce::uint16 deviceID, juce::uint16 moduleID)
{
    if (auto* dsp = dynamic_cast<XDSPBaseDevice*> (XgetChildComponent (deviceID)))
        return dsp->XgetDSPModule (moduleID);

    return nullptr;
}

juce::String XProjectContainer::XgetProjectDeviceModuleParamName (juce::uint16 deviceID, juce::uint16 moduleID, juce::uint8 parameter)
{
    if (auto* dsp = dynamic_cast<XDSPBaseDevice*> (XgetChildComponent (deviceID)))
        return dsp->XgetDSPModuleParamName (moduleID, parameter);

    return {};
}

void XProjectContainer::XgetProjectDeviceModuleParamRange (juce::uint16 deviceID, juce::uint16 moduleID, juce::uint8 parameter,
                                                           double& minimum, double& maximum, int& rawMinimum, int& rawMaximum,
                                                           juce::String& unit)
{
    if (auto* dsp = dynamic_cast<XDSPBaseDevice*> (XgetChildComponent (deviceID)))
        dsp->XgetDSPModuleParameterRange (moduleID, parameter, minimum, maximum, rawMinimum, rawMaximum, unit);
}

bool XProjectContainer::XcheckSiteManagerDeviceExists()
{
    for (auto* child : children)
        if (xisSiteManager (child))
            return true;

    return false;
}

bool XProjectContainer::XcheckProjectOptionComponentExists (QueltaProjectOptionComponent option)
{
    if (option != QueltaProjectOptionComponentScheduler && option != QueltaProjectOptionComponentController)
        return false;

    return xisRoleTaken (option, nullptr);
}

XBaseDevice* XProjectContainer::XgetProjectOptionComponentDevice (QueltaProjectOptionComponent)
{
    // The one caller asks for the project controller.
    for (auto* child : children)
        if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child))
            if (dsp->projectControllerEnabled)
                return dsp;

    return nullptr;
}

void XProjectContainer::XfillProject3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list)
{
    for (auto* child : children)
    {
        auto* device = dynamic_cast<XBaseDevice*> (child);
        auto* dsp = dynamic_cast<XDSPBaseDevice*> (child);

        if (device != nullptr && dsp != nullptr && device->XisDSPDevice())
            dsp->XfillDevice3rdPartyControlConfigList (list);
    }
}

//==============================================================================
// Parent requests

bool XProjectContainer::XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short deviceID, juce::String& name)
{
    if (auto* device = xfindDSPDevice (deviceID))
        return dynamic_cast<XDSPBaseDevice*> (device)->Xcheck3rdPartyControlConfigName (name);

    return false;
}

int XProjectContainer::XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short deviceID)
{
    if (auto* device = xfindDSPDevice (deviceID))
        return dynamic_cast<XDSPBaseDevice*> (device)->Xget3rdPartyControlConfigCount();

    return 0;
}

bool XProjectContainer::XpropagateParentSet3rdPartyControlConfigRequest (int parameterKey, unsigned short deviceID,
                                                                         unsigned short moduleID, juce::String& name)
{
    auto* device = xfindDSPDevice (deviceID);

    if (device == nullptr || ! dynamic_cast<XDSPBaseDevice*> (device)->Xset3rdPartyControlConfig (parameterKey, moduleID, name))
        return false;

    xnotify3rdPartyConfigModified (thirdPartyConfigListeners);

    return true;
}

bool XProjectContainer::XpropagateParentRemove3rdPartyControlConfigRequest (int parameterKey, unsigned short deviceID,
                                                                            unsigned short moduleID)
{
    auto* device = xfindDSPDevice (deviceID);

    if (device == nullptr || ! dynamic_cast<XDSPBaseDevice*> (device)->Xremove3rdPartyControlConfig (parameterKey, moduleID))
        return false;

    xnotify3rdPartyConfigModified (thirdPartyConfigListeners);

    return true;
}

bool XProjectContainer::XpropagateParentCheckConfigIPUsedRequest (juce::String& address, juce::String& message)
{
    for (auto* child : children)
    {
        auto* device = dynamic_cast<XBaseDevice*> (child);

        if (device != nullptr && device->XisSupportControlMapping() && device->XcheckConfigIPUsed (address, message))
            return true;
    }

    return false;
}

void XProjectContainer::XaddProject3rdPartyConfigListener (XProject3rdPartyConfigListener* listener)
{
    if (listener != nullptr)
        thirdPartyConfigListeners.add (listener);
}

void XProjectContainer::XremoveProject3rdPartyConfigListener (XProject3rdPartyConfigListener* listener)
{
    if (listener != nullptr)
        thirdPartyConfigListeners.remove (listener);
}
