#include "gui/io/XGUIShapedIO.h"

#include "gui/base/XGUIConstant.h"
#include "model/core/connectivity/XIO.h"

using C = XGUIConstant;

const XPointLook XGUIShapedIO::C_localAudioLook { &C::C_audioInputPath, &C::C_audioOutputPath, &C::C_audioInputOutputPath,
                                                  &C::C_localIOColour, &C::C_localIOConnectedColour };
const XPointLook XGUIShapedIO::C_localControlLook { &C::C_controlInputPath, &C::C_controlOutputPath, &C::C_controlInputOutputPath,
                                                    &C::C_localIOColour, &C::C_localIOConnectedColour };
const XPointLook XGUIShapedIO::C_localLogicLook { &C::C_logicInputPath, &C::C_logicOutputPath, &C::C_logicInputOutputPath,
                                                  &C::C_localIOColour, &C::C_localIOConnectedColour };
const XPointLook XGUIShapedIO::C_ctlLogicLook { &C::C_logicInputPath, &C::C_logicOutputPath, &C::C_logicInputOutputPath,
                                                &C::C_ctlIOColour, &C::C_localIOConnectedColour };
const XPointLook XGUIShapedIO::C_ctlNumericLook { &C::C_numericInputPath, &C::C_numericOutputPath, &C::C_numericInputOutputPath,
                                                  &C::C_ctlIOColour, &C::C_localIOConnectedColour };
const XPointLook XGUIShapedIO::C_ctlByteStreamLook { &C::C_byteStreamInputPath, &C::C_byteStreamOutputPath, &C::C_byteStreamInputOutputPath,
                                                     &C::C_ctlIOColour, &C::C_localIOConnectedColour };

XGUIShapedIO::XGUIShapedIO (XComponent* modelToShow, const XPointLook& lookToUse)
    : XGUIIO (modelToShow), look (lookToUse)
{
    ioWidth = 15;
    ioHeight = 10;
    setSize (ioWidth, ioHeight);
}

juce::Colour XGUIShapedIO::XgetFillColour() const
{
    if (dropHighlight)
        return XGUIConstant::C_allowDropIOColour;

    if (selected)
        return XGUIConstant::C_highlightedIOColour;

    auto* point = XgetIOModel();
    return point != nullptr && point->connected ? *look.connected : *look.plain;
}

void XGUIShapedIO::paint (juce::Graphics& g)
{
    auto* point = XgetIOModel();
    juce::Path* const* shapes[] = { look.input, look.output, look.inOut };

    if (point == nullptr || ! juce::isPositiveAndBelow ((int) point->direction, 3))
    {
        g.fillAll (juce::Colours::red);
        return;
    }

    if (const auto* shape = *shapes[(int) point->direction])
    {
        g.setColour (XgetFillColour());
        g.fillPath (*shape);
    }
}

XGUIColouredLink::XGUIColouredLink (XComponent* modelToShow, const juce::Colour& colourToUse)
    : XGUILink (modelToShow), colour (colourToUse)
{
    xapplyStroke();
}
