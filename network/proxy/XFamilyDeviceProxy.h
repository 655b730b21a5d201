#pragma once

#include "network/proxy/XDeviceProxy.h"

/**
    Stands in for the proxy of the Marvessa DSP family until its own class is built (the
    Virentol and Devozi families have theirs): a device of that family is discovered,
    listed, goes online and offline with its heartbeats and is kept in "Devices.xml", but every
    remote command sent to it logs that it is not available and fails.

    The factory builds it under the family class names of the object-type ID table; the family
    classes replace those registrations when they land.

    Threads: as XDeviceProxy.
*/
class XFamilyDeviceProxy : public XDeviceProxy
{
public:
    explicit XFamilyDeviceProxy (XDeviceID* identity);
    ~XFamilyDeviceProxy() override;

    /** Stores the flag and, when it changed, posts "c" as the family proxies do. */
    bool XsetProxyOnlineStatus (bool online) override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var, juce::var) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var, juce::var, juce::var) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var, juce::var, juce::var, juce::var) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var, juce::var, juce::var, juce::var,
                                juce::var) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var, juce::var, juce::var, juce::var, juce::var,
                                juce::var) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var, juce::var, juce::var, juce::var, juce::var,
                                juce::var, juce::var) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var, juce::var, juce::var, juce::var, juce::var,
                                juce::var, juce::var, juce::var) override;

    /** The family class names the stand-in is registered under. */
    static const char* const C_familyClassNames[1];

private:
    bool xnotAvailable (XProxyCommandType command, int argumentCount) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XFamilyDeviceProxy)
};
