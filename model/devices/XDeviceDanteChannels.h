#pragma once

#include <juce_core/juce_core.h>

class XBaseDevice;
class XComponent;
class XIO;
class XPhysicalDevice;
class XSystemNetworkAudioIO;

/**
    The Dante channel work that every device model with network audio points shares, whatever
    its drawing side (card or module connectivity): the label rule of Dante outputs, the channel
    names taken from the mapped device, the transmit mutes around a push and the push of names
    and subscriptions. The device passes its point lists and its mapped physical device.

    Channel tables of a physical device hold XPhysicalDevice::C_numDanteChannels entries; a
    channel index at or past the count the device reports reads an empty name, and a point
    whose index is not below that count keeps its label.

    Message thread only.

    @see XDevoziBaseDevice, XVirentolBaseDevice
*/
class XDeviceDanteChannels
{
public:
    /** Mapped, and the physical device is Dante-capable (a Dante physical device or one with a
        Dante auxiliary proxy). */
    static bool XhasDanteCapableMapping (const XBaseDevice& device);

    /** The rule of Dante output labels: false with the message when `source` is a Dante output
        and the label is empty or already the text of another Dante output of the list; true
        (message untouched) otherwise, so the general check decides. */
    static bool XcheckOutputLabel (const juce::OwnedArray<XIO>& outputs, XComponent* source,
                                   const juce::String& label, juce::String& message);

    /** True when the device takes Dante requests; else logs as `owner::operation`, appends the
        "not available" message with the device name and answers false. */
    static bool XcheckRequestsAvailable (const XPhysicalDevice& physicalDevice, const juce::String& owner,
                                         const char* operation, const juce::String& deviceName, juce::String& message);

    /** Labels the network audio points with the device's channel names (receive names for
        the inputs, transmit labels or names for the outputs); a point whose channel lies past
        the reported count (or at it) keeps its label. */
    static void XupdateNamesFromPhysicalDevice (XPhysicalDevice& physicalDevice, const juce::OwnedArray<XIO>& inputs,
                                                const juce::OwnedArray<XIO>& outputs, int& receiveCount, int& transmitCount);

    /** Mutes or unmutes one transmit channel per network audio output, numbered from 0. */
    static void XsetTransmitMute (XPhysicalDevice& physicalDevice, const juce::OwnedArray<XIO>& outputs, bool mute);

    /** Sends the output labels and input names that differ from the device's, the input
        subscriptions, and empties the device's channels beyond the points. */
    static void XpushNamesAndSubscriptions (XPhysicalDevice& physicalDevice, const juce::OwnedArray<XIO>& inputs,
                                            const juce::OwnedArray<XIO>& outputs);

    /** The Dante source of an input network audio point: the mapped physical device's Dante
        name of the device the point's link comes from and the source point's text. Both empty
        when not linked or the source is not mapped; the name alone empty when the source
        device has no physical device. */
    static void XgetConnectedSourceInfo (XIO* inputPoint, juce::String& deviceName, juce::String& channelLabel);

    /** The network audio points of a list, in list order. */
    static juce::Array<XSystemNetworkAudioIO*> XgetNetworkAudioPoints (const juce::OwnedArray<XIO>& points);

private:
    XDeviceDanteChannels() = delete;
};
