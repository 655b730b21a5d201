#pragma once

#include "gui/io/XGUIIO.h"

/** How a system drawing's point looks: its shape family (or picture) and its colour pair. */
enum class XSystemIOLook : int
{
    plain = 0,
    networkAudio, networkLogic, systemAudio, systemLogic, networkControl, systemControl,
    ethernet, rs232, rs485, pot, usb
};

/**
    The view of one port of a device or system component in the system drawing: the IO point
    view with its own look. Audio, logic and control ports are drawn as their family's input,
    output or in-out tab, blue for system ports and grey for network ports; Ethernet, RS-232,
    RS-485, potentiometer and USB ports as their picture on a pink background. The plain kind
    is a white (selected: red) rounded rectangle. Everything but the painting is XGUIIO's.

    Message thread only.

    @see XGUIIO
*/
class XGUISystemIO : public XGUIIO
{
public:
    explicit XGUISystemIO (XComponent* model, XSystemIOLook look = XSystemIOLook::plain);

    void paint (juce::Graphics& g) override;

    /** The fill colour of a point of this look now (drop highlight, selection, connected, plain). */
    juce::Colour XgetFillColour() const;

    const XSystemIOLook look;

protected:
    /** The plain look: a white (selected: red) rounded rectangle. */
    void xpaintPlain (juce::Graphics& g);

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUISystemIO)
};

/** The system point view of one look, under the name the factory knows it by. */
template <XSystemIOLook Look>
class XGUISystemIOKind : public XGUISystemIO
{
public:
    explicit XGUISystemIOKind (XComponent* model) : XGUISystemIO (model, Look) {}
};

using XGUISystemNetworkAudioIO = XGUISystemIOKind<XSystemIOLook::networkAudio>;
using XGUISystemNetworkLogicIO = XGUISystemIOKind<XSystemIOLook::networkLogic>;
using XGUISystemAudioIO = XGUISystemIOKind<XSystemIOLook::systemAudio>;
using XGUISystemLogicIO = XGUISystemIOKind<XSystemIOLook::systemLogic>;
using XGUISystemNetworkControlIO = XGUISystemIOKind<XSystemIOLook::networkControl>;
using XGUISystemControlIO = XGUISystemIOKind<XSystemIOLook::systemControl>;
using XGUISystemEthernetIO = XGUISystemIOKind<XSystemIOLook::ethernet>;
using XGUISystemRS232IO = XGUISystemIOKind<XSystemIOLook::rs232>;
using XGUISystemRS485IO = XGUISystemIOKind<XSystemIOLook::rs485>;
using XGUISystemPotIO = XGUISystemIOKind<XSystemIOLook::pot>;
using XGUISystemUSBIO = XGUISystemIOKind<XSystemIOLook::usb>;
