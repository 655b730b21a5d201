#include "gui/drawing/XGUIDrawingPageLogoutButtonComponent.h"

#include "model/drawing/XDrawingPageLogoutButtonComponent.h"

void XGUIDrawingPageLogoutButtonComponent::xnotifyRelease()
{
    if (dynamic_cast<XDrawingPageLogoutButtonComponent*> (model) != nullptr)
        pageButtonListeners.call ([] (XGUIDrawingPageButtonListener& l) { l.XpageLogoutPressedHandler(); });
}
