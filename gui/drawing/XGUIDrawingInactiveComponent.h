#pragma once

#include "gui/drawing/XGUIDrawingComponent.h"

/**
    The passive drawing items (ellipse, image, label, line, rectangle): they show themselves
    and do nothing in control mode.

    Message thread only.
*/
class XGUIDrawingInactiveComponent : public XGUIDrawingComponent
{
public:
    explicit XGUIDrawingInactiveComponent (XComponent* model) : XGUIDrawingComponent (model) {}
    ~XGUIDrawingInactiveComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingInactiveComponent)
};
