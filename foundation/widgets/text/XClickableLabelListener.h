#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Told of presses and releases on an XClickableLabel. Message thread. */
class XClickableLabelListener
{
public:
    virtual ~XClickableLabelListener() = default;

    virtual void XclickableLabelMouseUp (const juce::MouseEvent&) = 0;
    virtual void XclickableLabelMouseDown (const juce::MouseEvent&) {}
};
