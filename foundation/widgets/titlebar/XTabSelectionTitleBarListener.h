#pragma once

#include <juce_core/juce_core.h>

/** Told which tab of an XTabSelectionTitleBar became current. Message thread. */
class XTabSelectionTitleBarListener
{
public:
    virtual ~XTabSelectionTitleBarListener() = default;

    virtual void XtitleBarSelectionChanged (int tabIndex, const juce::String& tabName) = 0;
};
