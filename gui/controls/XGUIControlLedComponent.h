#pragma once

#include "gui/controls/XGUIControlComponent.h"

class XControlLedComponent;

/**
    The view of an LED control: one lamp, lit when the value has reached the threshold (or,
    reversed, while it stays below), dim (the same colour at alpha 76) otherwise. A value
    change repaints the lamp only when its state changed.

    Message thread only.

    @see XControlLedComponent
*/
class XGUIControlLedComponent : public XGUIControlComponent
{
public:
    explicit XGUIControlLedComponent (XComponent* model);
    ~XGUIControlLedComponent() override;

    void XobjectInitialize() override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void XcontrolComponentValueChangedHandler (XBaseObject* control) override;

    XControlLedComponent* XgetLedModel() const noexcept;

    juce::Colour onColour, dimColour;
    bool lit = false;

    /** What the last value change asked to repaint (empty: nothing). */
    juce::Rectangle<int> lastRepaintArea;

    static constexpr juce::uint8 C_dimAlpha = 76;

private:
    void xreadColours();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlLedComponent)
};
