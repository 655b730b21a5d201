#pragma once

#include "gui/devices/XDanteConnectionDetailDeviceGUIComponent.h"

class XPhysicalDevice;

/**
    The common base of the Dante view's channel strips: a frame whose points the card block
    places (channel k at 10 + 13 k along the band), with the device name and the channel names
    drawn beside the points. Clicks reach only the points; a drag on the surface does nothing.

    Message thread only.
*/
class XDVDanteIOLabelGUIComponent : public XDanteConnectionDetailDeviceGUIComponent
{
public:
    XDVDanteIOLabelGUIComponent (XComponent* model, bool transmitter);

    void XobjectInitialize() override;

    /** The card block's children, then the point views of the model's channels, placed. */
    void XinstantiateGUIChildObject() override;
    void paint (juce::Graphics& g) override;
    void mouseDrag (const juce::MouseEvent&) override {}

    /** The names shown, one per channel: transmit labels over names while the label table
        matches the output count (a transmitter), receive names (a receiver); empty without a
        physical device. */
    juce::StringArray XgetChannelTexts() const;

    /** The physical device of the model, or null. */
    XPhysicalDevice* XgetPhysicalDevice() const;

    /** The length of the channel list: 13 pixels a channel. */
    int XgetListLength() const          { return 13 * XgetChannelTexts().size(); }

    const bool transmitter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDVDanteIOLabelGUIComponent)
};

/** The transmitter strip: name on top, names upwards, transmit points along the bottom. */
class XDVDanteHorTransmitterGUIComponent : public XDVDanteIOLabelGUIComponent
{
public:
    explicit XDVDanteHorTransmitterGUIComponent (XComponent* model) : XDVDanteIOLabelGUIComponent (model, true) {}
};

/** The receiver strip: name down the left side, names beside the receive points on the right. */
class XDVDanteVerReceiverGUIComponent : public XDVDanteIOLabelGUIComponent
{
public:
    explicit XDVDanteVerReceiverGUIComponent (XComponent* model) : XDVDanteIOLabelGUIComponent (model, false) {}
};

/**
    The cross-point area of one Dante device: its receive channels as rows and its transmit
    channels as columns, with the notice "Cannot connect to same device." over the crossing of
    its own rows and columns.
*/
class XDVDanteDetailGUIComponent : public XDanteConnectionDetailDeviceGUIComponent
{
public:
    explicit XDVDanteDetailGUIComponent (XComponent* model);
    ~XDVDanteDetailGUIComponent() override;

    void XobjectInitialize() override;
    void XinstantiateGUIChildObject() override;
    void XunInstantiateGUIChildObject() override;
    void paint (juce::Graphics& g) override;
    void mouseDrag (const juce::MouseEvent&) override {}

    /** The notice's bounds: over the device's own crossing, empty without a physical device. */
    juce::Rectangle<int> XgetNoticeBounds() const;

    std::unique_ptr<juce::Label> notice;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDVDanteDetailGUIComponent)
};
