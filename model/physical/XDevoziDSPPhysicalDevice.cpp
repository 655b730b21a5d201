#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

const XDevoziDeviceID* XDevoziDSPPhysicalDevice::xgetDevoziIdentity() const
{
    return dynamic_cast<const XDevoziDeviceID*> (proxyIdentity);
}

int XDevoziDSPPhysicalDevice::XgetPhysicalDeviceSamplingRate() const
{
    auto* identity = xgetDevoziIdentity();
    return identity != nullptr ? (int) identity->samplingRate : 0;
}

juce::String XDevoziDSPPhysicalDevice::XgetPhysicalDeviceNetlistHash() const
{
    auto* identity = xgetDevoziIdentity();
    return identity != nullptr ? identity->netlistHash : juce::String();
}

juce::String XDevoziDSPPhysicalDevice::XgetPhysicalDeviceSchematicHash() const
{
    auto* identity = xgetDevoziIdentity();
    return identity != nullptr ? identity->schematicHash : juce::String();
}

juce::String XDevoziDSPPhysicalDevice::XgetPhysicalTactraConfigFileHash() const
{
    auto* identity = xgetDevoziIdentity();
    return identity != nullptr ? identity->tactraConfigHash : juce::String();
}

juce::String XDevoziDSPPhysicalDevice::XgetPhysicalDevicePresetHash (juce::uint16 presetNumber) const
{
    if (proxyIdentity == nullptr || presetNumber >= (juce::uint16) XDeviceID::C_numPresets)
        return {};

    return proxyIdentity->presetHashes[(juce::int16) presetNumber];
}

bool XDevoziDSPPhysicalDevice::XstartDSPCommand (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments)
{
    if (mode == XProxyProcessingPooled)
        return xhandToProxy (command, arguments);

    auto* proxy = xgetVirentolProxy();
    return proxy != nullptr && proxy->XperformRemoteCommandWithArguments (command, arguments.begin(), arguments.size());
}

XDeviceProxy* XDevoziDSPPhysicalDevice::xgetDSPProxy() const
{
    // The Devozi DSP proxy and the KPL I/O proxy derived from it.
    auto* proxy = dynamic_cast<XDevoziDeviceProxy*> (XgetDeviceProxy());
    return proxy != nullptr && ((int) proxy->objectID == 300007 || (int) proxy->objectID == 300013) ? proxy : nullptr;
}

void XDevoziDSPPhysicalDevice::XsetDeviceSamplingRate (QueltaDSPSamplingRate rate)
{
    if (auto* proxy = xgetDSPProxy())
        proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandSetSamplingRate, juce::var ((int) rate));
}

void XDevoziDSPPhysicalDevice::XreadProjectBackupFile (juce::String& localPath)
{
    if (auto* proxy = xgetDSPProxy())
        proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReadProjectBackup, juce::var (localPath));
}
