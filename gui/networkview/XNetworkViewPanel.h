#pragma once

#include "gui/networkview/XDevicePanelOpener.h"
#include "gui/networkview/XNetworkViewDisplayListener.h"
#include "gui/networkview/XNetworkViewPanelListener.h"
#include "gui/panels/XBaseTitleBarPanel.h"
#include "gui/panels/XPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

class XNetworkViewDisplay;
class XEditorControlPanel;
class XSchematicContainer;
struct XNVDeviceFacts;

/**
    The top-level panel of the network view: a title-bar panel without title bar whose scroll
    window shows the network view display, with the view's actions along the top edge: create a project from the selected devices
    (enabled while tiles are selected), remove all offline devices, synchronise the device
    clocks, search for a remote device, refresh the device list.

    The scroll window owns the display. A tile's "Open Device Panel" opens the processor panel of a
    K7 (the model 701037 and the factory's K7 panel rows), the simple panel of a KPL I/O box or
    a Marvessa processor of fixed design, or, for a processor that runs a design of its own, the
    design panel: the schematic its proxy read back (a Marvessa's design description imported),
    configured from the device's definition, in the schematic editor online for the device,
    where a double-click on a module opens its live parameter page (built by XDevicePanelOpener).
    One panel per device, in a title-bar panel over the view; closing it deletes it with what it
    was built from. Other device panels are logged as not available.

    Message thread only.

    @see XNetworkViewDisplay, XNetworkViewPanelListener
*/
class XNetworkViewPanel : public XBaseTitleBarPanel,
                          public XPanelListener,
                          public XNetworkViewDisplayListener,
                          private juce::Button::Listener
{
public:
    XNetworkViewPanel();
    ~XNetworkViewPanel() override;

    /** Shows display (owned from now on; a previous display is deleted) and follows it. */
    virtual void XsetDisplay (XNetworkViewDisplay* display);
    XNetworkViewDisplay* XgetDisplay() const noexcept               { return display; }

    void XaddPanelListener (XNetworkViewPanelListener* listener);
    void XremovePanelListener (XNetworkViewPanelListener* listener);

    //==============================================================================
    void XupdateCreateButtonStateHandler (bool anySelected) override;
    void XopenDSPDeviceControlRequestHandler (XBaseObject* device, int x, int y) override;
    void XopenSimpleDSPDeviceControlRequestHandler (XBaseObject* device, int x, int y) override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    void XpanelSaveHandler (juce::Component*) override {}
    void XpanelCloseHandler (juce::Component* panel) override;
    void XpanelSelectedRequestHandler (juce::Component* panel) override;
    void XpanelPresetModifiedRequestHandler (unsigned short) override {}

    /** The open processor panel of a device, or null. */
    XEditorControlPanel* XgetFullPanel (juce::int64 deviceID) const;

    /** The open simple panel of a device (with its page and device model), or null. */
    const XDevicePanelOpener::XSimplePanel* XgetSimplePanel (juce::int64 deviceID) const;

    /** The open design panel of a device and the schematic it shows, or null. */
    XBaseTitleBarPanel* XgetDesignPanel (juce::int64 deviceID) const;
    XSchematicContainer* XgetDesignSchematic (juce::int64 deviceID) const;

    /** Builds and shows the design panel on schematic (kept with the panel from now on): the
        schematic editor told the model and processor names, without drag and drop, placed at
        (x, y) at 500 by 400, zoom 0.7, online for the device ID with its 3rd-party control data
        read from the network. Null (nothing shown) without a schematic or when no panel can be
        built. */
    XBaseTitleBarPanel* xcreateDSPDeviceControlPanel (const juce::String& title, juce::int64 deviceID, const juce::String& modelName,
                                                      const juce::String& processorName, int x, int y,
                                                      std::unique_ptr<XSchematicContainer> schematic);

    /** Loads the design a device read back into a new schematic: a schematic file as it is,
        then configured from the definition (panel name, fixed modules' channel counts, DSP
        type, and for a Virentol-type design the available physical points); a Marvessa design
        description through the design import. Null (logged) when nothing loads. */
    static std::unique_ptr<XSchematicContainer> XloadReadBackDesign (const XNVDeviceFacts& facts);

    /** True for the device models whose panel is the K7 processor panel. */
    static bool XisK7PanelModel (unsigned int definitionID) noexcept;

    //==============================================================================
    /** The five actions (what the buttons do). */
    void XrefreshDeviceList();
    void XremoveOfflineDevices();
    void XsynchronizeDeviceClocks();
    void XsearchRemoteDevice();
    void XcreateProjectFromSelection();

    juce::TextButton createButton, removeButton, clockButton, remoteButton;

    /** The height of the row of action buttons above the scroll window. */
    static constexpr int C_buttonRowHeight = 34;

    /** Shows a drawn refresh sign: no font the program bundles need have a glyph for it. */
    juce::DrawableButton refreshButton { "Refresh", juce::DrawableButton::ImageOnButtonBackground };

private:
    void buttonClicked (juce::Button* button) override;

    /** Opens the design panel of a processor that runs a design (see XloadReadBackDesign). */
    void xopenDesignPanel (const XNVDeviceFacts& facts, int x, int y);

    /** An open design panel and the schematic it shows; the panel goes first. */
    struct XDesignPanel
    {
        std::unique_ptr<XSchematicContainer> schematic;
        std::unique_ptr<XBaseTitleBarPanel> panel;

        XDesignPanel();
        XDesignPanel (XDesignPanel&&) noexcept;
        XDesignPanel& operator= (XDesignPanel&&) noexcept;
        ~XDesignPanel();
    };

    XNetworkViewDisplay* display = nullptr;
    juce::ListenerList<XNetworkViewPanelListener> panelListeners;
    std::map<juce::int64, std::unique_ptr<XEditorControlPanel>> fullPanels;
    std::map<juce::int64, XDevicePanelOpener::XSimplePanel> simplePanels;
    std::map<juce::int64, XDesignPanel> designPanels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNetworkViewPanel)
};
