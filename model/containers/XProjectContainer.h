#pragma once

#include "model/containers/XUndoableContainer.h"

/**
    The project document: the devices of a site and the project-wide lists. Components find
    their project by walking up their parents to it, and it answers the requests that concern
    more than one device.

    So far only its identity as a container is here (accepted child elements, kind, flags);
    its members, file format and device rules come with the documents.

    Message thread only.
*/
class XProjectContainer : public XUndoableContainer
{
public:
    XProjectContainer();
    ~XProjectContainer() override = default;

    /** The child element names a project accepts, in order. */
    static const juce::String C_allowedChildElementNames[15];

    static constexpr int C_containerKind = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectContainer)
};
