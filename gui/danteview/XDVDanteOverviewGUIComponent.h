#pragma once

#include "gui/devices/XDanteConnectionDetailDeviceGUIComponent.h"
#include "model/devices/XDanteConnectionListener.h"

class XPhysicalDevice;
class XDanteConnectionDetailDevice;

/**
    The overview tile of the Dante view: one Dante device as a rounded box with its name, per
    interface its link state and speed, IP address and clock state, the clock summary with its
    lamp, and the preferred-master mark. Its popup offers "Dante Device Setup"; a drag of the
    tile onto another tile of the display moves it before (upper half) or after (lower half)
    that tile, and the tiles' display orders become 0 to N - 1 again.

    Message thread only.

    @see XDanteConnectionDetailDevice, XDVDanteDetailGUIComponent
*/
class XDVDanteOverviewGUIComponent : public XDanteConnectionDetailDeviceGUIComponent,
                                     public XDanteDetailListener,
                                     public juce::DragAndDropTarget,
                                     public juce::DragAndDropContainer
{
public:
    explicit XDVDanteOverviewGUIComponent (XComponent* model);
    ~XDVDanteOverviewGUIComponent() override;

    void XobjectInitialize() override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void paint (juce::Graphics& g) override;
    void mouseDrag (const juce::MouseEvent& event) override;

    void XdanteDeviceDetailUpdatedHandler() override     { repaint(); }

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;

    //==============================================================================
    /** The width of one interface column of a tile W wide with n interfaces. */
    static int XgetColumnWidth (int width, int interfaces) noexcept;

    /** The clock summary of a device (null: none): "SYNC" and lime when an interface reports
        clock state 6, else the servo state name, lime for servo state 3 and yellow otherwise. */
    static juce::String XgetClockSummary (const XPhysicalDevice* device, juce::Colour& lamp);

    /** Moves `dragged` to display order `target` among the GUI objects of `children` (GUI
        object and model alike), then renumbers them 0 to N - 1 in their order; answers N - 1,
        the container's new highest display order. */
    static int XreorderTiles (const juce::Array<XBaseObject*>& children, XBaseObject* dragged, int target);

    /** The physical device of the tile's model, or null. */
    XPhysicalDevice* XgetPhysicalDevice() const;

    static constexpr int C_setupItemID = 30;
    static constexpr int C_tileWidth = 280;
    static constexpr int C_tileHeight = 115;

    bool dropAbove = false;
    bool dropBelow = false;

private:
    XDanteConnectionDetailDevice* xgetDetailDevice() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDVDanteOverviewGUIComponent)
};
