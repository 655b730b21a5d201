#include "gui/controls/XGUIControlLedComponent.h"

#include "model/controls/display/XControlLedComponent.h"

XGUIControlLedComponent::XGUIControlLedComponent (XComponent* ledModel)
    : XGUIControlComponent (ledModel)
{
}

XGUIControlLedComponent::~XGUIControlLedComponent() = default;

XControlLedComponent* XGUIControlLedComponent::XgetLedModel() const noexcept
{
    return dynamic_cast<XControlLedComponent*> (model);
}

void XGUIControlLedComponent::xreadColours()
{
    if (auto* led = XgetLedModel())
    {
        onColour = juce::Colours::findColourForName (led->ledColour.trim(), juce::Colours::red);

        if (led->ledColour.trim().isEmpty())
            onColour = juce::Colours::red;

        dimColour = onColour.withAlpha (C_dimAlpha);
    }
}

void XGUIControlLedComponent::XobjectInitialize()
{
    xreadColours();
    XGUIControlComponent::XobjectInitialize();
    lit = false;
}

void XGUIControlLedComponent::XobtainDataFromModel()
{
    XGUIControlComponent::XobtainDataFromModel();
    xreadColours();

    if (auto* led = XgetLedModel())
        lit = led->XisLit();
}

void XGUIControlLedComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIControlComponent::paint (g);

    if (XgetLedModel() == nullptr)
        return;

    g.setColour (lit ? onColour : dimColour);
    g.fillRoundedRectangle (5.0f, 5.0f, (float) getWidth() - 10.0f, (float) getHeight() - 10.0f, 5.0f);
}

void XGUIControlLedComponent::XcontrolComponentValueChangedHandler (XBaseObject*)
{
    auto* led = XgetLedModel();
    lastRepaintArea = {};

    if (led == nullptr || led->XisLit() == lit)
        return;

    lit = led->XisLit();
    lastRepaintArea = juce::Rectangle<int> (5, 5, getWidth() - 10, getHeight() - 10).getIntersection (getLocalBounds());

    if (! lastRepaintArea.isEmpty())
        repaint (lastRepaintArea);
}

bool XGUIControlLedComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (! XGUIControlComponent::XloadPropertyAttributes (list, flag1, flag2))
        return false;

    xaddDetailConfigRow (list, false, true);
    return true;
}

bool XGUIControlLedComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XGUIControlComponent::XupdatePropertyAttributes (id, value))
        return true;

    return id == (QueltaPropertyID) 146 && xopenDetailConfig (false);
}
