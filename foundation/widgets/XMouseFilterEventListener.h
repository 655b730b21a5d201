#pragma once

/** The kind of a filtered mouse event. */
enum QueltaMouseEventType : int
{
    QueltaMouseEventNone = 0,
    QueltaMouseEventMove = 1,
    QueltaMouseEventSelectionDrag = 2,
    QueltaMouseEventThumbDrag = 3
};

/**
    Hears the coalesced mouse events of XMouseMoveEventFilter: at most one per 40 ms burst,
    carrying the latest event's four values. Message thread.
*/
class XMouseFilterEventListener
{
public:
    virtual ~XMouseFilterEventListener() = default;

    virtual void XmouseFilterEventHandler (QueltaMouseEventType type, int value1, int value2, int value3, int value4) = 0;
};
