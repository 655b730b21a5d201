#include "model/core/containers/XNamedContainer.h"

XNamedContainer::~XNamedContainer()
{
    xdeleteChildren();
}

void XNamedContainer::XaddChild (XBaseObject* child)
{
    XBaseContainer::XaddChild (child);
    XpropagateParentModifiedState (true);
}

void XNamedContainer::XremoveChild (XBaseObject* child)
{
    XBaseContainer::XremoveChild (child);
    XpropagateParentModifiedState (true);
}

bool XNamedContainer::XpropagateChildModifiedState (bool state)
{
    modified = state;

    if (state)
        sendChangeMessage();

    for (auto* child : children)
        if (auto* component = dynamic_cast<XComponent*> (child))
            component->XpropagateChildModifiedState (state);

    return true;
}

void XNamedContainer::changeListenerCallback (juce::ChangeBroadcaster*)
{
    modified = true;
    sendChangeMessage();
}
