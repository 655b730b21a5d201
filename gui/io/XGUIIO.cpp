#include "gui/io/XGUIIO.h"

#include "gui/base/XGUIConstant.h"
#include "model/core/connectivity/XIO.h"

XGUIIO::XGUIIO (XComponent* modelToShow)
    : XGUIComponent (modelToShow)
{
}

XGUIIO::~XGUIIO() = default;

XIO* XGUIIO::XgetIOModel() const noexcept
{
    return dynamic_cast<XIO*> (model);
}

void XGUIIO::XobjectInitialize()
{
    XGUIComponent::XobjectInitialize();
    XobtainDataFromModel();
}

void XGUIIO::XobtainDataFromModel()
{
    if (auto* point = XgetIOModel())
        ioBehavior = point->direction;
}

void XGUIIO::XaddIOListener (XGUIIOListener* listener)
{
    if (listener != nullptr)
        ioListeners.add (listener);
}

void XGUIIO::XremoveIOListener (XGUIIOListener* listener)
{
    ioListeners.remove (listener);
}

//==============================================================================
void XGUIIO::XtriggerContainerSelect()
{
    ioListeners.call ([this] (XGUIIOListener& l) { l.XguiIOSingleSelectRequestHandler (this); });
}

void XGUIIO::XtriggerContainerToggleSelect()
{
    ioListeners.call ([this] (XGUIIOListener& l) { l.XguiIOToggleSelectRequestHandler (this); });
}

void XGUIIO::XtriggerContainerStartMultipleSelect()
{
    ioListeners.call ([] (XGUIIOListener& l) { l.XguiIOStartSelectRequestHandler(); });
}

void XGUIIO::XtriggerContainerMulitpleSelect()
{
    ioListeners.call ([this] (XGUIIOListener& l) { l.XguiIOMultipleSelectRequestHandler (this); });
}

void XGUIIO::XtriggerContainerEndMultipleSelect()
{
    ioListeners.call ([] (XGUIIOListener& l) { l.XguiIOEndSelectRequestHandler(); });
}

void XGUIIO::XtriggerContainerDeSelect()
{
    ioListeners.call ([this] (XGUIIOListener& l) { l.XguiIODeSelectRequestHandler (this); });
}

//==============================================================================
void XGUIIO::XinstantiateGUIChildObject()
{
    setBounds (ioX, ioY, ioWidth, ioHeight);
}

void XGUIIO::XrefreshGUIObject()
{
    setBounds (ioX, ioY, ioWidth, ioHeight);
    repaint();
}

void XGUIIO::XsetSelectState (bool state)
{
    if (state == selected)
        return;

    XGUIComponent::XsetSelectState (state);
    repaint();
}

void XGUIIO::paint (juce::Graphics& g)
{
    auto* point = XgetIOModel();
    auto colour = XGUIConstant::C_localIOColour;

    if (dropHighlight)
        colour = XGUIConstant::C_allowDropIOColour;
    else if (selected)
        colour = XGUIConstant::C_highlightedIOColour;
    else if (point != nullptr && point->connected)
        colour = XGUIConstant::C_localIOConnectedColour;

    g.setColour (colour);
    g.fillRect (getLocalBounds());
}

void XGUIIO::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    if (event.mods.isCtrlDown() || event.mods.isCommandDown())
        XtriggerContainerToggleSelect();
    else
        XtriggerContainerSelect();
}
