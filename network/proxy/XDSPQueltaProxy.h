#pragma once

#include "network/proxy/XDSPProxy.h"
#include "foundation/XUtility.h"

class XDSPProxyManager;
class XDSPQueltaParameterID;

/**
    The parameter proxy of one of the maker's own processors. The identity's DSP type tells the
    protocol: Virentol parameters are written and read as DSP frames through the Virentol
    service; Devozi parameters as "Set" (DSP) or "SetStr" (control-logic and binary DSP, the
    value turned into text by the parameter's value data type) through the Devozi service's
    control connection, and read with "Get" or "GetStr".

    The device identity is looked up through the registry (the Virentol device proxies first,
    then the Devozi ones) and cached until XclearDeviceIDCache; a parameter whose device is not
    known yet fails its writes and reads and is looked up again next time.

    Threads: as XDSPProxy; the registry pointer is set once before the proxy is shared, and the
    registry outlives its proxies' commands (the processor pool is stopped first).
*/
class XDSPQueltaProxy : public XDSPProxy
{
public:
    XDSPQueltaProxy();
    ~XDSPQueltaProxy() override;

    /** The registry that made the proxy (device look-up, Virentol service, value data types). */
    void XsetRegistry (XDSPProxyManager* owner) noexcept    { registry = owner; }

    /** Copies the identity (an XDSPQueltaParameterID, else logged and kept as it was), fills
        the device cache and takes the value data type from the registry's table. */
    void XinitializeDSPProxyObject (XDSPParameterID* id) override;

    XDeviceID* XgetDeviceIDCache() const override;
    void XclearDeviceIDCache() override                     { deviceIDCache = nullptr; }

    bool XisQueltaProxy() const override                    { return true; }

    /** The parameter's own identity, or null before initialisation. */
    XDSPQueltaParameterID* XgetQueltaParameter() const noexcept;

    QueltaValueDataType XgetValueDataType() const noexcept  { return valueDataType; }

    /** A value text from the device as a value of the parameter's data type. */
    juce::var XconvertValueText (const juce::String& text) const;

    /** The native command of a write or read, for showing to the user: a Devozi message's text
        without its framing bytes, or a Virentol frame as lowercase hex (the bytes the TCP path
        would send). Other processor kinds leave out as it was; no identity or no device known
        logs and empties it. */
    void XobtainDSPWriteCommandString (juce::var value, juce::String& out) override;
    void XobtainDSPReadCommandString (juce::String& out) override;

protected:
    bool xsendValue (const juce::var& value) override;
    bool xreadValue (juce::var& value) override;
    bool xcanRead() const override                          { return true; }

private:
    bool xresolve (const char* operation, XDSPQueltaParameterID*& parameter, XDeviceID*& device) const;

    XDSPProxyManager* registry = nullptr;
    mutable std::atomic<XDeviceID*> deviceIDCache { nullptr };
    QueltaValueDataType valueDataType = QueltaValueDataTypeInteger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPQueltaProxy)
};
