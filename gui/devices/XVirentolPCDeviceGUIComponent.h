#pragma once

#include "gui/devices/XVirentolDeviceGUIComponent.h"

/**
    The block of Virentol PC panels: the Virentol device block under its own GUI object type,
    with the same popup entries and actions.

    Message thread only.

    @see XVirentolDeviceGUIComponent
*/
class XVirentolPCDeviceGUIComponent : public XVirentolDeviceGUIComponent
{
public:
    explicit XVirentolPCDeviceGUIComponent (XComponent* model) : XVirentolDeviceGUIComponent (model) {}

    bool XpreparePopup (juce::PopupMenu* menu) override
    {
        XVirentolDeviceGUIComponent::XpreparePopup (menu);
        return true;
    }

    void XperformPopupAction (int id) override   { XVirentolDeviceGUIComponent::XperformPopupAction (id); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPCDeviceGUIComponent)
};
