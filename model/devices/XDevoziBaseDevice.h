#pragma once

#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/devices/XBaseDevice.h"

class XDevoziDeviceDefinition;
class XSystemNetworkAudioIO;

/**
    The common base of the device models drawn as card-based blocks: 3rd-party, Dante and
    generic devices, the Devozi control, DSP and KPL I/O devices, the wall panels and the
    Virentol devices. It joins the drawing side (a named block with numbered points and card
    slots) with the project-device side (XBaseDevice).

    It answers the device queries from the device definition, reaches its target either
    through a mapped physical device or through a control IP (every change of either marks the
    device, and so the project, modified), keeps the Dante channel names of its network audio
    points in step with the physical device, and implements the compile result and the Dante
    part of the push that every family member shares.

    Persistence (MAPPED_DEVICE_ID, MAPPED_CONTROL_IP), the manufacturer and model properties,
    the DXF block and the bill-of-material row are in XDevoziBaseDevicePersistence.cpp.

    Message thread only.

    @see XBaseDevice, XCardConnectivityComponent, X3rdPartyDevice
*/
class XDevoziBaseDevice : public XCardConnectivityComponent,
                          public XBaseDevice
{
public:
    explicit XDevoziBaseDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XDevoziBaseDevice() override = default;

    //==============================================================================
    // Object and component operations

    /** Marks the device initialised, builds the cards and points from the definition, and
        restricts the point types to those a device may carry. */
    void XobjectInitialize() override;

    /** Copies the card-connectivity state (not the mapping, control IP or generic parameter). */
    void XobjectClone (XBaseObject* target, bool flag) override;

    bool XholdsChildren() const noexcept override                   { return true; }
    XUniqueName* XgetChildNameRegistry() const noexcept override    { return XgetNameRegistry(); }

    /** The card-connectivity load; then, when initialised and a mapped device ID above 0 was
        read, maps to it (a failed mapping keeps the ID and does not fail the load). */
    bool XloadXML (juce::XmlElement* element) override;

    /** The card-connectivity attributes, then MAPPED_DEVICE_ID and MAPPED_CONTROL_IP. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The card-connectivity attributes, then MAPPED_DEVICE_ID (when not 0) and
        MAPPED_CONTROL_IP (when not empty, escaped). */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** The card-connectivity properties, then Manufacturer (20) and Model/Part (42). */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** The named block, the device image and, for configuration-mapped devices, the mapping line. */
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    /** The device's row with manufacturer, model and the summary of its fitted cards. */
    void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                       bool newItem, int& itemNumber, int& subNumber) override;

    /** The card-connectivity behaviour, then every child document. */
    bool XpropagateChildModifiedState (bool state) override;

    /** Refuses an empty or duplicated Dante output label, then the general label check. */
    bool XtriggerConnectivityComponentCheckLabelName (bool isInput, XComponent* source, XComponent* origin,
                                                      juce::String& label, juce::String& message) override;
    bool XtriggerConnectivityComponentLabelChange (bool isInput, XComponent* source, XComponent* origin,
                                                   bool propagate, juce::String& label) override;
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool isInput, XComponent* source,
                                                                 XComponent* origin, juce::String& label) override;

    /** The device's component ID. */
    unsigned short XgetAssociatedDeviceProjectID() override;

    //==============================================================================
    // Device operations

    QueltaDSPType XgetDSPDeviceType() override;
    bool XcheckConfigIPUsed (juce::String& address, juce::String& message) override;
    bool XisSupportImportDesign() override;
    bool XisSupportExportDesign() override;
    bool XisSupportConfigMapping() override;
    bool XisSupportControlMapping() override;
    juce::uint16 XgetDeviceProjectPermID() override;
    juce::String XgetDeviceModel() override;
    juce::String XgetDevicePhysicalModelName() override;
    juce::String XgetDevicePhysicalProcessorName() override;
    bool XisDeviceFixedArchitecture() override;
    bool XisDeviceFixedModules() override;
    juce::String XgetDeviceImageName() override;
    void XupdateDanteIONamesFromPhysicalDevice (int& receiveCount, int& transmitCount) override;
    QueltaObjectID XgetNetworkViewGUIObjectID() override;
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;
    bool XpushProjectPreProcessing (QueltaResultStatus& status, juce::String& message) override;
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;
    bool XpushProjectPostProcessing (QueltaResultStatus& status, juce::String& message) override;
    int XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour) override;
    int XgetDeviceMaxAudioIO() override;
    int XgetDeviceMaxNetworkAudioIO() override;
    int XgetDeviceMaxLogicIO() override;
    int XgetDeviceMaxControlIO() override;
    int XgetDeviceMaxTriggerIO() override;
    int XgetDeviceMaxReservedIO() override;
    int XgetDeviceMaxHWChannel() override;
    int XgetDeviceHWModuleID() override;
    int XgetDeviceMaxCPUChannel() override;
    int XgetDeviceCPUModuleID() override;
    int XgetDeviceMaxSysChannel() override;
    int XgetDeviceSysModuleID() override;

    //==============================================================================
    /** A mapped device that is Dante-capable (a Dante physical device or one with a Dante
        auxiliary proxy). */
    bool XhasDanteCapableMapping() const;

    /** The Dante source of an input network audio point: the mapped physical device's Dante
        name of the device the point's link comes from and the source point's text. Both empty
        when not linked or the source is not mapped; the name alone empty when the source
        device has no physical device. */
    static void XgetConnectedDanteSourceInfo (XIO* inputPoint, juce::String& deviceName, juce::String& channelLabel);

    /** The network audio points of a list, in list order. */
    static juce::Array<XSystemNetworkAudioIO*> XgetNetworkAudioPoints (const juce::OwnedArray<XIO>& points);

    //==============================================================================
    /** True once XobjectInitialize ran (a constructed-only device does not map on load). */
    bool initialised = false;

    static const juce::StringArray C_emptyStringArray;

    static constexpr juce::uint32 C_mappedColour = 0x5A5A5A;
    static constexpr juce::uint32 C_unmappedColour = 0xB85252;

protected:
    /** Marks the device (and so the project) modified. */
    void xmarkModified()   { XpropagateParentModifiedState (true); }

    /** A new mapping or control IP is saved with the project: marks it modified. */
    void xmappingChanged() override   { xmarkModified(); }

private:
    /** True when the mapped device takes Dante requests; else logs, adds the "not available"
        message with the device name and answers false. */
    bool xcheckDanteRequestsAvailable (const char* operation, juce::String& message) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziBaseDevice)
};
