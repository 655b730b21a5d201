#pragma once

#include "model/devices/XVirentolPageDevice.h"

/**
    The project model of a Virentol PC panel: one or more pages (PC_PANEL) that the panel
    program shows. The PC panel keeps its images, so the image list stays until the next
    compile. Everything but the default page and the hand-off is XVirentolPageDevice's.

    Message thread only; the upload runs on a proxy thread with its own references.

    @see XVirentolTouchDevice, XVirentolMiniDevice, XControlPanelPCContainer
*/
class XVirentolPCDevice : public XVirentolPageDevice
{
public:
    /** The block is 250 x 120; the device keeps only its pages as child documents. */
    explicit XVirentolPCDevice (XPhysicalDevice* physicalDevice = nullptr);

    /** Adds a page named "Page 1"; false, logged, when the factory makes none. */
    bool XcreateDefaultChild() override;

    //==============================================================================
    /** Appends the images of every control-panel document among documents to imageList, in
        order. Shared with the touch and VirZuvovaz devices. */
    static void XgenericGenerateImageList (const juce::OwnedArray<XBaseObject>& documents, XVirentolPanelImageConfig* imageList,
                                           QueltaResultStatus& status, juce::String& message);

    /** Hands the panel configuration, the image list and the name to a PC panel as command
        17; see XPanelDeviceUpload::XhandOver for the answers and messages (75 when the upload
        is not taken). Shared with the VirZuvovaz device. */
    static bool XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                     XVirentolPanelConfig* panelConfiguration, XVirentolPanelImageConfig* imageList,
                                                     juce::Array<XPhysicalDevice*>& watchList, juce::String& message);

    //==============================================================================
    static const juce::String C_elementName;        ///< "VIRPANEL_PC_DEVICE"
    static const juce::String C_allowedXMLNode[1];  ///< "PC_PANEL"

    static constexpr int C_pageObjectID = 130007;
    static constexpr int C_editorObjectID = 220004;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPCDevice)
};
