#pragma once

#include "gui/networkview/XDevicePanelOpener.h"

class XBaseDevice;

/**
    Builds the simple control panels the network view opens for a discovered device: a device
    model is made from the device's definition (with its default schematic and points), a page
    is loaded and expanded for it, and an XControlPanel shows the page's run-time display.

    - A KPL I/O box: its hardware page, the mic/line-pre page its schematic names
      (HW_PANEL_NAME, one page for the wall I/O boxes and the amplifier) with the schematic's
      analog input, system and hardware modules, so that it shows this model's rows only.
    - A Marvessa processor of fixed design: the page every such processor shares
      ("Quelta_MARVESSA_xml"), expanded from the device model's own points.

    The application installs the builder at start-up (XinstallOpener) and removes it at the end.
    Message thread only.

    @see XDevicePanelOpener, XNetworkViewPanel, XEditorPanel
*/
class XNetworkViewSimplePanels
{
public:
    /** Installs XbuildSimplePanel as the network view's simple-panel opener. */
    static void XinstallOpener();

    /** Removes the opener. */
    static void XremoveOpener();

    /** The panel of device as described above (titled with the device's name, sized for its
        page, in design mode until the network view switches it online); empty, with a log
        line, when the device's model has no such panel or a step fails. */
    static XDevicePanelOpener::XSimplePanel XbuildSimplePanel (XPhysicalDevice& device);

private:
    XNetworkViewSimplePanels() = delete;
};
