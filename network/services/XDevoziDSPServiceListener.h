#pragma once

#include <juce_core/juce_core.h>

/**
    Receives the parameter values Devozi devices push on their update connections and supplies
    the targets to subscribe on a fresh one. The DSP proxy registry implements it.

    Threads: connection reader threads; implementations guard their state.
*/
class XDevoziDSPServiceListener
{
public:
    virtual ~XDevoziDSPServiceListener() = default;

    /** key: the 64-bit hash of the target text. */
    virtual void XDSPDevoziDataUpdated (juce::uint64 deviceID, juce::int64 key, const juce::String& value) = 0;

    /** Appends the targets this listener has subscribed for the device (texts stay the listener's). */
    virtual void XObtainStartupSubscriptionList (juce::uint64 /*deviceID*/, juce::Array<const juce::String*>& /*targets*/) {}
};
