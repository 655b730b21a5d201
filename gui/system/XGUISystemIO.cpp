#include "gui/system/XGUISystemIO.h"

#include "gui/base/XGUIConstant.h"
#include "model/core/connectivity/XIO.h"

namespace
{
    enum class XFamily { none, audio, logic, control, picture };

    struct XLookRow
    {
        XFamily family;
        bool network;               // grey network colours instead of blue system ones
        const juce::Image* picture;
    };

    XLookRow xrowOf (XSystemIOLook look)
    {
        switch (look)
        {
            case XSystemIOLook::networkAudio:   return { XFamily::audio, true, nullptr };
            case XSystemIOLook::networkLogic:   return { XFamily::logic, true, nullptr };
            case XSystemIOLook::systemAudio:    return { XFamily::audio, false, nullptr };
            case XSystemIOLook::systemLogic:    return { XFamily::logic, false, nullptr };
            case XSystemIOLook::networkControl: return { XFamily::control, true, nullptr };
            case XSystemIOLook::systemControl:  return { XFamily::control, false, nullptr };
            case XSystemIOLook::ethernet:       return { XFamily::picture, false, &XGUIConstant::C_interfaceIOImageData };
            case XSystemIOLook::rs232:          return { XFamily::picture, false, &XGUIConstant::C_rs232IOImageData };
            case XSystemIOLook::rs485:          return { XFamily::picture, false, &XGUIConstant::C_rs485IOImageData };
            case XSystemIOLook::pot:            return { XFamily::picture, false, &XGUIConstant::C_potIOImageData };
            case XSystemIOLook::usb:            return { XFamily::picture, false, &XGUIConstant::C_usbIOImageData };
            case XSystemIOLook::plain:
            default:                            return { XFamily::none, false, nullptr };
        }
    }

    const juce::Path* xpathOf (XFamily family, QueltaIOBehavior behaviour)
    {
        const juce::Path* const audio[] = { XGUIConstant::C_audioInputPath, XGUIConstant::C_audioOutputPath, XGUIConstant::C_audioInputOutputPath };
        const juce::Path* const logic[] = { XGUIConstant::C_logicInputPath, XGUIConstant::C_logicOutputPath, XGUIConstant::C_logicInputOutputPath };
        const juce::Path* const control[] = { XGUIConstant::C_controlInputPath, XGUIConstant::C_controlOutputPath, XGUIConstant::C_controlInputOutputPath };

        if (! juce::isPositiveAndBelow ((int) behaviour, 3))
            return nullptr;

        switch (family)
        {
            case XFamily::audio:   return audio[(int) behaviour];
            case XFamily::logic:   return logic[(int) behaviour];
            case XFamily::control: return control[(int) behaviour];
            default:               return nullptr;
        }
    }
}

XGUISystemIO::XGUISystemIO (XComponent* modelToShow, XSystemIOLook lookToUse)
    : XGUIIO (modelToShow), look (lookToUse)
{
    ioWidth = 15;
    ioHeight = 10;
    setSize (ioWidth, ioHeight);
}

juce::Colour XGUISystemIO::XgetFillColour() const
{
    const auto row = xrowOf (look);
    auto* point = XgetIOModel();

    if (dropHighlight)
        return XGUIConstant::C_allowDropIOColour;

    if (selected)
        return XGUIConstant::C_highlightedIOColour;

    const auto connected = point != nullptr && point->connected;

    if (row.family == XFamily::picture)
        return connected ? XGUIConstant::C_ethernetIOConnectedColour : XGUIConstant::C_ethernetIOColour;

    if (row.network)
        return connected ? XGUIConstant::C_networkIOConnectedColour : XGUIConstant::C_networkIOColour;

    return connected ? XGUIConstant::C_systemIOConnectedColour : XGUIConstant::C_systemIOColour;
}

void XGUISystemIO::xpaintPlain (juce::Graphics& g)
{
    g.setColour (selected ? juce::Colours::red : juce::Colours::white);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) ioWidth, (float) ioHeight, 2.0f);
}

void XGUISystemIO::paint (juce::Graphics& g)
{
    const auto row = xrowOf (look);
    auto* point = XgetIOModel();

    if (row.family == XFamily::picture)
    {
        // The picture shows also without a model; the background only with one.
        if (point != nullptr)
        {
            g.setColour (XgetFillColour());
            g.fillRoundedRectangle (0.0f, 0.0f, (float) ioWidth, (float) ioHeight, 2.0f);
        }

        if (row.picture != nullptr && row.picture->isValid())
            g.drawImageAt (*row.picture, 2, 0);

        return;
    }

    const auto* shape = point != nullptr ? xpathOf (row.family, point->direction) : nullptr;

    if (shape == nullptr)
    {
        xpaintPlain (g);
        return;
    }

    g.setColour (XgetFillColour());
    g.fillPath (*shape);
}
