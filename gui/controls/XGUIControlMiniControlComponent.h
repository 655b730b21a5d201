#pragma once

#include "gui/controls/XGUIControlComponent.h"

/**
    The base of the placeholders that stand for the hardware buttons and knobs of a mini panel (the panel of a Virentol mini device):
    filled green while a parameter is bound, pink otherwise, with the control's mini label over it.
    Parameters are bound by dropping control widgets on the placeholder; "Clear Control" (popup
    item 90) unbinds them. There is no run-time display.

    Message thread only.
*/
class XGUIControlMiniControlComponent : public XGUIControlComponent
{
public:
    explicit XGUIControlMiniControlComponent (XComponent* model) : XGUIControlComponent (model) {}
    ~XGUIControlMiniControlComponent() override = default;

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlMiniControlComponent)
};
