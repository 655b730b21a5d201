#pragma once

#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/devices/XVirentolDevice.h"
#include "model/identities/panel/XVirentolMiniPanelConfig.h"

/**
    The project model of a Virentol mini wall panel: one mini panel (MINI_PANEL) whose controls
    are the panel's own knobs and buttons, filled from the template its definition names.

    Its compile writes the controls into a mini panel image and prepares an empty schematic
    image; its push fills the schematic image with the device's element and hands both to the
    panel (command 18). The images live from a compile to the push that consumes them and are
    shared with the upload, which may outlive the device.

    Message thread only; the upload runs on a proxy thread with its own references.

    @see XVirentolPCDevice, XVirentolTouchDevice, XControlPanelMiniContainer
*/
class XVirentolMiniDevice : public XVirentolDevice
{
public:
    /** The block is 250 x 120; the device keeps only its mini panel as child document. */
    explicit XVirentolMiniDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XVirentolMiniDevice() override;

    //==============================================================================
    /** The base initialisation, which sizes every component alike; then the block size. */
    void XobjectInitialize() override;

    /** The Devozi-family attributes; true whatever they held, so a damaged attribute never
        loses the panel. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** "\n<VIRPANEL_MINI_DEVICE", the attributes, the panel, the points and a configurable IO
        card, "\n</VIRPANEL_MINI_DEVICE>". False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The mini panel from the embedded template the definition's CHILD names. False, logged,
        when it cannot be made; nothing is added then. */
    bool XcreateDefaultChild() override;

    /** The mini panel editor (220005) on the first child; false, logged, when that is no mini
        panel or no editor can be made. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType, juce::Array<XBaseObject*>& editors) override;

    /** A mini panel editor on one of the device's mini panels; null, logged, otherwise. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    //==============================================================================
    /** Status 0, true: a panel device never stops a save. */
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;

    /** Warning and not pushed without a mapped mini panel; otherwise new images, the mini
        panels compiled into the panel image, online from the panel. False (both images dropped,
        status 2) when a panel cannot be compiled. */
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;

    /** Writes the device's element through the push files into the schematic image and hands
        both images to the panel (command 18), then the Dante step. The device drops its images
        whatever happens: every push needs a fresh compile. */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    //==============================================================================
    /** Compiles every mini panel among documents into the mini panel image. Without a mini
        panel physical device: message 12, the name, message 15, status 2, false. False with
        status 2 when a panel fails (the panel's message, or the internal-error text). Shared
        with the VirZuvovaz device. */
    static bool XgenericCompileMiniDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                           XDSPTypeMap& dspTypes, const juce::OwnedArray<XBaseObject>& documents,
                                           const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                           XVirentolMiniPanelConfig* miniPanelImage, QueltaResultStatus& status,
                                           juce::String& message);

    /** Hands the mini panel image, the schematic image, the name and true (load even when the
        device holds the same) to a mini panel as command 18; see XPanelDeviceUpload::XhandOver
        for the answers and messages (67 when the upload is not taken). Shared with the
        VirZuvovaz device. */
    static bool XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                     XVirentolMiniPanelConfig* miniPanelImage, XDSPQueltaSchematic* schematicImage,
                                                     juce::Array<XPhysicalDevice*>& watchList, juce::String& message);

    //==============================================================================
    XVirentolMiniPanelConfig::Ptr miniPanelImage;   ///< from the compile to the push
    XDSPQueltaSchematic::Ptr schematicImage;        ///< from the compile to the push

    static const juce::String C_elementName;        ///< "VIRPANEL_MINI_DEVICE"
    static const juce::String C_allowedXMLNode[1];  ///< "MINI_PANEL"

    static constexpr int C_blockWidth = 250;
    static constexpr int C_blockHeight = 120;
    static constexpr int C_panelObjectID = 130008;
    static constexpr int C_editorObjectID = 220005;
    static constexpr int C_deviceFileType = 6;

private:
    void xdropImages();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolMiniDevice)
};
