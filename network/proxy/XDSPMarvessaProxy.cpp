#include "network/proxy/XDSPMarvessaProxy.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/services/XMarvessaService.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "foundation/XLogger.h"

XDSPMarvessaProxy::XDSPMarvessaProxy() = default;
XDSPMarvessaProxy::~XDSPMarvessaProxy() = default;

XDSPMarvessaParameterID* XDSPMarvessaProxy::XgetMarvessaParameter() const noexcept
{
    return static_cast<XDSPMarvessaParameterID*> (parameterID.get());
}

void XDSPMarvessaProxy::XinitializeDSPProxyObject (XDSPParameterID* id)
{
    XDSPProxy::XinitializeDSPProxyObject (id);
    auto* own = dynamic_cast<XDSPMarvessaParameterID*> (id);

    if (own == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPMarvessaProxy->XinitializeDSPProxyObject: Invalid DSP Parameter.");
        return;
    }

    auto copy = std::make_unique<XDSPMarvessaParameterID>();
    copy->XcopyFromIDObject (own);
    parameterID = std::move (copy);
    XgetDeviceIDCache();
}

XDeviceID* XDSPMarvessaProxy::XgetDeviceIDCache() const
{
    if (auto* cached = deviceIDCache.load())
        return cached;

    auto* parameter = XgetMarvessaParameter();

    if (parameter == nullptr || registry == nullptr)
        return nullptr;

    auto* found = registry->XfindDeviceIdentity (parameter->XgetDevicePhysicalID());
    deviceIDCache = found;
    return found;
}

bool XDSPMarvessaProxy::xsendValue (const juce::var& value)
{
    auto* parameter = XgetMarvessaParameter();
    auto* device = parameter != nullptr ? XgetDeviceIDCache() : nullptr;

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPMarvessaProxy->xDSPWrite: Null device ID object or Null parameter ID.");
        return false;
    }

    if (! XMarvessaService::XsendDSPWrite (device, parameter->XgetProtocolTargetText(), (int) value))
    {
        XLogger::Xlog (XLogLevelError, "XDSPMarvessaProxy->xDSPWrite: Error sending Marvessa DSP write command");
        return false;
    }

    return true;
}

bool XDSPMarvessaProxy::xreadValue (juce::var& value)
{
    auto* parameter = XgetMarvessaParameter();
    auto* device = parameter != nullptr ? XgetDeviceIDCache() : nullptr;

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPMarvessaProxy->xDSPRead: Null device ID object or Null parameter ID.");
        return false;
    }

    juce::String text;

    if (! XMarvessaService::XsendDSPRead (device, parameter->XgetProtocolTargetText(), text))
    {
        XLogger::Xlog (XLogLevelError, "XDSPMarvessaProxy->xDSPRead: Error sending Marvessa DSP read command");
        return false;
    }

    value = juce::var (text);
    return true;
}

//==============================================================================
// This family has no native command to show: with a parameter and its device out stays as the
// caller had it, and nothing is logged.

void XDSPMarvessaProxy::XobtainDSPWriteCommandString (juce::var, juce::String& out)
{
    if (XgetMarvessaParameter() == nullptr || XgetDeviceIDCache() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPMarvessaProxy->XobtainDSPWriteCommandString: Null device ID object or Null parameter ID.");
        out = {};
    }
}

void XDSPMarvessaProxy::XobtainDSPReadCommandString (juce::String& out)
{
    if (XgetMarvessaParameter() == nullptr || XgetDeviceIDCache() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPMarvessaProxy->XobtainDSPReadCommandString: Null device ID object or Null parameter ID.");
        out = {};
    }
}
