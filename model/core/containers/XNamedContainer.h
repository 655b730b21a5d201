#pragma once

#include "model/core/containers/XBaseContainer.h"
#include "model/core/components/XNamedComponent.h"

/**
    A container that is also a named, sizable component: it can be placed, named and saved
    with the component attributes, and its modified state rises from any child to the top of
    the document. The project's lists are named containers; documents and panels build on it
    through XUndoableContainer.

    Message thread only.
*/
class XNamedContainer : public XBaseContainer,
                        public XNamedComponent
{
public:
    XNamedContainer() = default;

    /** Deletes the children while the component part still exists. */
    ~XNamedContainer() override;

    /** The base add, then the container is marked modified. */
    void XaddChild (XBaseObject* child) override;

    /** The base remove, then the container is marked modified. */
    void XremoveChild (XBaseObject* child) override;
    using XBaseContainer::XremoveChild;

    /** Stores the state, broadcasts when true, and hands it to every component child. */
    bool XpropagateChildModifiedState (bool state) override;

    /** A watched object changed: the container is modified and tells its views. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    bool XholdsChildren() const noexcept override                   { return true; }
    XUniqueName* XgetChildNameRegistry() const noexcept override    { return XgetNameRegistry(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNamedContainer)
};
