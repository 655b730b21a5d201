#pragma once

#include "model/core/containers/XBaseContainer.h"
#include "model/core/QueltaObjectID.h"
#include "model/core/connectivity/QueltaIOType.h"
#include "model/identities/parameter/QueltaDSPType.h"
#include "model/devices/QueltaResultStatus.h"
#include "model/physical/XPhysicalDanteDeviceStatusListener.h"
#include "model/physical/XPhysicalDeviceStatusListener.h"

class XPhysicalDevice;
class XDeviceGenericParameterID;
class XGenericParameterIDDescription;
class XManufacturerDefinition;
class XPropertyDataList;
class XBOMData;

/** Component ID of a project device to its target ID (mapped device ID or control device ID). */
using XDeviceIDMap = juce::HashMap<int, juce::int64>;

/** Component ID of a project device to its generic control parameter (may be null). */
using XDeviceParameterMap = juce::HashMap<int, XDeviceGenericParameterID*>;

/** Component ID of a DSP device to its QueltaDSPType. */
using XDSPTypeMap = juce::HashMap<int, int>;

/**
    The base of every device placed in a project. It is a container of the device's documents
    (schematic, panels, web server, scheduler, 3rd-party control list), it can be mapped to one
    physical device of the registry and follow that device's status, and it declares the
    contract through which the project saves, compiles and takes itself online: validate, save
    pre-processing, compile, push pre-processing, push, push post-processing and read-back, each
    reporting a QueltaResultStatus and a message. Every operation of that contract is neutral
    here; the device families override what they need.

    A device is reached either through its mapped physical device (mapped device ID, kept while
    the registry does not know the device) or through a control IP address, from which the
    control device ID is derived: 0x0F00000000000000 OR the address as a 32-bit number (first
    octet most significant); 0x0F00000000000000 alone for a text that is no address; 0 when
    cleared.

    Threads: message thread. The only lock taken is the registry's, for the look-up in
    XmapPhysicalDevice, never while calling a physical device or listener.

    @see XDevoziBaseDevice, XPhysicalDevice, XPhysicalDeviceManager
*/
class XBaseDevice : public XBaseContainer,
                    public XPhysicalDeviceStatusListener,
                    public XPhysicalDanteDeviceStatusListener
{
public:
    /** A device given a physical device starts mapped to it without asking the registry. */
    explicit XBaseDevice (XPhysicalDevice* physicalDevice = nullptr);

    /** Drops the listener registrations and the generic control parameter. */
    ~XBaseDevice() override;

    //==============================================================================
    /** The device's 16-bit project ID; 0 here (the Devozi family answers its component ID). */
    virtual juce::uint16 XgetDeviceProjectPermID();

    /** The model name of the mapped physical device's identity record; empty when not mapped. */
    virtual juce::String XgetDeviceModel();
    virtual juce::String XgetDevicePhysicalModelName();
    virtual juce::String XgetDevicePhysicalProcessorName();
    virtual bool XisDeviceFixedArchitecture();
    virtual bool XisDeviceFixedModules();

    /** Mapped, and the physical device's proxy exists and is online. */
    virtual bool XisOnline();

    /** Whether this device uses the control IP address (the message then says so). */
    virtual bool XcheckConfigIPUsed (juce::String& address, juce::String& message);

    /** The object-type ID of the device's network-view tile; 410000 here. */
    virtual QueltaObjectID XgetNetworkViewGUIObjectID();

    /** Maps the device to the registered physical device with that ID (unmapping first); false
        when the registry does not hold it (the device is unmapped then). A new mapping is a
        change of the device (xmappingChanged). */
    virtual bool XmapPhysicalDevice (juce::int64 deviceID);

    /** Drops the mapping and the listener registrations; true. A change of the device. */
    virtual bool XunMapPhysicalDevice();

    /** Stores the control IP text and derives the control device ID; true. A change of the device. */
    virtual bool XsetControlDeviceID (const juce::String& address);

    /** Empties the control IP and sets the control device ID to 0; true. A change of the device. */
    virtual bool XclearControlDeviceID();

    virtual bool XisDSPDevice();
    virtual bool XisSupportImportDesign();
    virtual bool XisSupportExportDesign();
    virtual bool XisSupportConfigMapping();
    virtual bool XisSupportControlMapping();

    virtual XDeviceGenericParameterID* XgetGenericControlDeviceParameter();
    virtual juce::Array<XGenericParameterIDDescription*>* XgetGenericControlDeviceParamDescription();

    /** Takes the Dante channel names of the mapped device into the points; nothing here. */
    virtual void XupdateDanteIONamesFromPhysicalDevice (int& receiveCount, int& transmitCount);

    virtual juce::String XgetDeviceVendor();

    /** The mapped physical device's image, else "device_default_png". */
    virtual juce::String XgetDeviceImageName();

    virtual QueltaDSPType XgetDSPDeviceType();

    /** The mapped physical device's point count, else 0. */
    virtual int XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour);

    /** Device limits; 0 here (the Devozi family reads them from its definition). */
    virtual int XgetDeviceMaxAudioIO();
    virtual int XgetDeviceMaxNetworkAudioIO();
    virtual int XgetDeviceMaxLogicIO();
    virtual int XgetDeviceMaxControlIO();
    virtual int XgetDeviceMaxTriggerIO();
    virtual int XgetDeviceMaxReservedIO();
    virtual int XgetDeviceMaxHWChannel();
    virtual int XgetDeviceHWModuleID();
    virtual int XgetDeviceMaxCPUChannel();
    virtual int XgetDeviceCPUModuleID();
    virtual int XgetDeviceMaxSysChannel();
    virtual int XgetDeviceSysModuleID();

    //==============================================================================
    // The contract of save, compile and push (see the class notes)

    /** Lets the device bring derived data up to date before the project file is written. */
    virtual void XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                           XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes);

    /** Compiles the device's part of the project. The caller resets hasTarget, targetName,
        targetOnline and modifiedType before the call; false means the compile failed. */
    virtual bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                 XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes,
                                 bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                 QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                 QueltaResultStatus& status);

    /** False when the device cannot be saved as it is: status 2 stops the save, 1 is a
        warning the user may accept; the message says why. */
    virtual bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message);

    virtual bool XpushProjectPreProcessing (QueltaResultStatus& status, juce::String& message);

    /** Sends the compiled project to the target; a transfer whose end the device reports adds
        its physical device to the watch list. False with the reason in the message. */
    virtual bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign,
                                               bool skipDante, juce::String& message);

    virtual bool XpushProjectPostProcessing (QueltaResultStatus& status, juce::String& message);
    virtual bool XretreveDataFromPhysicalDevice (QueltaResultStatus& status, juce::String& message);

    /** The check a Lua-driven device runs when a project opens: false (with the message) when
        its driver is not installed. Devices without a Lua driver pass. */
    virtual bool XcheckAndValidateCustomLuaDriver (juce::String& message);

    //==============================================================================
    /** The mapped physical device went away: unmap. */
    void XdeviceDestroyedHandler (XComponent* destroyed) override;

    //==============================================================================
    /** Interface 0 or 1 of the mapped device; null (false) when unmapped or for another number (logged). */
    const juce::uint8* XgetDanteDeviceIp (int interfaceNumber);
    const juce::uint8* XgetDanteDeviceSubnetMask (int interfaceNumber);
    const juce::uint8* XgetDanteDeviceGateway (int interfaceNumber);
    bool XgetDanteDeviceDHCP (int interfaceNumber);

    /** The Manufacturer (20) and Model/Part (42) properties of a device with that definition
        (null: none): read-only from a definition whose maker is known, else the user's texts,
        with "Unknown" and the definition's description standing in while they are empty,
        read-only unless `editable`. */
    static void XaddMakerProperties (XPropertyDataList& list, const XManufacturerDefinition* definition,
                                     const juce::String& userManufacturer, const juce::String& userModel, bool editable);

    /** A bill-of-material row's maker and model: the definition's (null: none), each replaced
        by the user's text when that is not empty. The row points at the texts given. */
    static void XsetMakerOfBOMRow (XBOMData& record, const XManufacturerDefinition* definition,
                                   const juce::String& userManufacturer, const juce::String& userModel);

    /** The control device ID a control IP text gives. */
    static juce::int64 XcontrolDeviceIDFromAddress (const juce::String& address);

    //==============================================================================
    juce::int64 mappedDeviceID = 0;
    XPhysicalDevice* mappedPhysicalDevice = nullptr;
    juce::String controlIP;
    juce::int64 controlDeviceID = 0;
    std::unique_ptr<XDeviceGenericParameterID> genericControlParameter;

    //==============================================================================
    static const juce::String C_allowedXMLNode[9];
    static const juce::String C_deviceDefaultScreenName;
    static const juce::String C_queltaVendorName;
    static const juce::String C_deviceDefaultImageName;
    static const juce::String C_3rdPartyVendorName;
    static const juce::StringArray C_emptyAvailableList;
    static const juce::String C_mappedDeviceIDTag;      ///< ' MAPPED_DEVICE_ID="'
    static const juce::String C_mappedControlIPTag;     ///< ' MAPPED_CONTROL_IP="'

    static constexpr juce::int64 C_controlDeviceIDBase = 0x0F00000000000000LL;
    static constexpr QueltaObjectID C_genericNetworkViewObjectID = (QueltaObjectID) 410000;

protected:
    /** Called after the mapping or the control IP changed through the operations above; nothing
        here. The device families that keep their mapping in the project file mark it modified. */
    virtual void xmappingChanged() {}

    /** The mapping itself, without xmappingChanged: for a device read back from a file, which
        is not a change of the project. */
    bool xmapPhysicalDeviceQuietly (juce::int64 deviceID);

    /** Registers as status listener (and Dante listener of a Dante-capable device), once each. */
    void xlistenTo (XPhysicalDevice* device);

    /** Removes those registrations (first occurrence each). */
    void xstopListeningTo (XPhysicalDevice* device);

    /** Writes MAPPED_DEVICE_ID (when mapped) and MAPPED_CONTROL_IP (when set, escaped) as
        attributes; false at a failed write. */
    bool xwriteMappingAttributes (juce::OutputStream* stream) const;

    /** Reads them back without marking anything modified: a missing ID is 0, a missing
        control IP means none (control device ID 0). */
    void xreadMappingAttributes (const juce::XmlElement& element);

    /** True, with the user's message naming the device, when the address is this device's
        control IP (exact text); false and the message untouched otherwise. */
    bool xcheckControlIPUsedBy (const juce::String& deviceName, const juce::String& address, juce::String& message) const;

private:
    bool xcheckInterface (int interfaceNumber, const char* operation) const;

    /** The control IP text and the control device ID derived from it, or none (ID 0); without
        xmappingChanged. */
    void xstoreControlAddress (const juce::String& address);
    void xclearControlAddress();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseDevice)
};
