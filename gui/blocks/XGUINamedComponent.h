#pragma once

#include "gui/base/XGUISizableComponent.h"

class XNamedComponent;

/**
    A sizable canvas object with a name label and an optional icon from its definition: the
    label goes across the top (name position 1), down the left (2) or right side (3), or is
    left out (0).

    Message thread only.

    @see XGUISizableComponent, XGUIConnectivityComponent
*/
class XGUINamedComponent : public XGUISizableComponent
{
public:
    explicit XGUINamedComponent (XComponent* model);

    /** The sizable paint, then icon and name label; leaves the paint cursor below them. */
    void paint (juce::Graphics& g) override;

    /** The model as a named component, or null. */
    XNamedComponent* XgetNamedModel() const noexcept;

    int namePosition = 1;

    static constexpr int C_nameBarHeight = 15;

private:
    void xpaintIcon (juce::Graphics& g, int top);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUINamedComponent)
};
