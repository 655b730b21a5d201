#pragma once

#include "network/proxy/XDSPProxy.h"

class XDSPGenericParameterID;
class XDSPProxyManager;
class XGenericProtocolDescription;
class XGenericMessageDescription;

/**
    The parameter proxy of a device driven by a user-described protocol (or by a device driver
    script, which this program does not run). The identity names the protocol definition and
    its write, write-reply, read and read-reply messages; the proxy sends them through the
    user-protocol service, over TCP or UDP as the protocol says. Values read back, and values
    the device sends on its own, come through the service's listener (the registry).

    Fields of the write message that carry another parameter's value (proxy fields) get the
    current value of that parameter's proxy at each write.

    A write to a driver-script parameter reports failure: no script runs, so nothing could
    take the value.

    Threads: as XDSPProxy.
*/
class XDSPGenericProxy : public XDSPProxy
{
public:
    XDSPGenericProxy();
    ~XDSPGenericProxy() override;

    /** Copies the identity (an XDSPGenericParameterID, else logged) and finds its protocol and
        messages; a generic parameter counts as having a value at once. */
    void XinitializeDSPProxyObject (XDSPParameterID* id) override;

    void XsetRegistry (XDSPProxyManager* owner) noexcept   { registry = owner; }

    XDSPGenericParameterID* XgetGenericParameter() const noexcept;
    XGenericProtocolDescription* XgetProtocol() const noexcept   { return protocol; }

    static bool XisProtocolDefinitionID (juce::uint32 id) noexcept   { return id >= 2000000 && id <= 3999999; }
    static bool XisDriverDefinitionID (juce::uint32 id) noexcept     { return id >= 4000000 && id <= 5999999; }

protected:
    bool xsendValue (const juce::var& value) override;
    bool xDSPRead() override;
    bool xcanRead() const override;
    bool xreadSetsOnline() const override    { return false; }

private:
    void xcleanupDynamicValues();
    /** Fills each dynamic slot with its parameter's current value; the slots in field order. */
    juce::Array<juce::var*> xfillDynamicValues();

    juce::uint32 definitionID = 9999999;
    XGenericProtocolDescription* protocol = nullptr;
    XGenericMessageDescription* writeMessage = nullptr;
    XGenericMessageDescription* writeReplyMessage = nullptr;
    XGenericMessageDescription* readMessage = nullptr;
    XGenericMessageDescription* readReplyMessage = nullptr;
    XDSPProxyManager* registry = nullptr;

    juce::OwnedArray<XDSPGenericParameterID> dynamicIdentities;
    juce::OwnedArray<juce::var> dynamicValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPGenericProxy)
};
