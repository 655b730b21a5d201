#pragma once

#include "model/system/XSystemPorts.h"

/**
    A network (Dante) audio port: one Dante channel of its equipment. It keeps its Dante index,
    its place among the network audio ports of its side counted from 0 (the owning component
    renumbers them after every load and rebuild; "DANTE_IDX" records it for readers of the
    file), and answers which Dante device and channel feed it.

    Message thread only.
*/
class XSystemNetworkAudioIO : public XSystemIO
{
public:
    XSystemNetworkAudioIO() : XSystemIO (XSystemPortKinds::networkAudio) {}

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool withLinks) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    XSystemNetworkAudioIO* XgetAsNetworkAudioPoint() noexcept override   { return this; }
    bool XsetNetworkAudioIndex (int index) noexcept override             { danteIndex = index; return true; }

    /** The Dante device and channel this input is fed from: the Dante name of the physical
        device the source device model is mapped to (empty when unmapped) and the source
        port's user label, else its base label. Both empty when this is not an input, has no
        network audio cable, or the cable does not start at a network audio port of a device
        model (a Dante virtual transmitter, for example). */
    void XgetConnectedDanteSourceInfo (juce::String& deviceName, juce::String& channelName);

    /** Position among the network audio ports of the component's list, from 0. */
    int danteIndex = 0;

    static const juce::String C_danteIndexTag;
};
