#pragma once

class XBaseContainer;

/** A swipe gesture over a display; no gesture of the desktop displays produces one. */
enum QueltaSwipeType : int
{
    QueltaSwipeTypeNone = 0
};

/** What a display asks of the panel that hosts it. Message thread. */
class XSelectableDisplayListener
{
public:
    virtual ~XSelectableDisplayListener() = default;

    virtual void XdisplaySelectedRequest (XBaseContainer* container) = 0;
    virtual void XdisplayPresetModifiedRequest (unsigned short preset) = 0;
    virtual void XdisplaySwipeRequest (QueltaSwipeType swipe) = 0;

    /** Change the zoom by delta. */
    virtual void XdisplayZoomChangeRequest (float delta) = 0;
};
