#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XGUIControlButtonComponent.h"
#include "gui/controls/XGUIControlDialComponent.h"
#include "gui/controls/XGUIControlMeterComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

#include <vector>

// The control-panel widgets at panel scale: 500 widgets made through the factory and drawn, one
// drag step of a knob, 200 meters following device values at 20 Hz, and a crosspoint page of
// 4,096 buttons.

namespace
{
    constexpr int C_dialObjectID = 112000;
    constexpr int C_meterObjectID = 112003;
    constexpr int C_buttonObjectID = 112005;

    struct XBenchWidgetWorld
    {
        XBenchWidgetWorld()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XGUIConstant::XinitializeConstant();
        }

        static XBenchWidgetWorld& XgetInstance()
        {
            static XBenchWidgetWorld C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
    };

    /** Controls of the given kinds on a grid, their views made by the factory on one parent. */
    struct XBenchPanel
    {
        XBenchPanel (int count, int cell, std::function<int (int)> kindOf)
        {
            XBenchWidgetWorld::XgetInstance();
            const auto columns = juce::jmax (1, 1200 / cell);
            parent.setSize (1200, ((count + columns - 1) / columns) * cell);

            for (int i = 0; i < count; ++i)
            {
                std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) kindOf (i), nullptr, nullptr));
                auto* control = dynamic_cast<XControlBaseComponent*> (object.get());

                if (control == nullptr)
                    continue;

                control->x = (i % columns) * cell;
                control->y = (i / columns) * cell;
                control->width = control->height = cell - 2;
                control->uiMin = 0;
                control->uiMax = 100;
                control->uiStep = 1;
                control->fontSize = 10;

                if (auto* dial = dynamic_cast<XControlDialComponent*> (control))
                    dial->dialType = 1 + i % 12;

                if (auto* button = dynamic_cast<XControlButtonComponent*> (control))
                    button->buttonType = 1 + i % 6;

                auto* view = dynamic_cast<XGUIControlComponent*> (control->XcreateGUIObject (nullptr));

                if (view == nullptr)
                    continue;

                view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
                view->XinstantiateGUIChildObject();
                parent.addAndMakeVisible (view);
                controls.emplace_back (static_cast<XControlBaseComponent*> (object.release()));
                views.emplace_back (view);
            }
        }

        ~XBenchPanel()
        {
            parent.removeAllChildren();
            views.clear();
            controls.clear();
        }

        /** Paints the area into the panel's back buffer, as a window repaints into its own:
            the buffer is made once and cleared before each paint. */
        void xpaint (juce::Rectangle<int> area)
        {
            const auto w = juce::jmax (1, parent.getWidth()), h = juce::jmax (1, parent.getHeight());

            if (backBuffer.getWidth() != w || backBuffer.getHeight() != h)
                backBuffer = juce::Image (juce::Image::ARGB, w, h, true);
            else
                backBuffer.clear (area);

            juce::Graphics g (backBuffer);
            g.reduceClipRegion (area);
            parent.paintEntireComponent (g, false);
        }

        juce::Image backBuffer;

        juce::Component parent;
        std::vector<std::unique_ptr<XControlBaseComponent>> controls;
        std::vector<std::unique_ptr<XGUIControlComponent>> views;
    };

    int xmixedKind (int i)
    {
        static const int kinds[] = { C_dialObjectID, C_dialObjectID, C_buttonObjectID, C_meterObjectID };
        return kinds[i % 4];
    }
}

// 500 dials, buttons and meters made through the factory and placed.
static void BM_WidgetsMade500 (benchmark::State& state)
{
    for (auto _ : state)
    {
        XBenchPanel panel (500, 48, xmixedKind);
        benchmark::DoNotOptimize (panel.views.size());
        state.PauseTiming();
        panel.views.clear();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_WidgetsMade500)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

// The same 500 widgets drawn in full.
static void BM_WidgetsRepainted500 (benchmark::State& state)
{
    XBenchPanel panel (500, 48, xmixedKind);

    // The first paint of a process also finds the system's fonts (once for the whole program,
    // long before any panel is repainted): it is not part of a repaint.
    panel.xpaint (panel.parent.getLocalBounds());

    for (auto _ : state)
        panel.xpaint (panel.parent.getLocalBounds());
}
BENCHMARK (BM_WidgetsRepainted500)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (10));

// One drag step of a knob: the value sent and the thumb and text refreshed.
static void BM_WidgetDragStep (benchmark::State& state)
{
    XBenchPanel panel (1, 120, [] (int) { return C_dialObjectID; });
    auto* dial = dynamic_cast<XGUIControlDialComponent*> (panel.views.front().get());
    dial->XperformThumbAction (XControlSliderThumb::C_knob, QueltaThumbActionStart, 0, 0, 1);
    int step = 0;

    for (auto _ : state)
        dial->XperformThumbAction (XControlSliderThumb::C_knob, QueltaThumbActionDrag, 0, -(++step % 90), 0);
}
BENCHMARK (BM_WidgetDragStep)->Unit (benchmark::kMicrosecond);

// 200 meters each given a new value and redrawn where it changed, as 20 device values a second
// do; the "core" counter is the share of one core at 20 updates a second.
static void BM_Meters200At20Hz (benchmark::State& state)
{
    XBenchPanel panel (200, 60, [] (int) { return C_meterObjectID; });
    panel.parent.setVisible (true);     // meters follow values only while they are visible
    int tick = 0;
    double seconds = 0.0;

    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        ++tick;

        for (size_t i = 0; i < panel.views.size(); ++i)
        {
            auto* meter = static_cast<XGUIControlMeterComponent*> (panel.views[i].get());
            auto* control = panel.controls[i].get();
            control->displayRawValue = (int) ((tick * 7 + i * 13) % 100);
            control->displayValue = control->displayRawValue;
            meter->XcontrolComponentValueChangedHandler (control);

            // What the toolkit would paint: the bands the meter asked for.
            for (auto area : meter->lastRepaintAreas)
                panel.xpaint (area + meter->getPosition());
        }

        seconds += (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    }

    state.counters["core%"] = 100.0 * 20.0 * seconds / (double) state.iterations();
}
BENCHMARK (BM_Meters200At20Hz)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (40));

// A crosspoint page: 64 x 64 buttons made and drawn once.
static void BM_CrosspointPage4096 (benchmark::State& state)
{
    for (auto _ : state)
    {
        XBenchPanel panel (4096, 18, [] (int) { return C_buttonObjectID; });
        panel.xpaint (panel.parent.getLocalBounds());
        state.PauseTiming();
        panel.views.clear();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_CrosspointPage4096)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (2));
