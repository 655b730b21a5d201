#pragma once

#include <gtest/gtest.h>

#include "foundation/dialogs/XModalDialog.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XGUIControlComponent.h"
#include "gui/support/XRecordingGUIListener.h"
#include "gui/support/XTileTestSupport.h"
#include "model/controls/XControlBaseComponent.h"
#include "network/proxy/XControlDSPProxy.h"

#include <vector>

namespace HVTest
{
    /** A parameter proxy that records what the control writes to it. */
    class XRecordingControlProxy : public XControlDSPProxy
    {
    public:
        bool XupdateNetwork (juce::var& value, bool, int interval) override
        {
            values.push_back ((int) value);
            texts.push_back (value.toString());
            intervals.push_back (interval);
            return true;
        }

        void XreadProxyDSPValueFromNetwork() override {}
        bool XisOnline() const override                     { return true; }
        bool XisSynchronized() const override               { return true; }
        XDSPParameterID* XgetParameterID() const override   { return nullptr; }
        juce::var XgetCurrentValue() const override         { return {}; }
        void XwaitForPendingUpdate() const override         {}

        std::vector<int> values;
        std::vector<juce::String> texts;
        std::vector<int> intervals;
    };

    /** Records the dialogs the widgets show instead of opening windows. */
    struct XRecordedDialogs
    {
        XRecordedDialogs()
        {
            XModalDialog::XsetPresenter ([this] (juce::Component*, const juce::String& title, bool, bool escape, int type)
            {
                shown.add (juce::String (type) + " " + title + (escape ? " esc" : ""));
            });
        }

        ~XRecordedDialogs()   { XModalDialog::XsetPresenter (nullptr); }

        juce::StringArray shown;
    };

    /** A mouse event on target (positions in its own coordinates). */
    inline juce::MouseEvent XwidgetMouse (juce::Component& target, juce::Point<float> downAt, juce::Point<float> at,
                                          juce::ModifierKeys mods, int clicks = 1)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, juce::Time::getCurrentTime(), downAt,
                                 juce::Time::getCurrentTime(), clicks, at != downAt);
    }

    inline const juce::ModifierKeys C_leftButton { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys C_ctrlLeftButton { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };

    /**
        A widget on its model, shown on a window of its own (value changes repaint only what is
        on screen), with a recording listener as its display.
    */
    template <typename View, typename Model>
    struct XWidgetRig
    {
        explicit XWidgetRig (int w = 100, int h = 100, QueltaGUIOperatingMode mode = QueltaGUIOperatingModeControl)
        {
            XGUIConstant::XinitializeConstant();
            control.XobjectInitialize();
            control.width = w;
            control.height = h;
            xbuild (mode);
        }

        void xbuild (QueltaGUIOperatingMode mode)
        {
            view = std::make_unique<View> (&control);
            view->XobjectInitialize();
            view->XaddGUIComponentListener (&listener);
            view->XsetGUIOperatingMode (mode, false);
            view->XinstantiateGUIChildObject();
            host.setSize (400, 400);
            host.addAndMakeVisible (*view);
            view->setBounds (0, 0, control.width, control.height);
        }

        ~XWidgetRig()
        {
            host.removeAllChildren();
            view.reset();
            control.parameterDefinition = nullptr;
            control.dspProxies.clear();
        }

        /** Makes the host visible, as a shown page is. */
        void xshow()
        {
            host.setVisible (true);
        }

        /** Gives the model a proxy that records its writes (online value mode). */
        XRecordingControlProxy& xrecordWrites()
        {
            control.valueMode = 1;
            control.dspProxies.add (&proxy);
            return proxy;
        }

        Model control;
        XRecordingGUIListener listener;
        XRecordingControlProxy proxy;
        juce::Component host;
        std::unique_ptr<View> view;
    };
}
