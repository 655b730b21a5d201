#include "model/devices/XBaseDevice.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/identities/device/XDeviceID.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"

namespace
{
    constexpr int C_ipUsedMessage1 = 233;   // "Device Config IP address "
    constexpr int C_ipUsedMessage2 = 234;   // " is being used by device "
    constexpr int C_ipUsedMessage3 = 235;   // line breaks and "Please enter another IP Address."
}

const juce::String XBaseDevice::C_allowedXMLNode[9] {
    "SCHEMATIC", "MINI_PANEL", "TOUCH_PANEL", "PC_PANEL", "WEB_SERVER", "THIRD_PARTY_CONTROL", "SCHEDULER",
    "DEVOZI_PANEL", "EXPANABLE_PANEL"
};
const juce::String XBaseDevice::C_deviceDefaultScreenName { "Page 1" };
const juce::String XBaseDevice::C_queltaVendorName { "Quelta" };
const juce::String XBaseDevice::C_deviceDefaultImageName { "device_default_png" };
const juce::String XBaseDevice::C_3rdPartyVendorName { "Unknown" };
const juce::StringArray XBaseDevice::C_emptyAvailableList;
const juce::String XBaseDevice::C_mappedDeviceIDTag { " MAPPED_DEVICE_ID=\"" };
const juce::String XBaseDevice::C_mappedControlIPTag { " MAPPED_CONTROL_IP=\"" };

//==============================================================================
// Life cycle

XBaseDevice::XBaseDevice (XPhysicalDevice* physicalDevice)
{
    if (physicalDevice != nullptr)
    {
        mappedPhysicalDevice = physicalDevice;
        xlistenTo (physicalDevice);
        mappedDeviceID = physicalDevice->XgetProxyDeviceID();
    }

    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = (int) std::size (C_allowedXMLNode);
}

XBaseDevice::~XBaseDevice()
{
    if (mappedPhysicalDevice != nullptr)
        xstopListeningTo (mappedPhysicalDevice);

    mappedPhysicalDevice = nullptr;
    mappedDeviceID = 0;
}

void XBaseDevice::xlistenTo (XPhysicalDevice* device)
{
    device->XaddStatusListener (this);

    if (device->XisDanteCapable())
        device->XaddDanteStatusListener (this);
}

void XBaseDevice::xstopListeningTo (XPhysicalDevice* device)
{
    device->XremoveStatusListener (this);

    if (device->XisDanteCapable())
        device->XremoveDanteStatusListener (this);
}

//==============================================================================
// Mapping

bool XBaseDevice::XmapPhysicalDevice (juce::int64 deviceID)
{
    if (! xmapPhysicalDeviceQuietly (deviceID))
        return false;

    xmappingChanged();
    return true;
}

bool XBaseDevice::xmapPhysicalDeviceQuietly (juce::int64 deviceID)
{
    if (mappedPhysicalDevice != nullptr)
        XunMapPhysicalDevice();

    auto* device = XPhysicalDeviceManager::XgetInstance().XfindDevice (deviceID);

    if (device == nullptr)
        return false;

    xlistenTo (device);
    mappedDeviceID = deviceID;
    mappedPhysicalDevice = device;
    return true;
}

bool XBaseDevice::XunMapPhysicalDevice()
{
    if (mappedPhysicalDevice != nullptr)
        xstopListeningTo (mappedPhysicalDevice);

    mappedDeviceID = 0;
    mappedPhysicalDevice = nullptr;
    xmappingChanged();
    return true;
}

void XBaseDevice::XdeviceDestroyedHandler (XComponent* destroyed)
{
    if (destroyed != nullptr && destroyed == static_cast<XComponent*> (mappedPhysicalDevice))
        XunMapPhysicalDevice();
}

juce::int64 XBaseDevice::XcontrolDeviceIDFromAddress (const juce::String& address)
{
    juce::uint8 bytes[4] = {};

    if (! XUtility::XconvertStringToIPAddress (address, bytes))
        return C_controlDeviceIDBase;

    const auto value = ((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16)
                     | ((juce::uint32) bytes[2] << 8) | (juce::uint32) bytes[3];
    return C_controlDeviceIDBase | (juce::int64) value;
}

void XBaseDevice::XaddMakerProperties (XPropertyDataList& list, const XManufacturerDefinition* definition,
                                       const juce::String& userManufacturer, const juce::String& userModel, bool editable)
{
    if (definition != nullptr && definition->manufacturer != C_3rdPartyVendorName)
    {
        list.XaddPropertyData (QueltaPropertyIDManufacturer, true, juce::var (definition->manufacturer));
        list.XaddPropertyData (QueltaPropertyIDModel, true, juce::var (definition->description));
        return;
    }

    juce::String manufacturerText = userManufacturer;
    juce::String modelText = userModel;

    if (definition != nullptr)
    {
        if (manufacturerText.isEmpty())
            manufacturerText = C_3rdPartyVendorName;

        if (modelText.isEmpty())
            modelText = definition->description;
    }

    list.XaddPropertyData (QueltaPropertyIDManufacturer, ! editable, juce::var (manufacturerText));
    list.XaddPropertyData (QueltaPropertyIDModel, ! editable, juce::var (modelText));
}

void XBaseDevice::XsetMakerOfBOMRow (XBOMData& record, const XManufacturerDefinition* definition,
                                     const juce::String& userManufacturer, const juce::String& userModel)
{
    if (definition != nullptr)
    {
        record.manufacturer = userManufacturer.isNotEmpty() ? &userManufacturer : &definition->manufacturer;
        record.model = userModel.isNotEmpty() ? &userModel : &definition->description;
    }
    else
    {
        record.manufacturer = &userManufacturer;
        record.model = &userModel;
    }
}

bool XBaseDevice::xwriteMappingAttributes (juce::OutputStream* stream) const
{
    if (mappedDeviceID != 0 && ! XXMLUtility::XappendText (stream, C_mappedDeviceIDTag + juce::String (mappedDeviceID) + "\""))
        return false;

    // The address is user text: escaped like every other text attribute, so a hostile value
    // cannot change the element it is written into.
    if (controlIP.isNotEmpty()
        && ! XXMLUtility::XappendText (stream, C_mappedControlIPTag + XXMLUtility::XconvertTextForXML (controlIP) + "\""))
        return false;

    return true;
}

void XBaseDevice::xreadMappingAttributes (const juce::XmlElement& element)
{
    mappedDeviceID = XUtility::XparseInt64 (element.getStringAttribute ("MAPPED_DEVICE_ID"));

    // An element without a control IP has none: the device must not look reachable through
    // an address nobody entered.
    if (element.hasAttribute ("MAPPED_CONTROL_IP"))
        xstoreControlAddress (element.getStringAttribute ("MAPPED_CONTROL_IP"));
    else
        xclearControlAddress();
}

bool XBaseDevice::xcheckControlIPUsedBy (const juce::String& deviceName, const juce::String& address, juce::String& message) const
{
    if (address != controlIP)
        return false;

    message = XLiteral::XgetText (C_ipUsedMessage1) + address + XLiteral::XgetText (C_ipUsedMessage2) + deviceName
            + XLiteral::XgetText (C_ipUsedMessage3);
    return true;
}

bool XBaseDevice::XsetControlDeviceID (const juce::String& address)
{
    xstoreControlAddress (address);
    xmappingChanged();
    return true;
}

bool XBaseDevice::XclearControlDeviceID()
{
    xclearControlAddress();
    xmappingChanged();
    return true;
}

void XBaseDevice::xstoreControlAddress (const juce::String& address)
{
    controlIP = address;
    controlDeviceID = XcontrolDeviceIDFromAddress (address);
}

void XBaseDevice::xclearControlAddress()
{
    controlIP = {};
    controlDeviceID = 0;
}

//==============================================================================
// Queries

juce::uint16 XBaseDevice::XgetDeviceProjectPermID()   { return 0; }

juce::String XBaseDevice::XgetDeviceModel()
{
    if (mappedDeviceID != 0 && mappedPhysicalDevice != nullptr && mappedPhysicalDevice->proxyIdentity != nullptr)
        return mappedPhysicalDevice->proxyIdentity->modelName;

    return {};
}

juce::String XBaseDevice::XgetDevicePhysicalModelName()      { return {}; }
juce::String XBaseDevice::XgetDevicePhysicalProcessorName()  { return {}; }
bool XBaseDevice::XisDeviceFixedArchitecture()               { return true; }
bool XBaseDevice::XisDeviceFixedModules()                    { return false; }

bool XBaseDevice::XisOnline()
{
    return mappedDeviceID != 0 && mappedPhysicalDevice != nullptr && mappedPhysicalDevice->XhasProxy()
        && mappedPhysicalDevice->proxyOnline;
}

bool XBaseDevice::XcheckConfigIPUsed (juce::String&, juce::String&)   { return false; }
QueltaObjectID XBaseDevice::XgetNetworkViewGUIObjectID()                { return C_genericNetworkViewObjectID; }
bool XBaseDevice::XisDSPDevice()                                         { return false; }
bool XBaseDevice::XisSupportImportDesign()                               { return false; }
bool XBaseDevice::XisSupportExportDesign()                               { return false; }
bool XBaseDevice::XisSupportConfigMapping()                              { return false; }
bool XBaseDevice::XisSupportControlMapping()                             { return false; }

XDeviceGenericParameterID* XBaseDevice::XgetGenericControlDeviceParameter()
{
    return genericControlParameter.get();
}

juce::Array<XGenericParameterIDDescription*>* XBaseDevice::XgetGenericControlDeviceParamDescription()
{
    return nullptr;
}

void XBaseDevice::XupdateDanteIONamesFromPhysicalDevice (int&, int&) {}

juce::String XBaseDevice::XgetDeviceVendor()   { return C_3rdPartyVendorName; }

juce::String XBaseDevice::XgetDeviceImageName()
{
    if (mappedPhysicalDevice != nullptr)
        return mappedPhysicalDevice->XgetDeviceImageName();

    return C_deviceDefaultImageName;
}

QueltaDSPType XBaseDevice::XgetDSPDeviceType()   { return (QueltaDSPType) 0; }

int XBaseDevice::XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour)
{
    return mappedPhysicalDevice != nullptr ? mappedPhysicalDevice->XgetNumIOPoints (type, behaviour) : 0;
}

int XBaseDevice::XgetDeviceMaxAudioIO()          { return 0; }
int XBaseDevice::XgetDeviceMaxNetworkAudioIO()   { return 0; }
int XBaseDevice::XgetDeviceMaxLogicIO()          { return 0; }
int XBaseDevice::XgetDeviceMaxControlIO()        { return 0; }
int XBaseDevice::XgetDeviceMaxTriggerIO()        { return 0; }
int XBaseDevice::XgetDeviceMaxReservedIO()       { return 0; }
int XBaseDevice::XgetDeviceMaxHWChannel()        { return 0; }
int XBaseDevice::XgetDeviceHWModuleID()          { return 0; }
int XBaseDevice::XgetDeviceMaxCPUChannel()       { return 0; }
int XBaseDevice::XgetDeviceCPUModuleID()         { return 0; }
int XBaseDevice::XgetDeviceMaxSysChannel()       { return 0; }
int XBaseDevice::XgetDeviceSysModuleID()         { return 0; }

//==============================================================================
// Contract defaults

void XBaseDevice::XsaveDevicePreProcessing (XDeviceIDMap&, XDeviceIDMap&, XDeviceParameterMap&, XDSPTypeMap&) {}

bool XBaseDevice::XcompileDevice (XDeviceIDMap&, XDeviceIDMap&, XDeviceParameterMap&, XDSPTypeMap&, bool&,
                                  juce::String&, bool&, QueltaDSPNetlistModifiedType&, juce::String&, QueltaResultStatus&)
{
    return true;
}

bool XBaseDevice::XvalidateDeviceForSave (QueltaResultStatus&, juce::String&)          { return true; }
bool XBaseDevice::XpushProjectPreProcessing (QueltaResultStatus&, juce::String&)       { return true; }
bool XBaseDevice::XpushProjectPostProcessing (QueltaResultStatus&, juce::String&)      { return true; }
bool XBaseDevice::XretreveDataFromPhysicalDevice (QueltaResultStatus&, juce::String&)  { return true; }
bool XBaseDevice::XcheckAndValidateCustomLuaDriver (juce::String&)                     { return true; }

bool XBaseDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>&, bool, bool, juce::String&)
{
    return true;
}

//==============================================================================
// Dante interfaces

bool XBaseDevice::xcheckInterface (int interfaceNumber, const char* operation) const
{
    if (interfaceNumber >= 2 || interfaceNumber < 0)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XBaseDevice->") + operation + ": Invalid interface Number "
                                           + juce::String (interfaceNumber));
        return false;
    }

    return mappedPhysicalDevice != nullptr;
}

const juce::uint8* XBaseDevice::XgetDanteDeviceIp (int interfaceNumber)
{
    return xcheckInterface (interfaceNumber, "XgetDanteDeviceIp") ? mappedPhysicalDevice->XgetDanteDeviceIp (interfaceNumber)
                                                                  : nullptr;
}

const juce::uint8* XBaseDevice::XgetDanteDeviceSubnetMask (int interfaceNumber)
{
    return xcheckInterface (interfaceNumber, "XgetDanteDeviceSubnetMask")
               ? mappedPhysicalDevice->XgetDanteDeviceSubnetMask (interfaceNumber) : nullptr;
}

const juce::uint8* XBaseDevice::XgetDanteDeviceGateway (int interfaceNumber)
{
    return xcheckInterface (interfaceNumber, "XgetDanteDeviceGateway")
               ? mappedPhysicalDevice->XgetDanteDeviceGateway (interfaceNumber) : nullptr;
}

bool XBaseDevice::XgetDanteDeviceDHCP (int interfaceNumber)
{
    return xcheckInterface (interfaceNumber, "XgetDanteDeviceDHCP")
        && mappedPhysicalDevice->XgetDanteDeviceDHCP (interfaceNumber);
}
