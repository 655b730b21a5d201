#pragma once

#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XDSPDevoziPreset.h"
#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDevice.h"

class XCANControllerContainer;
class XControlSchematicContainer;
class XSchematicContainer;
class XUniqueName;

/**
    The project model of one Devozi DSP processor. Its one document is the device's DSP
    schematic; its card slots put card modules into that schematic. It owns an embedded control
    device (the processor's own control-panel device) and, on models with a CAN bus, a CAN
    controller container; both are written inside the device's element, not as children. It
    keeps the list of associated control devices (Devozi control devices of the project whose
    pages the processor hands to its touch panels; 0xFFFF stands for the embedded one) and three
    project-wide roles: host of the web interface, scheduler and project controller.

    A compile turns the schematic into the four device images (netlist, preset bank, schematic
    image, 3rd-party control configuration) and writes the touch-panel configuration of the
    associated control devices; the push hands the images to the device and releases them. The
    sources are split by concern: the model, element, properties and drawing here;
    XDevoziDSPDeviceCompile.cpp for compile and push; XDevoziDSPDeviceDesign.cpp for design
    files, the processor's preset recall and the associated control devices. The preset and
    3rd-party control configuration walks are XDSPBaseDevice's.

    Message thread only. The upload runs later on a proxy thread, which holds its own
    references to the images.

    @see XDSPBaseDevice, XSchematicContainer, XDevoziControlDevice
*/
class XDevoziDSPDevice : public XDevoziDevice,
                         public XDSPBaseDevice
{
public:
    /** The device keeps only its schematic as a child document. */
    explicit XDevoziDSPDevice (XPhysicalDevice* physicalDevice = nullptr);

    /** Deletes the embedded control device and the CAN controller, releases the images. */
    ~XDevoziDSPDevice() override;

    //==============================================================================
    // Object operations

    /** Clears the roles and associations, marks the device fresh, drops the embedded control
        device, initialises the family base and gives a CAN model its empty CAN controller. */
    void XobjectInitialize() override;

    /** Copies the cards and roles, a copy of the embedded control device (re-targeted to the
        copy) and, on CAN models, a copy of the CAN controller. The copy's associations hold
        only its own embedded control device. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** The children, then the embedded control device's panels. */
    void XcontainerClone (XBaseContainer* target) override;

    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** The family's properties, then "Project Scheduler" (166) and "Project Controller" (167)
        where the definition offers them. */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Switches a role on (asking before taking it from another device) or off. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** The family's block, then the labelled role boxes at its bottom edge. */
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    //==============================================================================
    // Requests of the schematic's modules: passed to the project as this device's requests

    bool XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short deviceProjectID, juce::String& name) override;
    int XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short deviceProjectID) override;
    bool XpropagateParentSet3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                          unsigned short configID, juce::String& name) override;
    bool XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                             unsigned short configID) override;

    /** The family behaviour, then the embedded control device. */
    bool XpropagateChildModifiedState (bool state) override;

    //==============================================================================
    // Points and cards

    /** Relabels the device point a label change names (by type, or by its number). */
    bool XtriggerConnectivityComponentLabelChange (bool isInput, XComponent* source, XComponent* origin,
                                                   bool byType, juce::String& label) override;

    /** Passes a device point's label to the matching point of the schematic's card module. */
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool isInput, XComponent* source,
                                                                 XComponent* origin, juce::String& label) override;

    /** The schematic's sampling rate; 0 without a schematic. */
    QueltaDSPSamplingRate XgetComponentSamplingRate() override;
    int XgetSchematicSamplingRate();

    void xpostCardSlotChangedAction (unsigned int slot, QueltaObjectID moduleID, int pointCount) override;
    void xpostDanteCardSlotChangedAction (QueltaObjectID moduleID, int pointCount) override;
    void xpostNetworkLogicCardSlotChangedAction (QueltaObjectID moduleID, int pointCount) override;
    void xpostNetworkControlCardSlotChangedAction (QueltaObjectID moduleID, int pointCount) override;

    /** The points from the cards, then the schematic's fixed modules from the definition. */
    bool XreConstructIOPointsFromDefinition() override;

    //==============================================================================
    // Device operations

    bool XisDSPDevice() override   { return true; }

    /** The definition's default schematic (from its embedded resource) with the default
        Dante, network and preset trigger card modules; false (logged) when it cannot load. */
    bool XcreateDefaultChild() override;

    /** The save-time check of every schematic. */
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;

    /** Takes an online Devozi DSP device's current values into the schematics; true. */
    bool XretreveDataFromPhysicalDevice (QueltaResultStatus& status, juce::String& message) override;

    bool XcreateObjectEditor (XBaseObject* parentObject, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parentObject, XBaseObject* child) override;

    //==============================================================================
    // Compile and push (XDevoziDSPDeviceCompile.cpp)

    /** Compiles the schematic (and, as project controller, the control schematic) into the
        four images and compares them with what the mapped device holds. An unmapped device
        has no target (status 1, true); a failure releases the images (status 2 and a message). */
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;

    /** Completes the netlist (network tables, protocols and drivers of a controller), queues
        the upload (command 14 with loadDesign, else 13) and releases the images; then the
        Dante names. False with the reason appended to message. */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    /** The schematic compile, the schematic image and the touch-panel configuration of the
        associated control devices (its hash in tactraHash, empty without associations). */
    static bool XgenericCompileDSPDevice (XBaseDevice* device, const juce::OwnedArray<XBaseObject>& children,
                                          const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                          XDSPDevoziNetlist* netlist, XDSPDevoziPreset* presets,
                                          XDSPQueltaSchematic* schematicImage, XDSPDevozi3rdPartyControlConfig* thirdPartyImage,
                                          const juce::Array<XBaseDevice*>& associatedDevices, juce::String& tactraHash,
                                          QueltaResultStatus& status, juce::String& message);

    //==============================================================================
    // XDSPBaseDevice (XDevoziDSPDeviceDesign.cpp): the design files; the rest is the base's

    bool XexportSchematic (const juce::File& target) override;
    bool XimportSchematic (const juce::File& source, juce::String& message) override;

    //==============================================================================
    // Associated control devices (XDevoziDSPDeviceDesign.cpp)

    juce::Array<XBaseDevice*> XgetAssociatedControlDeviceList() const       { return associatedControlDevices; }
    juce::Array<juce::uint16> XgetAssociatedControlDeviceIDList() const     { return associatedControlDeviceIDs; }

    /** Associates a Devozi control device of the project (others, and one already there, are
        ignored); marks the device modified. */
    void XaddAssociatedControlDevice (XBaseDevice* controlDevice);

    /** Drops an associated control device; nothing happens for one that is not associated. */
    void XremoveAssoicatedControlDevice (XBaseDevice* controlDevice);

    /** Rebuilds the device list from the ID list (null where an ID resolves to no device). */
    void XreGenerateAssociatedControlDeviceObject();

    //==============================================================================
    /** The first child that is a schematic, or null. */
    XSchematicContainer* XgetSchematic() const;

    /** The embedded control device, or null. */
    XDevoziControlDevice* XgetEmbeddedControlDevice() const;

    XCANControllerContainer* XgetCANController() const noexcept   { return canController.get(); }

    //==============================================================================
    XDSPDevoziNetlist::Ptr netlistImage;
    XDSPDevoziPreset::Ptr presetImage;
    XDSPQueltaSchematic::Ptr schematicImage;
    XDSPDevozi3rdPartyControlConfig::Ptr thirdPartyImage;

    bool webEnabled = false;                ///< "WEB_OPTION"
    bool schedulerEnabled = false;          ///< "SCHEDULE_OPTION"
    bool projectControllerEnabled = false;  ///< "CONTROLLER_OPTION"
    bool newlyCreated = true;               ///< false once read from a file
    juce::Array<juce::uint16> associatedControlDeviceIDs;     ///< "TACTRA_ID"; 0xFFFF the embedded one
    juce::Array<XBaseDevice*> associatedControlDevices;       ///< parallel to the IDs, not owned

    //==============================================================================
    static const juce::String C_elementName;           ///< "DEVOZI_DSP_DEVICE"
    static const juce::String C_allowedXMLNode[1];     ///< "SCHEMATIC"
    static const juce::String C_webOptionTag;          ///< ' WEB_OPTION="'
    static const juce::String C_scheduleOptionTag;     ///< ' SCHEDULE_OPTION="'
    static const juce::String C_controllerOptionTag;   ///< ' CONTROLLER_OPTION="'
    static const juce::String C_tactraAssocTag;        ///< ' TACTRA_ID="'

    static constexpr juce::uint16 C_embeddedControlDeviceID = 0xFFFF;
    static constexpr int C_embeddedControlDeviceObjectID = 701012;
    static constexpr int C_canControllerObjectID = 130025;
    static constexpr int C_schematicObjectID = 130005;
    static constexpr int C_schematicEditorObjectID = 220001;
    static constexpr int C_noGUIObjectType = 9999999;
    static constexpr int C_presetTriggerModuleID = 65520;
    static constexpr unsigned int C_danteSlot = 31;
    static constexpr unsigned int C_presetTriggerSlot = 32;
    static constexpr unsigned int C_networkLogicSlot = 33;
    static constexpr unsigned int C_networkControlSlot = 34;
    static constexpr int C_defaultWidth = 250;
    static constexpr int C_defaultHeight = 120;
    static constexpr int C_numNetworkEntries = 64;

    /** Most associated control devices a file may list: more than a project can hold. */
    static constexpr int C_maxAssociatedIDs = 65535;

protected:
    /** Builds one editor on a schematic of the device; null when the editor is not available. */
    XBaseObject* xcreateSchematicEditor (XSchematicContainer& schematic, XBaseObject* parentObject);

    /** Gives the schematics the processor facts and channel counts of the definition. */
    void xupdateSchematicPhysicalIO();

    /** Keeps the 0xFFFF association in step with the embedded control device. */
    void xaddDefaultControlDeviceToAssociateList();

    /** Places the default Dante card of the schematic's rate (Dante built in). */
    void xplaceDefaultDanteCard (XSchematicContainer& schematic, bool clampCount);

    /** The card configuration block: the hard-coded cards, or the card of every configurable slot. */
    void xgenerateDeviceCardConfigInfo (XDSPDevoziNetlist* netlist);

    /** The network-logic and network-control tables from the device's input points. */
    void xfillNetworkTables (XDSPDevoziNetlist& netlist);

    /** The protocol buffer and Lua driver list of the project controller. */
    void xaddControllerFiles (XDSPDevoziNetlist& netlist, XControlSchematicContainer& controlSchematic, const juce::File& protocolFile);

    /** Drops the four images. */
    void xreleaseImages();

    /** The hooks of the DSP-device walks: the children, the first schematic among them, and
        command 21 to a mapped Devozi processor. */
    const juce::OwnedArray<XBaseObject>& xgetDSPDocuments() const override     { return children; }
    XSchematicContainer* xgetDSPSchematic() const override                      { return XgetSchematic(); }
    bool xrecallPresetOnProcessor (juce::uint16 presetNumber) override;
    const juce::String& xgetDSPDeviceName() const override                      { return name; }
    juce::uint16 xgetDSPDeviceComponentID() const override                      { return (juce::uint16) componentID; }

    /** The project above the device, or null. */
    XComponent* xfindProject() const;

    /** Points every panel of a control device at a device (project ID, physical ID). */
    static void xretargetControlDevice (XBaseObject* controlDevice, juce::uint16 projectID, juce::int64 physicalID);

    /** A new, initialised CAN controller owned by the device. */
    void xcreateCANController();

    /** Runs a rebuild of the associated device objects on every Devozi DSP device of the project. */
    void xregenerateAssociationsInProject();

    std::unique_ptr<XBaseObject> embeddedControlDevice;
    std::unique_ptr<XCANControllerContainer> canController;

private:
    bool xswitchRole (bool scheduler, bool on);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDSPDevice)
};
