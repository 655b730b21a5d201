#pragma once

#include "gui/devices/XDanteDeviceGUIComponent.h"

/**
    The common base of the Dante view objects: a Dante block whose model is a Dante
    connection-detail device and which asks its display to repaint whenever the model changes
    (the display draws the connections between its objects). No GUI object type ID selects it.

    Message thread only.

    @see XDanteDeviceGUIComponent
*/
class XDanteConnectionDetailDeviceGUIComponent : public XDanteDeviceGUIComponent
{
public:
    explicit XDanteConnectionDetailDeviceGUIComponent (XComponent* model);
    ~XDanteConnectionDetailDeviceGUIComponent() override;

    /** The model refresh of every view, then a repaint request to the display. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteConnectionDetailDeviceGUIComponent)
};
