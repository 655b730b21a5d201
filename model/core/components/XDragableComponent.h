#pragma once

#include "model/core/components/XExpandableComponent.h"

/**
    The common base of every item that can be placed, dragged, dropped and pasted on control
    panels (controls and drawing items). Editors recognise panel items by this type. It adds
    no state and no behaviour.
*/
class XDragableComponent : public XExpandableComponent
{
public:
    XDragableComponent() = default;
    ~XDragableComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDragableComponent)
};
