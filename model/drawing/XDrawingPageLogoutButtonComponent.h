#pragma once

#include "model/drawing/XDrawingPageButtonComponent.h"

/**
    The "Control Page Logout Button": a page button without a target page that ends the user's access to the current page. It saves and
    loads everything a page button does (a page name a file gave it included) but offers no
    "Screen Name" row.

    Message thread only.
*/
class XDrawingPageLogoutButtonComponent : public XDrawingPageButtonComponent
{
public:
    XDrawingPageLogoutButtonComponent() = default;
    ~XDrawingPageLogoutButtonComponent() override = default;

    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingPageLogoutButtonComponent)
};
