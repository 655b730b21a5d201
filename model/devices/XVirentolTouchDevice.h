#pragma once

#include "model/devices/XVirentolDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"

/**
    The project model of a Virentol touch panel: one or more pages (TOUCH_PANEL) of 800 x 430.

    Its compile binds the pages' controls to the project's devices and collects the pages'
    images; its push writes the device's element into a panel configuration and hands it with
    the image list to the panel (command 17). Both images live from the compile (the push for
    the configuration) to the push that consumes them: every push needs a fresh compile.

    Message thread only; the upload runs on a proxy thread with its own references.

    @see XVirentolPCDevice, XVirentolMiniDevice, XControlPanelTouchContainer
*/
class XVirentolTouchDevice : public XVirentolDevice
{
public:
    /** The block is 250 x 120; the device keeps only its pages as child documents. */
    explicit XVirentolTouchDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XVirentolTouchDevice() override;

    //==============================================================================
    /** The base initialisation, which sizes every component alike; then the block size. */
    void XobjectInitialize() override;

    /** The Devozi-family attributes; true whatever they held. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** "\n<VIRPANEL_TOUCH_DEVICE", the attributes, the pages, the points and a configurable IO
        card, "\n</VIRPANEL_TOUCH_DEVICE>". False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** Adds a touch page of 800 x 430 named "Page 1". */
    bool XcreateDefaultChild() override;

    /** The multi-page panel kind and one editor (220011) per page in display order. Always true. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType, juce::Array<XBaseObject*>& editors) override;

    /** A page editor on one of the device's pages; null, logged, otherwise. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    //==============================================================================
    /** Compiles every page, so the saved bindings address the project's devices. */
    void XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                   XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes) override;

    /** Status 0, true: a panel device never stops a save. */
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;

    /** Warning and not pushed without a mapped touch panel; otherwise a new image list, every page
        compiled and its images collected, online from the panel. False, status 2, when a page
        cannot be compiled. */
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;

    /** Writes the device's element through the push files into a new panel configuration and
        hands it with the image list to the panel (command 17), then the Dante step. */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    //==============================================================================
    /** Hands the panel configuration, the image list and the name to a touch panel as
        command 17; see XPanelDeviceUpload::XhandOver for the answers and messages (75 when the
        upload is not taken). Shared with the VirZuvovaz device. */
    static bool XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                     XVirentolPanelConfig* panelConfiguration, XVirentolPanelImageConfig* imageList,
                                                     juce::Array<XPhysicalDevice*>& watchList, juce::String& message);

    //==============================================================================
    XVirentolPanelConfig::Ptr panelConfiguration;   ///< made and dropped by the push
    XVirentolPanelImageConfig::Ptr imageList;       ///< from the compile to the push

    static const juce::String C_elementName;        ///< "VIRPANEL_TOUCH_DEVICE"
    static const juce::String C_allowedXMLNode[1];  ///< "TOUCH_PANEL"

    static constexpr int C_blockWidth = 250;
    static constexpr int C_blockHeight = 120;
    static constexpr int C_pageObjectID = 130013;
    static constexpr int C_editorObjectID = 220011;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolTouchDevice)
};
