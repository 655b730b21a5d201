#pragma once

#include "model/controls/proxy/XControlProcessorLinks.h"

class XControlDSPData;

/**
    The channel links the controls' value path follows, read from the program's link registry
    (XProcessorLinkManager): groups, their sizes and channels, in registry order. The identity of
    a parameter on a linked channel is the item at that channel's position of the same list of
    the same block in the K7 parameter map (XControlDSPDataManager).

    Installed at start-up (XControlProcessorLinks::XsetInstance), removed at shutdown before the
    link registry goes. Message thread.
*/
class XProcessorChannelLinks : public XControlProcessorLinks
{
public:
    bool XfindLinkGroup (juce::int64 deviceID, int ioSide, juce::uint8 channel, int& group) override;
    int XlinkSize (juce::int64 deviceID, int ioSide, int group) override;
    juce::uint8 XlinkChannel (juce::int64 deviceID, int ioSide, int group, int index) override;
    std::unique_ptr<XDSPQueltaParameterID> XcreateLinkedParameter (const XControlProcessorLink& link, juce::uint8 channel) override;

    /** The same from a given map (tests pass small maps); none when the side, block, list or
        item is missing. */
    static std::unique_ptr<XDSPQueltaParameterID> XcreateLinkedParameter (const XControlDSPData* map,
                                                                         const XControlProcessorLink& link,
                                                                         juce::uint8 channel);

    /** The instance the program installs. */
    static XProcessorChannelLinks& XgetProgramLinks();
};
