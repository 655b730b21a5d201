#pragma once

#include "gui/controls/XGUIControlMiniControlComponent.h"

/** A mini-panel knob: takes controls bound to Virentol parameters that suit a dial (mini control type dial, or dial or button). */
class XGUIControlMiniDialComponent : public XGUIControlMiniControlComponent
{
public:
    explicit XGUIControlMiniDialComponent (XComponent* model) : XGUIControlMiniControlComponent (model) {}
    ~XGUIControlMiniDialComponent() override = default;

    bool xcheckDropOkay (XDragAndDropData* data) override;


private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlMiniDialComponent)
};
