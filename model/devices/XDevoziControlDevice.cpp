#include "model/devices/XDevoziControlDevice.h"
#include "model/core/components/XContainerEditingAttributes.h"
#include "model/panels/XDevoziControlPanelContainer.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/components/XNamedComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "model/identities/device/XDeviceID.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"


const juce::String XDevoziControlDevice::C_elementName { "DEVOZI_CONTROL_DEVICE" };
const juce::String XDevoziControlDevice::C_allowedXMLNode[1] { "DEVOZI_PANEL" };
const juce::String XDevoziControlDevice::C_passwordTag { " PASSWORD=\"" };
const juce::String XDevoziControlDevice::C_loadPasswordTag { " LOAD_PASSWORD=\"" };
const juce::String XDevoziControlDevice::C_displayScreenMenuTag { " SCREEN_MENU=\"" };
const juce::String XDevoziControlDevice::C_accessPasswordTag { " ACCESS_PASSWORD=\"" };
const juce::String XDevoziControlDevice::C_accessTimeoutTag { " ACCESS_TIMEOUT=\"" };

namespace
{
    constexpr int C_panelFileType = 3;

    juce::String xjoin (const juce::Array<int>& ids)
    {
        juce::StringArray texts;

        for (auto id : ids)
            texts.add (juce::String (id));

        return texts.joinIntoString (" ");
    }

    juce::StringArray xtokens (const juce::String& text)
    {
        juce::StringArray tokens;
        tokens.addTokens (text, " \t\r\n", {});
        tokens.removeEmptyStrings();
        return tokens;
    }
}

XDevoziControlDevice::XDevoziControlDevice (XPhysicalDevice* physicalDevice)
    : XDevoziBaseDevice (physicalDevice)
{
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
    width = C_defaultWidth;
    height = C_defaultHeight;
}

//==============================================================================
// Object operations

void XDevoziControlDevice::XobjectInitialize()
{
    password.clear();
    loadPassword.clear();
    accessPassword.clear();
    accessTimeout = -1;
    screenMenu = true;
    XDevoziBaseDevice::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
}

void XDevoziControlDevice::XobjectClone (XBaseObject* target, bool flag)
{
    XDevoziBaseDevice::XobjectClone (target, flag);

    if (auto* copy = dynamic_cast<XDevoziControlDevice*> (target))
    {
        copy->password = password;
        copy->loadPassword = loadPassword;
        copy->screenMenu = screenMenu;
        copy->accessPassword = accessPassword;
        copy->accessTimeout = accessTimeout;
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XDevoziControlDevice::XobjectClone: Invalid object type!");
    }
}

bool XDevoziControlDevice::XcreateDefaultChild()
{
    std::unique_ptr<XBaseObject> page (XBaseObject::XcreateObject ((QueltaObjectID) C_pageObjectID, static_cast<XBaseObject*> (this), nullptr));

    if (page == nullptr)
        return false;

    if (auto* named = dynamic_cast<XNamedComponent*> (page.get()))
        named->XsetName (C_deviceDefaultScreenName);

    XaddChild (page.release());
    return true;
}

//==============================================================================
// XML

bool XDevoziControlDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XDevoziBaseDevice::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    password = element->getStringAttribute ("PASSWORD");
    loadPassword = element->getStringAttribute ("LOAD_PASSWORD");
    accessPassword = element->getStringAttribute ("ACCESS_PASSWORD");
    accessTimeout = element->hasAttribute ("ACCESS_TIMEOUT") ? XUtility::XparseInt (element->getStringAttribute ("ACCESS_TIMEOUT")) : -1;
    screenMenu = element->getStringAttribute ("SCREEN_MENU") == "TRUE";

    // Lists from a file are bounded: a damaged or hostile value must not drive the allocation.
    installedDrivers.clearQuick();

    for (auto& token : xtokens (element->getStringAttribute ("INSTALLED_DRIVERS")))
        if (installedDrivers.size() < C_maxListEntries)
            installedDrivers.add (XUtility::XparseInt (token));

    dspDevices.clearQuick();
    dspHashes.clearQuick();
    const auto devices = xtokens (element->getStringAttribute ("DSP_DEVICES"));

    for (int n = 0; n < devices.size() && n < C_maxListEntries; ++n)
    {
        dspDevices.add (XUtility::XparseInt64 (devices[n]));
        dspHashes.add (element->getStringAttribute ("DSP_HASH_" + juce::String (n)));
    }

    return true;
}

bool XDevoziControlDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XDevoziBaseDevice::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const auto write = [stream] (const juce::String& tag, const juce::String& value)
    {
        return XXMLUtility::XappendText (stream, tag + value + "\"");
    };

    if (password.isNotEmpty() && ! write (C_passwordTag, XXMLUtility::XconvertTextForXML (password)))                   return false;
    if (loadPassword.isNotEmpty() && ! write (C_loadPasswordTag, XXMLUtility::XconvertTextForXML (loadPassword)))       return false;
    if (accessPassword.isNotEmpty() && ! write (C_accessPasswordTag, XXMLUtility::XconvertTextForXML (accessPassword))) return false;
    if (accessTimeout != -1 && ! write (C_accessTimeoutTag, juce::String (accessTimeout)))                               return false;
    if (screenMenu && ! write (C_displayScreenMenuTag, "TRUE"))                                                          return false;
    if (! installedDrivers.isEmpty() && ! write (" INSTALLED_DRIVERS=\"", xjoin (installedDrivers)))                     return false;

    if (! dspDevices.isEmpty())
    {
        juce::StringArray ids;

        for (auto id : dspDevices)
            ids.add (juce::String (id));

        if (! write (" DSP_DEVICES=\"", ids.joinIntoString (" ")))
            return false;
    }

    // The hashes are hexadecimal texts the system computed; a value read from a file is
    // escaped all the same, so a damaged file cannot change the element it is written into.
    for (int n = 0; n < dspHashes.size(); ++n)
        if (! write (" DSP_HASH_" + juce::String (n) + "=\"", XXMLUtility::XconvertTextForXML (dspHashes[n])))
            return false;

    return true;
}

bool XDevoziControlDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

//==============================================================================
// Properties

bool XDevoziControlDevice::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XDevoziBaseDevice::XloadPropertyAttributes (list, flag1, flag2);
    const bool readOnly = ! (flag1 && flag2 && ! nonEditable);

    list.XaddPropertyData (QueltaPropertyIDPanelSettingsPassword, readOnly, juce::var (password));
    list.XaddPropertyData (QueltaPropertyIDRemoteLoadingPassword, readOnly, juce::var (loadPassword));
    list.XaddPropertyData (QueltaPropertyIDPanelMasterPassword, readOnly, juce::var (accessPassword));
    list.XaddPropertyData (QueltaPropertyIDMasterTimeout, readOnly, juce::var (accessTimeout));
    list.XaddPropertyData (QueltaPropertyIDShowLaunchpad, readOnly, juce::var (screenMenu));
    return true;
}

bool XDevoziControlDevice::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XDevoziBaseDevice::XupdatePropertyAttributes (id, value))
        return true;

    switch (id)
    {
        case QueltaPropertyIDPanelSettingsPassword: password = value.toString(); break;
        case QueltaPropertyIDRemoteLoadingPassword: loadPassword = value.toString(); break;
        case QueltaPropertyIDPanelMasterPassword:   accessPassword = value.toString(); break;
        case QueltaPropertyIDMasterTimeout:         accessTimeout = (int) value; break;
        case QueltaPropertyIDShowLaunchpad:         screenMenu = (bool) value; break;
        default: return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// Device contract

void XDevoziControlDevice::xforEachControl (const std::function<void (XControlBaseComponent&)>& visit) const
{
    XPanelDeviceUpload::XforEachControl (*this, visit);
}

void XDevoziControlDevice::XfillDSPDeviceHashes (const juce::Array<XBaseDevice*>& compiled)
{
    dspDevices.clearQuick();
    dspHashes.clearQuick();

    xforEachControl ([this] (XControlBaseComponent& control)
    {
        if (control.controlType != 1)
            return;

        for (auto* parameter : control.dspParameters)
            if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (parameter))
                if (dspDevices.size() < C_maxListEntries)
                    dspDevices.addIfNotAlreadyThere ((juce::int64) own->XgetDevicePhysicalID());
    });

    for (auto id : dspDevices)
    {
        juce::String hash;

        for (auto* device : compiled)
        {
            // Only a processor mapped to a DSP unit is compiled. A physical device without a
            // proxy has ID 0, which names no processor.
            auto* dsp = dynamic_cast<XDevoziDSPDevice*> (device);
            auto* physical = dsp != nullptr ? dynamic_cast<XDevoziDSPPhysicalDevice*> (dsp->mappedPhysicalDevice) : nullptr;

            if (physical == nullptr || physical->XgetProxyDeviceID() == 0 || physical->XgetProxyDeviceID() != id)
                continue;

            // The compile hashes the netlist only when it compares it with an online device.
            if (auto netlist = dsp->netlistImage)
                hash = netlist->hash.isNotEmpty() ? netlist->hash : netlist->XgenerateHash();

            break;
        }

        dspHashes.add (hash);
    }
}

juce::String XDevoziControlDevice::XgetInstalledDriverText() const
{
    return XPanelDeviceUpload::XjoinUnique (installedDrivers);
}

bool XDevoziControlDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String&)
{
    status = QueltaResultStatusOkay;
    return true;
}

bool XDevoziControlDevice::XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                           XDSPTypeMap& dspTypes,
                                           bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                           QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                           QueltaResultStatus& status)
{
    const bool target = mappedDeviceID != 0 && dynamic_cast<XPanelPhysicalDevice*> (mappedPhysicalDevice) != nullptr
                     && (dynamic_cast<XDevoziControlPhysicalDevice*> (mappedPhysicalDevice) != nullptr
                         || dynamic_cast<XTactraPhysicalDevice*> (mappedPhysicalDevice) != nullptr);
    hasTarget = target;

    if (target)
        targetName = mappedPhysicalDevice->XhasProxy() ? mappedPhysicalDevice->proxyIdentity->name : juce::String();
    else
        XraiseResultStatus (status, QueltaResultStatusWarning);

    modifiedType = (QueltaDSPNetlistModifiedType) 0;

    // The pages are compiled here, so the controls address the devices as they are mapped now
    // (not as they were when bound); then the drivers the controls use are collected.
    if (! XVirentolPanelDeviceSteps::XcompilePages (children, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message))
        return false;

    juce::Array<int> drivers;
    xforEachControl ([&drivers] (XControlBaseComponent& control) { control.XdetermineLuaDriverProtocol (drivers); });

    installedDrivers.clearQuick();

    for (auto id : drivers)
        installedDrivers.addIfNotAlreadyThere (id);

    targetOnline = target && mappedPhysicalDevice->proxyOnline;
    return true;
}

//==============================================================================
// Push

bool XDevoziControlDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool skipDante,
                                                         juce::String& message)
{
    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << XLiteral::XgetText (12) << name << XLiteral::XgetText (15) << "\n";
        return false;
    }

    XVirentolPanelConfig::Ptr configuration (new XVirentolPanelConfig());
    configuration->deviceID = (juce::uint64) mappedDeviceID;

    const auto deviceFile = XPanelDeviceUpload::XgetDeviceFile (mappedDeviceID, "DevoziControlDevice.xml");
    const auto protocolFile = XPanelDeviceUpload::XgetDeviceFile (mappedDeviceID, "ControlGenericProtocol.xml");

    bool readFailed = false;

    if (! XPanelDeviceUpload::XwriteAndReadBack (*this, *configuration, deviceFile, "temp_PanelDevice.xml", C_panelFileType,
                                                 false, false, false, "XDevoziControlDevice::XsaveDevoziControlDeviceXML: ", readFailed))
    {
        message << XLiteral::XgetText (readFailed ? 68 : 74) << name << "\n";
        return false;
    }

    // The user-described protocols the controls use travel with the configuration.
    juce::Array<int> protocols;
    xforEachControl ([&protocols] (XControlBaseComponent& control) { control.XdetermineGenericProtocol (protocols); });
    XPanelDeviceUpload::XaddProtocols (*configuration, protocols, protocolFile);

    const bool pushed = XgenericPushProjectToPhysicalDevice (name, mappedPhysicalDevice, configuration.get(), watchList,
                                                             XgetInstalledDriverText(), message);
    configuration = nullptr;

    if (! pushed)
        return false;

    XDevoziBaseDevice::XpushProjectToPhysicalDevice (watchList, false, skipDante, message);
    return true;
}

bool XDevoziControlDevice::XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                                XVirentolPanelConfig* configuration,
                                                                juce::Array<XPhysicalDevice*>& watchList,
                                                                const juce::String& driverList, juce::String& message)
{
    auto* control = dynamic_cast<XDevoziControlPhysicalDevice*> (physicalDevice);
    auto* tactra = dynamic_cast<XTactraPhysicalDevice*> (physicalDevice);
    auto* panel = control != nullptr ? static_cast<XPanelPhysicalDevice*> (control) : tactra;

    // The command keeps its own reference to the configuration while its thread runs.
    const juce::var image (static_cast<juce::ReferenceCountedObject*> (configuration));
    const auto arguments = control != nullptr ? juce::Array<juce::var> { image, deviceName }
                                              : juce::Array<juce::var> { image, driverList, deviceName };

    return XPanelDeviceUpload::XhandOver (deviceName, panel, configuration != nullptr,
                                          [configuration] { configuration->XgenerateHash(); },
                                          XProxyCommandLoadControlDeviceConfig, arguments, 75, watchList, message);
}

//==============================================================================
// Editors and export

bool XDevoziControlDevice::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                                juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeMultiPage;
    const auto isPage = [] (XBaseObject* o) { return dynamic_cast<XDevoziControlPanelContainer*> (o) != nullptr; };

    for (auto* page : XControlPanelContainer::XpagesInDisplayOrder (children, isPage))
    {
        if (auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_pageEditorObjectID, parent, dynamic_cast<XBaseContainer*> (page)))
            editors.add (editor);
        else
            XLogger::Xlog (XLogLevelError, "XDevoziControlDevice::XcreateObjectEditor: the control panel editor is not available");
    }

    return true;
}

XBaseObject* XDevoziControlDevice::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    return XControlPanelContainer::XcreatePageEditor (children, child, dynamic_cast<XDevoziControlPanelContainer*> (child) != nullptr,
                                                      C_pageEditorObjectID, parent, "XDevoziControlDevice");
}

bool XDevoziControlDevice::XexportUniversalControlDesign (const juce::File& target)
{
    const juce::String lead ("XDevoziControlDevice::XexportUniversalControlDesign: ");
    const auto work = XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_PanelDevice.xml");

    if (work.existsAsFile())
        work.deleteFile();

    if (! work.create().wasOk() || ! work.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, lead + "Error creating temp file");
        return false;
    }

    bool written = false;

    {
        juce::FileOutputStream stream (work, 32768);

        if (stream.failedToOpen())
            return false;

        if (! XXMLUtility::XwriteXMLHeader (&stream, QueltaXMLTypePanelConfiguration))
        {
            XLogger::Xlog (XLogLevelError, lead + "Error writing header");
            return false;
        }

        for (auto* child : children)
        {
            if (child == nullptr || ! child->XupdateXML (&stream, false, false, false))
            {
                XLogger::Xlog (XLogLevelError, lead + "Error writing panel XML");
                return false;
            }
        }

        if (auto* attributes = XgetEditingAttributes())
        {
            if (! attributes->XupdateXML (&stream, false, false, false))
            {
                XLogger::Xlog (XLogLevelError, lead + "Error writing panel XML");
                return false;
            }
        }

        if (! XXMLUtility::XwriteXMLFooter (&stream))
        {
            XLogger::Xlog (XLogLevelError, lead + "Error writing footer");
            return false;
        }

        stream.flush();
        written = ! stream.getStatus().failed();
    }

    if (! written || ! XXMLUtility::XmoveTempFileOverTarget (work, target))
    {
        XLogger::Xlog (XLogLevelError, lead + "Error copying temp file");
        return false;
    }

    return true;
}
