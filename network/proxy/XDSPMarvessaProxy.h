#pragma once

#include "network/proxy/XDSPProxy.h"

class XDSPMarvessaParameterID;
class XDSPProxyManager;

/**
    The parameter proxy of a Marvessa processor, written with an HTTP PUT of "[value]" on the
    parameter's path and read with the Marvessa service's GET (the value comes back as text).
    A PUT that cannot be made or is not answered with a 2xx status fails the write.

    The device identity comes from the Marvessa device proxies through the registry, cached until
    XclearDeviceIDCache.

    Threads: as XDSPProxy.
*/
class XDSPMarvessaProxy : public XDSPProxy
{
public:
    XDSPMarvessaProxy();
    ~XDSPMarvessaProxy() override;

    void XsetRegistry (XDSPProxyManager* owner) noexcept    { registry = owner; }

    /** Copies the identity (an XDSPMarvessaParameterID, else logged) and fills the device cache. */
    void XinitializeDSPProxyObject (XDSPParameterID* id) override;

    XDeviceID* XgetDeviceIDCache() const override;
    void XclearDeviceIDCache() override                     { deviceIDCache = nullptr; }

    XDSPMarvessaParameterID* XgetMarvessaParameter() const noexcept;

    /** No native command exists for this family: out is left as it was when the parameter and
        its device are known, else logged and emptied. */
    void XobtainDSPWriteCommandString (juce::var value, juce::String& out) override;
    void XobtainDSPReadCommandString (juce::String& out) override;

protected:
    bool xsendValue (const juce::var& value) override;
    bool xreadValue (juce::var& value) override;
    bool xcanRead() const override                          { return true; }

private:
    XDSPProxyManager* registry = nullptr;
    mutable std::atomic<XDeviceID*> deviceIDCache { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPMarvessaProxy)
};
