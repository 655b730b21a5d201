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

    It also builds the design panel of a processor that runs a design of its own: the schematic
    editor (object 220001) on the schematic the network view loaded from what the device read
    back, told the device's model and processor, without drag and drop, in an XEditorPanel, whose
    module double-clicks open the modules' parameter pages over it.

    The application installs the builders at start-up (XinstallOpener) and removes them at the end.
    Message thread only.

    @see XDevicePanelOpener, XNetworkViewPanel, XEditorPanel
*/
class XNetworkViewSimplePanels
{
public:
    /** Installs XbuildSimplePanel and XbuildDesignPanel as the network view's openers. */
    static void XinstallOpener();

    /** Removes the openers. */
    static void XremoveOpener();

    /** The design panel on schematic (an XSchematicContainer, kept by the caller longer than
        the panel), not yet shown; null, with a log line, when no editor can be made for it. */
    static std::unique_ptr<XBaseTitleBarPanel> XbuildDesignPanel (XBaseObject& schematic, const juce::String& modelName,
                                                                  const juce::String& processorName);

    /** The panel of device as described above (titled with the device's name, sized for its
        page, in design mode until the network view switches it online); empty, with a log
        line, when the device's model has no such panel or a step fails. */
    static XDevicePanelOpener::XSimplePanel XbuildSimplePanel (XPhysicalDevice& device);

private:
    XNetworkViewSimplePanels() = delete;
};
