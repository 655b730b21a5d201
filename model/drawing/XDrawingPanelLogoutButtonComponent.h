#pragma once

#include "model/drawing/XDrawingPageButtonComponent.h"

/**
    The "Panel Access Logout Button": a page button without a target page that ends the user's access to the whole panel. It saves and
    loads everything a page button does (a page name a file gave it included) but offers no
    "Screen Name" row.

    Message thread only.
*/
class XDrawingPanelLogoutButtonComponent : public XDrawingPageButtonComponent
{
public:
    XDrawingPanelLogoutButtonComponent() = default;
    ~XDrawingPanelLogoutButtonComponent() override = default;

    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingPanelLogoutButtonComponent)
};
