#pragma once

#include "gui/drawing/XGUIDrawingInactiveComponent.h"

/**
    The view of an image drawing item: one picture stretched over the item's box, buffered
    into a cached image so that canvas repaints reuse the scaled picture. The picture is found
    by XDrawingImageResolver; the placeholder "BlankImage_png" stands in for one that cannot
    be had.

    Message thread only.
*/
class XGUIDrawingImageComponent : public XGUIDrawingInactiveComponent
{
public:
    explicit XGUIDrawingImageComponent (XComponent* model);
    ~XGUIDrawingImageComponent() override = default;

    void XobjectInitialize() override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;

private:
    void xtakeImage (const juce::Image& picture);

    bool warned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingImageComponent)
};
