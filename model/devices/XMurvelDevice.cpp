#include "model/devices/XMurvelDevice.h"
#include "model/panels/MurvelPanelContainer.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "model/identities/device/XDeviceID.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/physical/XMurvelPhysicalDevice.h"

const juce::String XMurvelDevice::C_elementName { "MURVEL_DEVICE" };
const juce::String XMurvelDevice::C_allowedXMLNode[1] { "MURVEL_PANEL" };

namespace
{
    constexpr int C_wallPanelFileType = 13;
}

XMurvelDevice::XMurvelDevice (XPhysicalDevice* physicalDevice)
    : XDevoziBaseDevice (physicalDevice)
{
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
    width = C_defaultWidth;
    height = C_defaultHeight;
}

bool XMurvelDevice::XisValidPanelPassword (const juce::String& text)
{
    return text.isEmpty() || (text.length() == 4 && text.containsOnly (XUtility::C_validSimplePasswordCharacter));
}

//==============================================================================
// Object operations

void XMurvelDevice::XobjectInitialize()
{
    password.clear();
    controlPassword.clear();
    logoName.clear();
    logoData.reset();
    XDevoziBaseDevice::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
    containerWidth = 200;
    containerHeight = 800;
}

void XMurvelDevice::XobjectClone (XBaseObject* target, bool flag)
{
    XDevoziBaseDevice::XobjectClone (target, flag);

    if (auto* copy = dynamic_cast<XMurvelDevice*> (target))
    {
        copy->password = password;
        copy->controlPassword = controlPassword;
        copy->logoName = logoName;

        if (copy != this)
            copy->logoData = logoData;
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XMurvelDevice::XobjectClone: Invalid object type!");
    }
}

bool XMurvelDevice::XcreateDefaultChild()
{
    std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) C_panelObjectID, static_cast<XBaseObject*> (this), nullptr));
    auto* panel = dynamic_cast<XBaseContainer*> (created.get());
    auto* d = XgetDeviceDefinition();

    if (panel != nullptr && d != nullptr && d->defaultChild.isNotEmpty()
        && panel->XloadContainerXMLFromResource (d->defaultChild.toRawUTF8()))
    {
        XaddChild (created.release());
        return true;
    }

    XLogger::Xlog (XLogLevelError, "XMurvelDevice::XcreateDefaultChild: Error creating child Murvel panel");
    return false;
}

//==============================================================================
// XML

bool XMurvelDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XDevoziBaseDevice::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    password = element->getStringAttribute ("PASSWORD");
    controlPassword = element->getStringAttribute ("CTRL_PASSWORD");
    logoName = element->getStringAttribute ("LOGO");

    // A damaged logo leaves the logo as it was rather than half-decoded.
    const auto logo = element->getStringAttribute ("LOGO_DATA");

    if (logo.containsChar ('.'))
    {
        juce::MemoryBlock decoded;

        if (decoded.fromBase64Encoding (logo))
            logoData = decoded;
        else
            XLogger::Xlog (XLogLevelError, "XMurvelDevice::XloadXMLAttribute: LOGO_DATA is damaged; the logo is left as it was");
    }

    installedDrivers.clearQuick();
    juce::StringArray tokens;
    tokens.addTokens (element->getStringAttribute ("INSTALLED_DRIVERS"), " \t\r\n", {});
    tokens.removeEmptyStrings();

    for (int n = 0; n < tokens.size() && n < C_maxListEntries; ++n)
        installedDrivers.add (XUtility::XparseInt (tokens[n]));

    return true;
}

bool XMurvelDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XDevoziBaseDevice::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const auto write = [stream] (const char* tag, const juce::String& value)
    {
        return XXMLUtility::XappendText (stream, juce::String (" ") + tag + "=\"" + value + "\"");
    };

    if (password.isNotEmpty() && ! write ("PASSWORD", XXMLUtility::XconvertTextForXML (password)))               return false;
    if (controlPassword.isNotEmpty() && ! write ("CTRL_PASSWORD", XXMLUtility::XconvertTextForXML (controlPassword))) return false;
    if (logoName.isNotEmpty() && ! write ("LOGO", XXMLUtility::XconvertTextForXML (logoName)))                   return false;
    if (logoData.getSize() > 0 && ! write ("LOGO_DATA", logoData.toBase64Encoding()))                            return false;

    juce::StringArray ids;

    for (auto id : installedDrivers)
        ids.add (juce::String (id));

    return installedDrivers.isEmpty() || write ("INSTALLED_DRIVERS", ids.joinIntoString (" "));
}

bool XMurvelDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

//==============================================================================
// Properties

bool XMurvelDevice::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XDevoziBaseDevice::XloadPropertyAttributes (list, flag1, flag2);
    const bool readOnly = ! (flag1 && flag2 && ! nonEditable);
    list.XaddPropertyData (QueltaPropertyIDPanelSettingsPassword, readOnly, juce::var (password));
    list.XaddPropertyData (QueltaPropertyIDControlInterfacePassword, readOnly, juce::var (controlPassword));
    return true;
}

bool XMurvelDevice::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XDevoziBaseDevice::XupdatePropertyAttributes (id, value))
        return true;

    if (id != QueltaPropertyIDPanelSettingsPassword && id != QueltaPropertyIDControlInterfacePassword)
        return false;

    const auto text = value.toString();

    if (! XisValidPanelPassword (text))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (424));
        return false;
    }

    (id == QueltaPropertyIDPanelSettingsPassword ? password : controlPassword) = text;
    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// Device contract

bool XMurvelDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String&)
{
    status = QueltaResultStatusOkay;
    return true;
}

bool XMurvelDevice::XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                    XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                    QueltaDSPNetlistModifiedType& modifiedType, juce::String& message, QueltaResultStatus& status)
{
    if (mappedDeviceID == 0 || dynamic_cast<XMurvelPhysicalDevice*> (mappedPhysicalDevice) == nullptr)
    {
        hasTarget = false;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        return true;
    }

    hasTarget = true;
    targetName = mappedPhysicalDevice->XhasProxy() ? mappedPhysicalDevice->proxyIdentity->name : juce::String();
    modifiedType = (QueltaDSPNetlistModifiedType) 0;

    // The wall panel is compiled here, so its controls address the devices as they are mapped now.
    if (! XVirentolPanelDeviceSteps::XcompilePages (children, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message))
        return false;

    juce::Array<int> drivers;
    XPanelDeviceUpload::XforEachControl (*this, [&drivers] (XControlBaseComponent& control) { control.XdetermineLuaDriverProtocol (drivers); });
    installedDrivers.clearQuick();

    for (auto id : drivers)
        installedDrivers.addIfNotAlreadyThere (id);

    if (mappedPhysicalDevice->proxyOnline)
        targetOnline = true;

    return true;
}

bool XMurvelDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool skipDante,
                                                  juce::String& message)
{
    auto* panel = dynamic_cast<XMurvelPhysicalDevice*> (mappedPhysicalDevice);

    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << XLiteral::XgetText (12) << name << XLiteral::XgetText (15) << "\n";
        return false;
    }

    XVirentolPanelConfig::Ptr configuration (new XVirentolPanelConfig());
    configuration->deviceID = (juce::uint64) mappedDeviceID;

    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    const auto deviceFile = folder.getChildFile (juce::String (mappedDeviceID) + "temp_MurvelDevice.xml");
    const auto protocolFile = folder.getChildFile (juce::String (mappedDeviceID) + "temp_ControlGenericProtocol.xml");
    bool readFailed = false;

    if (! XPanelDeviceUpload::XwriteAndReadBack (*this, *configuration, deviceFile, "temp_MurvelDevice.xml", C_wallPanelFileType,
                                                 false, true, false, "XMurvelDevice::XsaveMurvelDeviceXML: ", readFailed))
    {
        message << XLiteral::XgetText (readFailed ? 68 : 70) << name << "\n";
        return false;
    }

    juce::Array<int> protocols;
    XPanelDeviceUpload::XforEachControl (*this, [&protocols] (XControlBaseComponent& control) { control.XdetermineGenericProtocol (protocols); });
    XPanelDeviceUpload::XaddProtocols (*configuration, protocols, protocolFile);

    // The command keeps its own reference to the configuration while its thread runs.
    const juce::var image (static_cast<juce::ReferenceCountedObject*> (configuration.get()));
    const bool taken = XPanelDeviceUpload::XhandOver (name, panel, true, [&configuration] { configuration->XgenerateHash(); },
                                                      XProxyCommandLoadControlDeviceConfig,
                                                      { image, XPanelDeviceUpload::XjoinUnique (installedDrivers), name }, 67,
                                                      watchList, message);
    configuration = nullptr;

    if (! taken)
        return false;

    XDevoziBaseDevice::XpushProjectToPhysicalDevice (watchList, false, skipDante, message);
    return true;
}

//==============================================================================
// Editors

bool XMurvelDevice::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType, juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeSingle;
    auto* panel = dynamic_cast<MurvelPanelContainer*> (children.getFirst());

    if (panel == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XMurvelDevice::XcreateObjectEditor: Not able to obtain Murvel panel for device");
        return false;
    }

    auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_panelEditorObjectID, parent, static_cast<XBaseContainer*> (panel));

    if (editor == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XMurvelDevice::XcreateObjectEditor: the wall panel editor is not available");
        return false;
    }

    editors.add (editor);
    return true;
}

XBaseObject* XMurvelDevice::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    return XControlPanelContainer::XcreatePageEditor (children, child, dynamic_cast<MurvelPanelContainer*> (child) != nullptr,
                                                      C_panelEditorObjectID, parent, "XMurvelDevice");
}
