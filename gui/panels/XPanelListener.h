#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What a panel asks of its parent panel or the console: save it, close it, its display was
    selected, a preset of its display was modified. Message thread; the last registered first. */
class XPanelListener
{
public:
    virtual ~XPanelListener() = default;

    virtual void XpanelSaveHandler (juce::Component* panel) = 0;
    virtual void XpanelCloseHandler (juce::Component* panel) = 0;
    virtual void XpanelSelectedRequestHandler (juce::Component* panel) = 0;
    virtual void XpanelPresetModifiedRequestHandler (unsigned short preset) = 0;
};
