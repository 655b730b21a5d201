#pragma once

#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/compiler/XDSPVirentolNetlist.h"
#include "model/compiler/XDSPVirentolPreset.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/devices/XVirentolBaseDevice.h"
#include "model/identities/XUniqueName.h"
#include "model/identities/panel/XVirentolMiniPanelConfig.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/panel/XVirentolWebFileListConfig.h"

class XSchematicContainer;
class XModuleValue;
class XProjectContainer;

/**
    The device model of the Virentol definitions that designs of the older console application
    use (definition IDs 200000 to 200238). One class serves every kind of device of that
    generation: the role of an instance is the compile type of its definition ("COMPILE_TYPE")
    and never changes. The device creates and holds the documents of its role, saves them
    inside its "VIRZUVOVAZ_DEVICE" element, answers the DSP-device interface while it is a DSP
    processor (every DSP, 3rd-party and label operation answers neutrally in any other role),
    and compiles and pushes its part of the project with the routines the current Virentol
    device models share (XVirZuvovazDeviceDeployment.cpp).

    A definition without a compile type, or of the Devozi DSP type, makes a placeholder: no
    document, nothing compiled or pushed but the Dante names.

    The compiled images live from a compile to the next push, which always releases them; the
    uploads hold their own references.

    Message thread only; the uploads and the online preset command run on proxy threads.

    @see XVirentolBaseDevice, XDSPBaseDevice, XSchematicContainer
*/
class XVirZuvovazDevice : public XVirentolBaseDevice,
                          public XDSPBaseDevice
{
public:
    explicit XVirZuvovazDevice (XPhysicalDevice* physicalDevice = nullptr);

    /** Releases the images before the documents and points go. */
    ~XVirZuvovazDevice() override;

    /** The role: the definition's compile type; 0 without a Virentol definition. */
    int XgetCompileType() const;

    //==============================================================================
    // Object and component operations

    /** The connectivity load (attributes, documents, points); then mapping to a stored device
        ID above 0, the processor description of the schematics and the 3rd-party count and
        names counted anew. False only when the connectivity load fails. */
    bool XloadXML (juce::XmlElement* element) override;

    /** The base device's attributes; true whatever they held. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The element: "VIRZUVOVAZ_DEVICE", attributes, documents, points. False at the first
        failed write. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** The element under another name (the panel device models' names, for a push): the
        writing flags false, `flag` and true. False when the element cannot be written. */
    bool XupdateXMLWithNodeName (juce::OutputStream* stream, const juce::String& elementName, bool flag, bool unused1, bool unused2);

    /** 3rd-party configuration requests of the documents, passed to the project with the
        device's component ID (DSP role only; false otherwise). */
    bool XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short deviceProjectID, juce::String& name) override;
    int XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short deviceProjectID) override;
    bool XpropagateParentSet3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID, unsigned short moduleID,
                                                          juce::String& name) override;
    bool XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                             unsigned short moduleID) override;

    /** DSP role: the device point matching a changed point (by number within its type, or by
        index) takes its label (blank text clears it). False in other roles or when no point matches. */
    bool XtriggerConnectivityComponentLabelChange (bool isInput, XComponent* source, XComponent* origin,
                                                   bool byNumberWithinType, juce::String& label) override;

    /** DSP role: a relabelled device point names the matching point of the schematic's IO
        module. Answers whether the device is of the DSP role. */
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool isInput, XComponent* source,
                                                                 XComponent* origin, juce::String& label) override;

    //==============================================================================
    // Device operations

    QueltaObjectID XgetNetworkViewGUIObjectID() override;
    bool XisDSPDevice() override;

    /** The documents of the role (see the class notes); false for a placeholder or a failure (logged). */
    bool XcreateDefaultChild() override;

    juce::String XgetDeviceVendor() override;
    juce::String XgetDeviceImageName() override;

    void XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                   XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes) override;
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;
    bool XretreveDataFromPhysicalDevice (QueltaResultStatus& status, juce::String& message) override;

    /** Hands the compiled images of the role to the device, then the Dante names; releases
        the images whatever happens once the role step runs. */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    //==============================================================================
    // DSP-device interface (DSP role; neutral answers otherwise): the design import and the
    // parameter range are the device's own, the rest is XDSPBaseDevice's

    bool XimportSchematic (const juce::File& file, juce::String& message) override;

    /** The range from the definition of any component of the schematic with that ID (the other
        DSP devices answer for their DSP modules only). */
    void XgetDSPModuleParameterRange (juce::uint16 moduleID, juce::uint8 parameter, double& minimum, double& maximum,
                                      int& rawMinimum, int& rawMaximum, juce::String& unit) override;

    //==============================================================================
    /** Gives each schematic of a DSP-role device the processor of the definition: panel name,
        fixed-module channels, DSP type, one core, physical IO and resource limits. */
    void xupdateSchematicPhysicalIO();

    //==============================================================================
    XDSPVirentolNetlist::Ptr netlist;
    XDSPVirentolPreset::Ptr presetBank;
    XDSPQueltaSchematic::Ptr schematicImage;
    XDSPVirentol3rdPartyControlConfig::Ptr thirdPartyConfig;
    XVirentolPanelConfig::Ptr panelConfig;
    XVirentolMiniPanelConfig::Ptr miniPanelConfig;
    XVirentolPanelImageConfig::Ptr panelImages;
    XVirentolWebFileListConfig::Ptr webFiles;

    static const juce::String C_elementName;       ///< "VIRZUVOVAZ_DEVICE"

    static constexpr int C_networkViewObjectID = 410001;
    static constexpr int C_schematicObjectID = 130005;
    static constexpr int C_miniPanelObjectID = 130008;
    static constexpr int C_pcPanelObjectID = 130007;
    static constexpr int C_touchPanelObjectID = 130013;
    static constexpr int C_webServerObjectID = 130014;
    static constexpr int C_thirdPartyControlObjectID = 130016;
    static constexpr int C_scheduleObjectID = 130017;
    static constexpr int C_devoziPanelObjectID = 130020;
    static constexpr int C_numProjectPresets = 70;

private:
    /** The first child when it is a schematic. */
    XSchematicContainer* xgetSchematic() const;

    /** The hooks of the DSP-device walks: the children, the first child when it is a
        schematic, the DSP role, and command 21 to a mapped Virentol processor. */
    const juce::OwnedArray<XBaseObject>& xgetDSPDocuments() const override     { return children; }
    XSchematicContainer* xgetDSPSchematic() const override                      { return xgetSchematic(); }
    bool xhasDSPRole() const override;
    bool xrecallPresetOnProcessor (juce::uint16 presetID) override;
    const juce::String& xgetDSPDeviceName() const override                      { return name; }
    juce::uint16 xgetDSPDeviceComponentID() const override                      { return componentID; }

    /** A new document of that type with the device as parent, named "Page 1" and sized when
        a size is given; null when the factory made none. */
    std::unique_ptr<XBaseObject> xcreatePage (int objectType, int width, int height);

    /** The project this device belongs to, found through the parents; null when none. */
    XProjectContainer* xfindProject() const;

    bool xcompileRole (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                       XDSPTypeMap& dspTypes, bool& targetOnline, QueltaDSPNetlistModifiedType& modifiedType,
                       juce::String& message, QueltaResultStatus& status);
    bool xcompileDSP (XProjectContainer& project, bool& targetOnline, QueltaDSPNetlistModifiedType& modifiedType,
                      juce::String& message, QueltaResultStatus& status);
    bool xcompilePanels (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, juce::String& message, QueltaResultStatus& status);
    bool xcompileSiteManager (XProjectContainer& project, XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                              XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes,
                              juce::String& message, QueltaResultStatus& status);
    void xcheckOnline (bool& targetOnline) const;

    bool xpushDSP (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, juce::String& message);
    bool xpushPanelRole (int role, juce::Array<XPhysicalDevice*>& watchList, juce::String& message);
    bool xpushSiteManager (juce::Array<XPhysicalDevice*>& watchList, juce::String& message);
    void xreleaseImages();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirZuvovazDevice)
};
