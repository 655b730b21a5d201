#pragma once

#include "gui/drawing/XGUIDrawingPageButtonComponent.h"

/**
    A page button that asks for a logout from the current page instead of a page.

    Message thread only.
*/
class XGUIDrawingPageLogoutButtonComponent : public XGUIDrawingPageButtonComponent
{
public:
    explicit XGUIDrawingPageLogoutButtonComponent (XComponent* model) : XGUIDrawingPageButtonComponent (model) {}
    ~XGUIDrawingPageLogoutButtonComponent() override = default;

protected:
    void xnotifyRelease() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingPageLogoutButtonComponent)
};
