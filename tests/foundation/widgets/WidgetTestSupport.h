#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/widgets/property/XPropertyInputBoxListener.h"

// Helpers shared by the widget tests: synthetic mouse events and a recording property listener.
namespace HVWidgetTest
{
    /** A mouse event on a component at (x, y) with the given buttons, as the toolkit would send
        it for a press that started at (downX, downY). */
    inline juce::MouseEvent XmouseEvent (juce::Component& component, float x, float y, juce::ModifierKeys mods,
                                         float downX = 0.0f, float downY = 0.0f)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, { x, y }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now,
                                 { downX, downY }, now, 1, false);
    }

    inline const juce::ModifierKeys C_left { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys C_right { juce::ModifierKeys::rightButtonModifier };

    /** Records every property report as "id=value". */
    struct XPropertyRecorder final : XPropertyInputBoxListener
    {
        void XpropertyDataChangedHandler (int id, juce::var& value) override
        {
            reports.add (juce::String (id) + "=" + value.toString());
            values.add (value);
        }

        juce::StringArray reports;
        juce::Array<juce::var> values;
    };
}
