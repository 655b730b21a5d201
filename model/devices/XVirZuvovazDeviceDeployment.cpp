// The save and go-online steps of the console device: save pre-processing, validation,
// compile, read-back and push, by role.

#include "model/devices/XVirZuvovazDevice.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/devices/XVirentolMiniDevice.h"
#include "model/devices/XVirentolPCDevice.h"
#include "model/devices/XVirentolTouchDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XDeviceID.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/physical/XPanelPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"

namespace
{
    constexpr int C_notMappedMessage1 = 12;       // 'Device "'
    constexpr int C_notMappedMessage2 = 15;       // '" is NOT mapped to a physical device Yet. ...'
    constexpr int C_noCompiledDataMessage = 68;   // "Cannot obtain compiled data for Device:"
    constexpr int C_cannotSaveMessage = 70;       // "Cannot save design for Device:"
    constexpr int C_internalErrorMessage = 71;    // "Internal Error. Code="

    const char* const C_compileCode = "COM0001";
    const char* const C_validationCode = "VAL0001";
    const char* const C_pushCode = "PSH0001";

    void xappendInternalError (juce::String& message, const char* code)
    {
        message << XLiteral::XgetText (C_internalErrorMessage) << code << "\n";
    }

    /** A deployment routine of another device model that this version does not have: logged,
        and answered as that routine's failure would be (status 2, internal error). */
    bool xroutineNotAvailable (const char* operation, const char* routine, const char* code, juce::String& message,
                               QueltaResultStatus& status)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XVirZuvovazDevice::") + operation + ": " + routine + " not available");
        xappendInternalError (message, code);
        XraiseResultStatus (status, QueltaResultStatusError);
        return false;
    }

    /** How a panel role's element reaches its device: file, header type, element name, flag. */
    struct XPanelFileRow
    {
        int role;
        const char* fileName;
        int xmlType;
        const char* elementName;
        bool flag;
    };

    const XPanelFileRow C_panelFiles[] =
    {
        { QueltaVirentolCompileTypeTouch,        "PanelDevice.xml",          3, "VIRPANEL_TOUCH_DEVICE", true },
        { QueltaVirentolCompileTypeMini,         "PanelSchematic.xml",       6, "VIRPANEL_MINI_DEVICE",  false },
        { QueltaVirentolCompileTypePC,           "PCPanelDevice.xml",        3, "VIRPANEL_PC_DEVICE",    false },
        { QueltaVirentolCompileTypeDevoziControl,"DevoziControlDevice.xml",  3, "DEVOZI_CONTROL_DEVICE", true },
    };

    const XPanelFileRow* xfindPanelFile (int role)
    {
        for (auto& row : C_panelFiles)
            if (row.role == role)
                return &row;

        return nullptr;
    }

    /** The physical device's online state: its proxy's, or its own copy without a proxy. */
    bool xisOnline (const XPhysicalDevice& device)
    {
        return device.XhasProxy() ? device.proxyOnline : device.onlineAtCreation;
    }

    /** The physical device a DSP design can go to. The Virentol DSP processors have no class
        of their own in this version; the panels are the Virentol devices that cannot take one. */
    bool xcanTakeDSPDesign (XPhysicalDevice* device)
    {
        return dynamic_cast<XVirentolPhysicalDevice*> (device) != nullptr && dynamic_cast<XPanelPhysicalDevice*> (device) == nullptr;
    }
}

//==============================================================================
// Save

void XVirZuvovazDevice::XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                                  XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes)
{
    const int role = XgetCompileType();

    if (role != QueltaVirentolCompileTypeTouch && role != QueltaVirentolCompileTypePC && role != QueltaVirentolCompileTypeDevoziControl)
        return;

    QueltaResultStatus scratchStatus = QueltaResultStatusOkay;
    juce::String scratchMessage;

    for (auto* child : children)
        if (auto* panel = dynamic_cast<XControlPanelContainer*> (child))
            if (! panel->XcompilePanel (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, scratchStatus, scratchMessage))
                return;
}

bool XVirZuvovazDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message)
{
    if (XgetVirentolDefinition() == nullptr)
    {
        xappendInternalError (message, C_validationCode);
        XraiseResultStatus (status, QueltaResultStatusError);
        return false;
    }

    switch (XgetCompileType())
    {
        case QueltaVirentolCompileTypeDSP:
            for (auto* schematic : xgetSchematics())
                if (! schematic->XvalidateSchematic (this, status, message))
                    return false;

            return true;

        case QueltaVirentolCompileTypeTouch:
        case QueltaVirentolCompileTypeMini:
        case QueltaVirentolCompileTypePC:
        case QueltaVirentolCompileTypeSiteManager:
        case QueltaVirentolCompileTypeDevoziControl:
            status = QueltaResultStatusOkay;
            return true;

        default:
            return true;
    }
}

bool XVirZuvovazDevice::XretreveDataFromPhysicalDevice (QueltaResultStatus&, juce::String&)
{
    // Reading the current values back needs the Virentol DSP processor's device class, which
    // this version does not have yet.
    if (XisDSPDevice() && mappedPhysicalDevice != nullptr && xcanTakeDSPDesign (mappedPhysicalDevice) && xisOnline (*mappedPhysicalDevice))
        XLogger::Xlog (XLogLevelError, "XVirZuvovazDevice::XretreveDataFromPhysicalDevice: reading current values not available");

    return true;
}

//==============================================================================
// Compile

bool XVirZuvovazDevice::XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                        XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                        QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                        QueltaResultStatus& status)
{
    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        hasTarget = false;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        return true;
    }

    hasTarget = true;
    targetName = mappedPhysicalDevice->XhasProxy() ? mappedPhysicalDevice->proxyIdentity->name : juce::String();

    auto* project = xfindProject();

    if (XgetVirentolDefinition() == nullptr || project == nullptr)
    {
        xappendInternalError (message, C_compileCode);
        XraiseResultStatus (status, QueltaResultStatusError);
        return false;
    }

    const auto id = (juce::uint64) mappedDeviceID;

    switch (XgetCompileType())
    {
        case QueltaVirentolCompileTypeDSP:
            return xcompileDSP (*project, targetOnline, modifiedType, message, status);

        case QueltaVirentolCompileTypeTouch:
        case QueltaVirentolCompileTypePC:
        {
            panelConfig = new XVirentolPanelConfig();
            panelConfig->deviceID = id;
            panelImages = new XVirentolPanelImageConfig();
            panelImages->deviceID = id;

            if (! xcompilePanels (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, message, status))
            {
                panelConfig = nullptr;
                panelImages = nullptr;
                return false;
            }

            // The image list does not decide the compile: a page without pictures still works.
            XVirentolPCDevice::XgenericGenerateImageList (children, panelImages.get(), status, message);
            xcheckOnline (targetOnline);
            return true;
        }

        case QueltaVirentolCompileTypeMini:
        {
            miniPanelConfig = new XVirentolMiniPanelConfig();
            miniPanelConfig->deviceID = id;
            miniPanelConfig->XclearImage();
            schematicImage = new XDSPQueltaSchematic();
            schematicImage->XsetDeviceID (id, {}, project->powerOnPreset);

            if (! XVirentolMiniDevice::XgenericCompileMiniDevice (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, children, name,
                                                                  mappedPhysicalDevice, miniPanelConfig.get(), status, message))
            {
                miniPanelConfig = nullptr;
                schematicImage = nullptr;
                return false;
            }

            xcheckOnline (targetOnline);
            return true;
        }

        case QueltaVirentolCompileTypeSiteManager:
            if (! xcompileSiteManager (*project, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, message, status))
                return false;

            xcheckOnline (targetOnline);
            return true;

        case QueltaVirentolCompileTypeDevoziControl:
            panelConfig = new XVirentolPanelConfig();
            panelConfig->deviceID = id;

            if (! xcompilePanels (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, message, status))
            {
                panelConfig = nullptr;
                return false;
            }

            xcheckOnline (targetOnline);
            return true;

        default:
            return true;   // a placeholder compiles nothing
    }
}

bool XVirZuvovazDevice::xcompilePanels (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                        XDSPTypeMap& dspTypes, juce::String& message, QueltaResultStatus& status)
{
    for (auto* child : children)
        if (auto* panel = dynamic_cast<XControlPanelContainer*> (child))
            if (! panel->XcompilePanel (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message))
                return false;

    return true;
}

bool XVirZuvovazDevice::xcompileDSP (XProjectContainer& project, bool&, QueltaDSPNetlistModifiedType&,
                                     juce::String& message, QueltaResultStatus& status)
{
    auto* presets = project.XgetPresetContainer();

    if (! xcanTakeDSPDesign (mappedPhysicalDevice) || presets == nullptr)
    {
        XraiseResultStatus (status, QueltaResultStatusError);
        return false;
    }

    const auto id = (juce::uint64) mappedDeviceID;

    netlist = new XDSPVirentolNetlist();
    netlist->XinitializeNetlistHeader (id, 1);
    presetBank = new XDSPVirentolPreset();
    presetBank->XinitializePresetHeader (id);
    schematicImage = new XDSPQueltaSchematic();
    schematicImage->XsetDeviceID (id, {}, project.powerOnPreset);
    thirdPartyConfig = new XDSPVirentol3rdPartyControlConfig();
    thirdPartyConfig->XsetDeviceID (id);

    for (juce::uint16 p = 0; p < C_numProjectPresets; ++p)
    {
        const auto presetName = presets->XgetPresetName (p);

        if (presetName.isEmpty())
            continue;

        if (auto* preset = presets->XgetProjectPreset (p))
            presetBank->XenablePreset (p, presetName, preset->noMute);
    }

    // The schematic compile of the Virentol DSP processors comes with their own device model.
    xreleaseImages();
    return xroutineNotAvailable ("XcompileDevice", "XVirentolDSPDevice::XgenericCompileDSPDevice", C_compileCode, message, status);
}

bool XVirZuvovazDevice::xcompileSiteManager (XProjectContainer&, XDeviceIDMap&, XDeviceIDMap&, XDeviceParameterMap&, XDSPTypeMap&,
                                             juce::String& message, QueltaResultStatus& status)
{
    webFiles = new XVirentolWebFileListConfig();
    webFiles->deviceID = (juce::uint64) mappedDeviceID;
    panelImages = new XVirentolPanelImageConfig();
    panelImages->deviceID = (juce::uint64) mappedDeviceID;

    // The web site, scheduler and translator routines come with the site manager device.
    webFiles = nullptr;
    panelImages = nullptr;
    return xroutineNotAvailable ("XcompileDevice", "XVirentolSMDevice::XgenericCompileWebPanels", C_compileCode, message, status);
}

void XVirZuvovazDevice::xcheckOnline (bool& targetOnline) const
{
    if (dynamic_cast<XVirentolPhysicalDevice*> (mappedPhysicalDevice) != nullptr && xisOnline (*mappedPhysicalDevice))
        targetOnline = true;
}

//==============================================================================
// Push

void XVirZuvovazDevice::xreleaseImages()
{
    thirdPartyConfig = nullptr;
    schematicImage = nullptr;
    presetBank = nullptr;
    netlist = nullptr;
}

bool XVirZuvovazDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool, juce::String& message)
{
    const juce::String deviceName (name);

    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << XLiteral::XgetText (C_notMappedMessage1) << deviceName << XLiteral::XgetText (C_notMappedMessage2) << "\n";
        return false;
    }

    if (XgetVirentolDefinition() == nullptr)
    {
        xappendInternalError (message, C_pushCode);
        return false;
    }

    const int role = XgetCompileType();
    bool pushed = true;

    switch (role)
    {
        case QueltaVirentolCompileTypeDSP:
        {
            const bool compiled = netlist != nullptr && presetBank != nullptr && schematicImage != nullptr && thirdPartyConfig != nullptr;
            xreleaseImages();

            if (! compiled)
            {
                message << XLiteral::XgetText (C_noCompiledDataMessage) << deviceName << "\n";
                return false;
            }

            QueltaResultStatus status = QueltaResultStatusOkay;
            pushed = xroutineNotAvailable ("XpushProjectToPhysicalDevice", "XVirentolDSPDevice::XgenericPushProjectToPhysicalDevice",
                                           C_pushCode, message, status);
            break;
        }

        case QueltaVirentolCompileTypeTouch:
        case QueltaVirentolCompileTypeMini:
        case QueltaVirentolCompileTypePC:
        case QueltaVirentolCompileTypeDevoziControl:
            pushed = xpushPanelRole (role, watchList, message);
            break;

        case QueltaVirentolCompileTypeSiteManager:
            pushed = xpushSiteManager (watchList, message);
            break;

        default:
            break;   // a placeholder sends only the Dante names
    }

    if (! pushed)
        return false;

    XVirentolBaseDevice::XpushProjectToPhysicalDevice (watchList, false, false, message);
    return true;
}

bool XVirZuvovazDevice::xpushPanelRole (int role, juce::Array<XPhysicalDevice*>& watchList, juce::String& message)
{
    const auto* row = xfindPanelFile (role);
    const bool mini = role == QueltaVirentolCompileTypeMini;
    const bool withImages = role == QueltaVirentolCompileTypeTouch || role == QueltaVirentolCompileTypePC;

    // Whatever happens from here on, the images go: every push needs a fresh compile.
    XVirentolPanelConfig::Ptr configuration (panelConfig);
    XVirentolPanelImageConfig::Ptr images (panelImages);
    XVirentolMiniPanelConfig::Ptr miniConfiguration (miniPanelConfig);
    XDSPQueltaSchematic::Ptr schematicFile (schematicImage);
    panelConfig = nullptr;
    panelImages = nullptr;
    miniPanelConfig = nullptr;
    schematicImage = nullptr;

    const bool compiled = mini ? (miniConfiguration != nullptr && schematicFile != nullptr)
                               : (configuration != nullptr && (! withImages || images != nullptr));

    if (row == nullptr || ! compiled)
    {
        message << XLiteral::XgetText (C_noCompiledDataMessage) << name << "\n";
        return false;
    }

    // The file is private to the user (the element may hold passwords) and never outlives
    // the read-back.
    const auto fileName = juce::String (row->fileName);
    const auto deviceFile = XPanelDeviceUpload::XgetDeviceFile (mappedDeviceID, fileName);
    const juce::String elementName (row->elementName);
    const bool flag = row->flag;

    juce::MemoryBlock bytes;
    bool readFailed = false;

    if (! XPanelDeviceUpload::XwriteAndReadBack ([this, &elementName, flag] (juce::OutputStream* stream)
                                                 { return XupdateXMLWithNodeName (stream, elementName, flag, false, false); },
                                                 deviceFile, "temp_" + fileName, row->xmlType,
                                                 "XVirZuvovazDevice::XpushProjectToPhysicalDevice: ", bytes, readFailed))
    {
        message << XLiteral::XgetText (readFailed ? C_noCompiledDataMessage : C_cannotSaveMessage) << name << "\n";
        return false;
    }

    if (bytes.getSize() > std::numeric_limits<juce::uint32>::max())
    {
        message << XLiteral::XgetText (C_noCompiledDataMessage) << name << "\n";
        return false;
    }

    const auto size = (juce::uint32) bytes.getSize();

    if (mini)
    {
        if (auto* buffer = schematicFile->XcreateSchematicBuffer (size))
            bytes.copyTo (buffer, 0, bytes.getSize());

        schematicFile->XgenerateHash();
    }
    else
    {
        if (auto* buffer = configuration->XcreatePanelConfigBuffer (size))
            bytes.copyTo (buffer, 0, bytes.getSize());

        configuration->XgenerateHash();
    }

    switch (role)
    {
        case QueltaVirentolCompileTypeDevoziControl:
            return XDevoziControlDevice::XgenericPushProjectToPhysicalDevice (name, mappedPhysicalDevice, configuration.get(), watchList,
                                                                              {}, message);
        case QueltaVirentolCompileTypeTouch:
            return XVirentolTouchDevice::XgenericPushProjectToPhysicalDevice (name, mappedPhysicalDevice, configuration.get(), images.get(),
                                                                              watchList, message);
        case QueltaVirentolCompileTypeMini:
            return XVirentolMiniDevice::XgenericPushProjectToPhysicalDevice (name, mappedPhysicalDevice, miniConfiguration.get(),
                                                                             schematicFile.get(), watchList, message);
        default:
            return XVirentolPCDevice::XgenericPushProjectToPhysicalDevice (name, mappedPhysicalDevice, configuration.get(), images.get(),
                                                                           watchList, message);
    }
}

bool XVirZuvovazDevice::xpushSiteManager (juce::Array<XPhysicalDevice*>&, juce::String& message)
{
    const bool compiled = webFiles != nullptr && panelImages != nullptr;
    webFiles = nullptr;
    panelImages = nullptr;

    if (! compiled)
    {
        message << XLiteral::XgetText (C_noCompiledDataMessage) << name << "\n";
        return false;
    }

    QueltaResultStatus status = QueltaResultStatusOkay;
    return xroutineNotAvailable ("XpushProjectToPhysicalDevice", "XVirentolSMDevice::XgenericPushProjectToPhysicalDevice",
                                 C_pushCode, message, status);
}
