#include "model/devices/XVirentolSMDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/identities/device/XDeviceID.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/panels/XProjectWebServerContainer.h"
#include "model/physical/XVirentolSMPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectThirdPartyControlContainer.h"
#include "network/proxy/XVirentolSMDeviceProxy.h"

const juce::String XVirentolSMDevice::C_elementName { "VIRENTOL_SITE_MASTER_DEVICE" };
const juce::String XVirentolSMDevice::C_allowedXMLNode[3] { "WEB_SERVER", "SCHEDULER", "THIRD_PARTY_CONTROL" };

namespace
{
    /** Internal-failure texts of a compile and a push that give no message of their own. */
    constexpr const char* C_compileFailureCode = "COM0001";

    void xaddInternalFailure (juce::String& message, const char* code, const juce::String& deviceName)
    {
        message << XLiteral::XgetText (71) << code << " " << deviceName << "\n";
    }
}

XVirentolSMDevice::XVirentolSMDevice (XPhysicalDevice* physicalDevice)
    : XVirentolDevice (physicalDevice)
{
    width = C_defaultWidth;
    height = C_defaultHeight;
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 3;
}

XVirentolSMDevice::~XVirentolSMDevice()
{
    panelImageList = nullptr;
    webFileList = nullptr;
}

//==============================================================================
// Documents and editors

void XVirentolSMDevice::XobjectInitialize()
{
    XVirentolDevice::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
}

bool XVirentolSMDevice::XcreateDefaultChild()
{
    auto webServer = XBaseObject::XcreateObjectOfClass<XProjectWebServerContainer> ((QueltaObjectID) C_webServerObjectID, this, nullptr);
    auto controls = XBaseObject::XcreateObjectOfClass<XProjectThirdPartyControlContainer> ((QueltaObjectID) C_thirdPartyControlObjectID, this, nullptr);
    auto schedule = XBaseObject::XcreateObjectOfClass<XProjectScheduleContainer> ((QueltaObjectID) C_scheduleObjectID, this, nullptr);

    if (webServer == nullptr || controls == nullptr || schedule == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XcreateDefaultChild: Error creating child web panel");
        return false;
    }

    webServer->XcreateDefaultChild();
    XaddChild (webServer.release());
    XaddChild (controls.release());
    XaddChild (schedule.release());
    return true;
}

bool XVirentolSMDevice::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                             juce::Array<XBaseObject*>& editors)
{
    if (auto* webServer = xfirstChild<XProjectWebServerContainer>())
    {
        QueltaEditingPanelType ignored = QueltaEditingPanelTypeSingle;
        webServer->XcreateObjectEditor (parent, ignored, editors);
    }

    // The schedule and the 3rd-party table each give one tab: their first editor.
    const auto addFirstEditor = [parent, &editors] (XBaseContainer* document)
    {
        if (document == nullptr)
            return;

        juce::Array<XBaseObject*> scratch;
        QueltaEditingPanelType ignored = QueltaEditingPanelTypeSingle;
        document->XcreateObjectEditor (parent, ignored, scratch);

        // The editors come to us owned; those past the first are not needed.
        for (int n = 0; n < scratch.size(); ++n)
        {
            std::unique_ptr<XBaseObject> editor (scratch[n]);

            if (n == 0)
                editors.add (editor.release());
        }
    };

    addFirstEditor (xfirstChild<XProjectScheduleContainer>());
    addFirstEditor (xfirstChild<XProjectThirdPartyControlContainer>());

    panelType = QueltaEditingPanelTypeSiteManager;
    return true;
}

XBaseObject* XVirentolSMDevice::XcreateObjectEditorForChild (XBaseObject*, XBaseObject*)
{
    return nullptr;
}

//==============================================================================
// XML

bool XVirentolSMDevice::XloadXML (juce::XmlElement* element)
{
    return XDevoziBaseDevice::XloadXML (element);
}

bool XVirentolSMDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    XDevoziBaseDevice::XloadXMLAttribute (element);
    return true;
}

bool XVirentolSMDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XVirentolSMDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XDevoziBaseDevice::XupdateXMLAttribute (stream, flag1, flag2);
}

//==============================================================================
// Compile

bool XVirentolSMDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String&)
{
    status = QueltaResultStatusOkay;
    return true;
}

juce::File XVirentolSMDevice::XgetSiteStagingFolder (juce::int64 physicalDeviceID, int projectDeviceID)
{
    return XSystemSetting::XgetApplicationDataFolder()
        .getChildFile ("SiteManager_" + juce::String (physicalDeviceID) + "_" + juce::String (projectDeviceID));
}

juce::File XVirentolSMDevice::xgetStagingFolder() const
{
    return XgetSiteStagingFolder (mappedDeviceID, (int) componentID);
}

bool XVirentolSMDevice::XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                        XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                        QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                        QueltaResultStatus& status)
{
    if (mappedDeviceID == 0 || dynamic_cast<XVirentolSMPhysicalDevice*> (mappedPhysicalDevice) == nullptr)
    {
        hasTarget = false;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        return true;
    }

    hasTarget = true;
    targetName = mappedPhysicalDevice->proxyIdentity != nullptr ? mappedPhysicalDevice->proxyIdentity->name : juce::String();

    webFileList = new XVirentolWebFileListConfig();
    webFileList->deviceID = (juce::uint64) mappedDeviceID;
    panelImageList = new XVirentolPanelImageConfig();
    panelImageList->deviceID = (juce::uint64) mappedDeviceID;
    modifiedType = QueltaDSPNetlistModifiedTypeNotCompared;

    const auto folder = xgetStagingFolder();
    const auto fail = [&] (int messageLengthBefore)
    {
        // A failed compile leaves nothing to push: no lists, and no partial site on disk.
        webFileList = nullptr;
        panelImageList = nullptr;
        folder.deleteRecursively();
        status = QueltaResultStatusError;

        // The writers that explain their failure have added their own text.
        if (message.length() == messageLengthBefore)
            xaddInternalFailure (message, C_compileFailureCode, name);

        return false;
    };

    XProjectContainer* project = nullptr;

    for (auto* object = parent; object != nullptr && project == nullptr; object = object->parent)
        project = dynamic_cast<XProjectContainer*> (object->XgetAsProject());

    auto* webServer = xfirstChild<XProjectWebServerContainer>();
    auto* schedule = xfirstChild<XProjectScheduleContainer>();
    auto* controls = xfirstChild<XProjectThirdPartyControlContainer>();

    if (project == nullptr || webServer == nullptr || schedule == nullptr || controls == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XcompileDevice: " + juce::String (project == nullptr ? "no project" : "a document is missing")
                                           + ", device " + juce::String (mappedDeviceID));
        return fail (message.length());
    }

    // A fresh, private folder per compile: files of an earlier compile (a renamed page, say)
    // never reach the device, and nobody else reads the site's passwords.
    if ((folder.exists() && ! folder.deleteRecursively()) || ! folder.createDirectory().wasOk() || ! XUtility::XrestrictToOwner (folder))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XcompileDevice: cannot prepare the staging folder " + folder.getFullPathName());
        return fail (message.length());
    }

    XgenericGenerateImageList (webServer->XgetChildren(), panelImageList.get(), status, message);

    auto messageLength = message.length();

    if (! XgenericCompileWebPanels (project, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, webServer->XgetChildren(),
                                    status, message, folder))
        return fail (messageLength);

    messageLength = message.length();

    if (! XgenericCompileScheduler (schedule->XgetChildren(), status, message, folder))
        return fail (messageLength);

    messageLength = message.length();

    if (! XgenericCompile3rdPartyControl (controls->XgetChildren(), deviceIDs, status, message, folder))
        return fail (messageLength);

    auto* proxy = mappedPhysicalDevice->XgetDeviceProxy();

    if (proxy != nullptr ? proxy->XisProxyOnline() : mappedPhysicalDevice->proxyOnline)
        targetOnline = true;

    return true;
}

void XVirentolSMDevice::XgenericGenerateImageList (const juce::OwnedArray<XBaseObject>& objects, XVirentolPanelImageConfig* images,
                                                   QueltaResultStatus& status, juce::String& message)
{
    for (auto* object : objects)
        if (auto* page = dynamic_cast<XControlPanelWebContainer*> (object))
            page->XgenerateImageList (images, status, message);
}

//==============================================================================
// Push

bool XVirentolSMDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool skipDante,
                                                      juce::String& message)
{
    // Every push needs a fresh compile: the lists go with this push, whatever its outcome.
    XVirentolWebFileListConfig::Ptr files (std::move (webFileList));
    XVirentolPanelImageConfig::Ptr images (std::move (panelImageList));

    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << XLiteral::XgetText (12) << name << XLiteral::XgetText (15) << "\n";
        return false;
    }

    auto* webServer = xfirstChild<XProjectWebServerContainer>();

    if (webServer == nullptr)
    {
        message << "Error getting web server config container";
        return false;
    }

    const auto folder = xgetStagingFolder();
    const bool pushed = XgenericPushProjectToPhysicalDevice (name, mappedPhysicalDevice, webServer->XgetChildren(), files.get(),
                                                             images.get(), watchList, message, folder);

    // The bytes travel in the list now; nothing of the site stays on disk.
    if (files != nullptr)
        folder.deleteRecursively();

    if (! pushed)
        return false;

    XDevoziBaseDevice::XpushProjectToPhysicalDevice (watchList, false, skipDante, message);
    return true;
}

bool XVirentolSMDevice::XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                             const juce::OwnedArray<XBaseObject>& objects,
                                                             XVirentolWebFileListConfig* files, XVirentolPanelImageConfig* images,
                                                             juce::Array<XPhysicalDevice*>& watchList, juce::String& message,
                                                             const juce::File& folder)
{
    const auto root = folder == juce::File() ? XSystemSetting::XgetApplicationDataFolder() : folder;
    const auto webFolder = root.getChildFile ("web");
    const auto scriptFolder = webFolder.getChildFile ("javascript");

    if (dynamic_cast<XVirentolSMPhysicalDevice*> (physicalDevice) == nullptr)
    {
        message << XLiteral::XgetText (12) << deviceName << XLiteral::XgetText (15) << "\n";
        return false;
    }

    if (files == nullptr || images == nullptr)
    {
        message << XLiteral::XgetText (68) << deviceName << "\n";
        return false;
    }

    const juce::String conf ("../conf/");
    files->XaddFileNameToList (root.getChildFile ("project.conf").getFullPathName(), conf + "project.conf");
    files->XaddFileNameToList (webFolder.getChildFile ("webserver.conf").getFullPathName(), conf + "webserver.conf");
    files->XaddFileNameToList (root.getChildFile ("translator.conf").getFullPathName(), conf + "translator.conf");
    files->XaddFileNameToList (root.getChildFile ("scheduler.conf").getFullPathName(), conf + "scheduler.conf");
    files->XaddFileNameToList (webFolder.getChildFile ("index.html").getFullPathName(), "index.html");
    files->XaddFileNameToList (webFolder.getChildFile ("password.conf").getFullPathName(), conf + "password.conf");

    for (auto& resource : C_styleFileList)
        files->XaddResourceNameToList (resource, "styles/" + resource);

    for (auto& resource : C_javascriptFileList)
        files->XaddResourceNameToList (resource, "javascript/" + resource);

    for (auto& resource : C_cgiFileList)
        files->XaddResourceNameToList (resource, "cgi/" + resource);

    int pageNumber = 0;
    bool namesUsable = true;

    for (auto* object : objects)
    {
        auto* page = dynamic_cast<XControlPanelWebContainer*> (object);

        if (page == nullptr)
            continue;

        const auto pageFile = XgetWebPageFileName (page->name);
        namesUsable = namesUsable && pageFile.isNotEmpty();
        const auto objectList = "XObjectList_" + juce::String (pageNumber++) + ".js";
        files->XaddFileNameToList (webFolder.getChildFile (pageFile).getFullPathName(), pageFile);
        files->XaddFileNameToList (scriptFolder.getChildFile (objectList).getFullPathName(), "javascript/" + objectList);
    }

    // The upload sends these bytes; the files themselves are compile output that no later
    // step needs, and one of them holds the site's passwords.
    const bool read = namesUsable && files->XloadFileContents();
    webFolder.getChildFile ("password.conf").deleteFile();

    if (! read)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDevice::XgenericPushProjectToPhysicalDevice: the compiled site files of "
                                           + deviceName + " are incomplete");
        xaddInternalFailure (message, "PSH0001", deviceName);
        return false;
    }

    watchList.add (physicalDevice);

    auto* proxy = dynamic_cast<XVirentolSMDeviceProxy*> (physicalDevice->XgetDeviceProxy());
    const juce::var fileList (static_cast<juce::ReferenceCountedObject*> (files));
    const juce::var imageList (static_cast<juce::ReferenceCountedObject*> (images));

    if (proxy == nullptr)
    {
        message << XLiteral::XgetText (75) << deviceName << "\n";
        return false;
    }

    // Marked before the hand-over: the upload may end (and report 1 or 2) before this thread
    // gets back here.
    const int before = proxy->XgetReadyStatus();
    const int deviceBefore = physicalDevice->status;
    physicalDevice->status = QueltaDeviceReadyNoConfiguration;

    if (before != QueltaDeviceReadyNoConfiguration)
        proxy->XsetReadyStatus (QueltaDeviceReadyNoConfiguration);

    if (! proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandLoadSiteManagerFiles, fileList, imageList, deviceName))
    {
        physicalDevice->status = deviceBefore;
        proxy->XsetReadyStatus (before);
        message << XLiteral::XgetText (75) << deviceName << "\n";
        return false;
    }

    return true;
}
