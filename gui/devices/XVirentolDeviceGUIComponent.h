#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"
#include "gui/devices/XDeviceGUIComponent.h"

class XDSPBaseDevice;
class XPhysicalDevice;

/**
    The block of a Virentol-family device on the project canvas: the device block with the
    device's own popup entries. For a DSP processor: copying its current values into a project
    preset (or into a new one), removing them from the current preset, removing every 3rd-party
    control configuration, importing a design from a file or from the physical device, exporting
    it to a file. For any device that maps: the "Map Physical Device ..." submenu, with a warning
    mark on the devices whose option cards do not match the design.

    The candidate lists of the base hold what the last menu offered; the dialog results come
    back through XmodalDialogResultCallback (the block is registered only while its own dialog
    is open, and never beyond its life).

    Message thread only.

    @see XDeviceGUIComponent, XDevoziDSPDeviceGUIComponent
*/
class XVirentolDeviceGUIComponent : public XDeviceGUIComponent,
                                    public XModalDialogResultListener
{
public:
    explicit XVirentolDeviceGUIComponent (XComponent* model);

    /** Leaves the dialog result listeners. */
    ~XVirentolDeviceGUIComponent() override;

    /** The block's entries (edit mode, device model), then the base's. Always true. */
    bool XpreparePopup (juce::PopupMenu* menu) override;

    /** The block's entries; anything else goes to the base. */
    void XperformPopupAction (int id) override;

    /** Results of the new-preset dialog (1) and the import selection (2); only results of a
        dialog this block opened are taken. */
    void XmodalDialogResultCallback (int dialogType, int result) override;

    //==============================================================================
    /** Preset numbers a device offers: 70 for Virentol processors (DSP type 0), 200 otherwise. */
    static int XgetPresetCount (XBaseDevice& device);

    /** False when an option card of the physical device stands where the design has another
        card it may not stand in for (only the first 24 slots, then the Dante card). */
    static bool XcardsMatch (XBaseDevice& design, juce::int64 physicalDeviceID);

    /** Writes the design and presets a DSP processor (Virentol or Devozi) read back into a
        design file; false for any other device or when the device cannot rebuild its design. */
    static bool XexportPhysicalDesign (XPhysicalDevice& physical, juce::File& file);

    static constexpr int C_removeFromPresetItemID = 50;
    static constexpr int C_remove3rdPartyItemID = 51;
    static constexpr int C_importFromFileItemID = 53;
    static constexpr int C_importFromDeviceItemID = 54;
    static constexpr int C_exportToFileItemID = 55;
    static constexpr int C_firstPresetItemID = 200;
    static constexpr int C_newPresetItemID = 401;
    static constexpr int C_newPresetDialogType = 1;
    static constexpr int C_importSelectionDialogType = 2;
    static constexpr int C_importInfoDialogType = 3;

protected:
    /** The DSP section of the menu (presets, 3rd-party configurations, design import/export). */
    void xaddDSPEntries (juce::PopupMenu& menu, XBaseDevice& device, XDSPBaseDevice& dsp);

    /** The "Map Physical Device ..." submenu. */
    void xaddMappingEntries (juce::PopupMenu& menu, XBaseDevice& device);

    void ximportDesignFromFile();
    void xexportDesignToFile();
    void xshowImportSelection();
    void xshowNewPresetDialog();
    void ximportFromPhysicalDevice();
    void xmapCandidate (int id);

    /** The dialog type this block waits for (0: none). */
    int awaitedDialogType = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolDeviceGUIComponent)
};
