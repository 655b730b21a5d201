#pragma once

#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "model/devices/XBaseDevice.h"

class XVirentolDeviceDefinition;

/**
    The base of the device model behind the older generation of Virentol definitions (the
    console device, which plays one role per definition). It joins a block of the system
    drawing whose points follow its definition (module connectivity) with a project device
    (XBaseDevice) and answers what needs no role: the device queries from its
    XVirentolDeviceDefinition, MAPPED_DEVICE_ID and MAPPED_CONTROL_IP of its element, the
    manufacturer and model properties, the bill-of-material row, the Dante output label rule,
    mapping and control IP (each change marks the project modified), the Dante channel names
    exchanged with the mapped device, and the editors of its documents.

    Every query checks the definition's kind: a device whose definition is missing or of
    another kind answers the neutral values (or asks the mapped physical device).

    Message thread only.

    @see XVirZuvovazDevice, XBaseDevice, XModuleConnectivityComponent, XDeviceDanteChannels
*/
class XVirentolBaseDevice : public XModuleConnectivityComponent,
                            public XBaseDevice
{
public:
    explicit XVirentolBaseDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XVirentolBaseDevice() override = default;

    /** The device's definition when it is a Virentol device definition, else null. */
    XVirentolDeviceDefinition* XgetVirentolDefinition() const;

    //==============================================================================
    // Object and component operations

    /** The module-connectivity initialisation, then the point types a device may carry. */
    void XobjectInitialize() override;

    /** Copies the module-connectivity state; another kind of target is logged. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    bool XholdsChildren() const noexcept override                   { return true; }
    XUniqueName* XgetChildNameRegistry() const noexcept override    { return XgetNameRegistry(); }

    /** The module-connectivity attributes, then MAPPED_DEVICE_ID (when not 0) and
        MAPPED_CONTROL_IP (when not empty, escaped). */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** The module-connectivity attributes, then the mapped device ID and the control IP (the
        control device ID derived from it, also for an element without one); always true. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The module-connectivity properties, then Manufacturer (20) and Model/Part (42). */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** The named block's DXF output; true. */
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    /** The row's manufacturer and model (definition texts, replaced by the user's), then the
        connectivity entries. */
    void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                       bool newItem, int& itemNumber, int& subNumber) override;

    /** The connectivity behaviour, then every child document. */
    bool XpropagateChildModifiedState (bool state) override;

    /** Refuses an empty or duplicated Dante output label, then the general label check. */
    bool XtriggerConnectivityComponentCheckLabelName (bool isInput, XComponent* source, XComponent* origin,
                                                      juce::String& label, juce::String& message) override;

    /** The device's component ID. */
    unsigned short XgetAssociatedDeviceProjectID() override;

    //==============================================================================
    // Device operations

    juce::uint16 XgetDeviceProjectPermID() override;
    bool XcheckConfigIPUsed (juce::String& address, juce::String& message) override;
    void XupdateDanteIONamesFromPhysicalDevice (int& receiveCount, int& transmitCount) override;

    /** Mutes (before) and unmutes (after) the Dante transmit channels of the points. False
        only when the mapped Dante device cannot take requests (message appended). */
    bool XpushProjectPreProcessing (QueltaResultStatus& status, juce::String& message) override;
    bool XpushProjectPostProcessing (QueltaResultStatus& status, juce::String& message) override;

    /** The Dante names and subscriptions of the points; true without a Dante-capable mapping.
        False only when the mapped Dante device cannot take requests (message appended). */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    QueltaDSPType XgetDSPDeviceType() override;
    juce::String XgetDeviceModel() override;
    juce::String XgetDevicePhysicalModelName() override;
    juce::String XgetDevicePhysicalProcessorName() override;
    bool XisDeviceFixedArchitecture() override;
    bool XisSupportImportDesign() override;
    bool XisSupportExportDesign() override;
    bool XisSupportConfigMapping() override;
    bool XisSupportControlMapping() override;
    int XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour) override;
    int XgetDeviceMaxAudioIO() override;
    int XgetDeviceMaxNetworkAudioIO() override;
    int XgetDeviceMaxLogicIO() override;
    int XgetDeviceMaxReservedIO() override;
    int XgetDeviceMaxHWChannel() override;
    int XgetDeviceHWModuleID() override;
    int XgetDeviceMaxCPUChannel() override;
    int XgetDeviceCPUModuleID() override;
    int XgetDeviceMaxSysChannel() override;
    int XgetDeviceSysModuleID() override;

    //==============================================================================
    // Editors

    /** The editors of the first child document's kind: a schematic or mini panel one editor
        (single panel), PC pages (220004) or touch and Devozi control pages (220011) one editor
        per page in display order (multi-page panel). False, logged, without a child of those kinds. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;

    /** The editor of one child document (also a web panel); null, logged, for another object. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    //==============================================================================
    static constexpr int C_schematicEditorObjectID = 220001;
    static constexpr int C_pcPanelEditorObjectID = 220004;
    static constexpr int C_miniPanelEditorObjectID = 220005;
    static constexpr int C_touchPanelEditorObjectID = 220011;
    static constexpr int C_webPanelEditorObjectID = 220013;

protected:
    /** Marks the device (and so the project) modified. */
    void xmarkModified()   { XpropagateParentModifiedState (true); }

    /** A new mapping or control IP is saved with the project: marks it modified. */
    void xmappingChanged() override   { xmarkModified(); }

    /** Mapped, and the physical device is Dante-capable. */
    bool xhasDanteCapableMapping() const;

private:
    bool xsetTransmitMute (bool mute, const char* operation, juce::String& message);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolBaseDevice)
};
