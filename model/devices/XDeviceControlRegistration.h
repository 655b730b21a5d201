#pragma once

#include <juce_core/juce_core.h>

class XDeviceGenericParameterID;
class XLuaDeviceDriverDefinition;
class XGenericProtocolDefinition;

/**
    Where a pushed device hands its control over IP: a Lua device driver processor or a
    user-described protocol processor for the device's control IP. A push calls one of the two;
    tests install a recording one.

    Message thread only.

    @see XDanteDevice
*/
class XDeviceControlRegistration
{
public:
    virtual ~XDeviceControlRegistration() = default;

    /** False with the reason in `message` (for example an address that already has a driver). */
    virtual bool XregisterLuaDriver (juce::String& address, XLuaDeviceDriverDefinition* driver,
                                     XDeviceGenericParameterID* parameters, juce::String& message) = 0;

    virtual bool XregisterProtocol (juce::String& address, XGenericProtocolDefinition* protocol,
                                    XDeviceGenericParameterID* parameters, juce::String& message) = 0;

    /** The registration in use: the installed one, else the system's (the Lua driver manager
        and the user-protocol service). */
    static XDeviceControlRegistration& XgetInstance();

    /** Installs a registration (not owned) or, with null, goes back to the system's. */
    static void XsetInstance (XDeviceControlRegistration* registration);
};
