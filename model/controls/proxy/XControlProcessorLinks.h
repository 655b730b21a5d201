#pragma once

#include <juce_core/juce_core.h>

class XDSPQueltaParameterID;

/**
    The channel-link descriptor of a control on a fixed-architecture processor panel: which
    processor, side, parameter block, parameter and channel the control stands for. Zero in every
    other control, which then links to nothing.
*/
struct XControlProcessorLink
{
    juce::int64 deviceID = 0;
    juce::int32 suppress = 0;
    juce::int32 ioSide = 0;            ///< 0 input channels, 1 output channels
    juce::int32 parameterKind = 0;     ///< the processor's parameter block kind, 0 to 15
    juce::uint8 blockIndex = 0;
    juce::uint8 parameterNumber = 0;
    juce::uint8 channel = 0;
    juce::uint8 band = 0;
};

/**
    What the value path needs of the fixed-architecture processor model: the channel-link groups
    and, for a linked channel, the identity of the same parameter on that channel. The processor
    model installs its implementation; without one no channel is linked.

    Message thread.
*/
class XControlProcessorLinks
{
public:
    virtual ~XControlProcessorLinks() = default;

    /** The group number of the first link entry of (device, side, channel); false when none. */
    virtual bool XfindLinkGroup (juce::int64 deviceID, int ioSide, juce::uint8 channel, int& group) = 0;

    /** The number of entries of that device, side and group. */
    virtual int XlinkSize (juce::int64 deviceID, int ioSide, int group) = 0;

    /** The channel of the j-th entry of that device, side and group (0 when there is none). */
    virtual juce::uint8 XlinkChannel (juce::int64 deviceID, int ioSide, int group, int index) = 0;

    /** A new identity of the descriptor's parameter on another channel, owned by the caller;
        none when the processor model has no block, list or entry for it. */
    virtual std::unique_ptr<XDSPQueltaParameterID> XcreateLinkedParameter (const XControlProcessorLink& link,
                                                                            juce::uint8 channel) = 0;

    static XControlProcessorLinks* XgetInstance() noexcept;
    static void XsetInstance (XControlProcessorLinks* links) noexcept;

    /** True when a value of this kind, parameter number and band propagates to linked channels
        (the processor's table of linked parameters). */
    static bool XisLinkedParameter (int parameterKind, int parameterNumber, int band) noexcept;
};
