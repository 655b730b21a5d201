#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/proxy/XDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

namespace
{
    /** Runs read with the identity, under the proxy's identity lock when there is a proxy. */
    template <typename Read>
    juce::String xreadIdentity (const XDeviceProxy* proxy, const XDeviceID* identity, Read&& read)
    {
        if (identity == nullptr)
            return {};

        if (proxy == nullptr)
            return read (*identity);

        const juce::ScopedLock lock (proxy->XgetIdentityLock());
        return read (*identity);
    }
}

juce::String XVirentolDSPPhysicalDevice::XgetPhysicalDeviceNetlistHash() const
{
    return xreadIdentity (deviceProxy, proxyIdentity, [] (const XDeviceID& identity)
    {
        auto* virentol = dynamic_cast<const XVirentolDeviceID*> (&identity);
        return virentol != nullptr ? virentol->netlistHash : juce::String();
    });
}

juce::String XVirentolDSPPhysicalDevice::XgetPhysicalDeviceSchematicHash() const
{
    return xreadIdentity (deviceProxy, proxyIdentity, [] (const XDeviceID& identity)
    {
        auto* virentol = dynamic_cast<const XVirentolDeviceID*> (&identity);
        return virentol != nullptr ? virentol->schematicHash : juce::String();
    });
}

juce::String XVirentolDSPPhysicalDevice::XgetPhysicalDevicePresetHash (juce::uint16 presetNumber) const
{
    if (presetNumber >= XDeviceID::C_numPresets)
        return {};

    return xreadIdentity (deviceProxy, proxyIdentity, [presetNumber] (const XDeviceID& identity)
    {
        return identity.presetHashes[(juce::int16) presetNumber];
    });
}

bool XVirentolDSPPhysicalDevice::XstartDSPCommand (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments)
{
    if (mode == XProxyProcessingPooled)
        return xhandToProxy (command, arguments);

    auto* proxy = xgetVirentolProxy();
    return proxy != nullptr && proxy->XperformRemoteCommandWithArguments (command, arguments.begin(), arguments.size());
}

int XVirentolDSPPhysicalDevice::XgetProxyReadyStatus() const
{
    return deviceProxy != nullptr ? deviceProxy->XgetReadyStatus() : 0;
}

void XVirentolDSPPhysicalDevice::XsetProxyReadyStatus (int readyStatus)
{
    if (deviceProxy != nullptr)
        deviceProxy->XsetReadyStatus (readyStatus);
}
