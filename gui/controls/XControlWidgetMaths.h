#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/**
    The arithmetic of the control widgets, kept free of any component so that it can be checked
    on its own: the effective range, the fader, stepper and meter geometry, the maps between
    pointer travel and raw UI values, the selector's items and the press-and-hold schedule of
    momentary buttons.

    Every map works in 64-bit integers: a control's range may span the whole 32-bit scale
    (-2147483647 to 2147483647), whose width does not fit an int. A range of zero width or a
    track without room answers "no value" instead of dividing.
*/
namespace XControlWidgetMaths
{
    /** The range a widget works with. */
    struct XRange
    {
        int maximum = 0;
        int minimum = 0;
        int step = 1;
    };

    /** The model's MAX, MIN and STEP narrowed by the bound parameter's definition (when there
        is one): the smaller maximum, the larger minimum, the definition's step when the model's
        is unset or finer. A step of 0 or less counts as 1. */
    XRange XeffectiveRange (int modelMax, int modelMin, int modelStep,
                            bool hasDefinition, int definitionMax, int definitionMin, int definitionStep);

    /** v limited to [minimum, maximum] (first to at most maximum, then to at least minimum). */
    int XclampValue (juce::int64 v, int minimum, int maximum) noexcept;

    /** (v - minimum) / (maximum - minimum) as a float; 0 for an empty range. */
    float XvalueFraction (int v, int minimum, int maximum) noexcept;

    /** (maximum - v) * travel / (maximum - minimum), truncated; 0 for an empty range. */
    int XdistanceFromTop (int v, int minimum, int maximum, int travel) noexcept;

    /** (v - minimum) * travel / (maximum - minimum), truncated; 0 for an empty range. */
    int XdistanceFromStart (int v, int minimum, int maximum, int travel) noexcept;

    /** The value for a pointer at p along a track of length travel (p limited to 0 ... travel):
        minimum + (maximum - minimum) * p / travel, or with fromTop (D - p) instead of p, in
        doubles and truncated toward zero. False (value untouched) when travel is 0 or less,
        p is not a number or the range is empty. */
    bool XvalueAtTrackPosition (double p, double travel, int minimum, int maximum, bool fromTop, int& value) noexcept;

    //==============================================================================
    /** Where a thumb and its track lie inside a widget. */
    struct XThumbGeometry
    {
        int trackX = 0, trackY = 0, trackWidth = 0, trackHeight = 0;
        int thumbX = 0, thumbY = 0, thumbWidth = 0, thumbHeight = 0;
    };

    /** A vertical fader of size (w, h) with a text band of labelHeight; narrowCap for the
        coloured fader (cap 0.4 of the thumb width instead of 0.7). The thumb's y is its lowest
        position (track height less thumb height). */
    XThumbGeometry XverticalFaderGeometry (int w, int h, int labelHeight, bool narrowCap) noexcept;

    /** A horizontal fader; the thumb starts at (3, 6). */
    XThumbGeometry XhorizontalFaderGeometry (int w, int h, int labelHeight, bool narrowCap) noexcept;

    /** The up and down buttons of a stepper, its value label and, with steps, its 1x, 5x and 10x
        buttons. */
    struct XStepperGeometry
    {
        juce::Rectangle<int> track, up, down, label;
        juce::Rectangle<int> steps[3];
    };

    XStepperGeometry XstepperGeometry (int w, int h, bool withSteps) noexcept;

    //==============================================================================
    /** One entry of a selector: its raw UI value and item id (i * step + 1). */
    struct XSelectorItem
    {
        int value = 0;
        int id = 0;
    };

    /** The selector's value items over [minimum, maximum] in steps: at most 501; tooMany is set
        when the range holds more. Items whose value or id would leave the 32-bit scale are not
        listed. */
    juce::Array<XSelectorItem> XselectorItems (int minimum, int maximum, int step, bool& tooMany);

    /** The raw UI value a selector item id stands for: minimum for an id of 0 or less, else
        id + minimum - 1 limited to maximum. */
    int XselectorValueForId (int id, int minimum, int maximum) noexcept;

    /** The id (value - minimum + 1) of a value, or 0 when it does not fit an int. */
    int XselectorIdForValue (int value, int minimum) noexcept;

    //==============================================================================
    /** The segments of a meter: how many are drawn and the size of one. */
    struct XMeterGeometry
    {
        int count = 0;
        int segmentWidth = 0;
        int segmentHeight = 0;
    };

    /** Meter types 1 and 3 are vertical, 2 and 4 horizontal; any other type answers previous
        unchanged. ledCount outside 1 ... 32 counts as 16 (0 or less) or 32 (more). */
    XMeterGeometry XmeterGeometry (int meterType, int width, int height, int labelHeight, int ledCount,
                                   XMeterGeometry previous) noexcept;

    /** The number of lit segments: count * (value - minimum) / (maximum - minimum), held to
        0 ... count. An empty range lights everything at or above its end, nothing below. */
    int XmeterLitCount (int value, int minimum, int maximum, int count) noexcept;

    //==============================================================================
    /**
        The timing of a press-and-hold button: ON at the press, held at least holdTime ms, and
        with a repeat time above 0 alternating OFF and ON while held (OFF after
        max(H, R - H), ON again after max(2H, R), each cycle from the last ON). The owner gives
        it a monotonic clock, the writes and a one-shot timer; it asks the owner which end the
        control holds now.

        Message thread only.
    */
    class XPressHoldSchedule
    {
    public:
        /** What the control holds now: on, off, or neither end. */
        enum class XHeld { on, off, other };

        std::function<juce::int64()> clock;
        std::function<void (bool on)> write;
        std::function<XHeld()> held;
        std::function<void (int ms)> startTimer;
        std::function<void()> stopTimer;

        void XsetTimes (int holdMs, int repeatMs) noexcept   { holdTime = holdMs; repeatTime = repeatMs; }

        /** Writes ON and plans the hold and the repeats. */
        void Xpress();

        /** Ends the repeats; OFF now, or once the hold time has passed. */
        void Xrelease();

        /** The timer ran out. */
        void XtimerFired();

        /** The press was lost without a release (covered, mode change, focus lost, the view
            going away): the timer stops and OFF is written when the hold left the control ON. */
        void XcancelPress();

        /** True from a press until its final OFF or its cancellation. */
        bool XisActive() const noexcept   { return active; }

        juce::int64 releaseAllowedTime = 0;
        juce::int64 nextOnTime = 0;
        juce::int64 nextOffTime = 0;

    private:
        void xwrite (bool on);
        void xplanCycle (juce::int64 now);
        void xstartFor (juce::int64 due, juce::int64 now);

        int holdTime = 50;
        int repeatTime = 0;
        bool wroteOn = false;
        bool active = false;
    };
}
