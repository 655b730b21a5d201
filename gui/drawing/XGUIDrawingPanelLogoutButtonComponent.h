#pragma once

#include "gui/drawing/XGUIDrawingPageButtonComponent.h"

/**
    A page button that asks for a logout from the current panel instead of a page.

    Message thread only.
*/
class XGUIDrawingPanelLogoutButtonComponent : public XGUIDrawingPageButtonComponent
{
public:
    explicit XGUIDrawingPanelLogoutButtonComponent (XComponent* model) : XGUIDrawingPageButtonComponent (model) {}
    ~XGUIDrawingPanelLogoutButtonComponent() override = default;

protected:
    void xnotifyRelease() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingPanelLogoutButtonComponent)
};
