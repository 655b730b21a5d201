#pragma once

#include "gui/devices/XDeviceGUIComponent.h"

class XDevoziControlDevice;
class XDevoziDSPDevice;

/**
    The block of a Devozi control device (a Tactra touch-panel design) on the project canvas:
    the device block plus the mapping of the design to a discovered panel, the association of
    the design with the project's Devozi DSP devices and, for super users, the export of the
    panel as a universal control panel file.

    The associable DSP devices are kept by component ID from one menu to the choice, so a
    device deleted meanwhile is simply not found.

    Message thread only.

    @see XDeviceGUIComponent, XDevoziDSPDeviceGUIComponent
*/
class XDevoziControlDeviceGUIComponent : public XDeviceGUIComponent
{
public:
    explicit XDevoziControlDeviceGUIComponent (XComponent* model) : XDeviceGUIComponent (model) {}

    /** The mapping and association submenus, the export entry, then the base's. Always true. */
    bool XpreparePopup (juce::PopupMenu* menu) override;

    /** The block's entries; anything else goes to the base. */
    void XperformPopupAction (int id) override;

    static constexpr int C_exportItemID = 61;
    static constexpr int C_firstAssociationItemID = 2000001;

private:
    /** The project's Devozi DSP device with that component ID, or null. */
    XDevoziDSPDevice* xfindDSPDevice (unsigned short componentID);

    /** Asks for the file and writes the panel design into it, saying how that went. */
    void xexportUniversalControlPanel (XDevoziControlDevice& device);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziControlDeviceGUIComponent)
};
