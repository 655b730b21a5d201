#include "network/proxy/XFamilyDeviceProxy.h"
#include "foundation/XLogger.h"

const char* const XFamilyDeviceProxy::C_familyClassNames[1] = { "XMarvessaDSPDeviceProxy" };

XFamilyDeviceProxy::XFamilyDeviceProxy (XDeviceID* newIdentity) : XDeviceProxy (newIdentity)
{
}

XFamilyDeviceProxy::~XFamilyDeviceProxy() = default;

bool XFamilyDeviceProxy::XsetProxyOnlineStatus (bool online)
{
    if (! XBaseProxy::XsetProxyOnlineStatus (online))
        return false;

    XpostActionText (2);
    return true;
}

bool XFamilyDeviceProxy::xnotAvailable (XProxyCommandType command, int argumentCount) const
{
    XLogger::Xlog (XLogLevelError, "XFamilyDeviceProxy->XperformRemoteCommand: command " + juce::String ((int) command)
                                       + " with " + juce::String (argumentCount) + " argument(s) is not available for device "
                                       + juce::String (XgetDeviceIDValue()));
    return false;
}

bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c)                          { return xnotAvailable (c, 0); }
bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c, juce::var)               { return xnotAvailable (c, 1); }
bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var)    { return xnotAvailable (c, 2); }
bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var)
{
    return xnotAvailable (c, 3);
}
bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var)
{
    return xnotAvailable (c, 4);
}
bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var,
                                                juce::var)
{
    return xnotAvailable (c, 5);
}
bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var,
                                                juce::var, juce::var)
{
    return xnotAvailable (c, 6);
}
bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var,
                                                juce::var, juce::var, juce::var)
{
    return xnotAvailable (c, 7);
}
bool XFamilyDeviceProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var,
                                                juce::var, juce::var, juce::var, juce::var)
{
    return xnotAvailable (c, 8);
}
