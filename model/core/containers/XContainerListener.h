#pragma once

#include <juce_core/juce_core.h>

class XBaseObject;

/**
    What the views of a container hear about it: children added and removed, the container's
    size and panel background, and the start and end of an undo.

    A view registers itself in both listener lists of the container it shows
    (XBaseContainer::XaddContainerListener does both, each at most once). The container tells
    its listeners the last registered first, on the message thread, while the change happens.

    @see XBaseContainer
*/
class XContainerListener
{
public:
    virtual ~XContainerListener() = default;

    /** A child was added (it is in the container already). */
    virtual void XchildAddedHandler (XBaseObject* child) = 0;

    /** A child was removed; it may be deleted right after this call unless the undo buffer
        keeps it, so a view must drop its pointers to it now. */
    virtual void XchildRemovedHandler (XBaseObject* child) = 0;

    /** The container's size changed to width x height. */
    virtual void XcontainerSizeChangedHandler (int width, int height) = 0;

    /** A panel's background colour or image changed. */
    virtual void XcontainerBackgroundChangedHandler (juce::String& colourName, juce::String& imageName) = 0;

    /** An undo starts: the additions and removals that follow belong to it. */
    virtual void XcontainerUndoOperationStart() = 0;

    /** The undo that started last has ended. */
    virtual void XcontainerUndoOperationEnd() = 0;
};
