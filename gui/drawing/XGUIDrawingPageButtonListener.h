#pragma once

#include <juce_core/juce_core.h>

/** What the page-button, page-log-out and panel-log-out views of a panel tell their display. */
class XGUIDrawingPageButtonListener
{
public:
    virtual ~XGUIDrawingPageButtonListener() = default;
    virtual void XpageButtonPressedHandler (const juce::String& pageName) = 0;
    virtual void XpageLogoutPressedHandler() = 0;
    virtual void XpanelLogoutPressedHandler() = 0;
};
