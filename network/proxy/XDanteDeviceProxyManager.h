#pragma once

#include "network/proxy/XDeviceProxyManagerBase.h"
#include "network/proxy/XProxyManagerSingleton.h"

/**
    The registry Dante proxies of other makers' devices would be kept in. No service delivers
    Dante device information yet, so nothing enters a proxy here; the manager answers the
    removal of offline devices like the other managers (and finds nothing).

    Threads: see XDeviceProxyManagerBase.
*/
class XDanteDeviceProxyManager : public XDeviceProxyManagerBase,
                                 public XProxyManagerSingleton<XDanteDeviceProxyManager>
{
public:
    XDanteDeviceProxyManager();
    ~XDanteDeviceProxyManager() override;

protected:
    std::unique_ptr<XDeviceID> xcreateIdentityCopy (const XDeviceID& received,
                                                    const XDevoziDeviceDefinition* definition) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceProxyManager)
};
