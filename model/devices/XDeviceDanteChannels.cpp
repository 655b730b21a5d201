#include "model/devices/XDeviceDanteChannels.h"
#include "model/core/connectivity/XLink.h"
#include "model/system/XSystemNetworkAudioIO.h"
#include "model/devices/XBaseDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

namespace
{
    constexpr int C_danteLabelEmptyMessage = 224;
    constexpr int C_danteLabelDuplicateMessage = 225;
    constexpr int C_notAvailableMessage = 257;   // "Function not available in this platform"

    /** Entry `channel` of a device table; empty past the table, the count or a missing table. */
    juce::String xchannelText (const juce::String* table, int channel, int count)
    {
        const bool inside = table != nullptr && juce::isPositiveAndBelow (channel, juce::jmin (count, XPhysicalDevice::C_numDanteChannels));
        return inside ? table[channel] : juce::String();
    }

    juce::String xnameFrom (const juce::String& text)
    {
        return XUtility::XisBlankText (text) ? juce::String() : text;
    }
}

bool XDeviceDanteChannels::XhasDanteCapableMapping (const XBaseDevice& device)
{
    return device.mappedDeviceID != 0 && device.mappedPhysicalDevice != nullptr && device.mappedPhysicalDevice->XisDanteCapable();
}

bool XDeviceDanteChannels::XcheckOutputLabel (const juce::OwnedArray<XIO>& outputs, XComponent* source,
                                              const juce::String& label, juce::String& message)
{
    auto* point = dynamic_cast<XIO*> (source);

    if (point == nullptr || point->direction != QueltaIOBehaviorOutput || point->pointType != QueltaIOTypeNetworkAudio)
        return true;

    if (label.isEmpty())
    {
        message = XLiteral::XgetText (C_danteLabelEmptyMessage);
        return false;
    }

    for (auto* other : outputs)
    {
        if (other == nullptr || other == point || other->pointType != QueltaIOTypeNetworkAudio)
            continue;

        if (other->XgetDisplayLabel() == label)
        {
            message = XLiteral::XgetText (C_danteLabelDuplicateMessage) + label;
            return false;
        }
    }

    return true;
}

bool XDeviceDanteChannels::XcheckRequestsAvailable (const XPhysicalDevice& physicalDevice, const juce::String& owner,
                                                    const char* operation, const juce::String& deviceName, juce::String& message)
{
    if (physicalDevice.XcanSendDanteRequests())
        return true;

    // No path to the device yet: a push that reported success here would claim a Dante set-up
    // that never happened.
    XLogger::Xlog (XLogLevelError, owner + "::" + operation + ": Dante configuration not available for " + deviceName);
    message << XLiteral::XgetText (C_notAvailableMessage) << deviceName << "\n";
    return false;
}

juce::Array<XSystemNetworkAudioIO*> XDeviceDanteChannels::XgetNetworkAudioPoints (const juce::OwnedArray<XIO>& points)
{
    juce::Array<XSystemNetworkAudioIO*> result;

    for (auto* point : points)
        if (auto* audio = dynamic_cast<XSystemNetworkAudioIO*> (point))
            result.add (audio);

    return result;
}

void XDeviceDanteChannels::XgetConnectedSourceInfo (XIO* inputPoint, juce::String& deviceName, juce::String& channelLabel)
{
    deviceName = {};
    channelLabel = {};

    // The network audio port knows its source: the rule is the port's.
    if (auto* networkPoint = inputPoint != nullptr ? inputPoint->XgetAsNetworkAudioPoint() : nullptr)
        networkPoint->XgetConnectedDanteSourceInfo (deviceName, channelLabel);
}

void XDeviceDanteChannels::XupdateNamesFromPhysicalDevice (XPhysicalDevice& device, const juce::OwnedArray<XIO>& inputs,
                                                           const juce::OwnedArray<XIO>& outputs, int& receiveCount, int& transmitCount)
{
    receiveCount = device.XgetDanteNumOfInput();

    if (auto* names = device.XgetDanteReceiveChannelNames())
        for (auto* point : XgetNetworkAudioPoints (inputs))
            if (juce::isPositiveAndBelow (point->danteIndex, receiveCount))
                point->label = xnameFrom (xchannelText (names, point->danteIndex, receiveCount));

    transmitCount = device.XgetDanteNumOfOutput();
    auto* transmitNames = device.XgetDanteTransmitChannelNames();
    auto* transmitLabels = device.XgetDanteTransmitChannelLabels();

    if (transmitNames == nullptr || transmitLabels == nullptr)
        return;

    for (auto* point : XgetNetworkAudioPoints (outputs))
    {
        if (! juce::isPositiveAndBelow (point->danteIndex, transmitCount))
            continue;

        const auto labelText = xchannelText (transmitLabels, point->danteIndex, transmitCount);
        point->label = xnameFrom (labelText.isNotEmpty() ? labelText : xchannelText (transmitNames, point->danteIndex, transmitCount));
    }
}

void XDeviceDanteChannels::XsetTransmitMute (XPhysicalDevice& device, const juce::OwnedArray<XIO>& outputs, bool mute)
{
    const auto points = XgetNetworkAudioPoints (outputs);

    for (int p = 0; p < points.size(); ++p)
        device.XconfigSetDeviceTransmitChannelMute (p, mute);
}

void XDeviceDanteChannels::XpushNamesAndSubscriptions (XPhysicalDevice& device, const juce::OwnedArray<XIO>& inputPoints,
                                                       const juce::OwnedArray<XIO>& outputPoints)
{
    const int all = XPhysicalDevice::C_numDanteChannels;

    // Transmit labels: every point's text where it differs, then empty labels for the
    // channels beyond the points.
    const auto outputs = XgetNetworkAudioPoints (outputPoints);
    const int transmitCount = device.XgetDanteNumOfOutput();
    auto* transmitNames = device.XgetDanteTransmitChannelNames();

    for (int p = 0; p < outputs.size(); ++p)
    {
        const auto& text = outputs.getUnchecked (p)->XgetDisplayLabel();

        if (text != xchannelText (transmitNames, p, all))
            device.XconfigSetDeviceTransmitChannelLabel (p, text);
    }

    for (int channel = outputs.size(); channel < transmitCount; ++channel)
        device.XconfigSetDeviceTransmitChannelLabel (channel, {});

    // Receive names and subscriptions.
    const auto inputs = XgetNetworkAudioPoints (inputPoints);
    const int receiveCount = device.XgetDanteNumOfInput();
    auto* receiveNames = device.XgetDanteReceiveChannelNames();

    for (int p = 0; p < inputs.size(); ++p)
    {
        auto* point = inputs.getUnchecked (p);
        const auto& text = point->XgetDisplayLabel();

        if (text != xchannelText (receiveNames, p, all))
            device.XconfigSetDeviceReceiveChannelName (p, text);

        juce::String sourceDevice, sourceChannel;
        XgetConnectedSourceInfo (point, sourceDevice, sourceChannel);

        if (sourceDevice.isNotEmpty())
            device.XconfigConnectDeviceReceiveChannel (p, sourceDevice, sourceChannel);
        else
            device.XconfigClearDeviceReceiveChannel (p);
    }

    for (int channel = inputs.size(); channel < receiveCount; ++channel)
        device.XconfigClearDeviceReceiveChannel (channel);
}
