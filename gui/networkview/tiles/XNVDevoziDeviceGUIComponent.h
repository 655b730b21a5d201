#pragma once

#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"

/**
    The Devozi family's layer over the Virentol tile; the Devozi DSP and KPL I/O tiles derive
    from it. It adds no behaviour of its own. Message thread only.
*/
class XNVDevoziDeviceGUIComponent : public XNVVirentolDeviceGUIComponent
{
public:
    explicit XNVDevoziDeviceGUIComponent (XComponent* model) : XNVVirentolDeviceGUIComponent (model) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVDevoziDeviceGUIComponent)
};
