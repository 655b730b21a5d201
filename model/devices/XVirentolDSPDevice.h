#pragma once

#include "model/devices/XDSPBaseDevice.h"
#include "model/devices/XVirentolDevice.h"
#include "model/identities/XUniqueName.h"
#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/compiler/XDSPVirentolNetlist.h"
#include "model/compiler/XDSPVirentolPreset.h"
#include "model/compiler/XDSPQueltaSchematic.h"

class XSchematicContainer;

/**
    The project model of one Virentol DSP processor: a card-based block on the system drawing
    (from the Devozi-family base) that owns one document, the processor's DSP schematic, and
    holds the four device images a compile produces until the push hands them to the
    processor.

    It answers the DSP-device interface by delegating to its schematic, keeps the labels of its
    points and those of the schematic's IO modules in step, and fixes the schematic's
    hardware, system and CPU modules and processor resources from its device definition.

    Sources: the device, its element and the DSP interface here; the compile (and the shared
    schematic compile XgenericCompileDSPDevice) in XVirentolDSPDeviceCompile.cpp; the push (and
    the shared image hand-over XgenericPushProjectToPhysicalDevice) in XVirentolDSPDevicePush.cpp.

    Threads: message thread. The images are handed to the processor's proxy inside juce::var
    arguments, which hold their own references while the proxy's thread loads them.

    @see XSchematicContainer, XVirentolDSPPhysicalDevice, XDSPBaseDevice
*/
class XVirentolDSPDevice : public XVirentolDevice,
                           public XDSPBaseDevice
{
public:
    /** Block size 250 by 120; the one allowed child element is "SCHEMATIC". No document is
        created here (XcreateDefaultChild does that for a new device). */
    explicit XVirentolDSPDevice (XPhysicalDevice* physicalDevice = nullptr);

    /** Releases the images and clears the configuration names; the schematic goes with the
        container's children. */
    ~XVirentolDSPDevice() override;

    //==============================================================================
    // Object, element and documents

    /** The Devozi-family initialisation, keeping the block size. */
    void XobjectInitialize() override;

    /** The Devozi-family load (which maps a positive MAPPED_DEVICE_ID); then the schematic's
        fixed modules and resources from the definition and the 3rd-party configuration count
        and names from the modules. */
    bool XloadXML (juce::XmlElement* element) override;

    /** "VIRENTOL_DEVICE": the card-connectivity content (attributes, schematic, points, a
        configurable master card) inside it; false at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The schematic of the definition's embedded template ("CHILD"), added and fitted to the
        processor; false (logged) when there is none or it does not load. */
    bool XcreateDefaultChild() override;

    bool XisDSPDevice() override   { return true; }

    /** One schematic editor on the schematic (panel kind 0); false (logged) without one. */
    bool XcreateObjectEditor (XBaseObject* host, QueltaEditingPanelType& panelType, juce::Array<XBaseObject*>& editors) override;

    /** The schematic editor of a schematic child; null (logged) for anything else. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* host, XBaseObject* child) override;

    //==============================================================================
    // Labels

    /** A label an IO module of the schematic passes on: the device point of the opposite side
        (by the ordinal among points of that type when byOrdinal, else by index) takes it. */
    bool XtriggerConnectivityComponentLabelChange (bool isInput, XComponent* source, XComponent* origin,
                                                   bool byOrdinal, juce::String& label) override;

    /** A device point's new label goes to the matching IO module point of the schematic; true. */
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool isInput, XComponent* source,
                                                                 XComponent* origin, juce::String& label) override;

    //==============================================================================
    // Requests of the modules, passed to the project with this device's ID

    bool XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short deviceProjectID, juce::String& name) override;
    int XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short deviceProjectID) override;
    bool XpropagateParentSet3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                          unsigned short configID, juce::String& name) override;
    bool XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                             unsigned short configID) override;

    //==============================================================================
    // Device contract

    /** Every schematic validates itself for this device; the first false answers false. */
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;

    /** The modules' current values read back from an online processor; always true. */
    bool XretreveDataFromPhysicalDevice (QueltaResultStatus& status, juce::String& message) override;

    /** Compiles the schematic into four new images for the mapped processor and compares their
        hashes with the processor's (XVirentolDSPDeviceCompile.cpp). An unmapped device (or one
        mapped to another kind of device) takes no part: true, status 1, hasTarget false. */
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;

    /** Hands the compiled images to the processor (command 14 when loadDesign, else 13), then
        the Dante names and subscriptions unless skipDante. The images are released whatever
        happens, so every push needs a new compile (XVirentolDSPDevicePush.cpp). */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    //==============================================================================
    // DSP device interface: the design import; the rest is XDSPBaseDevice's

    /** Refused imports (no device definition: message 140; the file does not load: 260;
        another DSP type: 261) keep the current schematic. */
    bool XimportSchematic (const juce::File& file, juce::String& message) override;

    //==============================================================================
    // Shared with the VirZuvovaz device

    /** Compiles the first schematic among children for the physical device into the netlist,
        preset and 3rd-party images and stores the schematic file's bytes in the schematic
        image. The images must be new (the caller prepared their headers). False with the reason
        appended to message and status 2 (see the class notes of the compile source). */
    static bool XgenericCompileDSPDevice (XBaseDevice* device, juce::Array<XBaseObject*>& children, juce::String& deviceName,
                                          XPhysicalDevice* physicalDevice, XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets,
                                          XDSPQueltaSchematic* schematicImage, XDSPQuelta3rdPartyControlConfig* thirdPartyConfig,
                                          QueltaResultStatus& status, juce::String& message);

    /** Hands the four images and the name to a Virentol DSP processor as command 14 (full) or
        13, appends it to the watch list and sets both ready statuses to 3 (not ready until the
        proxy reports the load's end). False with the reason appended to message. */
    static bool XgenericPushProjectToPhysicalDevice (juce::String& deviceName, juce::Array<XBaseObject*>& children,
                                                     XPhysicalDevice* physicalDevice, XDSPQueltaNetlist* netlist,
                                                     XDSPQueltaPreset* presets, XDSPQueltaSchematic* schematicImage,
                                                     XDSPQuelta3rdPartyControlConfig* thirdPartyConfig,
                                                     juce::Array<XPhysicalDevice*>& watchList, bool full, juce::String& message);

    //==============================================================================
    /** The schematic (the first child that is one), or null. */
    XSchematicContainer* XgetSchematic() const;

    /** The images of the last compile; null before a compile and after a push. */
    XDSPVirentolNetlist::Ptr netlistImage;
    XDSPVirentolPreset::Ptr presetImage;
    XDSPQueltaSchematic::Ptr schematicImage;
    XDSPVirentol3rdPartyControlConfig::Ptr thirdPartyImage;

    static const juce::String C_elementName;            ///< "VIRENTOL_DEVICE"
    static const juce::String C_allowedXMLNode[1];      ///< "SCHEMATIC"

    static constexpr int C_defaultWidth = 250;
    static constexpr int C_defaultHeight = 120;

    /** Presets 0 to 69 reach a Virentol processor; higher project presets do not. */
    static constexpr int C_numCompiledPresets = 70;

private:
    /** The children as a plain list, as the shared routines take them. */
    juce::Array<XBaseObject*> xgetChildList() const;

    /** The hooks of the DSP-device walks: the children (the allowed element list makes one
        schematic at most), the schematic, and command 21 to a mapped Virentol processor. */
    const juce::OwnedArray<XBaseObject>& xgetDSPDocuments() const override     { return children; }
    XSchematicContainer* xgetDSPSchematic() const override                      { return XgetSchematic(); }
    bool xrecallPresetOnProcessor (juce::uint16 presetNumber) override;
    const juce::String& xgetDSPDeviceName() const override                      { return name; }
    juce::uint16 xgetDSPDeviceComponentID() const override                      { return componentID; }

    /** Fits the schematic's fixed modules, DSP type, physical points and resources to the
        device definition; nothing without a Devozi-family definition. */
    void xupdateSchematicPhysicalIO();

    /** Drops the four images. */
    void xreleaseImages();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolDSPDevice)
};
