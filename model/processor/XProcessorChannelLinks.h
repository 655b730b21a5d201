#pragma once

#include "model/controls/proxy/XControlProcessorLinks.h"

/**
    The channel links the controls' value path follows, read from the program's link registry
    (XProcessorLinkManager): groups, their sizes and channels, in registry order. The identity of
    a parameter on a linked channel comes from the fixed-architecture processor's data model,
    which this program does not have yet: that step logs that it is not available and makes no
    identity, so no linked channel is written.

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

    /** The instance the program installs. */
    static XProcessorChannelLinks& XgetProgramLinks();
};
