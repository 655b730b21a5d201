#include "model/drawing/XDrawingPageLogoutButtonComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"

bool XDrawingPageLogoutButtonComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XDrawingPageButtonComponent::XloadPropertyAttributes (list, flag1, flag2);
    list.XremovePropertyData (XDrawingPropertyRows::C_screenName);
    return true;
}
