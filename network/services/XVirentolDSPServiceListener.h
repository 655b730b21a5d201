#pragma once

#include <juce_core/juce_core.h>

class XDSPQueltaParameterID;

/**
    Receives the parameter values Virentol devices broadcast. The DSP proxy registry implements
    it.

    Threads: called on UDP processor threads, several at once; implementations guard their state.
*/
class XVirentolDSPServiceListener
{
public:
    virtual ~XVirentolDSPServiceListener() = default;

    /** A device reported the value of one parameter. */
    virtual void XDSPVirentolDataUpdated (juce::uint64 deviceID, XDSPQueltaParameterID* parameter, int value) = 0;

    /** Sets interested when this listener wants the device's multi-write broadcasts; leaves it
        unchanged otherwise. */
    virtual void XDSPQueryInterestedInDevice (juce::uint64 deviceID, bool& interested) = 0;
};
