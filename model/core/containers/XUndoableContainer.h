#pragma once

#include "model/core/containers/XNamedContainer.h"

#include <deque>

/** What one undo entry records. */
enum QueltaUndoActionType : int
{
    QueltaUndoActionTypeAdd = 1,
    QueltaUndoActionTypeModify = 2,
    QueltaUndoActionTypeRemove = 3,
    QueltaUndoActionTypeGroupStart = 4
};

/**
    A named container with an undo buffer: every added or removed child, and every object an
    editor is about to change, is recorded in groups, and one call takes the newest group back.
    There is no redo. Documents and control panels are undoable containers.

    Objects held by modify and remove entries carry their undoHeld flag, so that a container
    removing them does not delete them; the buffer deletes them when the entry is dropped.

    Message thread only.
*/
class XUndoableContainer : public XNamedContainer
{
public:
    XUndoableContainer() = default;

    /** Drops the buffer (freeing what it holds) before the children go. */
    ~XUndoableContainer() override;

    void XaddChild (XBaseObject* child) override;
    void XremoveChild (XBaseObject* child) override;
    using XBaseContainer::XremoveChild;
    void XclearContainer() override;

    //==============================================================================
    /** Opens a new undo group, unless recording is suspended, a multi-object group is open or
        the newest entry already opens a group. */
    void XpushUndoBufferStart();

    /** Records one entry: an added object, a removed object (now held by the buffer) or a copy
        of an object about to be modified. Nothing while loading or undoing. */
    void XpushUndoBuffer (QueltaUndoActionType type, XBaseObject* object);

    /** Takes back the newest group. */
    void XperformUndoAction();

    /** Drops every entry, newest first, deleting the objects the entries hold. */
    void XclearUndoBuffer();

    /** The number of entries, group markers included. */
    int XgetUndoBufferSize() const noexcept { return (int) undoBuffer.size(); }

    //==============================================================================
    /** Set while an undo runs; suspends recording. */
    bool undoing = false;

    /** Set by a view while one user operation touches several objects; suspends group markers. */
    bool groupOpen = false;

    /** Set while the container's XML is loaded; suspends recording. */
    bool loading = false;

private:
    struct UndoEntry
    {
        QueltaUndoActionType action;
        XBaseObject* object;
        bool owned;
    };

    bool xrecordingSuspended() const noexcept { return loading || undoing; }
    void xundoLink (QueltaUndoActionType action, XBaseObject* linkObject);
    void xforgetObject (XBaseObject* object);
    void xappendEntry (QueltaUndoActionType action, XBaseObject* object, bool owned);

    std::deque<std::unique_ptr<UndoEntry>> undoBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUndoableContainer)
};
