#include "network/proxy/XDanteDeviceProxyManager.h"
#include "model/identities/device/XDanteDeviceID.h"

XDanteDeviceProxyManager::XDanteDeviceProxyManager()
    : XDeviceProxyManagerBase ("XDanteDeviceProxyManager", "Dante")
{
}

XDanteDeviceProxyManager::~XDanteDeviceProxyManager() = default;

std::unique_ptr<XDeviceID> XDanteDeviceProxyManager::xcreateIdentityCopy (const XDeviceID& received,
                                                                          const XDevoziDeviceDefinition*)
{
    auto copy = std::make_unique<XDanteDeviceID>();
    copy->XcopyFromIDObject (&received, false);
    return copy;
}
