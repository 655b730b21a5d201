// The web fragments of the drawing items: shapes, lines, pictures, labels and page buttons
// (the two logout buttons are page buttons). Part of the classes named in each function.

#include "model/web/XWebFragment.h"
#include "model/core/components/XWebText.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/drawing/XDrawingEllipseComponent.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingLineComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/drawing/XDrawingPageLogoutButtonComponent.h"
#include "model/drawing/XDrawingPanelLogoutButtonComponent.h"
#include "model/drawing/XDrawingRectangleComponent.h"
#include "foundation/XUtility.h"

using namespace XWebFragment;

namespace
{
    /** Head, type line and common fields of a drawing item's entry; false when the common
        fields could not be written (the head and type line stay, as for every class). */
    bool xbeginEntry (XSizableComponent& item, const juce::String& objectType, juce::OutputStream* htmlStream,
                      juce::OutputStream* scriptStream, XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
    {
        XWebText::Xwrite (scriptStream, XentryHead (objectIndex));
        XWebText::Xwrite (scriptStream, XobjectLine (objectType, item.componentID));
        return item.XSizableComponent::XgenerateWebFiles (htmlStream, scriptStream, parameterMap, pageIndex, objectIndex);
    }

    juce::String xwebLabel (const juce::String& text)
    {
        return XWebText::XquoteForScript (XUtility::XconvertLabelStringToWebLabelString (text));
    }
}

bool XDrawingEllipseComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                  XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    if (! xbeginEntry (*this, fillArea ? "SolidEllipse" : "Ellipse", htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    XWebText::Xwrite (scriptStream, "lineThickness:" + juce::String (lineThickness) + ", halfWidth:" + juce::String (width / 2)
                                        + ", halfHeight:" + juce::String (height / 2) + "\n");
    XWebText::Xwrite (scriptStream, C_entryEnd);
    XWebText::Xwrite (htmlStream, "   <!-- Ellipse -->\n");
    XWebText::Xwrite (htmlStream, XelementLine ("XEllipseObject", componentID, "_Obj", true));
    return true;
}

bool XDrawingRectangleComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                    XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    if (! xbeginEntry (*this, fillArea ? "SolidRectangle" : "Rectangle", htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    XWebText::Xwrite (scriptStream, "lineThickness:" + juce::String (lineThickness) + "\n");
    XWebText::Xwrite (scriptStream, C_entryEnd);
    XWebText::Xwrite (htmlStream, "   <!-- Rectangle -->\n");
    XWebText::Xwrite (htmlStream, XelementLine ("XRectangleObject", componentID, "_Obj", true));
    return true;
}

bool XDrawingLineComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                               XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    if (! xbeginEntry (*this, "Line", htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    XWebText::Xwrite (scriptStream, "lineThickness:" + juce::String (lineThickness) + "\n");
    XWebText::Xwrite (scriptStream, C_entryEnd);
    XWebText::Xwrite (htmlStream, "   <!-- Line -->\n");
    XWebText::Xwrite (htmlStream, XelementLine ("XLineObject", componentID, "_Obj", true));
    return true;
}

bool XDrawingImageComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    if (! xbeginEntry (*this, "Image", htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    XWebText::Xwrite (scriptStream, "image:" + XWebText::XquoteForScript (image.name) + "\n");
    XWebText::Xwrite (scriptStream, C_entryEnd);
    XWebText::Xwrite (htmlStream, "   <!-- Image -->\n");
    XWebText::Xwrite (htmlStream, XelementLine ("XImageObject", componentID, "_Obj", true));
    return true;
}

bool XDrawingLabelComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    if (! xbeginEntry (*this, "Label", htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    const auto text = xwebLabel (labelText);
    XWebText::Xwrite (scriptStream, "objLabel:" + text + ", labelText:" + text);
    XWebText::Xwrite (scriptStream, C_entryEnd);
    XWebText::Xwrite (htmlStream, "   <!-- Label -->\n");
    XWebText::Xwrite (htmlStream, XopenLine ("XLabelObject", componentID, "_Obj"));
    XWebText::Xwrite (htmlStream, XelementLine ("XLabelName", componentID, "_Name") + "   </div>\n");
    return true;
}

bool XDrawingPageButtonComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                     XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex)
{
    const juce::String objectType (buttonType == 1 ? "PageButton" : buttonType == 2 ? "PageImageButton" : "");

    if (! xbeginEntry (*this, objectType, htmlStream, scriptStream, parameterMap, pageIndex, objectIndex))
        return false;

    if (buttonType == 2)
        XWebText::Xwrite (scriptStream, "image:" + XWebText::XquoteForScript (image.name) + ", ");

    // A logout button ends the browser's session with the site (every entered page is
    // closed again). A page button names the page's file as the site compiler writes it; a
    // name that gives no file (empty, say) leads to ".html", which the login page refuses.
    juce::String target ("cgi/XLogin.php?LOGOUT=1");

    if (dynamic_cast<XDrawingPageLogoutButtonComponent*> (this) == nullptr && dynamic_cast<XDrawingPanelLogoutButtonComponent*> (this) == nullptr)
    {
        const auto fileName = XVirentolSMDevice::XgetWebPageFileName (pageName);
        target = "cgi/XLogin.php?PAGE=" + (fileName.isEmpty() ? juce::String (".html") : fileName);
    }

    XWebText::Xwrite (scriptStream, "objLabel:" + xwebLabel (buttonLabel) + ", page:" + XWebText::XquoteForScript (target) + "\n");
    XWebText::Xwrite (scriptStream, C_entryEnd);
    XWebText::Xwrite (htmlStream, "   <!-- Page Button -->\n");
    XWebText::Xwrite (htmlStream, XopenLine ("XButtonObject", componentID, "_Obj"));
    XWebText::Xwrite (htmlStream, XelementLine ("XButtonName", componentID, "_Name"));
    XWebText::Xwrite (htmlStream, XelementLine ("XButtonAction", componentID, "_Action") + "   </div>\n");
    return true;
}
