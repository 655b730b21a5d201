#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/proxy/XDeviceProxy.h"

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

bool XVirentolDSPPhysicalDevice::XstartDSPCommand (XProxyProcessingMode, XProxyCommandType command, const juce::Array<juce::var>&)
{
    XLogger::Xlog (XLogLevelError, "XVirentolDSPPhysicalDevice::XstartDSPCommand: the processor command " + juce::String ((int) command)
                                     + " is not available in this version; nothing sent to " + name);
    return false;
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
