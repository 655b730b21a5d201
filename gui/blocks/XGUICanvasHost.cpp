#include "gui/blocks/XGUICanvasHost.h"

#include "model/core/XBaseObject.h"

XGUICanvasHost* XGUICanvasHost::XfindHost (XBaseObject* container)
{
    return dynamic_cast<XGUICanvasHost*> (container);
}
