// The save and go-online steps of the console device: save pre-processing, validation,
// compile, read-back and push, by role. The work itself is done by the routines the current
// Virentol device models share.

#include "model/devices/XVirZuvovazDevice.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/devices/XDeviceFailureReport.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirentolMiniDevice.h"
#include "model/devices/XVirentolPCDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/devices/XVirentolTouchDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XDeviceID.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/panels/XProjectWebServerContainer.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectThirdPartyControlContainer.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

namespace
{
    constexpr int C_notMappedMessage1 = 12;       // 'Device "'
    constexpr int C_notMappedMessage2 = 15;       // '" is NOT mapped to a physical device Yet. ...'
    constexpr int C_noCompiledDataMessage = 68;   // "Cannot obtain compiled data for Device:"
    constexpr int C_cannotSaveMessage = 70;       // "Cannot save design for Device:"

    const char* const C_validationCode = "VAL0001";

    void xappendInternalError (juce::String& message, const char* code)
    {
        message << XLiteral::XgetText (XDeviceFailureReport::C_internalErrorMessage) << code << "\n";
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
        { QueltaVirentolCompileTypeTouch,         "PanelDevice.xml",         3, "VIRPANEL_TOUCH_DEVICE", true },
        { QueltaVirentolCompileTypeMini,          "PanelSchematic.xml",      6, "VIRPANEL_MINI_DEVICE",  false },
        { QueltaVirentolCompileTypePC,            "PCPanelDevice.xml",       3, "VIRPANEL_PC_DEVICE",    false },
        { QueltaVirentolCompileTypeDevoziControl, "DevoziControlDevice.xml", 3, "DEVOZI_CONTROL_DEVICE", true },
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

    /** The first child of that document class, or null. */
    template <typename Document>
    Document* xfirstOf (const juce::OwnedArray<XBaseObject>& children)
    {
        for (auto* child : children)
            if (auto* document = dynamic_cast<Document*> (child))
                return document;

        return nullptr;
    }

    /** The children as the DSP routines take them. */
    juce::Array<XBaseObject*> xlistOf (const juce::OwnedArray<XBaseObject>& children)
    {
        juce::Array<XBaseObject*> list;

        for (auto* child : children)
            list.add (child);

        return list;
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
    auto* processor = dynamic_cast<XVirentolDSPPhysicalDevice*> (mappedPhysicalDevice);

    if (XisDSPDevice() && processor != nullptr && xisOnline (*processor))
        for (auto* schematic : xgetSchematics())
            schematic->XsetCurrentValueFromPhysicalDevice ((juce::uint64) mappedDeviceID);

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

    // A failed compile always shows the user why: a step that says nothing itself leaves the
    // internal-error text.
    const int messageLength = message.length();

    if (! xcompileRole (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, targetOnline, modifiedType, message, status))
        return XDeviceFailureReport::XreportFailure (status, message, messageLength, XDeviceFailureReport::C_compileCode);

    return true;
}

bool XVirZuvovazDevice::xcompileRole (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                      XDSPTypeMap& dspTypes, bool& targetOnline, QueltaDSPNetlistModifiedType& modifiedType,
                                      juce::String& message, QueltaResultStatus& status)
{
    auto* project = xfindProject();

    if (XgetVirentolDefinition() == nullptr || project == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirZuvovazDevice::XcompileDevice: no definition or project for " + name);
        return false;
    }

    const auto id = (juce::uint64) mappedDeviceID;

    switch (XgetCompileType())
    {
        case QueltaVirentolCompileTypeDSP:
            return xcompileDSP (*project, targetOnline, modifiedType, message, status);

        case QueltaVirentolCompileTypeTouch:
        case QueltaVirentolCompileTypePC:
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

        case QueltaVirentolCompileTypeMini:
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

bool XVirZuvovazDevice::xcompileDSP (XProjectContainer& project, bool& targetOnline, QueltaDSPNetlistModifiedType& modifiedType,
                                     juce::String& message, QueltaResultStatus& status)
{
    auto* presets = project.XgetPresetContainer();
    auto* processor = dynamic_cast<XVirentolDSPPhysicalDevice*> (mappedPhysicalDevice);

    if (processor == nullptr || presets == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirZuvovazDevice::XcompileDevice: " + name + " is not mapped to a Virentol DSP processor");
        return false;
    }

    const auto id = (juce::uint64) mappedDeviceID;

    netlist = new XDSPVirentolNetlist();
    netlist->XinitializeNetlistHeader (id, 1);
    presetBank = new XDSPVirentolPreset();
    presetBank->XsetDeviceID (id);
    schematicImage = new XDSPQueltaSchematic();
    schematicImage->XsetDeviceID (id, {}, project.powerOnPreset);
    thirdPartyConfig = new XDSPVirentol3rdPartyControlConfig();
    thirdPartyConfig->XsetDeviceID (id);

    // Only presets 0 to 69 exist on the processor; a preset the project does not name stays
    // as the new bank has it.
    for (juce::uint16 p = 0; p < C_numProjectPresets; ++p)
    {
        // Only the presets the project has are asked for their name: asking for one it lacks
        // is an error of its own.
        auto* preset = presets->XgetProjectPreset (p);

        if (preset == nullptr)
            continue;

        const auto presetName = presets->XgetPresetName (p);

        if (presetName.isNotEmpty())
            presetBank->XenablePreset (p, presetName, preset->noMute);
    }

    auto documents = xlistOf (children);
    auto deviceName = name;

    if (! XVirentolDSPDevice::XgenericCompileDSPDevice (this, documents, deviceName, processor, netlist.get(), presetBank.get(),
                                                        schematicImage.get(), thirdPartyConfig.get(), status, message))
    {
        xreleaseImages();
        return false;
    }

    if (! xisOnline (*processor))
        return true;

    // Only the design decides here: the presets the processor holds are not compared.
    targetOnline = true;
    processor->XrefreshReportedImageHashes();     // what the processor holds now, not what was last read
    modifiedType = (netlist->hash != processor->XgetPhysicalDeviceNetlistHash()
                     || schematicImage->hash != processor->XgetPhysicalDeviceSchematicHash())
                       ? QueltaDSPNetlistModifiedTypeDifferent
                       : QueltaDSPNetlistModifiedTypeSame;
    return true;
}

bool XVirZuvovazDevice::xcompileSiteManager (XProjectContainer& project, XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                             XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes,
                                             juce::String& message, QueltaResultStatus& status)
{
    webFiles = new XVirentolWebFileListConfig();
    webFiles->deviceID = (juce::uint64) mappedDeviceID;
    panelImages = new XVirentolPanelImageConfig();
    panelImages->deviceID = (juce::uint64) mappedDeviceID;

    // Each routine gets the children of its own document, as for the site manager device, and
    // the files go to a private staging folder of this device's own.
    auto* webServer = xfirstOf<XProjectWebServerContainer> (children);
    auto* schedule = xfirstOf<XProjectScheduleContainer> (children);
    auto* controls = xfirstOf<XProjectThirdPartyControlContainer> (children);
    const auto folder = XVirentolSMDevice::XgetSiteStagingFolder (mappedDeviceID, (int) componentID);

    bool compiled = webServer != nullptr && schedule != nullptr && controls != nullptr
                 && (! folder.exists() || folder.deleteRecursively()) && folder.createDirectory().wasOk()
                 && XUtility::XrestrictToOwner (folder)
                 && XVirentolSMDevice::XgenericCompileWebPanels (&project, deviceIDs, dspDeviceIDs, genericParameters, dspTypes,
                                                                webServer->XgetChildren(), status, message, folder);

    if (compiled)
    {
        XVirentolSMDevice::XgenericGenerateImageList (webServer->XgetChildren(), panelImages.get(), status, message);

        compiled = XVirentolSMDevice::XgenericCompileScheduler (schedule->XgetChildren(), status, message, folder)
                && XVirentolSMDevice::XgenericCompile3rdPartyControl (controls->XgetChildren(), deviceIDs, status, message, folder);
    }

    if (! compiled)
    {
        // Nothing to push, and no partial site left on disk.
        webFiles = nullptr;
        panelImages = nullptr;
        folder.deleteRecursively();
    }

    return compiled;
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

bool XVirZuvovazDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool,
                                                      juce::String& message)
{
    const juce::String deviceName (name);

    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << XLiteral::XgetText (C_notMappedMessage1) << deviceName << XLiteral::XgetText (C_notMappedMessage2) << "\n";
        return false;
    }

    if (XgetVirentolDefinition() == nullptr)
    {
        xappendInternalError (message, XDeviceFailureReport::C_pushCode);
        return false;
    }

    // A failed role step always shows the user why.
    const int messageLength = message.length();
    const int role = XgetCompileType();
    bool pushed = true;

    switch (role)
    {
        case QueltaVirentolCompileTypeDSP:
            pushed = xpushDSP (watchList, loadDesign, message);
            break;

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
    {
        QueltaResultStatus status = QueltaResultStatusOkay;
        return XDeviceFailureReport::XreportFailure (status, message, messageLength, XDeviceFailureReport::C_pushCode);
    }

    XVirentolBaseDevice::XpushProjectToPhysicalDevice (watchList, false, false, message);
    return true;
}

bool XVirZuvovazDevice::xpushDSP (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, juce::String& message)
{
    // Every push needs a fresh compile: the images go with this push, whatever its outcome.
    XDSPVirentolNetlist::Ptr netlistImage (netlist);
    XDSPVirentolPreset::Ptr presetImage (presetBank);
    XDSPQueltaSchematic::Ptr schematicFile (schematicImage);
    XDSPVirentol3rdPartyControlConfig::Ptr thirdPartyImage (thirdPartyConfig);
    xreleaseImages();

    if (netlistImage == nullptr || presetImage == nullptr || schematicFile == nullptr || thirdPartyImage == nullptr)
    {
        message << XLiteral::XgetText (C_noCompiledDataMessage) << name << "\n";
        return false;
    }

    auto documents = xlistOf (children);
    auto deviceName = name;
    return XVirentolDSPDevice::XgenericPushProjectToPhysicalDevice (deviceName, documents, mappedPhysicalDevice, netlistImage.get(),
                                                                    presetImage.get(), schematicFile.get(), thirdPartyImage.get(),
                                                                    watchList, loadDesign, message);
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

bool XVirZuvovazDevice::xpushSiteManager (juce::Array<XPhysicalDevice*>& watchList, juce::String& message)
{
    // Every push needs a fresh compile: the lists go with this push, whatever its outcome.
    XVirentolWebFileListConfig::Ptr files (webFiles);
    XVirentolPanelImageConfig::Ptr images (panelImages);
    webFiles = nullptr;
    panelImages = nullptr;

    auto* webServer = xfirstOf<XProjectWebServerContainer> (children);

    if (files == nullptr || images == nullptr || webServer == nullptr)
    {
        message << XLiteral::XgetText (C_noCompiledDataMessage) << name << "\n";
        return false;
    }

    const auto folder = XVirentolSMDevice::XgetSiteStagingFolder (mappedDeviceID, (int) componentID);
    const bool pushed = XVirentolSMDevice::XgenericPushProjectToPhysicalDevice (name, mappedPhysicalDevice, webServer->XgetChildren(),
                                                                                files.get(), images.get(), watchList, message, folder);

    // The bytes travel in the list now; nothing of the site stays on disk.
    folder.deleteRecursively();
    return pushed;
}
