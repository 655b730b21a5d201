#pragma once

class XBaseObject;

/**
    How the views of a control follow it: its online availability changed (enabled tells whether
    the control may be operated), or its value or display text changed. A control calls its
    listeners on the message thread, last registered first; a listener may remove itself while
    it is being called.

    @see XControlBaseComponent
*/
class XControlComponentListener
{
public:
    virtual ~XControlComponentListener() = default;

    virtual void XcontrolComponentOnlineStatusChangedHandler (XBaseObject* control, bool enabled) = 0;
    virtual void XcontrolComponentValueChangedHandler (XBaseObject* control) = 0;
};
