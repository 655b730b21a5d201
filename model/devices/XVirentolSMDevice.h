#pragma once

#include "model/devices/XVirentolDevice.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/panel/XVirentolWebFileListConfig.h"

#include <map>

class XProjectContainer;
class XProjectWebServerContainer;
class XProjectScheduleContainer;
class XProjectThirdPartyControlContainer;


/**
    The project model of a Virentol site manager: a device that serves the site's web control
    pages from its own web server, runs the project's schedule and translates 3rd-party control
    commands into DSP parameter changes. It owns three documents, made by the object factory:
    the web server (its web pages, "WEB_SERVER"), the 3rd-party control table
    ("THIRD_PARTY_CONTROL") and the schedule ("SCHEDULER"); wherever it needs one it takes the
    first child of that class, and further ones are only kept and saved.

    The compile writes the web site, "scheduler.conf" and "translator.conf" into a staging
    folder of the device's own (XgetSiteStagingFolder, private to the user) and starts new file
    and image lists; the push lists every file with its path on the device, reads the files'
    bytes into the list and hands both lists with the device name to the site manager's proxy
    (command 20). The upload keeps its own references, so a later compile never disturbs it.

    The static routines are shared with the VirZuvovaz device in its site-manager role. Each
    writer takes the folder to write into last; an empty File means the application data
    folder itself.

    Message thread only; the upload runs on a proxy processor thread.

    @see XVirentolDevice, XVirentolSMPhysicalDevice, XVirentolSMDeviceProxy
*/
class XVirentolSMDevice : public XVirentolDevice
{
public:
    /** The three accepted child elements, 250 by 120, no lists; no documents yet. */
    explicit XVirentolSMDevice (XPhysicalDevice* physicalDevice = nullptr);

    /** Releases the panel image list, then the web file list. */
    ~XVirentolSMDevice() override;

    //==============================================================================
    // Documents and editors

    /** The Devozi base device's initialisation, then the site manager's size again. */
    void XobjectInitialize() override;

    /** A new site manager's documents: web server (with one empty web page), 3rd-party
        control table and schedule, added in that order. False (logged, nothing added) when one
        could not be made. */
    bool XcreateDefaultChild() override;

    /** The first web server's page editors, then the first editor of the schedule and of the
        3rd-party control table; panel kind 2 (the site-manager panel). True. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;

    /** No editor for a single child: null. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    //==============================================================================
    // XML

    /** The Devozi base device's load (mapping included); its answer. */
    bool XloadXML (juce::XmlElement* element) override;

    /** The Devozi base device attributes; true whatever that read answered. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** "VIRENTOL_SITE_MASTER_DEVICE": attributes, documents, points and card; false at the first
        failed step. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    // Compile and push

    /** Never blocks or warns a save: status 0, true. */
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;

    /** Unmapped (or mapped to another kind): status 1, hasTarget false, true. Otherwise new
        lists, then the panel images, the web site, "scheduler.conf" and "translator.conf" in
        the staging folder. A false answer comes with status 2 and a message. */
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;

    /** Hands the latest compile's lists to the site manager (see XgenericPushProjectToPhysicalDevice),
        then the Dante names unless skipDante. Every push needs a fresh compile: the device lets
        go of its lists here. */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    //==============================================================================
    // Shared routines (also the VirZuvovaz device's)

    /** Appends the images of every web page of the list, in list order; other objects are skipped. */
    static void XgenericGenerateImageList (const juce::OwnedArray<XBaseObject>& objects, XVirentolPanelImageConfig* images,
                                           QueltaResultStatus& status, juce::String& message);

    /** Compiles the web pages of the list and writes the site: web/index.html,
        web/webserver.conf, web/password.conf, per page web/P.html and
        web/javascript/XObjectList_n.js (page index n from 0), then project.conf. A page that
        fails (no usable file name, one shared with another page, a fragment that fails):
        status 2, "\nError compiling web control page.", false, no project.conf. Texts reach
        the pages escaped for HTML or script, the .conf files escaped for XML. */
    static bool XgenericCompileWebPanels (XProjectContainer* project, XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                          XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes,
                                          const juce::OwnedArray<XBaseObject>& objects, QueltaResultStatus& status,
                                          juce::String& message, const juce::File& folder = {});

    /** Writes "scheduler.conf" from the schedule entries of the list (other objects skipped; an
        entry whose type has no name is refused with a log line). Status and message are left
        alone; false only when the file cannot be written (logged). */
    static bool XgenericCompileScheduler (const juce::OwnedArray<XBaseObject>& objects, QueltaResultStatus& status,
                                          juce::String& message, const juce::File& folder = {});

    /** Writes "translator.conf" from the 3rd-party control elements of the list, re-binding
        each to the device the map gives its project device. Any other object, or a project
        device missing from the map: status 2, "\nError generating config file.", false. */
    static bool XgenericCompile3rdPartyControl (const juce::OwnedArray<XBaseObject>& objects, XDeviceIDMap& deviceIDs,
                                                QueltaResultStatus& status, juce::String& message,
                                                const juce::File& folder = {});

    /** Lists the site files, the 40 web resources and the pages of the list into the file
        list, reads the files' bytes (deleting "password.conf" once read) and hands both lists
        and the name to the site manager's proxy (command 20, pooled). True once handed over:
        the device joins the watch list and both ready statuses become 3. */
    static bool XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                     const juce::OwnedArray<XBaseObject>& objects,
                                                     XVirentolWebFileListConfig* files, XVirentolPanelImageConfig* images,
                                                     juce::Array<XPhysicalDevice*>& watchList, juce::String& message,
                                                     const juce::File& folder = {});

    /** Deletes every inner map of the site's parameter map and empties it. */
    static void xcleanupControlHash (XWebParameterMap& parameterMap);

    /** A protected page's record of "password.conf": its file name, its page index and
        "pbkdf2-sha256$<rounds>$<salt hex>$<hash hex>" (PBKDF2-HMAC-SHA256, a fresh salt).
        Empty when no salt could be drawn. */
    static juce::String XgetSitePasswordRecord (const juce::String& pageFile, int pageIndex, const juce::String& password);

    /** The round count of the site's page passwords: the device checks one at every login. */
    static constexpr int C_sitePasswordRounds = 100000;

    /** The private folder (mode 0700) a site device stages its files in, inside the
        application data folder, named after the mapped physical ID and the project ID: two
        site devices never share one. Not created here. */
    static juce::File XgetSiteStagingFolder (juce::int64 physicalDeviceID, int projectDeviceID);

    /** The file name of a web page: blanks and every character but ASCII letters, digits,
        "_", "-" and "." become "_". Empty (refused) when the result would start with ".". */
    static juce::String XgetWebPageFileName (const juce::String& pageName);

    //==============================================================================
    XVirentolWebFileListConfig::Ptr webFileList;
    XVirentolPanelImageConfig::Ptr panelImageList;

    static const juce::String C_elementName;            ///< "VIRENTOL_SITE_MASTER_DEVICE"
    static const juce::String C_allowedXMLNode[3];      ///< "WEB_SERVER", "SCHEDULER", "THIRD_PARTY_CONTROL"
    static const juce::String C_styleFileList[24];
    static const juce::String C_javascriptFileList[11];
    static const juce::String C_cgiFileList[5];

    static constexpr int C_defaultWidth = 250;
    static constexpr int C_defaultHeight = 120;
    static constexpr int C_webServerObjectID = 130014;
    static constexpr int C_thirdPartyControlObjectID = 130016;
    static constexpr int C_scheduleObjectID = 130017;

private:
    /** The first child of that class, or null. */
    template <typename Type>
    Type* xfirstChild() const
    {
        for (auto* child : children)
            if (auto* typed = dynamic_cast<Type*> (child))
                return typed;

        return nullptr;
    }

    /** The staging folder of this device. */
    juce::File xgetStagingFolder() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolSMDevice)
};
