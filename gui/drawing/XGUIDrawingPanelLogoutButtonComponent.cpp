#include "gui/drawing/XGUIDrawingPanelLogoutButtonComponent.h"

#include "model/drawing/XDrawingPanelLogoutButtonComponent.h"

void XGUIDrawingPanelLogoutButtonComponent::xnotifyRelease()
{
    if (dynamic_cast<XDrawingPanelLogoutButtonComponent*> (model) != nullptr)
        pageButtonListeners.call ([] (XGUIDrawingPageButtonListener& l) { l.XpanelLogoutPressedHandler(); });
}
