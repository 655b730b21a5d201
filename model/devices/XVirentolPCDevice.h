#pragma once

#include "model/devices/XVirentolDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"

/**
    The project model of a Virentol PC panel: one or more pages (PC_PANEL) that the panel
    program shows.

    Its compile binds the pages' controls to the project's devices and collects the pages'
    images; its push writes the device's element into a panel configuration and hands it with
    the image list to the panel (command 17). The panel configuration lives only through the
    push; the image list stays until the next compile, since the PC panel keeps its images.

    Message thread only; the upload runs on a proxy thread with its own references.

    @see XVirentolTouchDevice, XVirentolMiniDevice, XControlPanelPCContainer
*/
class XVirentolPCDevice : public XVirentolDevice
{
public:
    /** The block is 250 x 120; the device keeps only its pages as child documents. */
    explicit XVirentolPCDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XVirentolPCDevice() override;

    //==============================================================================
    /** The base initialisation, which sizes every component alike; then the block size. */
    void XobjectInitialize() override;

    /** The Devozi-family attributes; true whatever they held. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** "\n<VIRPANEL_PC_DEVICE", the attributes, the pages, the points and a configurable IO
        card, "\n</VIRPANEL_PC_DEVICE>". False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** Adds a page named "Page 1"; false, logged, when the factory makes none. */
    bool XcreateDefaultChild() override;

    /** The multi-page panel kind and one editor (220004) per page in display order. Always true. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType, juce::Array<XBaseObject*>& editors) override;

    /** A page editor on one of the device's pages; null, logged, otherwise. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    //==============================================================================
    /** Compiles every page, so the saved bindings address the project's devices. */
    void XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                   XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes) override;

    /** Status 0, true: a panel device never stops a save. */
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;

    /** Warning and not pushed without a mapped PC panel; otherwise a new image list, every page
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
    XVirentolPanelConfig::Ptr panelConfiguration;   ///< made and dropped by the push
    XVirentolPanelImageConfig::Ptr imageList;       ///< from the compile to the next compile

    static const juce::String C_elementName;        ///< "VIRPANEL_PC_DEVICE"
    static const juce::String C_allowedXMLNode[1];  ///< "PC_PANEL"

    static constexpr int C_blockWidth = 250;
    static constexpr int C_blockHeight = 120;
    static constexpr int C_pageObjectID = 130007;
    static constexpr int C_editorObjectID = 220004;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPCDevice)
};
