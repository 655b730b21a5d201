#pragma once

#include <juce_core/juce_core.h>

class XDeviceID;

/**
    Receives what the Devozi service hears of devices and the progress of long transfers. The
    Devozi device proxy manager implements it; every operation has an empty default.

    Threads: UDP processor threads and connection reader threads; XDeviceLocalProgressUpdate on
    the thread that runs the transfer. Implementations guard their own state.
*/
class XDevoziDeviceServiceListener
{
public:
    virtual ~XDevoziDeviceServiceListener() = default;

    /** A heartbeat arrived. The listener sets skip to drop it, newDevice when it knows no such
        device yet and refreshDue when the device's information is to be fetched again. */
    virtual void XDeviceHeartBeatReceived (juce::uint64 /*deviceID*/, bool& /*skip*/, bool& /*newDevice*/, bool& /*refreshDue*/) {}

    virtual void XNewDeviceHeartBeatReceived (juce::uint64 /*deviceID*/, const juce::String& /*model*/, const juce::String& /*ip*/,
                                              const juce::String& /*gateway*/, const juce::String& /*subnet*/, bool /*dhcp*/) {}

    /** How a heartbeat counts the device online: at once (its information fetched beside it
        when a refresh is due and no control connection exists), at once with its information
        read beside it whatever is due, or only once its information has been read from the
        heartbeat's address (the online count follows the reply, or the failed read). Ordered:
        the service follows the strictest answer of its listeners. */
    enum class XInfoWait { none, readBeside, readFirst };

    /** Asked after a heartbeat that was not skipped, after XNewDeviceHeartBeatReceived; model:
        the model the heartbeat names (may be empty). */
    virtual XInfoWait XDeviceAwaitsInfo (juce::uint64 /*deviceID*/, const juce::String& /*address*/, const juce::String& /*model*/)
    {
        return XInfoWait::none;
    }

    /** True when the device has a proxy of another model than the non-empty model a heartbeat
        names: a failed read of it does not count it online. */
    virtual bool XDeviceIsOtherModel (juce::uint64 /*deviceID*/, const juce::String& /*model*/) { return false; }

    /** Asked after a heartbeat that was not skipped: true when the device comes back, with its
        information read before, at the address it is known at, and this is the first heartbeat
        of that return (the first since it went offline). The service then ends the refusals its
        clients keep for the device there, so that its information read is tried at once rather
        than refused for what failed while it was away. Never true for a device known only from
        its heartbeats: the refusals bound the connects to made-up devices. */
    virtual bool XDeviceReturns (juce::uint64 /*deviceID*/, const juce::String& /*address*/) { return false; }

    /** True while the device's last information or going-online read failed (its ready status
        says communication error): its next refresh reads its information whatever control
        connection exists, so that the reply can start its going-online read again. */
    virtual bool XDeviceLastReadFailed (juce::uint64 /*deviceID*/) { return false; }

    virtual void XUpdateDeviceIPConfigAfterFailed (juce::uint64 /*deviceID*/, const juce::String& /*ip*/, const juce::String& /*gateway*/,
                                                   const juce::String& /*subnet*/, bool /*dhcp*/) {}

    virtual void XupdateDeviceOnlineCount (juce::uint64 /*deviceID*/, juce::uint32 /*status*/) {}

    virtual void XDeviceLocalProgressUpdate (juce::uint64 /*deviceID*/, bool /*first*/, bool /*last*/,
                                             const juce::String& /*text*/, double /*fraction*/) {}

    /** full: the identity comes from a whole device-information reply. */
    virtual void XDeviceInfoReceived (juce::uint64 /*deviceID*/, XDeviceID* /*identity*/, bool /*full*/, bool /*unused*/) {}

    /** Pushed values of the device are about to be delivered. */
    virtual void XDeviceCheckDSPAllowUpdate (juce::uint64 /*deviceID*/) {}

    virtual void XDeviceUDPTestResultReceived (juce::uint64 /*deviceID*/) {}
};
