#include "gui/blocks/XGUICanvasHost.h"
#include "foundation/XFastCast.h"

#include "model/core/XBaseObject.h"

XGUICanvasHost* XGUICanvasHost::XfindHost (XBaseObject* container)
{
    return XfastCast<XGUICanvasHost> (container);
}
