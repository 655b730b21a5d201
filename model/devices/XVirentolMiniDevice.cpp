#include "model/devices/XVirentolMiniDevice.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDeviceFailureReport.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "model/panels/XControlPanelMiniContainer.h"
#include "model/physical/XVirentolMiniPhysicalDevice.h"

const juce::String XVirentolMiniDevice::C_elementName { "VIRPANEL_MINI_DEVICE" };
const juce::String XVirentolMiniDevice::C_allowedXMLNode[1] { "MINI_PANEL" };

namespace
{
    const char* const C_workFileName = "temp_PanelDevice.xml";
    const char* const C_deviceFileName = "PanelSchematic.xml";
    const char* const C_saveLogPrefix = "XVirentolMiniDevice::XsaveMiniPanelDeviceXML: ";
    constexpr int C_loadFailedMessage = 67;
    constexpr int C_noCompiledDataMessage = 68;
    constexpr int C_saveFailedMessage = 70;
}

XVirentolMiniDevice::XVirentolMiniDevice (XPhysicalDevice* physicalDevice)
    : XVirentolDevice (physicalDevice)
{
    width = C_blockWidth;
    height = C_blockHeight;
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
}

XVirentolMiniDevice::~XVirentolMiniDevice()
{
    // An upload still running keeps its own references; these go now.
    schematicImage = nullptr;
    miniPanelImage = nullptr;
}

void XVirentolMiniDevice::xdropImages()
{
    miniPanelImage = nullptr;
    schematicImage = nullptr;
}

//==============================================================================
// Object and XML

void XVirentolMiniDevice::XobjectInitialize()
{
    XVirentolDevice::XobjectInitialize();
    width = C_blockWidth;
    height = C_blockHeight;
}

bool XVirentolMiniDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    XVirentolDevice::XloadXMLAttribute (element);
    return true;
}

bool XVirentolMiniDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XVirentolPanelDeviceSteps::XwriteDeviceElement (*this, C_elementName, stream, flag1, flag2, flag3);
}

//==============================================================================
// Documents and editors

bool XVirentolMiniDevice::XcreateDefaultChild()
{
    auto panel = XBaseObject::XcreateObjectOfClass<XControlPanelMiniContainer> ((QueltaObjectID) C_panelObjectID,
                                                                                static_cast<XBaseObject*> (this), nullptr);
    auto* definition = XgetDeviceDefinition();

    if (panel != nullptr && definition != nullptr && definition->defaultChild.isNotEmpty()
        && panel->XloadContainerXMLFromResource (definition->defaultChild.toRawUTF8()))
    {
        XaddChild (panel.release());
        return true;
    }

    XLogger::Xlog (XLogLevelError, "XVirentolMiniDevice::XcreateDefaultChild: Error creating child mini panel");
    return false;
}

bool XVirentolMiniDevice::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                               juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeSingle;
    auto* panel = children.isEmpty() ? nullptr : dynamic_cast<XControlPanelMiniContainer*> (children.getFirst());

    if (panel == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMiniDevice::XcreateObjectEditor: Not able to obtain mini panel for device");
        return false;
    }

    // The factory gives the editor its type and parent, no GUI object, and initialises it.
    auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_editorObjectID, parent, static_cast<XBaseContainer*> (panel));

    if (editor == nullptr)
        return false;

    editors.add (editor);
    return true;
}

XBaseObject* XVirentolMiniDevice::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    return XControlPanelContainer::XcreatePageEditor (children, child, dynamic_cast<XControlPanelMiniContainer*> (child) != nullptr,
                                                      C_editorObjectID, parent, "XVirentolMiniDevice");
}

//==============================================================================
// Save and compile

bool XVirentolMiniDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String&)
{
    status = QueltaResultStatusOkay;
    return true;
}

bool XVirentolMiniDevice::XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                          XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                          QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                          QueltaResultStatus& status)
{
    const bool isMiniPanel = dynamic_cast<XVirentolMiniPhysicalDevice*> (mappedPhysicalDevice) != nullptr;

    if (! XVirentolPanelDeviceSteps::XfindTarget (*this, isMiniPanel, hasTarget, targetName, status))
        return true;

    miniPanelImage = new XVirentolMiniPanelConfig();
    miniPanelImage->deviceID = (juce::uint64) mappedDeviceID;
    schematicImage = new XDSPQueltaSchematic();
    schematicImage->XsetDeviceID ((juce::uint64) mappedDeviceID, {}, XDSPQueltaSchematic::C_noPowerOnPreset);
    modifiedType = QueltaDSPNetlistModifiedTypeNotCompared;

    if (! XgenericCompileMiniDevice (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, children, name,
                                     mappedPhysicalDevice, miniPanelImage.get(), status, message))
    {
        // Without images a push reports that the compiled data are missing.
        xdropImages();
        return false;
    }

    targetOnline = XVirentolPanelDeviceSteps::XisTargetOnline (*mappedPhysicalDevice);
    return true;
}

bool XVirentolMiniDevice::XgenericCompileMiniDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                                     XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes,
                                                     const juce::OwnedArray<XBaseObject>& documents, const juce::String& deviceName,
                                                     XPhysicalDevice* physicalDevice, XVirentolMiniPanelConfig* miniPanelImage,
                                                     QueltaResultStatus& status, juce::String& message)
{
    const int messageLength = message.length();

    if (dynamic_cast<XVirentolMiniPhysicalDevice*> (physicalDevice) == nullptr)
    {
        message << XLiteral::XgetText (12) << deviceName << XLiteral::XgetText (15) << "\n";
        return XDeviceFailureReport::XreportFailure (status, message, messageLength, XDeviceFailureReport::C_compileCode);
    }

    for (auto* document : documents)
        if (auto* panel = dynamic_cast<XControlPanelMiniContainer*> (document))
            if (! panel->XcompileMiniPanel (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, miniPanelImage, status, message))
                return XDeviceFailureReport::XreportFailure (status, message, messageLength, XDeviceFailureReport::C_compileCode);

    return true;
}

//==============================================================================
// Push

bool XVirentolMiniDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool skipDante,
                                                        juce::String& message)
{
    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        xdropImages();
        message << XLiteral::XgetText (12) << name << XLiteral::XgetText (15) << "\n";
        return false;
    }

    const auto deviceFile = XPanelDeviceUpload::XgetDeviceFile (mappedDeviceID, C_deviceFileName);

    if (miniPanelImage == nullptr || schematicImage == nullptr)
    {
        xdropImages();
        message << XLiteral::XgetText (C_noCompiledDataMessage) << name << "\n";
        return false;
    }

    juce::MemoryBlock bytes;
    bool readFailed = false;

    if (! XPanelDeviceUpload::XwriteAndReadBack (*this, bytes, deviceFile, C_workFileName, C_deviceFileType,
                                                 false, false, false, C_saveLogPrefix, readFailed))
    {
        xdropImages();
        message << XLiteral::XgetText (readFailed ? C_noCompiledDataMessage : C_saveFailedMessage) << name << "\n";
        return false;
    }

    if (auto* buffer = schematicImage->XcreateSchematicBuffer ((juce::uint32) bytes.getSize()))
        bytes.copyTo (buffer, 0, bytes.getSize());

    schematicImage->XgenerateHash();

    const bool pushed = XgenericPushProjectToPhysicalDevice (name, mappedPhysicalDevice, miniPanelImage.get(), schematicImage.get(),
                                                             watchList, message);
    xdropImages();

    if (! pushed)
        return false;

    XDevoziBaseDevice::XpushProjectToPhysicalDevice (watchList, false, skipDante, message);
    return true;
}

bool XVirentolMiniDevice::XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                               XVirentolMiniPanelConfig* miniPanelImage,
                                                               XDSPQueltaSchematic* schematicImage,
                                                               juce::Array<XPhysicalDevice*>& watchList, juce::String& message)
{
    // The command keeps its own references to both images while its thread runs.
    const juce::Array<juce::var> arguments { juce::var (static_cast<juce::ReferenceCountedObject*> (miniPanelImage)),
                                             juce::var (static_cast<juce::ReferenceCountedObject*> (schematicImage)),
                                             deviceName, true };

    return XPanelDeviceUpload::XhandOver (deviceName, dynamic_cast<XVirentolMiniPhysicalDevice*> (physicalDevice),
                                          miniPanelImage != nullptr && schematicImage != nullptr,
                                          [miniPanelImage] { miniPanelImage->XgenerateHash(); },
                                          XProxyCommandLoadMiniPanelConfig, arguments, C_loadFailedMessage, watchList, message);
}
