#pragma once

#include "network/proxy/XDSPProxy.h"

class XDSP3rdPartyParameterID;

/**
    The parameter proxy of another maker's device driven by raw command strings: a write puts the
    value into the parameter's binary write command (XDSP3rdPartyParameterID::XprepareWriteCommand:
    value format, position, checksum) and sends it over TCP or UDP through the 3rd-party service's
    clients; a read (TCP only) sends the read command and takes the value out of the reply.

    A parameter whose read is disabled counts as having its value at once (nothing to wait for)
    and is never read. The proxy is online from its creation (no device proxy stands for the
    device); reads do not change that.

    Threads: as XDSPProxy.
*/
class XDSP3rdPartyProxy : public XDSPProxy
{
public:
    XDSP3rdPartyProxy();
    ~XDSP3rdPartyProxy() override;

    /** Copies the identity (an XDSP3rdPartyParameterID, else logged and kept as it was). */
    void XinitializeDSPProxyObject (XDSPParameterID* id) override;

    XDSP3rdPartyParameterID* XgetThirdPartyParameter() const noexcept;

protected:
    bool xsendValue (const juce::var& value) override;
    bool xreadValue (juce::var& value) override;
    bool xcanRead() const override;
    bool xreadSetsOnline() const override     { return false; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSP3rdPartyProxy)
};
