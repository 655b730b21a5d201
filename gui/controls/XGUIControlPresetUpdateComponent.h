#pragma once

#include "gui/controls/XGUIControlComponent.h"

/**
    The view of a preset update control: on this desktop a plain box with the base's drawing
    and no input of its own. Message thread only.
*/
class XGUIControlPresetUpdateComponent : public XGUIControlComponent
{
public:
    explicit XGUIControlPresetUpdateComponent (XComponent* model) : XGUIControlComponent (model) {}
    ~XGUIControlPresetUpdateComponent() override = default;

    void paint (juce::Graphics& g) override
    {
        baseColour = bodyColour;
        XGUIControlComponent::paint (g);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlPresetUpdateComponent)
};
