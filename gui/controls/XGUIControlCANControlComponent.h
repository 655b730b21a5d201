#pragma once

#include "gui/controls/XGUIControlComponent.h"

/**
    The base of the placeholders that stand for the hardware buttons and knobs of a CAN panel (the panel of one Devozi processor):
    filled green while a parameter is bound, pink otherwise.
    Parameters are bound by dropping control widgets on the placeholder; "Clear Control" (popup
    item 90) unbinds them. There is no run-time display.

    Message thread only.
*/
class XGUIControlCANControlComponent : public XGUIControlComponent
{
public:
    explicit XGUIControlCANControlComponent (XComponent* model) : XGUIControlComponent (model) {}
    ~XGUIControlCANControlComponent() override = default;

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlCANControlComponent)
};
