#include "gui/controls/XControlWidgetMaths.h"

#include <cmath>

namespace XControlWidgetMaths
{
    XRange XeffectiveRange (int modelMax, int modelMin, int modelStep,
                            bool hasDefinition, int definitionMax, int definitionMin, int definitionStep)
    {
        XRange range { modelMax, modelMin, modelStep };

        if (hasDefinition)
        {
            range.maximum = juce::jmin (modelMax, definitionMax);
            range.minimum = juce::jmax (modelMin, definitionMin);
            range.step = (modelStep == 2147483647 || modelStep < definitionStep) ? definitionStep : modelStep;
        }

        if (range.step <= 0)
            range.step = 1;

        return range;
    }

    int XclampValue (juce::int64 v, int minimum, int maximum) noexcept
    {
        if (v > maximum)
            v = maximum;

        if (v < minimum)
            v = minimum;

        return (int) v;
    }

    float XvalueFraction (int v, int minimum, int maximum) noexcept
    {
        const auto span = (juce::int64) maximum - minimum;
        return span == 0 ? 0.0f : (float) ((double) ((juce::int64) v - minimum) / (double) span);
    }

    int XdistanceFromTop (int v, int minimum, int maximum, int travel) noexcept
    {
        const auto span = (juce::int64) maximum - minimum;
        return span == 0 ? 0 : (int) (((juce::int64) maximum - v) * travel / span);
    }

    int XdistanceFromStart (int v, int minimum, int maximum, int travel) noexcept
    {
        const auto span = (juce::int64) maximum - minimum;
        return span == 0 ? 0 : (int) (((juce::int64) v - minimum) * travel / span);
    }

    bool XvalueAtTrackPosition (double p, double travel, int minimum, int maximum, bool fromTop, int& value) noexcept
    {
        const auto span = (double) ((juce::int64) maximum - minimum);

        if (! (travel > 0.0) || span == 0.0 || std::isnan (p))
            return false;

        // In doubles throughout, cut toward zero only at the end: a fine drag of a fraction of
        // a pixel moves the value by a fraction of a pixel's worth.
        p = juce::jlimit (0.0, travel, p);
        const auto along = fromTop ? travel - p : p;
        const auto exact = (double) minimum + span * along / travel;
        value = XclampValue ((juce::int64) exact, juce::jmin (minimum, maximum), juce::jmax (minimum, maximum));
        return true;
    }

    //==============================================================================
    XThumbGeometry XverticalFaderGeometry (int w, int h, int labelHeight, bool narrowCap) noexcept
    {
        XThumbGeometry g;
        g.trackX = 3;
        g.trackY = 3;
        g.trackWidth = w - 6;
        g.trackHeight = h - labelHeight - 3;

        auto tw = (int) (0.6 * (w - 6));

        if ((w - 6) - tw < 6)
            tw = w - 12;
        else if ((w - 6) - tw > 30)
            tw = w - 36;

        auto c = narrowCap ? (int) (0.4 * tw) : (int) (0.7 * tw);
        c = juce::jmax (c, 15);

        g.thumbWidth = tw;
        g.thumbHeight = c <= g.trackHeight ? c : g.trackHeight - 2;
        g.thumbX = ((w - 6) - tw) / 2 + 3;
        g.thumbY = g.trackHeight - g.thumbHeight;
        return g;
    }

    XThumbGeometry XhorizontalFaderGeometry (int w, int h, int labelHeight, bool narrowCap) noexcept
    {
        XThumbGeometry g;
        g.trackX = 3;
        g.trackY = 3;
        g.trackWidth = w - 6;
        g.trackHeight = h - labelHeight - 3;

        auto c = narrowCap ? (int) (0.4 * g.trackHeight) : (int) (0.7 * g.trackHeight);
        c = juce::jmax (c, 15);

        if (c > w - 6)
            c = w - 8;

        g.thumbWidth = c;
        g.thumbHeight = g.trackHeight - 6;
        g.thumbX = 3;
        g.thumbY = 6;
        return g;
    }

    XStepperGeometry XstepperGeometry (int w, int h, bool withSteps) noexcept
    {
        XStepperGeometry g;
        const auto b = (int) (0.2 * (w - 6));
        const auto rowHeight = withSteps ? (int) (0.7 * (h - 6)) : h - 6;

        g.track = { 3, 3, w - 6, rowHeight };
        g.up = { 3, 3, b, rowHeight };
        g.down = { w - 3 - b, 3, b, rowHeight };
        g.label = { b + 3, 3, w - 2 * b - 6, rowHeight };

        if (withSteps)
        {
            const auto f = (w - 6) / 3;

            for (int i = 0; i < 3; ++i)
                g.steps[i] = { 3 + i * f, rowHeight + 3, f, h - rowHeight - 6 };
        }

        return g;
    }

    //==============================================================================
    juce::Array<XSelectorItem> XselectorItems (int minimum, int maximum, int step, bool& tooMany)
    {
        juce::Array<XSelectorItem> items;
        const juce::int64 st = juce::jmax (1, step);
        auto n = ((juce::int64) maximum - minimum) / st;
        tooMany = n > 500;

        if (tooMany)
            n = 500;

        for (juce::int64 i = 0; i <= n; ++i)
        {
            const auto value = minimum + i * st;
            const auto id = i * st + 1;

            if (value > std::numeric_limits<int>::max() || id > std::numeric_limits<int>::max())
                break;

            items.add ({ (int) value, (int) id });
        }

        return items;
    }

    int XselectorValueForId (int id, int minimum, int maximum) noexcept
    {
        if (id <= 0)
            return minimum;

        return (int) juce::jmin ((juce::int64) id + minimum - 1, (juce::int64) maximum);
    }

    int XselectorIdForValue (int value, int minimum) noexcept
    {
        const auto id = (juce::int64) value - minimum + 1;
        return id > std::numeric_limits<int>::max() || id < std::numeric_limits<int>::min() ? 0 : (int) id;
    }

    //==============================================================================
    XMeterGeometry XmeterGeometry (int meterType, int width, int height, int labelHeight, int ledCount,
                                   XMeterGeometry previous) noexcept
    {
        const auto w = width - 10;
        const auto h = height - labelHeight - 10;
        auto n = ledCount > 32 ? 32 : (ledCount > 0 ? ledCount : 16);
        XMeterGeometry g = previous;

        if (meterType == 1 || meterType == 3)
        {
            g.segmentWidth = w;
            g.segmentHeight = (h - 2 * n + 2) / n;

            if (g.segmentHeight <= 1)
            {
                g.segmentHeight = 2;
                n = h / 4;
            }
        }
        else if (meterType == 2 || meterType == 4)
        {
            g.segmentHeight = h;
            g.segmentWidth = (width - 2 * n - 8) / n;

            if (g.segmentWidth <= 1)
            {
                g.segmentWidth = 2;
                n = w / 4;
            }
        }
        else
        {
            return previous;
        }

        g.count = juce::jmax (0, n);
        return g;
    }

    int XmeterLitCount (int value, int minimum, int maximum, int count) noexcept
    {
        const auto span = (juce::int64) maximum - minimum;

        if (span <= 0)
            return value >= maximum ? count : 0;

        const auto lit = (juce::int64) count * ((juce::int64) value - minimum) / span;
        return (int) juce::jlimit ((juce::int64) 0, (juce::int64) count, lit);
    }

    //==============================================================================
    void XPressHoldSchedule::xwrite (bool on)
    {
        wroteOn = on;

        if (write)
            write (on);
    }

    void XPressHoldSchedule::xplanCycle (juce::int64 now)
    {
        releaseAllowedTime = now + holdTime;

        if (repeatTime < 2 * holdTime)
        {
            nextOffTime = now + holdTime;
            nextOnTime = now + 2 * holdTime;
        }
        else
        {
            nextOffTime = now + repeatTime - holdTime;
            nextOnTime = now + repeatTime;
        }
    }

    void XPressHoldSchedule::xstartFor (juce::int64 due, juce::int64 now)
    {
        if (startTimer)
            startTimer ((int) juce::jlimit ((juce::int64) 1, (juce::int64) std::numeric_limits<int>::max(), due - now));
    }

    void XPressHoldSchedule::Xpress()
    {
        active = true;
        xwrite (true);
        const auto now = clock();

        if (stopTimer)
            stopTimer();

        releaseAllowedTime = now + holdTime;
        nextOnTime = nextOffTime = 0;

        if (repeatTime > 0)
        {
            xplanCycle (now);
            xstartFor (nextOffTime, now);
        }
    }

    void XPressHoldSchedule::Xrelease()
    {
        if (stopTimer)
            stopTimer();

        nextOnTime = nextOffTime = 0;

        if (held() == XHeld::off)
        {
            active = false;
            return;
        }

        const auto now = clock();

        if (now < releaseAllowedTime)
        {
            xstartFor (releaseAllowedTime, now);
        }
        else
        {
            xwrite (false);
            releaseAllowedTime = 0;
            active = false;
        }
    }

    void XPressHoldSchedule::XtimerFired()
    {
        const auto now = clock();

        if (stopTimer)
            stopTimer();

        const auto c = held();

        if (c == XHeld::off && nextOnTime != 0)
        {
            if (now < nextOnTime)
            {
                xstartFor (nextOnTime, now);
                return;
            }

            xwrite (true);
            xplanCycle (now);
            xstartFor (nextOffTime, now);
            return;
        }

        if (c == XHeld::on && nextOffTime != 0)
        {
            if (now < nextOffTime)
            {
                xstartFor (nextOffTime, now);
                return;
            }

            xwrite (false);
            releaseAllowedTime = 0;
            nextOffTime = 0;
            xstartFor (nextOnTime, now);
            return;
        }

        if (c == XHeld::off)
        {
            active = false;
            return;
        }

        if (releaseAllowedTime != 0)
        {
            if (now < releaseAllowedTime)
            {
                xstartFor (releaseAllowedTime, now);
                return;
            }

            xwrite (false);
            releaseAllowedTime = nextOnTime = nextOffTime = 0;
            active = false;
        }
    }

    void XPressHoldSchedule::XcancelPress()
    {
        if (stopTimer)
            stopTimer();

        const auto leftOn = active && wroteOn && held() != XHeld::off;
        releaseAllowedTime = nextOnTime = nextOffTime = 0;
        active = false;

        if (leftOn)
            xwrite (false);
    }
}
