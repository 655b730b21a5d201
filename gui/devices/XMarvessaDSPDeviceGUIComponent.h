#pragma once

#include "gui/devices/XDeviceGUIComponent.h"

/**
    The block of a Marvessa DSP processor on the project canvas: the device block plus the
    "Map Physical Device ..." submenu over the discovered processors of the model's physical
    model name. An entry is ticked only while the model is attached to that device; the card
    flags of the base record which candidates had an entry.

    Message thread only.

    @see XDeviceGUIComponent
*/
class XMarvessaDSPDeviceGUIComponent : public XDeviceGUIComponent
{
public:
    explicit XMarvessaDSPDeviceGUIComponent (XComponent* model) : XDeviceGUIComponent (model) {}

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMarvessaDSPDeviceGUIComponent)
};
