#include "model/processor/XProcessorChannelLinks.h"
#include "model/processor/XProcessorLinkManager.h"
#include "model/processor/XControlDSPData.h"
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

std::unique_ptr<XDSPQueltaParameterID> XProcessorChannelLinks::XcreateLinkedParameter (const XControlProcessorLink& link, juce::uint8 channel)
{
    return XcreateLinkedParameter (XControlDSPDataManager::XgetInstance(), link, channel);
}

std::unique_ptr<XDSPQueltaParameterID> XProcessorChannelLinks::XcreateLinkedParameter (const XControlDSPData* map,
                                                                                       const XControlProcessorLink& link,
                                                                                       juce::uint8 channel)
{
    if (map == nullptr || (link.ioSide != QueltaProcessorDSPIOInput && link.ioSide != QueltaProcessorDSPIOOutput))
        return nullptr;

    const auto* block = map->XgetSide (link.ioSide).XfindBlock (link.parameterKind, link.blockIndex);

    if (block == nullptr)
        return nullptr;

    int band = link.band;

    if (link.parameterKind == QueltaProcessorDSPTypeDymeq)
    {
        // Band parameters go to the band's list; the channel and module bypasses have one list
        // each whatever the band; anything else has no linked value.
        if (XParameterDymeq::XisBandParameter (link.parameterNumber))
        {
            if (link.band > 7)
                return nullptr;
        }
        else if (link.parameterNumber == 1 || link.parameterNumber == 62)
        {
            band = 0;
        }
        else
        {
            return nullptr;
        }
    }

    auto* item = block->XgetItem (link.parameterNumber, band, channel);

    if (item == nullptr)
        return nullptr;

    auto parameter = item->XgetParameterID();
    parameter->XsetDevicePhysicalID ((juce::uint64) link.deviceID);
    parameter->XupdateQueltaControlString();
    parameter->XregenerateProxyKey();
    return parameter;
}

XProcessorChannelLinks& XProcessorChannelLinks::XgetProgramLinks()
{
    static XProcessorChannelLinks C_programLinks;
    return C_programLinks;
}
