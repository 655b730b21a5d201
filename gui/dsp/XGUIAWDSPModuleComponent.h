#pragma once

#include "gui/blocks/XGUINamedComponent.h"

/**
    The block of a module of an externally designed DSP: a named block without points that
    prints its definition's description and its channel count ("Channel: n", at least 1). It
    has no popup menu.

    Message thread only.

    @see XAWDSPModuleComponent
*/
class XGUIAWDSPModuleComponent : public XGUINamedComponent
{
public:
    explicit XGUIAWDSPModuleComponent (XComponent* model);

    /** The sizable defaults, black border, the DSP module colour. */
    void XobjectInitialize() override;

    /** The description and channel count from the module. */
    void XobtainDataFromModel() override;

    void paint (juce::Graphics& g) override;

    /** The two lines the block prints. */
    juce::String XgetText() const     { return description + "\nChannel: " + juce::String (channelCount); }

    juce::String description;
    int channelCount = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIAWDSPModuleComponent)
};
