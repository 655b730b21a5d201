#include "model/processor/XProcessorChannelLinks.h"
#include "model/processor/XProcessorLinkManager.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"

namespace
{
    bool xmatches (const XProcessorLinkManager::XLinkEntry& entry, juce::int64 deviceID, int ioSide) noexcept
    {
        return entry.deviceID == (juce::uint64) deviceID && entry.io == ioSide;
    }
}

bool XProcessorChannelLinks::XfindLinkGroup (juce::int64 deviceID, int ioSide, juce::uint8 channel, int& group)
{
    for (const auto& entry : XProcessorLinkManager::XgetInstance().XgetEntries())
    {
        if (xmatches (entry, deviceID, ioSide) && entry.channel == channel)
        {
            group = entry.linkChannel;
            return true;
        }
    }

    return false;
}

int XProcessorChannelLinks::XlinkSize (juce::int64 deviceID, int ioSide, int group)
{
    int count = 0;

    for (const auto& entry : XProcessorLinkManager::XgetInstance().XgetEntries())
        if (xmatches (entry, deviceID, ioSide) && entry.linkChannel == group)
            ++count;

    return count;
}

juce::uint8 XProcessorChannelLinks::XlinkChannel (juce::int64 deviceID, int ioSide, int group, int index)
{
    int seen = 0;

    for (const auto& entry : XProcessorLinkManager::XgetInstance().XgetEntries())
        if (xmatches (entry, deviceID, ioSide) && entry.linkChannel == group && seen++ == index)
            return entry.channel;

    return 0;
}

std::unique_ptr<XDSPQueltaParameterID> XProcessorChannelLinks::XcreateLinkedParameter (const XControlProcessorLink&, juce::uint8)
{
    XLogger::Xlog (XLogLevelWarning, "XProcessorChannelLinks->XcreateLinkedParameter: the fixed-architecture processor's "
                                     "parameter model is not available; the linked channel is not written");
    return nullptr;
}

XProcessorChannelLinks& XProcessorChannelLinks::XgetProgramLinks()
{
    static XProcessorChannelLinks C_programLinks;
    return C_programLinks;
}
