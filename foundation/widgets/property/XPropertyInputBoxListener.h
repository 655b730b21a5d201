#pragma once

#include <juce_core/juce_core.h>

/** Receives the committed changes of property editors: the editor's property ID and the new
    value. Message thread; the last added listener first. */
class XPropertyInputBoxListener
{
public:
    virtual ~XPropertyInputBoxListener() = default;

    virtual void XpropertyDataChangedHandler (int propertyID, juce::var& value) = 0;
};
