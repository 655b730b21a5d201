#pragma once

#include "model/devices/XVirentolPageDevice.h"

/**
    The project model of a Virentol touch panel: one or more pages (TOUCH_PANEL) of 800 x 430.
    Both images live from the compile (the push for the configuration) to the push that
    consumes them: every push needs a fresh compile. Everything but the default page and the
    hand-off is XVirentolPageDevice's.

    Message thread only; the upload runs on a proxy thread with its own references.

    @see XVirentolPCDevice, XVirentolMiniDevice, XControlPanelTouchContainer
*/
class XVirentolTouchDevice : public XVirentolPageDevice
{
public:
    /** The block is 250 x 120; the device keeps only its pages as child documents. */
    explicit XVirentolTouchDevice (XPhysicalDevice* physicalDevice = nullptr);

    /** Adds a touch page of 800 x 430 named "Page 1". */
    bool XcreateDefaultChild() override;

    //==============================================================================
    /** Hands the panel configuration, the image list and the name to a touch panel as
        command 17; see XPanelDeviceUpload::XhandOver for the answers and messages (75 when the
        upload is not taken). Shared with the VirZuvovaz device. */
    static bool XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                     XVirentolPanelConfig* panelConfiguration, XVirentolPanelImageConfig* imageList,
                                                     juce::Array<XPhysicalDevice*>& watchList, juce::String& message);

    //==============================================================================
    static const juce::String C_elementName;        ///< "VIRPANEL_TOUCH_DEVICE"
    static const juce::String C_allowedXMLNode[1];  ///< "TOUCH_PANEL"

    static constexpr int C_pageObjectID = 130013;
    static constexpr int C_editorObjectID = 220011;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolTouchDevice)
};
