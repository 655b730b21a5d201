#pragma once

#include "gui/devices/XVirentolDeviceGUIComponent.h"

/**
    The block of Virentol DSP processors: the Virentol device block that, in edit mode while
    the 3rd-party control highlight is on, marks its top-left corner with a red dot in a white
    ring.

    Message thread only.

    @see XVirentolDeviceGUIComponent
*/
class XVirentolDSPDeviceGUIComponent : public XVirentolDeviceGUIComponent
{
public:
    explicit XVirentolDSPDeviceGUIComponent (XComponent* model) : XVirentolDeviceGUIComponent (model) {}

    /** The device block, then the 3rd-party control mark. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolDSPDeviceGUIComponent)
};
