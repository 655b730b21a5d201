#include "editors/processor/XProcessorControlPanelK7.h"
#include "editors/processor/XProcessorK7ControlKinds.h"

#include "foundation/XLogger.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/dialogs/XSpeakerParameterDialog.h"
#include "gui/base/QueltaGUITypes.h"
#include "gui/base/XGUIComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/display/XControlLedComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/core/QueltaPropertyID.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

namespace
{
    using namespace XProcessorK7ControlKinds;

    const char* const C_inputNames[] = { "A", "B", "C", "D" };

    void xsetProperty (XBaseObject& object, int id, const juce::var& value)
    {
        auto copy = value;
        object.XupdatePropertyAttributes ((QueltaPropertyID) id, copy);
    }
}

//==============================================================================
XProcessorControlPanelK7::XProcessorControlPanelK7 (const XControlDSPData* parameterMap, QueltaProcessorK7PanelType type,
                                                    juce::uint64 device, juce::uint8 pageChannel)
    : map (parameterMap), panelType (type), deviceID (device), channel (pageChannel),
      content (std::make_unique<juce::Component>())
{
    setViewedComponent (content.get(), false);

    switch ((int) type)
    {
        case QueltaProcessorK7PanelTypeInputSelect:
        case QueltaProcessorK7PanelTypeInputSelectUSB:      xaddInSelectComponents (type); break;
        case QueltaProcessorK7PanelTypeInputFilter:         xaddInputFilterComponents(); break;
        case QueltaProcessorK7PanelTypeInputCompressor:     xaddInputCompressorComponents(); break;
        case QueltaProcessorK7PanelTypeOutputUserFilter:    xaddOutputUserFilterComponents(); break;
        case QueltaProcessorK7PanelTypeSpeakerSettings:     xaddSpeakerSettingsComponents(); break;
        case QueltaProcessorK7PanelTypeDriverSettings:      xaddDriverSettingsComponents(); break;
        case QueltaProcessorK7PanelTypeDynamicEQ:           xaddDynamicEqComponents(); break;
        case QueltaProcessorK7PanelTypeFactoryCompressor:   xaddFactoryCompressorComponents(); break;
        case QueltaProcessorK7PanelTypeSpeaker:             xaddSpeakerPageComponents(); break;
        default:                                            break;   // pages without content
    }

    setScrollBarsShown (true, true);
    setColour (juce::ScrollBar::thumbColourId, juce::Colours::grey);
}

XProcessorControlPanelK7::~XProcessorControlPanelK7()
{
    // A view unregisters from its model when it goes, so the views go first (last first), then
    // the models (last first), then the buttons; the subscription list owns nothing.
    viewList.clear (true);
    controlList.clear (true);
    firButton.reset();
    dynamicEQButton.reset();
    compressorButton.reset();
    limiterButton.reset();

    for (auto& list : buttonLists)
        list.clear (true);

    subscriptionList.clear();
    setViewedComponent (nullptr, false);
    content.reset();
}

//==============================================================================
XProcessorPanelAction XProcessorControlPanelK7::XchannelAction (QueltaProcessorK7PanelType type) noexcept
{
    switch ((int) type)
    {
        case 6:  return (XProcessorPanelAction) 1;
        case 8:  return (XProcessorPanelAction) 2;
        case 9:  return (XProcessorPanelAction) 3;
        case 10: return (XProcessorPanelAction) 4;
        case 13: return (XProcessorPanelAction) 7;
        default: return (XProcessorPanelAction) 0;
    }
}

QueltaProcessorDSPIO XProcessorControlPanelK7::XchannelSide (QueltaProcessorK7PanelType type) noexcept
{
    return (type == 3 || type == 5 || type == 6) ? QueltaProcessorDSPIOInput : QueltaProcessorDSPIOOutput;
}

void XProcessorControlPanelK7::buttonClicked (juce::Button* button)
{
    auto tell = [this] (XProcessorPanelAction action, QueltaProcessorDSPIO side, juce::uint8 target)
    {
        // A listener may take the page down; work on a copy, last registered first.
        const auto listeners = actionListeners;

        for (int i = listeners.size(); --i >= 0;)
            listeners.getUnchecked (i)->XpanelActionRequest (action, side, target);
    };

    if (const int action = buttonLists[0].indexOf (button); action >= 0)
    {
        // The speaker page: import (0) or save (1) speaker parameters.
        xopenSpeakerParameterDialog (action == 0 ? 0 : 1);
        return;
    }

    const int index = buttonLists[2].indexOf (button);

    if (index >= 0)
    {
        tell (XchannelAction (panelType), XchannelSide (panelType), (juce::uint8) index);
        return;
    }

    const std::pair<const std::unique_ptr<juce::Button>*, int> singles[] = {
        { &dynamicEQButton, 4 }, { &compressorButton, 5 }, { &limiterButton, 6 }, { &firButton, 7 }
    };

    for (const auto& single : singles)
        if (single.first->get() == button && button != nullptr)
            tell ((XProcessorPanelAction) single.second, XchannelSide (panelType), channel);
}

void XProcessorControlPanelK7::XsubscribeValues (bool subscribe)
{
    for (auto* control : subscriptionList)
        control->XsubscribeDevoziDSPValueUpdate (subscribe);
}

//==============================================================================
// Procedures

void XProcessorControlPanelK7::xaddLabelComponent (juce::String text, const juce::Rectangle<int>& bounds,
                                                   const juce::var& colour, const juce::var& borderColour,
                                                   const juce::var& textColour)
{
    const juce::var caption (text);
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_label, nullptr, nullptr));
    auto* label = dynamic_cast<XDrawingLabelComponent*> (object.get());

    if (label == nullptr)
        return;

    controlList.add (object.release());
    label->x = bounds.getX();
    label->y = bounds.getY();
    label->width = bounds.getWidth();
    label->height = bounds.getHeight();
    xsetProperty (*label, 7, colour);
    xsetProperty (*label, 8, borderColour);
    xsetProperty (*label, 9, textColour);
    xsetProperty (*label, 33, caption);
    xaddView (label);
}

XControlBaseComponent* XProcessorControlPanelK7::xaddBoundControl (const XBound& c)
{
    if (c.item == nullptr)
        return nullptr;

    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) c.objectType, nullptr, nullptr));
    auto* control = dynamic_cast<XControlBaseComponent*> (object.get());

    if (control == nullptr)
        return nullptr;

    controlList.add (object.release());

    c.item->deviceID = deviceID;
    std::unique_ptr<XDSPParameterID> parameter (c.item->XgetParameterID().release());

    if (control->XaddDSPParameter (parameter.get()))
        parameter.release();

    control->XupdateDSPParameterCache();
    control->XconnectOnlineDSPProxyMode ((juce::int64) deviceID, nullptr);

    if (auto* dial = dynamic_cast<XControlDialComponent*> (control); dial != nullptr && c.typeValue >= 0)
        dial->dialType = c.typeValue;

    if (auto* button = dynamic_cast<XControlButtonComponent*> (control))
        button->buttonType = C_customToggleButton;

    control->x = c.bounds.getX();
    control->y = c.bounds.getY();
    control->width = c.bounds.getWidth();
    control->height = c.bounds.getHeight();

    for (const auto& property : c.properties)
        xsetProperty (*control, property.first, property.second);

    if (c.linkKey)
    {
        auto& link = control->processorLink;
        link.deviceID = (juce::int64) deviceID;
        link.suppress = 0;
        link.ioSide = c.side;
        link.parameterKind = c.function;
        link.blockIndex = (juce::uint8) c.blockIndex;
        link.parameterNumber = (juce::uint8) c.parameter;
        link.channel = (juce::uint8) (c.linkChannel >= 0 ? c.linkChannel : channel);
        link.band = (juce::uint8) c.band;
    }

    xaddView (control);

    if (c.subscribe)
        subscriptionList.add (control);

    return control;
}

bool XProcessorControlPanelK7::xaddView (XBaseObject* object)
{
    if (object == nullptr || object->guiObjectID == QueltaObjectIDNone)
        return false;

    std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject (object->guiObjectID, nullptr, object));
    auto* view = dynamic_cast<XGUIComponent*> (created.get());

    if (view == nullptr)
        return false;   // nothing, or not a view: deleted here

    auto* component = dynamic_cast<juce::Component*> (view);

    if (component == nullptr)
        return false;

    created.release();
    view->XinstantiateGUIChildObject();
    view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    component->setVisible (true);
    content->addChildComponent (component, -1);
    viewList.add (component);
    return true;
}

void XProcessorControlPanelK7::xaddPlainLabel (const juce::String& text, const juce::Rectangle<int>& bounds)
{
    auto* label = new juce::Label ({}, {});
    label->setText (text, juce::dontSendNotification);
    label->setBounds (bounds);
    label->setColour (juce::Label::backgroundColourId, juce::Colour (0xff8a8a8a));
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setFont (juce::Font (16.0f, juce::Font::plain));
    label->setJustificationType (juce::Justification::centred);
    label->setVisible (true);
    content->addChildComponent (label, -1);
    viewList.add (label);
}

void XProcessorControlPanelK7::xaddChannelButtons (int count, const std::function<juce::String (int)>& caption,
                                                   const std::function<juce::Rectangle<int> (int)>& bounds)
{
    for (int i = 0; i < count; ++i)
    {
        auto* button = new juce::TextButton (caption (i));
        button->setColour (juce::TextButton::buttonColourId, i == channel ? juce::Colours::slategrey : juce::Colours::cornflowerblue);
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        button->setBounds (bounds (i));
        button->addListener (this);
        buttonLists[2].add (button);
        button->setVisible (true);
        content->addChildComponent (button, -1);
    }
}

void XProcessorControlPanelK7::xclose (int width, int height)
{
    content->setBounds (content->getX(), content->getY(), width, height);
}

//==============================================================================
// Helpers

XProcessorControlPanelK7::XBound XProcessorControlPanelK7::xdial (int objectType, XDSPData* item, int dialType, juce::Rectangle<int> bounds,
                                                                  int side, int function, int block, int p, int band) const
{
    XBound c;
    c.objectType = objectType;
    c.item = item;
    c.typeValue = dialType;
    c.bounds = bounds;
    c.properties = { { 7, darkGrey }, { 8, white }, { 9, textWhite } };
    c.linkKey = true;
    c.side = side;
    c.function = function;
    c.blockIndex = block;
    c.parameter = p;
    c.band = band;
    return c;
}

XProcessorControlPanelK7::XBound XProcessorControlPanelK7::xbutton (XDSPData* item, juce::Rectangle<int> bounds, int side, int function,
                                                                    int block, int p, int band, bool bypassTexts) const
{
    XBound c;
    c.objectType = C_toggleButton;
    c.item = item;
    c.typeValue = C_customToggleButton;
    c.bounds = bounds;
    c.properties = { { 82, grey }, { 7, red }, { 8, white } };

    if (bypassTexts)
    {
        c.properties.push_back ({ 78, juce::var ("Bypass") });
        c.properties.push_back ({ 79, juce::var ("Bypass") });
    }

    c.linkKey = true;
    c.side = side;
    c.function = function;
    c.blockIndex = block;
    c.parameter = p;
    c.band = band;
    return c;
}

XDSPData* XProcessorControlPanelK7::xitem (const XParameterBase* block, int p, int band, int position) const
{
    return block != nullptr ? block->XgetItem (p, band, position) : nullptr;
}

void XProcessorControlPanelK7::xaddPEQColumns (int side, int eqIndex, juce::Point<int> origin, int bandCount)
{
    const auto* eq = map->XgetSide (side).XfindBlockOfClass<XParameterPEQ> (QueltaProcessorDSPTypeEQ, eqIndex);
    const int x = origin.x, y = origin.y;
    auto label = [this] (const juce::String& text, juce::Rectangle<int> bounds) { xaddLabelComponent (text, bounds, darkGrey, white, textWhite); };

    xaddBoundControl (xbutton (xitem (eq, 61, 0, channel), { x, y, 60, 20 }, side, QueltaProcessorDSPTypeEQ, eqIndex, 61, 0, true));
    label ("Band", { x, y + 20, 60, 20 });
    label ("Level", { x, y + 40, 60, 110 });
    label ("Freq", { x, y + 150, 60, 80 });
    label ("BW(Oct)", { x, y + 230, 60, 80 });
    label ("Bypass", { x, y + 310, 60, 20 });
    label ("PEQ", { x + 60, y, 60 * bandCount, 20 });

    for (int band = 0; band < bandCount; ++band)
    {
        const int columnX = x + 60 + 60 * band;
        label (juce::String (band + 1), { columnX, y + 20, 60, 20 });

        if (eq != nullptr)
            xaddFilterColumn (eq, columnX, y + 40, side, QueltaProcessorDSPTypeEQ, eqIndex, 3, band);
    }
}

void XProcessorControlPanelK7::xaddFilterColumn (const XParameterBase* block, int x, int top, int side, int function, int blockIndex, int bypassP, int band)
{
    xaddBoundControl (xdial (C_verticalSlider, xitem (block, 0, band, channel), C_verticalCustomSlider, { x, top, 60, 110 }, side, function, blockIndex, 0, band));
    xaddBoundControl (xdial (C_dial, xitem (block, 1, band, channel), C_roundDial, { x, top + 110, 60, 80 }, side, function, blockIndex, 1, band));
    xaddBoundControl (xdial (C_dial, xitem (block, 2, band, channel), C_roundDial, { x, top + 190, 60, 80 }, side, function, blockIndex, 2, band));
    xaddBoundControl (xbutton (xitem (block, bypassP, band, channel), { x, top + 270, 60, 20 }, side, function, blockIndex, bypassP, band, false));
}

//==============================================================================
// Input select (panel types 0 and 15)

void XProcessorControlPanelK7::xaddInSelectComponents (QueltaProcessorK7PanelType type)
{
    if (map == nullptr)
        return;

    const bool usb = type == QueltaProcessorK7PanelTypeInputSelectUSB;

    auto rowY = [usb] (int c)
    {
        const int gap = c < 4 ? 0 : (usb ? (c < 6 ? 19 : c < 8 ? 38 : 57) : (c < 8 ? 19 : 38));
        return 77 + 41 * c + gap;
    };

    auto columnX = [] (int a) { return 150 + 61 * a - (a < 4 ? 19 : 0); };

    const juce::var componentColour { "DarkGrey" }, offColour { "DarkGrey" }, onColour { "Green" }, borderColour { "WhiteSmoke" };
    const juce::var reverse (true);
    const juce::var peakMeter (4);

    // Group titles.
    xaddPlainLabel ("Analog Input", { 5, 77, 84, 163 });
    xaddPlainLabel ("AES Input", { 5, 260, 84, usb ? 81 : 163 });

    if (usb)
        xaddPlainLabel ("USB Input", { 5, 361, 84, 81 });

    xaddPlainLabel ("Dante Input", { 5, usb ? 462 : 443, 84, 655 });

    // Row numbers, counted within each group.
    for (int c = 0; c < 24; ++c)
    {
        const int groupStart = c < 4 ? 0 : (usb ? (c < 6 ? 4 : c < 8 ? 6 : 8) : (c < 8 ? 4 : 8));
        xaddPlainLabel (juce::String (c - groupStart + 1), { 90, rowY (c), 40, 40 });
    }

    xaddPlainLabel ("Send To Input", { 131, 0, 243, 35 });
    xaddPlainLabel ("Direct To Mixer", { 394, 0, 243, 35 });

    for (int a = 0; a < 8; ++a)
        xaddPlainLabel (juce::String (a + 1), { columnX (a), 36, 60, 40 });

    const auto& inputs = map->inputs;

    if (auto* mixer = inputs.XfindBlockOfClass<XParameterMixer> (QueltaProcessorDSPTypeMixer, 0))
    {
        for (int c = 0; c < 24; ++c)
        {
            for (int a = 0; a < 8; ++a)
            {
                XBound b;
                b.objectType = C_toggleButton;
                b.item = mixer->XfindCrosspoint (5, c, a);
                b.typeValue = C_customToggleButton;
                b.bounds = { columnX (a), rowY (c), 60, 40 };
                b.properties = { { 82, offColour }, { 7, onColour }, { 8, borderColour }, { 32, reverse } };
                b.linkKey = true;
                b.side = QueltaProcessorDSPIOInput;
                b.function = QueltaProcessorDSPTypeMixer;
                b.parameter = 5;
                b.linkChannel = c;
                b.band = a;
                xaddBoundControl (b);
            }
        }
    }

    if (auto* meter = inputs.XfindBlockOfClass<XParameterMeter> (QueltaProcessorDSPTypeMeter, 0))
    {
        for (int c = 0; c < 24; ++c)
        {
            XBound m;
            m.objectType = C_horizontalPeakMeter;
            m.item = xitem (meter, 5, 0, c);
            m.bounds = { columnX (7) + 70, rowY (c), 120, 40 };
            m.properties = { { 7, componentColour }, { 8, borderColour }, { 87, peakMeter } };
            m.subscribe = true;
            xaddBoundControl (m);
        }
    }

    xclose (777, 1118);
}

//==============================================================================
// Input filter (panel type 5)

void XProcessorControlPanelK7::xaddInputFilterComponents()
{
    if (map == nullptr)
        return;

    const auto& inputs = map->inputs;
    constexpr int in = QueltaProcessorDSPIOInput;

    auto label = [this] (const juce::String& text, juce::Rectangle<int> bounds) { xaddLabelComponent (text, bounds, darkGrey, white, textWhite); };

    xaddChannelButtons (4, [] (int i) { return juce::String ("Ch ") + C_inputNames[i]; },
                        [] (int i) { return juce::Rectangle<int> (60 + 60 * i, 10, 60, 30); });

    // Level column.
    label ("Gain", { 10, 280, 60, 50 });
    xaddBoundControl (xdial (C_horizontalSlider, xitem (inputs.XfindBlockOfClass<XParameterGain> (QueltaProcessorDSPTypeGain, 0), 0, 0, channel),
                             C_horizontalCustomSlider, { 70, 280, 150, 50 }, in, QueltaProcessorDSPTypeGain, 0, 0));
    label ("Delay", { 10, 330, 60, 50 });
    xaddBoundControl (xdial (C_dial, xitem (inputs.XfindBlockOfClass<XParameterDelay> (QueltaProcessorDSPTypeDelay, 0), 0, 0, channel),
                             C_horizontalCustomSlider, { 70, 330, 150, 50 }, in, QueltaProcessorDSPTypeDelay, 0, 0));
    label ("Mute", { 10, 380, 60, 30 });
    xaddBoundControl (xbutton (xitem (inputs.XfindBlockOfClass<XParameterMute> (QueltaProcessorDSPTypeMute, 1), 0, 0, channel),
                               { 70, 380, 150, 30 }, in, QueltaProcessorDSPTypeMute, 1, 0, 0, false));

    // Low-pass, then high-pass 150 to the right.
    for (const auto& [kind, x, header] : { std::tuple<int, int, const char*> { QueltaProcessorDSPTypeLPF, 300, "LowPass" },
                                           std::tuple<int, int, const char*> { QueltaProcessorDSPTypeHPF, 450, "HighPass" } })
    {
        auto* bypassBlock = inputs.XfindBlockOfClass<XParameterHLPF> ((QueltaProcessorDSPType) kind, 0);
        xaddBoundControl (xbutton (xitem (bypassBlock, 61, 0, channel), { x, 280, 60, 20 }, in, kind, 0, 61, 0, true));
        label ("Type", { x, 300, 60, 30 });
        label ("Freq", { x, 330, 60, 90 });
        label ("Slope", { x, 420, 60, 30 });
        label (header, { x + 60, 280, 80, 20 });

        auto* block = inputs.XfindBlockOfClass<XParameterHLPF> ((QueltaProcessorDSPType) kind, 0);
        xaddBoundControl (xdial (C_dial, xitem (block, 0, 0, channel), C_optionBox, { x + 60, 300, 80, 30 }, in, kind, 0, 0));
        xaddBoundControl (xdial (C_dial, xitem (block, 1, 0, channel), C_roundDial, { x + 60, 330, 80, 90 }, in, kind, 0, 1));
        xaddBoundControl (xdial (C_dial, xitem (block, 2, 0, channel), C_optionBox, { x + 60, 420, 80, 30 }, in, kind, 0, 2));
    }

    // Compressor.
    auto* compressor = inputs.XfindBlockOfClass<XParameterComperssor> (QueltaProcessorDSPTypeCompressor, 0);
    xaddBoundControl (xbutton (xitem (compressor, 61, 0, channel), { 600, 280, 60, 20 }, in, QueltaProcessorDSPTypeCompressor, 0, 61, 0, true));
    label ("Threshold", { 600, 300, 60, 50 });
    label ("Attack", { 600, 350, 60, 50 });
    label ("Release", { 600, 400, 60, 50 });
    label ("Ratio", { 600, 450, 60, 30 });
    label ("Comprossor", { 660, 280, 180, 20 });

    int width = 900;
    int bottom = 350;

    if (compressor != nullptr)
    {
        const std::tuple<int, int, int, int> dials[] = { { 0, 300, 50, C_horizontalCustomSlider }, { 1, 350, 50, C_horizontalCustomSlider },
                                                         { 2, 400, 50, C_horizontalCustomSlider }, { 3, 450, 30, C_optionBox } };

        for (const auto& [p, y, h, type] : dials)
            xaddBoundControl (xdial (C_dial, xitem (compressor, p, 0, channel), type, { 660, y, 120, h }, in, QueltaProcessorDSPTypeCompressor, 0, p));

        bottom = 450;

        if (auto* meterItem = xitem (compressor, 4, 0, channel))
        {
            XBound m;
            m.objectType = C_verticalMeter;
            m.item = meterItem;
            m.bounds = { 780, 300, 60, 150 };
            m.properties = { { 7, darkGrey }, { 8, white }, { 9, textWhite } };
            m.subscribe = true;
            xaddBoundControl (m);

            bottom = 480;
            width = 850;

            XBound led;
            led.objectType = C_led;
            led.item = meterItem;
            led.bounds = { 780, 450, 60, 30 };
            led.properties = { { 7, darkGrey }, { 8, white }, { 9, textWhite }, { 22, juce::var (10) }, { 32, juce::var (true) } };
            xaddBoundControl (led);
        }
    }

    const int B = bottom;

    // Parametric EQ.
    xaddPEQColumns (in, 0, { 10, B - 10 }, 8);
    const int height = B + 320;

    // Shelving filters on the same rows.
    label ("LowShelf", { 550, B, 60, 30 });
    label ("HighShelf", { 610, B, 60, 30 });

    if (auto* low = inputs.XfindBlockOfClass<XParameterHLShelf> (QueltaProcessorDSPTypeLowShelf, 0))
        xaddFilterColumn (low, 550, B + 30, in, QueltaProcessorDSPTypeLowShelf, 0, 61, 0);

    if (auto* high = inputs.XfindBlockOfClass<XParameterHLShelf> (QueltaProcessorDSPTypeHighShelf, 0))
        xaddFilterColumn (high, 610, B + 30, in, QueltaProcessorDSPTypeHighShelf, 0, 61, 0);

    xclose (width, height);
}

//==============================================================================
// Input compressor (panel type 6)

void XProcessorControlPanelK7::xaddInputCompressorComponents()
{
    if (map == nullptr)
        return;

    const auto& inputs = map->inputs;
    constexpr int in = QueltaProcessorDSPIOInput;
    int X = 20, Y = 50, width = 0, bottom = 0;
    int rightOfA = 0, extraOfA = 0, bottomOfB = 0;

    for (int i = 0; i < 4; ++i)
    {
        auto label = [this] (const juce::String& text, juce::Rectangle<int> bounds) { xaddLabelComponent (text, bounds, darkGrey, white, textWhite); };

        label (juce::String ("CH ") + C_inputNames[i], { X, Y, 240, 20 });

        auto bound = [i] (XBound c) { c.linkChannel = i; return c; };
        auto* bypassBlock = inputs.XfindBlockOfClass<XParameterComperssor> (QueltaProcessorDSPTypeCompressor, 0);
        xaddBoundControl (bound (xbutton (xitem (bypassBlock, 61, 0, i), { X, Y + 20, 60, 20 }, in, QueltaProcessorDSPTypeCompressor, 0, 61, 0, true)));
        label ("Threshold", { X, Y + 40, 60, 50 });
        label ("Attack", { X, Y + 90, 60, 50 });
        label ("Release", { X, Y + 140, 60, 50 });
        label ("Ratio", { X, Y + 190, 60, 30 });
        label ("Comprossor", { X + 60, Y + 20, 180, 20 });

        auto* block = inputs.XfindBlockOfClass<XParameterComperssor> (QueltaProcessorDSPTypeCompressor, 0);
        int right = X + 60, blockBottom = Y + 90, extra = 120;

        if (block != nullptr)
        {
            const std::tuple<int, int, int, int> dials[] = { { 0, 40, 50, C_horizontalCustomSlider }, { 1, 90, 50, C_horizontalCustomSlider },
                                                             { 2, 140, 50, C_horizontalCustomSlider }, { 3, 190, 30, C_optionBox } };

            for (const auto& [p, dy, h, type] : dials)
                xaddBoundControl (bound (xdial (C_dial, xitem (block, p, 0, i), type, { X + 60, Y + dy, 120, h }, in, QueltaProcessorDSPTypeCompressor, 0, p)));

            right = X + 180;
            extra = 60;
            blockBottom = Y + 190;

            if (auto* meterItem = xitem (block, 4, 0, i))
            {
                XBound m;
                m.objectType = C_verticalMeter;
                m.item = meterItem;
                m.bounds = { X + 180, Y + 40, 60, 150 };
                m.properties = { { 7, darkGrey }, { 8, white }, { 9, textWhite } };
                m.subscribe = true;
                xaddBoundControl (m);

                XBound led;
                led.objectType = C_led;
                led.item = meterItem;
                led.bounds = { X + 180, Y + 190, 60, 30 };
                led.properties = { { 7, darkGrey }, { 8, white }, { 9, textWhite }, { 22, juce::var (10) }, { 32, juce::var (true) } };
                xaddBoundControl (led);
                blockBottom = Y + 220;
            }
        }

        switch (i)
        {
            case 0:
                rightOfA = right;
                extraOfA = extra;
                X = rightOfA + extraOfA + 20;
                break;

            case 1:
                bottomOfB = blockBottom;
                width = right + extra + 10;
                X = 20;
                Y = bottomOfB + 20;
                break;

            case 2:
                X = right + extra + 20;
                break;

            default:
                bottom = blockBottom;
                break;
        }
    }

    xclose (width, bottom + 10);
}

//==============================================================================
// Output user filter (panel type 7)

void XProcessorControlPanelK7::xaddOutputUserFilterComponents()
{
    if (map == nullptr)
        return;

    const auto& outputs = map->outputs;
    constexpr int out = QueltaProcessorDSPIOOutput;

    auto label = [this] (const juce::String& text, juce::Rectangle<int> bounds) { xaddLabelComponent (text, bounds, darkGrey, white, textWhite); };

    xaddChannelButtons (8, [] (int i) { return "Ch " + juce::String (i + 1); },
                        [] (int i) { return juce::Rectangle<int> (60 + 60 * i, 10, 60, 30); });

    // Level column.
    label ("Gain", { 10, 280, 60, 50 });
    xaddBoundControl (xdial (C_horizontalSlider, xitem (outputs.XfindBlockOfClass<XParameterGain> (QueltaProcessorDSPTypeGain, 0), 0, 0, channel),
                             C_horizontalCustomSlider, { 70, 280, 120, 50 }, out, QueltaProcessorDSPTypeGain, 0, 0));
    label ("Delay", { 10, 330, 60, 50 });
    xaddBoundControl (xdial (C_dial, xitem (outputs.XfindBlockOfClass<XParameterDelay> (QueltaProcessorDSPTypeDelay, 0), 0, 0, channel),
                             C_horizontalCustomSlider, { 70, 330, 120, 50 }, out, QueltaProcessorDSPTypeDelay, 0, 0));
    label ("Mute", { 10, 380, 60, 30 });
    xaddBoundControl (xbutton (xitem (outputs.XfindBlockOfClass<XParameterMute> (QueltaProcessorDSPTypeMute, 0), 0, 0, channel),
                               { 70, 380, 120, 30 }, out, QueltaProcessorDSPTypeMute, 0, 0, 0, false));

    // Magic settings: two high shelves, two all-pass filters.
    label ("Magic Settings", { 200, 280, 530, 20 });
    label ("Level", { 200, 320, 60, 50 });
    label ("Freq", { 200, 370, 60, 50 });
    label ("BW(Oct)", { 200, 420, 60, 50 });
    label ("Bypass", { 200, 470, 60, 20 });
    label ("HighHelf-A", { 260, 300, 100, 20 });
    label ("HighHelf-B", { 360, 300, 100, 20 });

    for (int column = 0; column < 2; ++column)
    {
        const int x = 260 + 100 * column;

        if (auto* shelf = outputs.XfindBlockOfClass<XParameterHLShelf> (QueltaProcessorDSPTypeHighShelf, column))
        {
            xaddBoundControl (xdial (C_verticalSlider, xitem (shelf, 0, 0, channel), C_horizontalCustomSlider, { x, 320, 100, 50 }, out, QueltaProcessorDSPTypeHighShelf, column, 0));
            xaddBoundControl (xdial (C_dial, xitem (shelf, 1, 0, channel), C_horizontalCustomSlider, { x, 370, 100, 50 }, out, QueltaProcessorDSPTypeHighShelf, column, 1));
            xaddBoundControl (xdial (C_dial, xitem (shelf, 2, 0, channel), C_horizontalCustomSlider, { x, 420, 100, 50 }, out, QueltaProcessorDSPTypeHighShelf, column, 2));
            xaddBoundControl (xbutton (xitem (shelf, 61, 0, channel), { x, 470, 100, 20 }, out, QueltaProcessorDSPTypeHighShelf, column, 61, 0, false));
        }
    }

    label ("Freq", { 470, 320, 60, 50 });
    label ("BW(Oct)", { 470, 370, 60, 50 });
    label ("Bypass", { 470, 420, 60, 20 });
    label ("All Pass-A", { 530, 300, 100, 20 });
    label ("All Pass-B", { 630, 300, 100, 20 });

    int B = 370;

    for (int column = 0; column < 2; ++column)
    {
        const int x = 530 + 100 * column;

        if (auto* allPass = outputs.XfindBlockOfClass<XParameterAllPassSecond> (QueltaProcessorDSPTypeAllPass, column))
        {
            xaddBoundControl (xdial (C_dial, xitem (allPass, 0, 0, channel), C_horizontalCustomSlider, { x, 320, 100, 50 }, out, QueltaProcessorDSPTypeAllPass, column, 0));
            xaddBoundControl (xdial (C_dial, xitem (allPass, 1, 0, channel), C_horizontalCustomSlider, { x, 370, 100, 50 }, out, QueltaProcessorDSPTypeAllPass, column, 1));
            xaddBoundControl (xbutton (xitem (allPass, 2, 0, channel), { x, 420, 100, 20 }, out, QueltaProcessorDSPTypeAllPass, column, 2, 0, false));

            if (column == 1)
                B = 440;
        }
    }

    // System settings.
    const int Y = B + 60;
    label ("System Settings", { 10, Y, 660, 20 });
    xaddPEQColumns (out, 0, { 10, Y + 20 }, 4);
    const int height = Y + 360;

    label ("Level", { 370, Y + 60, 60, 110 });
    label ("Freq", { 370, Y + 170, 60, 80 });
    label ("BW(Oct)", { 370, Y + 250, 60, 80 });
    label ("Bypass", { 370, Y + 330, 60, 20 });
    label ("LowShelf-A", { 430, Y + 20, 60, 40 });
    label ("LowShelf-B", { 490, Y + 20, 60, 40 });
    label ("HighShelf-A", { 550, Y + 20, 60, 40 });
    label ("HighShelf-B", { 610, Y + 20, 60, 40 });

    const std::tuple<int, int, int> shelves[] = { { QueltaProcessorDSPTypeLowShelf, 0, 430 }, { QueltaProcessorDSPTypeLowShelf, 1, 490 },
                                                  { QueltaProcessorDSPTypeHighShelf, 2, 550 }, { QueltaProcessorDSPTypeHighShelf, 3, 610 } };

    for (const auto& [kind, index, x] : shelves)
        if (auto* shelf = outputs.XfindBlockOfClass<XParameterHLShelf> ((QueltaProcessorDSPType) kind, index))
            xaddFilterColumn (shelf, x, Y + 60, out, kind, index, 61, 0);

    xclose (830, height);
}

void XProcessorControlPanelK7::xopenSpeakerParameterDialog (int ioType)
{
    auto* dialog = XSpeakerParameterDialog::XgetInstance (deviceID, map, ioType);
    const auto title = XSpeakerParameterDialog::XgetTitle (ioType);
    XModalDialog::XdisplayModalDialog (dialog, title, true, false, 0);
    const auto at = dialog != nullptr && dialog->isShowing() ? dialog->getScreenPosition() : juce::Point<int>();
    XLogger::Xlog (XLogLevelInfo, "XProcessorControlPanelK7->xopenSpeakerParameterDialog: \"" + title + "\" opened for "
                                      + juce::String (map != nullptr ? (int) map->outNum : 0) + " outputs, "
                                      + (dialog != nullptr ? juce::String (dialog->getWidth()) + " x " + juce::String (dialog->getHeight()) : juce::String ("no dialog"))
                                      + " at "
                                      + juce::String (at.x) + ", " + juce::String (at.y));
}
