#pragma once

#include "model/identities/parameter/QueltaControlGraphType.h"

class XBaseObject;

/** How the views of a graph control follow it: values of one graph type (0 to 9) changed, or
    all may have changed (10). Called on the message thread, last registered first. */
class XControlGraphComponentListener
{
public:
    virtual ~XControlGraphComponentListener() = default;
    virtual void XcontrolGraphComponentValueChangedHandler (XBaseObject* graph, QueltaControlGraphType type) = 0;
};
