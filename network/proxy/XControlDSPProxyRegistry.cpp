#include "network/proxy/XControlDSPProxyRegistry.h"
#include "foundation/XLogger.h"

std::atomic<bool> XControlDSPProxy::C_needDSPProxyCleanup { false };

namespace
{
    std::atomic<XControlDSPProxyRegistry*> installedRegistry { nullptr };
    std::atomic<XControlDevoziSubscriptionSender*> installedSender { nullptr };
}

XControlDSPProxyRegistry* XControlDSPProxyRegistry::XgetInstance() noexcept        { return installedRegistry.load(); }
void XControlDSPProxyRegistry::XsetInstance (XControlDSPProxyRegistry* r) noexcept { installedRegistry = r; }

XControlDSPProxy* XControlDSPProxyRegistry::XfindProxy (juce::int64 physicalID, XDSPParameterID* parameter)
{
    auto* registry = installedRegistry.load();

    if (registry == nullptr)
    {
        XLogger::Xlog (XLogLevelWarning,
                       "XControlDSPProxyRegistry::XfindProxy: DSP parameter proxies are not available");
        return nullptr;
    }

    return registry->XgetDSPProxyObject (physicalID, parameter);
}

XControlDevoziSubscriptionSender* XControlDevoziSubscriptionSender::XgetInstance() noexcept        { return installedSender.load(); }
void XControlDevoziSubscriptionSender::XsetInstance (XControlDevoziSubscriptionSender* s) noexcept { installedSender = s; }
