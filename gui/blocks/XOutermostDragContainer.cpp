#include "gui/blocks/XOutermostDragContainer.h"

juce::DragAndDropContainer* XfindOutermostDragContainer (juce::Component& component)
{
    auto* outermost = dynamic_cast<juce::DragAndDropContainer*> (&component);

    for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* container = dynamic_cast<juce::DragAndDropContainer*> (c))
            outermost = container;

    return outermost;
}
