#pragma once

#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "gui/drawing/XGUIDrawingComponent.h"
#include "gui/support/XRecordingGUIListener.h"

namespace HVTest
{
    /** A drawing item view on its model, shown on a host component, with a recording listener. */
    template <typename View, typename Model>
    struct XDrawingRig
    {
        explicit XDrawingRig (int w = 100, int h = 60, QueltaGUIOperatingMode mode = QueltaGUIOperatingModeEdit,
                              std::function<void (Model&)> prepare = {})
        {
            XGUIConstant::XinitializeConstant();
            item.XobjectInitialize();
            item.width = w;
            item.height = h;

            if (prepare)
                prepare (item);

            view = std::make_unique<View> (&item);
            view->XobjectInitialize();
            view->XaddGUIComponentListener (&listener);
            view->XsetGUIOperatingMode (mode, true);
            view->XinstantiateGUIChildObject();
            host.setSize (800, 600);
            host.addAndMakeVisible (*view);
        }

        ~XDrawingRig()
        {
            host.removeAllChildren();
            view.reset();
        }

        /** Paints the view into an image of its size. */
        juce::Image xpaint()
        {
            juce::Image image (juce::Image::ARGB, view->getWidth(), view->getHeight(), true);
            juce::Graphics g (image);
            view->paintEntireComponent (g, false);
            return image;
        }

        Model item;
        XRecordingGUIListener listener;
        juce::Component host;
        std::unique_ptr<View> view;
    };

    /** Counts the pixels of an image that are not fully transparent. */
    inline int XcountPaintedPixels (const juce::Image& image)
    {
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    ++count;

        return count;
    }
}
