#pragma once

#include "gui/controls/XGUIControlCANControlComponent.h"

/** A CAN-panel knob: takes controls bound to parameters of its own Devozi device that suit a dial. */
class XGUIControlCANDialComponent : public XGUIControlCANControlComponent
{
public:
    explicit XGUIControlCANDialComponent (XComponent* model) : XGUIControlCANControlComponent (model) {}
    ~XGUIControlCANDialComponent() override = default;

    bool xcheckDropOkay (XDragAndDropData* data) override;


private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlCANDialComponent)
};
