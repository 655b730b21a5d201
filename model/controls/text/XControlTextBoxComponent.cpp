#include "model/controls/text/XControlTextBoxComponent.h"
#include "foundation/XLogger.h"

void XControlTextBoxComponent::XobjectInitialize()
{
    XControlBaseComponent::XobjectInitialize();
    onlineAvailable = false;
    width = 100;
    height = 30;
}

void XControlTextBoxComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);

    if (dynamic_cast<XControlTextBoxComponent*> (target) == nullptr)
        XLogger::Xlog (XLogLevelError, "XControlTextBoxComponent::XobjectClone: Invalid object type!");
}

bool XControlTextBoxComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    return true;
}
