#pragma once

#include "gui/controls/XGUIControlCANControlComponent.h"

/** A CAN-panel button: takes controls bound to parameters of its own Devozi device that suit a button. */
class XGUIControlCANButtonComponent : public XGUIControlCANControlComponent
{
public:
    explicit XGUIControlCANButtonComponent (XComponent* model) : XGUIControlCANControlComponent (model) {}
    ~XGUIControlCANButtonComponent() override = default;

    bool xcheckDropOkay (XDragAndDropData* data) override;


private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlCANButtonComponent)
};
