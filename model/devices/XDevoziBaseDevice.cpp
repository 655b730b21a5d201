#include "model/devices/XDevoziBaseDevice.h"
#include "model/devices/XDeviceDanteChannels.h"
#include "model/system/XSystemNetworkAudioIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

const juce::StringArray XDevoziBaseDevice::C_emptyStringArray;

namespace
{
}

XDevoziBaseDevice::XDevoziBaseDevice (XPhysicalDevice* physicalDevice)
    : XBaseDevice (physicalDevice)
{
}

//==============================================================================
// Object operations

void XDevoziBaseDevice::XobjectInitialize()
{
    initialised = true;
    XCardConnectivityComponent::XobjectInitialize();

    // Devices are copied and pasted on the system drawing only.
    pasteTargets |= C_pasteTargetProject;

    // A new device shows the points of its cards at once; the rebuild has worked the offsets
    // out, as a load of a card device also records.
    xinitialiseDevicePoints();
}

void XDevoziBaseDevice::XobjectClone (XBaseObject* target, bool flag)
{
    if (dynamic_cast<XDevoziBaseDevice*> (target) == nullptr)
        XLogger::Xlog (XLogLevelError, "XDevoziBaseDevice::XobjectClone: Invalid object type!");

    XCardConnectivityComponent::XobjectClone (target, flag);
}

bool XDevoziBaseDevice::XpropagateChildModifiedState (bool state)
{
    XCardConnectivityComponent::XpropagateChildModifiedState (state);

    for (auto* child : children)
        if (auto* component = dynamic_cast<XComponent*> (child))
            component->XpropagateChildModifiedState (state);

    return true;
}

unsigned short XDevoziBaseDevice::XgetAssociatedDeviceProjectID()
{
    return componentID;
}

juce::uint16 XDevoziBaseDevice::XgetDeviceProjectPermID()
{
    return componentID;
}

//==============================================================================
// Labels

bool XDevoziBaseDevice::XtriggerConnectivityComponentCheckLabelName (bool isInput, XComponent* source, XComponent* origin,
                                                                     juce::String& label, juce::String& message)
{
    if (! XDeviceDanteChannels::XcheckOutputLabel (outputPoints, source, label, message))
        return false;

    return XCardConnectivityComponent::XtriggerConnectivityComponentCheckLabelName (isInput, source, origin, label, message);
}

bool XDevoziBaseDevice::XtriggerConnectivityComponentLabelChange (bool, XComponent*, XComponent*, bool, juce::String&)
{
    return true;
}

bool XDevoziBaseDevice::XtriggerConnectivityComponentPostLabelChangeProcessing (bool, XComponent*, XComponent*, juce::String&)
{
    return true;
}

//==============================================================================
// Definition queries

QueltaDSPType XDevoziBaseDevice::XgetDSPDeviceType()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr ? (QueltaDSPType) d->dspDeviceType : (QueltaDSPType) 0;
}

juce::String XDevoziBaseDevice::XgetDeviceModel()
{
    if (auto* d = XgetDeviceDefinition())
        return d->name;

    return XBaseDevice::XgetDeviceModel();
}

juce::String XDevoziBaseDevice::XgetDevicePhysicalModelName()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr ? d->physicalModelName : juce::String();
}

juce::String XDevoziBaseDevice::XgetDevicePhysicalProcessorName()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr ? d->processorName : juce::String();
}

juce::String XDevoziBaseDevice::XgetDeviceImageName()
{
    if (mappedPhysicalDevice != nullptr)
        return mappedPhysicalDevice->XgetDeviceImageName();

    if (auto* d = XgetDeviceDefinition())
        return d->image;

    return C_deviceDefaultImageName;
}

QueltaObjectID XDevoziBaseDevice::XgetNetworkViewGUIObjectID()
{
    auto* d = XgetDeviceDefinition();

    if (d == nullptr)
    {
        XLogger::Xlog (XLogLevelWarning, "XDevoziBaseDevice::XgetNetworkViewGUIObjectID: Cannot obtain Network View Object ID! Trying Generic Object");
        return C_genericNetworkViewObjectID;
    }

    if (d->deviceModel == nullptr || d->deviceModel->networkViewObjectID == 0)
        return C_genericNetworkViewObjectID;

    return (QueltaObjectID) d->deviceModel->networkViewObjectID;
}

bool XDevoziBaseDevice::XisDeviceFixedArchitecture()
{
    auto* d = XgetDeviceDefinition();
    return d == nullptr || d->fixedArchitecture;
}

bool XDevoziBaseDevice::XisDeviceFixedModules()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr && d->fixedModules;
}

bool XDevoziBaseDevice::XisSupportImportDesign()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr && d->importDesign;
}

bool XDevoziBaseDevice::XisSupportExportDesign()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr && d->exportDesign;
}

bool XDevoziBaseDevice::XisSupportConfigMapping()
{
    auto* d = XgetDeviceDefinition();

    if (d == nullptr)
        return false;

    return d->configurationMapping || (d->danteOptionAvailable && danteCard != nullptr);
}

bool XDevoziBaseDevice::XisSupportControlMapping()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr && d->controlMapping;
}

int XDevoziBaseDevice::XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour)
{
    if (! juce::isPositiveAndBelow ((int) type, (int) QueltaIOTypeCount) || ! juce::isPositiveAndBelow ((int) behaviour, 3))
        return 0;

    return pointCounts[(int) type][(int) behaviour];
}

namespace
{
    /** A count of the processor definition, 0 without a definition or processor. */
    template <typename Field>
    int xprocessorValue (const XDevoziDeviceDefinition* d, Field field)
    {
        return (d != nullptr && d->processor != nullptr) ? (int) (d->processor->*field) : 0;
    }
}

int XDevoziBaseDevice::XgetDeviceMaxAudioIO()         { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::maxAudioIO); }
int XDevoziBaseDevice::XgetDeviceMaxNetworkAudioIO()  { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::maxNetworkIO); }
int XDevoziBaseDevice::XgetDeviceMaxLogicIO()         { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::maxLogicIO); }
int XDevoziBaseDevice::XgetDeviceMaxControlIO()       { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::maxControlIO); }
int XDevoziBaseDevice::XgetDeviceMaxTriggerIO()       { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::maxTriggerIO); }
int XDevoziBaseDevice::XgetDeviceMaxReservedIO()      { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::maxReservedIO); }
int XDevoziBaseDevice::XgetDeviceHWModuleID()         { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::hardwareModuleID); }
int XDevoziBaseDevice::XgetDeviceCPUModuleID()        { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::cpuModuleID); }
int XDevoziBaseDevice::XgetDeviceSysModuleID()        { return xprocessorValue (XgetDeviceDefinition(), &XDeviceProcessorDefinition::systemModuleID); }

int XDevoziBaseDevice::XgetDeviceMaxHWChannel()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr ? (int) d->maxHWChannels : 0;
}

int XDevoziBaseDevice::XgetDeviceMaxCPUChannel()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr ? (int) d->maxCPUChannels : 0;
}

int XDevoziBaseDevice::XgetDeviceMaxSysChannel()
{
    auto* d = XgetDeviceDefinition();
    return d != nullptr ? (int) d->maxSysChannels : 0;
}

//==============================================================================
// Mapping and control IP

bool XDevoziBaseDevice::XcheckConfigIPUsed (juce::String& address, juce::String& message)
{
    return xcheckControlIPUsedBy (name, address, message);
}

//==============================================================================
// Dante

bool XDevoziBaseDevice::XhasDanteCapableMapping() const
{
    return XDeviceDanteChannels::XhasDanteCapableMapping (*this);
}

juce::Array<XSystemNetworkAudioIO*> XDevoziBaseDevice::XgetNetworkAudioPoints (const juce::OwnedArray<XIO>& points)
{
    return XDeviceDanteChannels::XgetNetworkAudioPoints (points);
}

void XDevoziBaseDevice::XgetConnectedDanteSourceInfo (XIO* inputPoint, juce::String& deviceName, juce::String& channelLabel)
{
    XDeviceDanteChannels::XgetConnectedSourceInfo (inputPoint, deviceName, channelLabel);
}

void XDevoziBaseDevice::XupdateDanteIONamesFromPhysicalDevice (int& receiveCount, int& transmitCount)
{
    if (! XhasDanteCapableMapping())
    {
        XLogger::Xlog (XLogLevelWarning, "XDevoziBaseDevice::XupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored");
        return;
    }

    XDeviceDanteChannels::XupdateNamesFromPhysicalDevice (*mappedPhysicalDevice, inputPoints, outputPoints, receiveCount, transmitCount);
}

//==============================================================================
// Compile and push

bool XDevoziBaseDevice::XcompileDevice (XDeviceIDMap&, XDeviceIDMap&, XDeviceParameterMap&, XDSPTypeMap&,
                                        bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                        QueltaDSPNetlistModifiedType& modifiedType, juce::String&,
                                        QueltaResultStatus& status)
{
    const bool configMapping = XisSupportConfigMapping();
    const bool mapped = mappedDeviceID != 0 && mappedPhysicalDevice != nullptr;

    if (configMapping && ! mapped)
    {
        hasTarget = false;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        return true;
    }

    if (XisSupportControlMapping() && controlDeviceID == 0)
    {
        hasTarget = false;
        modifiedType = QueltaDSPNetlistModifiedTypeControlIP;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        return true;
    }

    hasTarget = true;

    if (configMapping)
    {
        modifiedType = QueltaDSPNetlistModifiedTypeNotCompared;

        if (mappedPhysicalDevice->XhasProxy())
        {
            targetOnline = mappedPhysicalDevice->proxyOnline;
            targetName = mappedPhysicalDevice->proxyIdentity->name;
        }
        else
        {
            targetOnline = mappedPhysicalDevice->onlineAtCreation;
            targetName = {};
        }

        return true;
    }

    if (controlDeviceID == 0)
        return true;

    modifiedType = QueltaDSPNetlistModifiedTypeControlIP;
    targetOnline = false;
    targetName = controlIP;
    return true;
}

bool XDevoziBaseDevice::xcheckDanteRequestsAvailable (const char* operation, juce::String& message) const
{
    return XDeviceDanteChannels::XcheckRequestsAvailable (*mappedPhysicalDevice, "XDevoziBaseDevice", operation, name, message);
}

bool XDevoziBaseDevice::XpushProjectPreProcessing (QueltaResultStatus&, juce::String& message)
{
    if (XhasDanteCapableMapping())
    {
        if (! xcheckDanteRequestsAvailable ("XpushProjectPreProcessing", message))
            return false;

        XDeviceDanteChannels::XsetTransmitMute (*mappedPhysicalDevice, outputPoints, true);
    }

    return true;
}

bool XDevoziBaseDevice::XpushProjectPostProcessing (QueltaResultStatus&, juce::String& message)
{
    if (XhasDanteCapableMapping())
    {
        if (! xcheckDanteRequestsAvailable ("XpushProjectPostProcessing", message))
            return false;

        XDeviceDanteChannels::XsetTransmitMute (*mappedPhysicalDevice, outputPoints, false);
    }

    return true;
}

bool XDevoziBaseDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>&, bool, bool skipDante, juce::String& message)
{
    if (skipDante || ! XhasDanteCapableMapping())
        return true;

    if (! xcheckDanteRequestsAvailable ("XpushProjectToPhysicalDevice", message))
        return false;

    XDeviceDanteChannels::XpushNamesAndSubscriptions (*mappedPhysicalDevice, inputPoints, outputPoints);
    return true;
}
