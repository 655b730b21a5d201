#include "gui/danteview/XDVDanteStripGUIComponents.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    constexpr XLabelTextID C_sameDeviceLabel = 183;
    constexpr int C_unbounded = 99999999;

    XPhysicalDevice* xphysicalOf (XComponent* model)
    {
        auto* detail = dynamic_cast<XDanteConnectionDetailDevice*> (model);
        return detail != nullptr ? detail->mappedPhysicalDevice : nullptr;
    }
}

XDVDanteIOLabelGUIComponent::XDVDanteIOLabelGUIComponent (XComponent* modelToShow, bool isTransmitter)
    : XDanteConnectionDetailDeviceGUIComponent (modelToShow), transmitter (isTransmitter)
{
    namePosition = transmitter ? 1 : 2;
    inputSide = transmitter ? 0 : 4;
    outputSide = transmitter ? 2 : 0;
    leftOffset = transmitter ? 10 : 3;
    topOffset = transmitter ? 3 : 10;
    pointStyle = transmitter ? 1 : 2;
    baseMinimumWidth = baseMinimumHeight = 50;
    minimumWidth = minimumHeight = 50;
    maximumWidth = maximumHeight = 600;
    setInterceptsMouseClicks (false, true);
}

XPhysicalDevice* XDVDanteIOLabelGUIComponent::XgetPhysicalDevice() const   { return xphysicalOf (model); }

void XDVDanteIOLabelGUIComponent::XobjectInitialize()
{
    showIcon = false;
    XDanteConnectionDetailDeviceGUIComponent::XobjectInitialize();
    mappingIndication = false;
    positionBound = false;
    sizeBound = false;
    setInterceptsMouseClicks (false, true);
}

void XDVDanteIOLabelGUIComponent::XinstantiateGUIChildObject()
{
    XDanteConnectionDetailDeviceGUIComponent::XinstantiateGUIChildObject();
    XobtainDataFromModel();
}

juce::StringArray XDVDanteIOLabelGUIComponent::XgetChannelTexts() const
{
    juce::StringArray texts;
    auto* physical = XgetPhysicalDevice();

    if (physical == nullptr)
        return texts;

    const int count = juce::jlimit (0, XPhysicalDevice::C_numDanteChannels,
                                    transmitter ? physical->XgetDanteNumOfOutput() : physical->XgetDanteNumOfInput());
    const auto* names = transmitter ? physical->XgetDanteTransmitChannelNames() : physical->XgetDanteReceiveChannelNames();
    const auto* labels = transmitter ? physical->XgetDanteTransmitChannelLabels() : nullptr;

    for (int k = 0; k < count; ++k)
    {
        const auto name = names != nullptr ? names[k] : juce::String();
        const auto label = labels != nullptr ? labels[k] : juce::String();
        texts.add (label.isNotEmpty() ? label : name);
    }

    return texts;
}

void XDVDanteIOLabelGUIComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    if (! (borderColour == juce::Colours::transparentBlack || borderColour == juce::Colours::transparentWhite))
    {
        g.setColour (borderColour);
        g.drawRoundedRectangle (1.0f, 1.0f, (float) w - 1.0f, (float) h - 1.0f, 5.0f, 1.0f);
    }

    const auto texts = XgetChannelTexts();
    const auto deviceName = model != nullptr ? dynamic_cast<XDanteConnectionDetailDevice*> (model) != nullptr
                                                   ? static_cast<XDanteConnectionDetailDevice*> (model)->name : juce::String()
                                             : juce::String();
    g.setFont (12.0f);

    if (transmitter)
    {
        g.setColour (XGUIConstant::C_danteNameBackgroundColour);
        g.fillRect (1, 1, w - 2, 29);
        g.setColour (XGUIConstant::C_danteNameTextColour);
        g.drawText (deviceName, 1, 1, w - 2, 29, juce::Justification::centred, true);

        // Names run upwards above their points: channel k in the column at 10 + 13 k.
        const int length = juce::jmax (0, h - 53);

        for (int k = 0; k < texts.size(); ++k)
        {
            const int x = 10 + 13 * k;
            juce::Graphics::ScopedSaveState state (g);
            g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, (float) x, (float) (30 + length)));
            g.setColour (XGUIConstant::C_danteIOLabelBackgroundColour);
            g.fillRect (x, 30 + length, length, 13);
            g.setColour (XGUIConstant::C_danteIOLabelTextColour);
            g.drawText (texts[k], x + 2, 30 + length, length - 4, 13, juce::Justification::centredLeft, true);
        }
    }
    else
    {
        {
            juce::Graphics::ScopedSaveState state (g);
            g.addTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi, 30.0f, 1.0f));
            g.setColour (XGUIConstant::C_danteNameBackgroundColour);
            g.fillRect (30, 1, h - 2, 29);
            g.setColour (XGUIConstant::C_danteNameTextColour);
            g.drawText (deviceName, 30, 1, h - 2, 29, juce::Justification::centred, true);
        }

        const int length = juce::jmax (0, w - 53);

        for (int k = 0; k < texts.size(); ++k)
        {
            const int y = 10 + 13 * k;
            g.setColour (XGUIConstant::C_danteIOLabelBackgroundColour);
            g.fillRect (30, y, length, 13);
            g.setColour (XGUIConstant::C_danteIOLabelTextColour);
            g.drawText (texts[k], 30, y, length - 2, 13, juce::Justification::centredRight, true);
        }
    }
}

//==============================================================================
XDVDanteDetailGUIComponent::XDVDanteDetailGUIComponent (XComponent* modelToShow)
    : XDanteConnectionDetailDeviceGUIComponent (modelToShow)
{
    namePosition = 1;
    inputSide = 5;
    outputSide = 5;
    leftOffset = 10;
    topOffset = 10;
    pointStyle = 3;
    baseMinimumWidth = baseMinimumHeight = 50;
    minimumWidth = minimumHeight = 50;
    maximumWidth = maximumHeight = C_unbounded;
    setInterceptsMouseClicks (false, true);
}

XDVDanteDetailGUIComponent::~XDVDanteDetailGUIComponent()
{
    if (notice != nullptr)
        removeChildComponent (notice.get());
}

void XDVDanteDetailGUIComponent::XobjectInitialize()
{
    XDanteConnectionDetailDeviceGUIComponent::XobjectInitialize();
    mappingIndication = false;
    positionBound = false;
    sizeBound = false;
    maximumWidth = maximumHeight = C_unbounded;
    setInterceptsMouseClicks (false, true);
}

void XDVDanteDetailGUIComponent::XinstantiateGUIChildObject()
{
    if (notice == nullptr)
    {
        notice = std::make_unique<juce::Label>();
        notice->setColour (juce::Label::backgroundColourId, juce::Colours::darkgrey);
        notice->setColour (juce::Label::textColourId, juce::Colours::grey);
        notice->setFont (juce::Font (10.0f));
        notice->setJustificationType (juce::Justification::centred);
        notice->setText (XLabelText::XgetText (C_sameDeviceLabel), juce::dontSendNotification);
        notice->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (notice.get());
    }

    XDanteConnectionDetailDeviceGUIComponent::XinstantiateGUIChildObject();
    XobtainDataFromModel();
    notice->toFront (false);
}

void XDVDanteDetailGUIComponent::XunInstantiateGUIChildObject()
{
    if (notice != nullptr)
    {
        removeChildComponent (notice.get());
        notice.reset();
    }

    XDanteConnectionDetailDeviceGUIComponent::XunInstantiateGUIChildObject();
}

juce::Rectangle<int> XDVDanteDetailGUIComponent::XgetNoticeBounds() const
{
    auto* physical = xphysicalOf (model);

    if (physical == nullptr)
        return { leftOffset, topOffset, 0, 0 };

    return { leftOffset, topOffset, 13 * physical->XgetDanteNumOfOutput(), 13 * physical->XgetDanteNumOfInput() };
}

void XDVDanteDetailGUIComponent::paint (juce::Graphics&)
{
    if (notice != nullptr && dynamic_cast<XDanteConnectionDetailDevice*> (model) != nullptr)
        notice->setBounds (XgetNoticeBounds());
}
