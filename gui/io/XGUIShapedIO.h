#pragma once

#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"

/** Where a point kind finds its three shapes (input, output, in-out) and its two colours
    (free, connected): addresses of the shared GUI constants, read at paint time. */
struct XPointLook
{
    juce::Path* const* input;
    juce::Path* const* output;
    juce::Path* const* inOut;
    const juce::Colour* plain;
    const juce::Colour* connected;
};

/**
    An IO point view drawn as its kind's tab: the input, output or in-out shape of the model's
    behaviour, filled in the drop-highlight, selection, connected or free colour (first match
    wins); a red rectangle without an IO model or for any other behaviour. The DSP local and
    control-logic point kinds are this view with their own look.

    Message thread only.

    @see XGUIIO, XGUIConstant
*/
class XGUIShapedIO : public XGUIIO
{
public:
    XGUIShapedIO (XComponent* model, const XPointLook& look);

    void paint (juce::Graphics& g) override;

    /** The fill colour now. */
    juce::Colour XgetFillColour() const;

    /** The looks of the schematic point kinds. */
    static const XPointLook C_localAudioLook, C_localControlLook, C_localLogicLook;
    static const XPointLook C_ctlLogicLook, C_ctlNumericLook, C_ctlByteStreamLook;

private:
    const XPointLook look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIShapedIO)
};

/** The point view of one look, under the name the factory knows it by. */
template <const XPointLook& Look>
class XGUIShapedIOKind : public XGUIShapedIO
{
public:
    explicit XGUIShapedIOKind (XComponent* model) : XGUIShapedIO (model, Look) {}
};

using XGUIDSPLocalAudioIO = XGUIShapedIOKind<XGUIShapedIO::C_localAudioLook>;
using XGUIDSPLocalControlIO = XGUIShapedIOKind<XGUIShapedIO::C_localControlLook>;
using XGUIDSPLocalLogicIO = XGUIShapedIOKind<XGUIShapedIO::C_localLogicLook>;
using XGUICTLLogicIO = XGUIShapedIOKind<XGUIShapedIO::C_ctlLogicLook>;
using XGUICTLNumericIO = XGUIShapedIOKind<XGUIShapedIO::C_ctlNumericLook>;
using XGUICTLByteStreamIO = XGUIShapedIOKind<XGUIShapedIO::C_ctlByteStreamLook>;

/**
    A wire view stroked in its kind's colour (DSP local wires and control-logic wires) instead
    of black; selection, loop highlight and everything else are the wire view's, and a wire
    leaving either returns to its kind's colour.

    Message thread only.
*/
class XGUIColouredLink : public XGUILink
{
public:
    XGUIColouredLink (XComponent* model, const juce::Colour& colour);

protected:
    juce::Colour xnormalColour() const override     { return colour; }

private:
    const juce::Colour& colour;
};

template <const juce::Colour& Colour>
class XGUIColouredLinkKind : public XGUIColouredLink
{
public:
    explicit XGUIColouredLinkKind (XComponent* model) : XGUIColouredLink (model, Colour) {}
};
