#pragma once

#include "network/proxy/XControlDSPProxy.h"

class XDSPParameterID;
class XDeviceID;

/**
    Where a control finds the shared proxy of a parameter on a device. The proxy framework
    installs its registry here at start-up; until one is installed every look-up answers none
    with a log line, so an online control without a network stays unavailable instead of
    pretending to be attached.

    Message thread.

    @see XControlDSPProxy
*/
class XControlDSPProxyRegistry
{
public:
    virtual ~XControlDSPProxyRegistry() = default;

    /** The shared proxy of that parameter on that device, created when it does not exist yet;
        none when none can be had. The registry keeps ownership. */
    virtual XControlDSPProxy* XgetDSPProxyObject (juce::int64 physicalID, XDSPParameterID* parameter) = 0;

    /** The installed registry, or none. */
    static XControlDSPProxyRegistry* XgetInstance() noexcept;

    /** Installs a registry (not owned; none uninstalls). */
    static void XsetInstance (XControlDSPProxyRegistry* registry) noexcept;

    /** The proxy through the installed registry; none, logged, when no registry is installed. */
    static XControlDSPProxy* XfindProxy (juce::int64 physicalID, XDSPParameterID* parameter);
};

/**
    How a control asks a Devozi device to push (or stop pushing) the values of a parameter. The
    Devozi service installs its sender; without one nothing is sent and a line is logged.
*/
class XControlDevoziSubscriptionSender
{
public:
    virtual ~XControlDevoziSubscriptionSender() = default;

    virtual bool XsendDSPSubscriptionMessage (XDeviceID* device, const juce::StringArray& targets) = 0;
    virtual bool XsendDSPUnsubscriptionMessage (XDeviceID* device, const juce::StringArray& targets) = 0;

    static XControlDevoziSubscriptionSender* XgetInstance() noexcept;
    static void XsetInstance (XControlDevoziSubscriptionSender* sender) noexcept;
};
