#pragma once

#include "gui/devices/XDeviceGUIComponent.h"

/**
    The block of another maker's device on a project's system canvas. It draws and behaves exactly
    like the plain device block; having its own class lets the object factory pick it by GUI object
    type ID and later versions specialise it.

    Message thread only.

    @see XDeviceGUIComponent
*/
class X3rdPartyDeviceGUIComponent : public XDeviceGUIComponent
{
public:
    explicit X3rdPartyDeviceGUIComponent (XComponent* model);
    ~X3rdPartyDeviceGUIComponent() override;

    /** What the plain device block draws, nothing more. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (X3rdPartyDeviceGUIComponent)
};
