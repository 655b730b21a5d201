#pragma once

#include "foundation/widgets/property/XPropertyInputBoxListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The root of the property editors: each shows one property value of the selected objects and
    reports committed changes to its listeners. An editor is not a component itself; its owner
    places the component XgetPropertyUI hands out.

    Shared rules: a mixed editor (several objects with differing values) shows "<-->" and reports
    a commit even when the value did not change, so one value can be applied to all; enabled and
    disabled editors use the two background colours.

    Message thread only.

    @see XPropertyInputBoxListener
*/
class XPropertyInputBox
{
public:
    XPropertyInputBox();
    virtual ~XPropertyInputBox();

    /** Store the value, then apply it to the editor's components. */
    virtual void XsetVisible (bool shouldBeVisible);
    virtual void XsetSizeAndPosition (int newX, int newY, int newWidth, int newHeight);
    virtual void XsetSize (int newWidth, int newHeight);
    virtual void XsetPosition (int newX, int newY);

    virtual void XsetEnable (bool enabled) = 0;
    virtual juce::Component* XgetPropertyUI() = 0;

    /** Switches the display to the mixed state ("<-->"). */
    virtual void XsetMultipleDataValue() = 0;

    /** The height the editor needs, placed at the given width in a row of the given height, to
        show its value whole; most editors keep the row's height. */
    virtual int XheightAtWidth (int width, int rowHeight) { juce::ignoreUnused (width); return rowHeight; }

    void XaddPropertyInputBoxListener (XPropertyInputBoxListener* listener);
    void XremovePropertyInputBoxListener (XPropertyInputBoxListener* listener);

    /** Several objects are shown and their values differ. */
    bool XisMixed() const noexcept { return multiple && ! valuesEqual; }

    /** The background colour of an enabled (true) or disabled editor. */
    static juce::Colour XgetBackgroundColour (bool enabled) noexcept;

    static const juce::Colour C_enabledBackgroundColour;
    static const juce::Colour C_disabledBackgroundColour;

    /** The text every editor shows for mixed values. */
    static const juce::String C_mixedText;

    int propertyID = -1;
    bool multiple = false;
    bool valuesEqual = true;
    bool visible = false;
    int x = 0, y = 0, width = 0, height = 0;

protected:
    /** Lays the editor's components out for the stored bounds; the default gives the top
        component the whole area. */
    virtual void xlayout();

    /** Calls XpropertyDataChangedHandler with the property ID and value on every listener. */
    void xreportValue (juce::var value);

private:
    juce::ListenerList<XPropertyInputBoxListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XPropertyInputBox)
};
