#include "model/drawing/XDrawingWebBrowserComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"

const juce::String XDrawingWebBrowserComponent::C_WebUrlTag { " WEB_URL=\"" };
const juce::String XDrawingWebBrowserComponent::C_WebShowMenuTag { " WEB_MENU=\"" };
const juce::String XDrawingWebBrowserComponent::C_WebShowReloadTag { " WEB_RELOAD=\"" };
const juce::String XDrawingWebBrowserComponent::C_WebShowBackTag { " WEB_BACK=\"" };
const juce::String XDrawingWebBrowserComponent::C_WebShowForwardTag { " WEB_FORWARD=\"" };

//==============================================================================
// Initialisation and cloning

void XDrawingWebBrowserComponent::XobjectInitialize()
{
    homeURL.clear();
    showMenuBar = reloadButton = backButton = forwardButton = false;
    XExpandableComponent::XobjectInitialize();
    pasteTargets |= C_panelPasteTargets;
    width = C_defaultWidth;
    height = C_defaultHeight;
}

void XDrawingWebBrowserComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* browser = dynamic_cast<XDrawingWebBrowserComponent*> (target);

    if (browser == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDrawingWebBrowserComponent::XobjectClone: Invalid object type!");
        return;
    }

    browser->homeURL = homeURL;
    browser->showMenuBar = showMenuBar;
    browser->reloadButton = reloadButton;
    browser->backButton = backButton;
    browser->forwardButton = forwardButton;
}

//==============================================================================
// XML

bool XDrawingWebBrowserComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    homeURL = XAttributeReader::XreadText (*element, xnameOf (C_WebUrlTag));
    showMenuBar = XAttributeReader::XreadFlag (*element, xnameOf (C_WebShowMenuTag));
    reloadButton = XAttributeReader::XreadFlag (*element, xnameOf (C_WebShowReloadTag));
    backButton = XAttributeReader::XreadFlag (*element, xnameOf (C_WebShowBackTag));
    forwardButton = XAttributeReader::XreadFlag (*element, xnameOf (C_WebShowForwardTag));
    return true;
}

bool XDrawingWebBrowserComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteText (stream, C_WebUrlTag, homeURL)
        && xwriteFlag (stream, C_WebShowMenuTag, showMenuBar)
        && xwriteFlag (stream, C_WebShowReloadTag, reloadButton)
        && xwriteFlag (stream, C_WebShowBackTag, backButton)
        && xwriteFlag (stream, C_WebShowForwardTag, forwardButton);
}

//==============================================================================
// Properties

bool XDrawingWebBrowserComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    const bool readOnly = xrowsReadOnly (flag1, flag2);

    list.XaddPropertyData (XDrawingPropertyRows::C_homeURL, readOnly, homeURL);
    list.XaddPropertyData (XDrawingPropertyRows::C_showMenuBar, readOnly, showMenuBar);

    // Without the menu bar the buttons have no place to show: they read false, whatever is stored.
    const bool buttonsReadOnly = readOnly || ! showMenuBar;
    list.XaddPropertyData (XDrawingPropertyRows::C_reloadButton, buttonsReadOnly, showMenuBar && reloadButton);
    list.XaddPropertyData (XDrawingPropertyRows::C_backButton, buttonsReadOnly, showMenuBar && backButton);
    list.XaddPropertyData (XDrawingPropertyRows::C_forwardButton, buttonsReadOnly, showMenuBar && forwardButton);
    return true;
}

bool XDrawingWebBrowserComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XExpandableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id == XDrawingPropertyRows::C_homeURL)
    {
        homeURL = value.toString();
        XpropagateParentModifiedState (true);
        return true;
    }

    bool* flag = id == XDrawingPropertyRows::C_showMenuBar   ? &showMenuBar
               : id == XDrawingPropertyRows::C_reloadButton  ? &reloadButton
               : id == XDrawingPropertyRows::C_backButton    ? &backButton
               : id == XDrawingPropertyRows::C_forwardButton ? &forwardButton
                                                             : nullptr;

    if (flag == nullptr || (bool) value == *flag)
        return false;

    *flag = (bool) value;

    if (flag == &showMenuBar && ! showMenuBar)
        reloadButton = backButton = forwardButton = false;

    XpropagateParentModifiedState (true);
    return true;
}
