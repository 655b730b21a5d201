#pragma once

#include "gui/base/XGUISizableComponent.h"

/**
    The step between a sizable canvas object and the draggable objects of control panels and
    drawings; it adds nothing of its own, so that the class tree matches the model's
    (XExpandableComponent).

    Message thread only.

    @see XGUIDragableComponent
*/
class XGUIExpandableComponent : public XGUISizableComponent
{
public:
    explicit XGUIExpandableComponent (XComponent* model) : XGUISizableComponent (model) {}
    ~XGUIExpandableComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIExpandableComponent)
};
