#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "../support/XScopedTimeZone.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/panels/XProjectWebServerContainer.h"
#include "model/physical/XVirentolSMPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleComponent.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectThirdPartyControlComponent.h"
#include "model/project/XProjectThirdPartyControlContainer.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/display/XControlLedComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/controls/text/XControlTextBoxComponent.h"
#include "model/drawing/XDrawingEllipseComponent.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingLineComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/drawing/XDrawingPageLogoutButtonComponent.h"
#include "model/drawing/XDrawingPanelLogoutButtonComponent.h"
#include "model/drawing/XDrawingRectangleComponent.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/definitions/XComponentDefinitions.h"

#include <HVBinaryData.h>
#include <sys/stat.h>

using namespace HVTest;

namespace
{
    constexpr int C_siteManagerID = 700070;
    const char* const C_declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

    int xmode (const juce::File& file)
    {
        struct stat info {};
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
    }

    XProjectThirdPartyControlComponent* xcontrol (const juce::String& name, juce::uint16 projectDevice, int precision = 1)
    {
        auto* control = new XProjectThirdPartyControlComponent();
        control->objectID = (QueltaObjectID) 78105;
        control->XobjectInitialize();
        control->XsetName (name);
        control->precision = precision;
        control->parameter.XsetDeviceProjectPermID (projectDevice);
        control->parameter.XsetModulePermID (12);
        control->parameter.XsetModuleDefinitionName (juce::String ("Gain"));
        control->parameter.XsetDSPModType (7);
        control->parameter.XsetDSPChannelID (0);
        control->parameter.XsetDSPAuxID (0);
        control->parameter.XsetDSPParamID (1);
        return control;
    }

    juce::String xrow (const juce::String& controlID, const juce::String& device, const juce::String& precision)
    {
        return "<DSP CONTROL_ID=\"" + controlID + "\" DEV=\"0x" + device + "\" NAME=\"Gain\" MT=\"7\" MOD=\"12\" CH=\"0\" AUX=\"0\""
               " PARAM=\"1\" PRECISION=\"" + precision + "\"></DSP>\n";
    }

    /** Every file under a folder, as paths relative to it. */
    juce::StringArray xfilesUnder (const juce::File& folder)
    {
        juce::StringArray paths;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
            paths.add (entry.getFile().getRelativePathFrom (folder));

        paths.sort (false);
        return paths;
    }

    class XVirentolSMDeviceTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            log = std::make_unique<XLogCapture> ("site-manager");
            XDeviceFixture::SetUp();
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="700070" NAME="SITE_MANAGER" MANUFACTURER="Virentol" MASTER_IO_CARD="CARD_3RD_MASTER"/>)");
            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            dataFolder = XSystemSetting::XgetApplicationDataFolder();
        }

        void TearDown() override
        {
            // The physical devices go before the pool lets go of the proxies they listen to.
            device.reset();
            XDeviceFixture::TearDown();
            XProxyProcessorPool::XdeleteInstance();
            project.reset();
            log.reset();
        }

        /** A new site manager of the project, made as the palette makes one. */
        XVirentolSMDevice& xmakeSiteManager()
        {
            device.reset (dynamic_cast<XVirentolSMDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) C_siteManagerID, project.get(), nullptr)));
            EXPECT_NE (device, nullptr);
            EXPECT_TRUE (device->XcreateDefaultChild());
            return *device;
        }

        /** A site-manager physical device with a recording proxy, registered under id. */
        XVirentolSMPhysicalDevice* xregisterSite (juce::int64 id, bool online = true)
        {
            proxy = new XRecordingSMProxy (id, "Site-" + juce::String (id));
            proxy->XsetProxyOnlineStatus (online);
            auto* physical = new XVirentolSMPhysicalDevice (proxy.get());
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, physical);
            return physical;
        }

        XProjectWebServerContainer* xwebServer()
        {
            for (auto* child : device->XgetChildren())
                if (auto* server = dynamic_cast<XProjectWebServerContainer*> (child))
                    return server;

            return nullptr;
        }

        /** Renames the first page and adds pages with the other names. */
        void xnamePages (const juce::StringArray& names)
        {
            auto* server = xwebServer();
            ASSERT_NE (server, nullptr);

            for (int n = 0; n < names.size(); ++n)
            {
                if (n > 0)
                    ASSERT_TRUE (server->XcreateDefaultChild());

                auto* page = dynamic_cast<XControlPanelWebContainer*> (server->XgetChildren().getLast());
                ASSERT_NE (page, nullptr);
                ASSERT_TRUE (page->XreplaceName (names[n])) << names[n];
            }
        }

        bool xcompile (QueltaResultStatus& status, juce::String& message, bool& hasTarget, XVirentolSMDevice* which = nullptr)
        {
            online = false;
            targetName.clear();
            modified = QueltaDSPNetlistModifiedTypeDifferent;
            return (which != nullptr ? which : device.get())->XcompileDevice (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, hasTarget,
                                                                              targetName, online, modified, message, status);
        }

        bool online = false;
        juce::String targetName;
        QueltaDSPNetlistModifiedType modified = QueltaDSPNetlistModifiedTypeDifferent;

        std::unique_ptr<XLogCapture> log;
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XVirentolSMDevice> device;
        XRecordingSMProxy::Ptr proxy;
        juce::File dataFolder;
        XDeviceIDMap deviceIDs, dspDeviceIDs;
        XDeviceParameterMap genericParameters;
        XDSPTypeMap dspTypes;
    };
}

//==============================================================================
// Scheduler table

TEST_F (XVirentolSMDeviceTest, SchedulerTableMatchesTheDeviceFormat)
{
    XScopedTimeZone zone ("UTC0");
    const auto start = juce::Time (2024, 4, 17, 8, 30, 0, 0, false).toMilliseconds();
    const auto end = juce::Time (2024, 11, 31, 12, 0, 0, 0, false).toMilliseconds();

    juce::OwnedArray<XBaseObject> entries;
    auto* daily = new XProjectScheduleComponent();
    daily->presetNumber = 3;
    daily->startTime = start;
    daily->endTime = end;
    daily->recurrenceType = QueltaScheduleRecurringTypeDaily;
    entries.add (daily);
    entries.add (xcontrol ("NotASchedule", 1));     // other kinds are skipped

    const auto folder = XmakeScratchFolder ("scheduler");
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;

    ASSERT_TRUE (XVirentolSMDevice::XgenericCompileScheduler (entries, status, message, folder));
    EXPECT_EQ (folder.getChildFile ("scheduler.conf").loadFileAsString(),
               juce::String (C_declaration) + "<QUELTA>\n<SCHEDULE_LIST>\n"
               "<SCHEDULE TYPE=\"Daily\" PRESET=\"3\" START_DATE=\"2024-05-17\" END_DATE=\"2024-12-31\" TIME=\"08:30\" MONTH=\"5\" DAY=\"17\""
               " DAY_OF_WEEK=\"5\"></SCHEDULE>\n"
               "</SCHEDULE_LIST>\n</QUELTA>");
    EXPECT_EQ (status, QueltaResultStatusOkay);
    EXPECT_TRUE (message.isEmpty());

    // An empty list, and an entry whose type has no name, give the bare table; the refusal is logged.
    juce::OwnedArray<XBaseObject> none;
    ASSERT_TRUE (XVirentolSMDevice::XgenericCompileScheduler (none, status, message, folder));
    const auto empty = juce::String (C_declaration) + "<QUELTA>\n<SCHEDULE_LIST>\n</SCHEDULE_LIST>\n</QUELTA>";
    EXPECT_EQ (folder.getChildFile ("scheduler.conf").loadFileAsString(), empty);

    daily->recurrenceType = 9;
    ASSERT_TRUE (XVirentolSMDevice::XgenericCompileScheduler (entries, status, message, folder));
    EXPECT_EQ (folder.getChildFile ("scheduler.conf").loadFileAsString(), empty);
    EXPECT_TRUE (log->XcontainsLine ("XVirentolSMDevice::XgenericCompileScheduler: entry"));
    EXPECT_EQ (status, QueltaResultStatusOkay);
}

TEST_F (XVirentolSMDeviceTest, TablesThatCannotBeWrittenFailWithTheirLogLines)
{
    const auto folder = XmakeScratchFolder ("blocked");
    ASSERT_TRUE (folder.getChildFile ("scheduler.conf").createDirectory().wasOk());
    ASSERT_TRUE (folder.getChildFile ("translator.conf").createDirectory().wasOk());

    juce::OwnedArray<XBaseObject> none;
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;

    EXPECT_FALSE (XVirentolSMDevice::XgenericCompileScheduler (none, status, message, folder));
    EXPECT_TRUE (log->XcontainsLine ("XVirentolSMDevice::XgenericCompileScheduler: Cannot create config files. Scheduler NOT saved!"));
    EXPECT_FALSE (XVirentolSMDevice::XgenericCompile3rdPartyControl (none, deviceIDs, status, message, folder));
    EXPECT_TRUE (log->XcontainsLine ("XVirentolSMDevice::XgenericCompile3rdPartyControl: Cannot create config files. translation XML NOT saved!"));
    EXPECT_EQ (status, QueltaResultStatusOkay);
    EXPECT_TRUE (message.isEmpty());
}

//==============================================================================
// Translator table

TEST_F (XVirentolSMDeviceTest, TranslatorRowsMatchTheDeviceFormat)
{
    struct Case { const char* name; juce::int64 device; int precision; juce::String controlID; const char* dev; const char* precisionText; };
    const juce::String blanks = juce::String::repeatedString (" ", 32);
    const Case cases[] = {
        { "Zone1Volume", 0x1A2B3C, 1, "Zone1Volume" + blanks.substring (0, 21), "0000001A2B3C", "1" },
        { "ShortID", 0x1A2B, -2, "ShortID" + blanks.substring (0, 25), "000000001A2B", "-2" },
        // Padding counts characters, not bytes: eight letters get 24 blanks.
        { "Küche_Ä€", 5, 0, juce::String (juce::CharPointer_UTF8 ("K\xc3\xbc" "che_\xc3\x84\xe2\x82\xac")) + blanks.substring (0, 24), "000000000005", "0" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 1, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "000000000001", "0" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", 1, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", "000000000001", "0" },
        // Markup is escaped, the padding counts the name as typed (a"<b: 4 characters).
        { "a\"<b", 1, 0, "a&quot;&lt;b" + blanks.substring (0, 28), "000000000001", "0" },
    };

    const auto folder = XmakeScratchFolder ("translator");

    for (const auto& c : cases)
    {
        const auto name = juce::String (juce::CharPointer_UTF8 (c.name));
        SCOPED_TRACE (name);
        deviceIDs.clear();
        deviceIDs.set (4, c.device);
        juce::OwnedArray<XBaseObject> controls;
        auto* control = xcontrol (name, 4, c.precision);
        controls.add (control);

        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;
        ASSERT_TRUE (XVirentolSMDevice::XgenericCompile3rdPartyControl (controls, deviceIDs, status, message, folder));

        const auto expected = juce::String (C_declaration) + "<QUELTA>\n<TRANSLATOR_TABLE>\n" + xrow (c.controlID, c.dev, c.precisionText)
                              + "</TRANSLATOR_TABLE>\n</QUELTA>";
        EXPECT_EQ (folder.getChildFile ("translator.conf").loadFileAsString(), expected);
        EXPECT_EQ (control->parameter.XgetDevicePhysicalID(), (juce::uint64) c.device) << "compiling re-binds the element";
        EXPECT_EQ (status, QueltaResultStatusOkay);
    }
}

TEST_F (XVirentolSMDeviceTest, TranslatorRefusesElementsWithoutAMappedDevice)
{
    const auto folder = XmakeScratchFolder ("translator-refused");
    deviceIDs.set (4, 0x1A2B);

    struct Case { const char* what; std::function<XBaseObject*()> make; };
    const Case cases[] = {
        { "device not in the map", [] { return xcontrol ("Gone", 9); } },
        { "no project device", [] { return xcontrol ("Nowhere", 0); } },
        { "another kind of object", [] { return new XProjectScheduleComponent(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::OwnedArray<XBaseObject> objects;
        objects.add (xcontrol ("Good", 4));
        objects.add (c.make());

        // A table of an earlier compile must not survive as if it were current.
        ASSERT_TRUE (folder.getChildFile ("translator.conf").replaceWithText ("old"));
        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message ("before");

        EXPECT_FALSE (XVirentolSMDevice::XgenericCompile3rdPartyControl (objects, deviceIDs, status, message, folder));
        EXPECT_EQ (status, QueltaResultStatusError);
        EXPECT_EQ (message, "before\nError generating config file.");
        EXPECT_FALSE (folder.getChildFile ("translator.conf").exists()) << "no half-written table";
    }
}

//==============================================================================
// Device model

TEST_F (XVirentolSMDeviceTest, NewSiteManagerHoldsItsThreeDocumentsAndRoundTrips)
{
    auto& site = xmakeSiteManager();
    ASSERT_EQ (site.XgetChildren().size(), 3);
    EXPECT_NE (dynamic_cast<XProjectWebServerContainer*> (site.XgetChildren()[0]), nullptr);
    EXPECT_NE (dynamic_cast<XProjectThirdPartyControlContainer*> (site.XgetChildren()[1]), nullptr);
    EXPECT_NE (dynamic_cast<XProjectScheduleContainer*> (site.XgetChildren()[2]), nullptr);
    ASSERT_EQ (xwebServer()->XgetChildren().size(), 1);
    EXPECT_NE (dynamic_cast<XControlPanelWebContainer*> (xwebServer()->XgetChildren()[0]), nullptr);
    EXPECT_EQ (site.width, 250);
    EXPECT_EQ (site.height, 120);

    site.XsetControlDeviceID ("10.77.0.9");
    const auto written = XwriteElement (site);
    EXPECT_EQ (written.rfind ("\n<VIRENTOL_SITE_MASTER_DEVICE ", 0), 0u);
    EXPECT_NE (written.find ("MAPPED_CONTROL_IP=\"10.77.0.9\""), std::string::npos);
    const auto web = written.find ("<WEB_SERVER"), table = written.find ("<THIRD_PARTY_CONTROL"), schedule = written.find ("<SCHEDULER");
    EXPECT_TRUE (web < table && table < schedule && schedule != std::string::npos);
    EXPECT_NE (written.find ("\n</VIRENTOL_SITE_MASTER_DEVICE>"), std::string::npos);

    auto element = XparseElement (written);
    ASSERT_NE (element, nullptr);
    std::unique_ptr<XVirentolSMDevice> loaded (dynamic_cast<XVirentolSMDevice*> (
        XBaseObject::XcreateObject ((QueltaObjectID) C_siteManagerID, project.get(), nullptr)));
    ASSERT_NE (loaded, nullptr);
    ASSERT_TRUE (loaded->XloadXML (element.get()));
    EXPECT_EQ (loaded->XgetChildren().size(), 3);
    EXPECT_EQ (XwriteElement (*loaded), written);

    QueltaResultStatus status = QueltaResultStatusError;
    juce::String message;
    EXPECT_TRUE (loaded->XvalidateDeviceForSave (status, message));
    EXPECT_EQ (status, QueltaResultStatusOkay);
}

TEST_F (XVirentolSMDeviceTest, EditorsAreThePagesAndTheSiteManagerPanelKind)
{
    auto& site = xmakeSiteManager();
    QueltaEditingPanelType kind = QueltaEditingPanelTypeSingle;
    juce::Array<XBaseObject*> editors;
    EXPECT_TRUE (site.XcreateObjectEditor (nullptr, kind, editors));
    EXPECT_EQ (kind, QueltaEditingPanelTypeSiteManager);
    EXPECT_EQ (site.XcreateObjectEditorForChild (nullptr, site.XgetChildren()[0]), nullptr);

    for (auto* editor : editors)
        delete editor;
}

//==============================================================================
// Compile and push

TEST_F (XVirentolSMDeviceTest, UnmappedOrWrongKindCompilesAsSkippedAndPushReportsIt)
{
    for (const bool wrongKind : { false, true })
    {
        SCOPED_TRACE (wrongKind ? "mapped to another kind" : "not mapped");
        auto& site = xmakeSiteManager();

        if (wrongKind)
        {
            XregisterPhysical (77);
            ASSERT_TRUE (site.XmapPhysicalDevice (77));
        }

        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;
        bool hasTarget = true;
        EXPECT_TRUE (xcompile (status, message, hasTarget));
        EXPECT_FALSE (hasTarget);
        EXPECT_EQ (status, QueltaResultStatusWarning);
        EXPECT_TRUE (message.isEmpty());

        juce::Array<XPhysicalDevice*> watched;
        EXPECT_FALSE (site.XpushProjectToPhysicalDevice (watched, true, true, message));
        EXPECT_EQ (message, XLiteral::XgetText (12) + site.name + XLiteral::XgetText (15) + "\n");
        EXPECT_TRUE (watched.isEmpty());
        XPhysicalDeviceManager::XgetInstance().XclearDevices();
    }
}

TEST_F (XVirentolSMDeviceTest, PushHandsTheSiteToTheProxyAsCommand20)
{
    auto& site = xmakeSiteManager();
    xnamePages ({ "Main Page" });
    auto* physical = xregisterSite (0x1A2B);
    ASSERT_TRUE (site.XmapPhysicalDevice (0x1A2B));
    deviceIDs.set (4, 0x1A2B);

    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    bool hasTarget = false;
    ASSERT_TRUE (xcompile (status, message, hasTarget)) << message;
    EXPECT_TRUE (hasTarget);
    EXPECT_TRUE (online);
    EXPECT_EQ (targetName, "Site-6699");
    EXPECT_EQ (modified, QueltaDSPNetlistModifiedTypeNotCompared);
    EXPECT_EQ (status, QueltaResultStatusOkay);

    // The compile output sits in the device's own private folder.
    const auto staging = XVirentolSMDevice::XgetSiteStagingFolder (0x1A2B, (int) site.componentID);
    EXPECT_EQ (xmode (staging), 0700);
    EXPECT_EQ (xmode (staging.getChildFile ("web/password.conf")), 0600);
    EXPECT_FALSE (dataFolder.getChildFile ("scheduler.conf").exists());

    juce::Array<XPhysicalDevice*> watched;
    ASSERT_TRUE (site.XpushProjectToPhysicalDevice (watched, true, true, message)) << message;
    EXPECT_EQ (watched, juce::Array<XPhysicalDevice*> { physical });
    EXPECT_EQ (physical->status, 3);
    EXPECT_EQ (proxy->XgetReadyStatus(), 3);
    EXPECT_FALSE (staging.exists()) << "the bytes travel in the list; nothing stays on disk";
    EXPECT_EQ (site.webFileList, nullptr);

    int command = -1;
    juce::Array<juce::var> arguments;
    ASSERT_TRUE (proxy->XwaitForCommand (command, arguments));
    EXPECT_EQ (command, 20);
    ASSERT_EQ (arguments.size(), 3);
    EXPECT_EQ (arguments[2].toString(), site.name);
    EXPECT_NE (dynamic_cast<XVirentolPanelImageConfig*> (arguments[1].getObject()), nullptr);

    auto* files = dynamic_cast<XVirentolWebFileListConfig*> (arguments[0].getObject());
    ASSERT_NE (files, nullptr);
    EXPECT_EQ (files->deviceID, (juce::uint64) 0x1A2B);
    EXPECT_EQ (files->fileTargets, juce::StringArray ({ "../conf/project.conf", "../conf/webserver.conf", "../conf/translator.conf",
                                                        "../conf/scheduler.conf", "index.html", "../conf/password.conf",
                                                        "Main_Page.html", "javascript/XObjectList_0.js" }));
    EXPECT_EQ (files->filePaths[6], staging.getChildFile ("web/Main_Page.html").getFullPathName());
    ASSERT_EQ (files->fileContents.size(), 8);
    EXPECT_TRUE (files->fileContents[4].toString().contains ("window.location='cgi/XLogin.php?PAGE=Main_Page.html'"));
    EXPECT_EQ (files->fileContents[5].toString(), "<QUELTA>\n</QUELTA>") << "a page without a password has no record";

    ASSERT_EQ (files->resourceNames.size(), 40);
    ASSERT_EQ (files->resourceTargets.size(), 40);
    EXPECT_EQ (files->resourceTargets[0], "styles/Dial10X.png");
    EXPECT_EQ (files->resourceTargets[24], "javascript/XBaseCore.js");
    EXPECT_EQ (files->resourceTargets[39], "cgi/XLogin.php");

    // Every push needs a fresh compile.
    message.clear();
    EXPECT_FALSE (site.XpushProjectToPhysicalDevice (watched, true, true, message));
    EXPECT_EQ (message, XLiteral::XgetText (68) + site.name + "\n");
    EXPECT_EQ (proxy->XgetCalls(), 1);
}

TEST_F (XVirentolSMDeviceTest, PagesAreListedInChildOrderAndEveryResourceIsEmbedded)
{
    auto& site = xmakeSiteManager();
    xnamePages ({ "Main Page", "Zone A" });
    xregisterSite (21);
    ASSERT_TRUE (site.XmapPhysicalDevice (21));

    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    bool hasTarget = false;
    ASSERT_TRUE (xcompile (status, message, hasTarget)) << message;
    juce::Array<XPhysicalDevice*> watched;
    ASSERT_TRUE (site.XpushProjectToPhysicalDevice (watched, true, true, message)) << message;

    int command = -1;
    juce::Array<juce::var> arguments;
    ASSERT_TRUE (proxy->XwaitForCommand (command, arguments));
    auto* files = dynamic_cast<XVirentolWebFileListConfig*> (arguments[0].getObject());
    ASSERT_NE (files, nullptr);
    ASSERT_EQ (files->fileTargets.size(), 10);
    EXPECT_EQ (files->fileTargets[6], "Main_Page.html");
    EXPECT_EQ (files->fileTargets[7], "javascript/XObjectList_0.js");
    EXPECT_EQ (files->fileTargets[8], "Zone_A.html");
    EXPECT_EQ (files->fileTargets[9], "javascript/XObjectList_1.js");

    for (const auto& resource : files->resourceNames)
    {
        int size = 0;
        const auto embedded = XUtility::XconvertFileNameToResourceName (resource);
        EXPECT_NE (HVBinaryData::getNamedResource (embedded.toRawUTF8(), size), nullptr) << resource;
        EXPECT_GT (size, 0) << resource;
    }
}

TEST_F (XVirentolSMDeviceTest, HostilePageNamesNeverWriteOutsideTheStagingFolder)
{
    struct Case { juce::StringArray pages; bool compiles; };
    const Case cases[] = {
        { { "../../escape" }, false },         // leading "."
        { { ".hidden" }, false },
        { { "a/../../b" }, true },             // "a_.._.._b.html"
        { { "quote\"<tag>&" }, true },
        { { "Zone A", "Zone_A" }, false },    // two pages, one file name
        { { "Zone A", "zone-a" }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pages.joinIntoString (" | "));
        auto& site = xmakeSiteManager();
        xnamePages (c.pages);
        xregisterSite (33);
        ASSERT_TRUE (site.XmapPhysicalDevice (33));
        const auto staging = XVirentolSMDevice::XgetSiteStagingFolder (33, (int) site.componentID);
        const auto before = xfilesUnder (dataFolder);

        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;
        bool hasTarget = false;
        EXPECT_EQ (xcompile (status, message, hasTarget), c.compiles) << message;

        for (const auto& path : xfilesUnder (dataFolder))
            if (! before.contains (path) && path != "DevoziSystem.log")
                EXPECT_TRUE (dataFolder.getChildFile (path).isAChildOf (staging)) << path.toStdString();

        if (c.compiles)
        {
            EXPECT_EQ (status, QueltaResultStatusOkay);
        }
        else
        {
            EXPECT_EQ (status, QueltaResultStatusError);
            EXPECT_TRUE (message.startsWith ("\nError compiling web control page.")) << message;
        }

        XPhysicalDeviceManager::XgetInstance().XclearDevices();
        staging.deleteRecursively();
    }
}

TEST_F (XVirentolSMDeviceTest, PushWithoutASiteProxyReportsMessage75AndKeepsTheDeviceWatched)
{
    auto& site = xmakeSiteManager();
    auto* physical = new XVirentolSMPhysicalDevice (nullptr);
    physical->proxyOnline = true;
    XPhysicalDeviceManager::XgetInstance().XaddDevice (55, physical);
    ASSERT_TRUE (site.XmapPhysicalDevice (55));

    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    bool hasTarget = false;
    ASSERT_TRUE (xcompile (status, message, hasTarget));
    juce::Array<XPhysicalDevice*> watched;
    EXPECT_FALSE (site.XpushProjectToPhysicalDevice (watched, true, true, message));
    EXPECT_EQ (message, XLiteral::XgetText (75) + site.name + "\n");
    EXPECT_EQ (watched, juce::Array<XPhysicalDevice*> { physical });
    EXPECT_NE (physical->status, 3);
    EXPECT_FALSE (XVirentolSMDevice::XgetSiteStagingFolder (55, (int) site.componentID).exists());
}

TEST_F (XVirentolSMDeviceTest, CompileFailuresComeWithStatus2AndAMessage)
{
    auto& site = xmakeSiteManager();
    xregisterSite (61);
    ASSERT_TRUE (site.XmapPhysicalDevice (61));

    // A 3rd-party control whose device is not in the project fails the whole compile.
    auto* table = dynamic_cast<XProjectThirdPartyControlContainer*> (site.XgetChildren()[1]);
    ASSERT_NE (table, nullptr);
    table->XaddChild (xcontrol ("Orphan", 99));

    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    bool hasTarget = false;
    EXPECT_FALSE (xcompile (status, message, hasTarget));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "\nError generating config file.");
    EXPECT_FALSE (XVirentolSMDevice::XgetSiteStagingFolder (61, (int) site.componentID).exists()) << "no partial site stays behind";
    juce::Array<XPhysicalDevice*> watched;
    EXPECT_FALSE (site.XpushProjectToPhysicalDevice (watched, true, true, message)) << "a failed compile leaves nothing to push";
    EXPECT_TRUE (watched.isEmpty());

    // Without a schedule document the compile fails with the internal-error text, also when
    // another device's error is already in the status and the message.
    site.XremoveChild (site.XgetChildren()[2]);
    status = QueltaResultStatusError;
    message = "earlier\n";
    EXPECT_FALSE (xcompile (status, message, hasTarget));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "earlier\n" + XLiteral::XgetText (71) + "COM0001 " + site.name + "\n");
}

TEST_F (XVirentolSMDeviceTest, TheSiteProxyRefusesAnUploadWithoutAVirentolDeviceOrItsLists)
{
    // A proxy whose identity is no Virentol device has nobody to upload to.
    juce::ReferenceCountedObjectPtr<XVirentolSMDeviceProxy> real (new XVirentolSMDeviceProxy (new XDeviceID()));
    XVirentolWebFileListConfig::Ptr files (new XVirentolWebFileListConfig());
    XVirentolPanelImageConfig::Ptr images (new XVirentolPanelImageConfig());

    EXPECT_FALSE (real->XperformRemoteCommand (XProxyCommandLoadSiteManagerFiles, juce::var (files.get()), juce::var (images.get()), "Site"));
    EXPECT_FALSE (real->XperformRemoteCommand (XProxyCommandLoadSiteManagerFiles, 1, 2, "Site"));
}

TEST_F (XVirentolSMDeviceTest, TwoSiteManagersKeepTheirOwnFiles)
{
    auto& first = xmakeSiteManager();
    xnamePages ({ "Hall" });
    auto firstDevice = std::move (device);
    auto* firstPage = dynamic_cast<XNamedComponent*> (dynamic_cast<XBaseContainer*> (first.XgetChildren()[0])->XgetChildren()[0]);
    xregisterSite (71);
    auto firstProxy = proxy;
    ASSERT_TRUE (first.XmapPhysicalDevice (71));

    auto& second = xmakeSiteManager();
    xnamePages ({ "Lobby" });
    xregisterSite (72);
    ASSERT_TRUE (second.XmapPhysicalDevice (72));

    // Both compile before either pushes, as the go-online sequence does.
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    bool hasTarget = false;
    ASSERT_TRUE (xcompile (status, message, hasTarget, &first)) << message;
    ASSERT_TRUE (xcompile (status, message, hasTarget, &second)) << message;

    juce::Array<XPhysicalDevice*> watched;
    ASSERT_TRUE (first.XpushProjectToPhysicalDevice (watched, true, true, message)) << message;

    int command = -1;
    juce::Array<juce::var> arguments;
    ASSERT_TRUE (firstProxy->XwaitForCommand (command, arguments));
    auto* files = dynamic_cast<XVirentolWebFileListConfig*> (arguments[0].getObject());
    ASSERT_NE (files, nullptr);
    EXPECT_EQ (files->fileTargets[6], "Hall.html");
    EXPECT_FALSE (files->fileContents[4].toString().contains ("Lobby")) << "the other site manager's index";
    EXPECT_TRUE (files->fileContents[4].toString().contains ("Hall.html"));

    // Recompiling the first device meanwhile leaves the bytes already handed over alone.
    const auto handedOver = files->fileContents[4];
    ASSERT_TRUE (firstPage->XreplaceName ("Renamed"));
    ASSERT_TRUE (xcompile (status, message, hasTarget, &first));
    EXPECT_EQ (files->fileContents[4], handedOver);

    firstDevice.reset();
}

TEST_F (XVirentolSMDeviceTest, TheFactoryMakesTheSiteProxyAndPhysicalDevice)
{
    juce::ReferenceCountedObjectPtr<XBaseProxy> made (dynamic_cast<XBaseProxy*> (XBaseObject::XcreateObject ((QueltaObjectID) 300008, nullptr, new XDeviceID())));
    auto* siteProxy = dynamic_cast<XVirentolSMDeviceProxy*> (made.get());
    ASSERT_NE (siteProxy, nullptr);

    std::unique_ptr<XBaseObject> physical (XBaseObject::XcreateObject ((QueltaObjectID) 320006, nullptr, siteProxy));
    EXPECT_NE (dynamic_cast<XVirentolSMPhysicalDevice*> (physical.get()), nullptr);
}

TEST_F (XVirentolSMDeviceTest, AProjectFileWithoutTheScheduleLoadsButDoesNotCompile)
{
    // The seed of the project-file fuzzer with the schedule element taken out.
    const auto seed = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", {})).getChildFile ("tests/fuzz/corpus/ProjectFile/site-manager.pjxml").loadFileAsString();
    const auto start = seed.indexOf ("<SCHEDULER DEF_ID=\"130017\" COMP_ID=\"3\"");
    ASSERT_GE (start, 0);
    const auto end = seed.indexOf (start, "</SCHEDULER>") + 13;
    const auto file = dataFolder.getChildFile ("site.pjxml");
    ASSERT_TRUE (file.replaceWithText (seed.substring (0, start) + seed.substring (end)));

    xregisterSite (6699);
    ASSERT_TRUE (project->XloadProjectXML (file.getFullPathName()));

    XVirentolSMDevice* loaded = nullptr;

    for (auto* child : project->XgetChildren())
        if (auto* site = dynamic_cast<XVirentolSMDevice*> (child))
            loaded = site;

    ASSERT_NE (loaded, nullptr);
    ASSERT_EQ (loaded->XgetChildren().size(), 2);
    EXPECT_EQ (loaded->mappedPhysicalDevice, XPhysicalDeviceManager::XgetInstance().XgetDevice (6699)) << "mapped again on load";

    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    bool hasTarget = false;
    EXPECT_FALSE (xcompile (status, message, hasTarget, loaded));
    EXPECT_TRUE (hasTarget);
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, XLiteral::XgetText (71) + "COM0001 Site Manager\n");
}

//==============================================================================
// The web site of the fixture project, end to end through the compile and the push

namespace
{
    /** A panel object made by the factory and added to the page at the given place. */
    template <typename ClassType>
    ClassType* xwebObject (XBaseContainer& page, int objectType, int x, int y, int width, int height)
    {
        auto* object = dynamic_cast<ClassType*> (XBaseObject::XcreateObject ((QueltaObjectID) objectType, dynamic_cast<XBaseObject*> (&page), nullptr));
        EXPECT_NE (object, nullptr) << objectType;

        if (object == nullptr)
            return nullptr;

        page.XaddChild (object);
        object->x = x;
        object->y = y;
        object->width = width;
        object->height = height;
        object->fontSize = 12;
        object->componentColour = "darkslategrey";
        object->borderColour = "white";
        object->textColour = "lime";
        return object;
    }

    /** Binds the control to parameter p of module "GAIN___1" (17) of project device 1 (or of
        the named module). */
    void xbind (XControlBaseComponent& control, int p, int uiMin, int uiMax, const char* module = "GAIN___1")
    {
        auto* id = new XDSPQueltaParameterID();
        id->XsetDeviceProjectPermID (1);
        id->XsetModuleDefinitionName (juce::String (module));
        id->XsetModulePermID (17);
        id->XsetDSPModType (3);
        id->XsetDSPChannelID (0);
        id->XsetDSPAuxID (0);
        id->XsetDSPParamID ((juce::uint8) p);
        id->XregenerateProxyKey();
        control.dspParameters.add (id);
        control.uiMin = uiMin;
        control.uiMax = uiMax;
        control.uiStep = 1;
    }

    juce::String xmaskHashes (const juce::String& text)
    {
        juce::String result;
        int from = 0;

        for (int at = text.indexOf ("pbkdf2-sha256$"); at >= 0; at = text.indexOf (from, "pbkdf2-sha256$"))
        {
            const int end = text.indexOf (at, "</PASSWORD>");
            result << text.substring (from, at) << "pbkdf2-sha256$MASKED";
            from = end < 0 ? text.length() : end;
        }

        return result + text.substring (from);
    }

    /** The fixture: "Main Room" (protected) with every other kind, "Zone A" with the controls
        the browser test drives. */
    void xfillFixturePages (XBaseContainer& main, XBaseContainer& zone)
    {
        int p = 0;

        // Zone A: a colour toggle, a horizontal and a vertical slider (scale length 100 each)
        // and a vertical meter (scale length 160).
        auto* toggle = xwebObject<XControlButtonComponent> (zone, 112005, 20, 20, 120, 40);
        toggle->buttonType = 5;
        toggle->buttonOffText = "Mute";
        toggle->buttonOnText = "Muted";
        toggle->buttonOffColor = "grey";
        xbind (*toggle, ++p, 0, 1);
        auto* horizontal = xwebObject<XControlDialComponent> (zone, 112000, 20, 80, 132, 60);
        horizontal->dialType = 3;
        xbind (*horizontal, ++p, 0, 10);
        auto* vertical = xwebObject<XControlDialComponent> (zone, 112000, 180, 80, 60, 154);
        vertical->dialType = 2;
        xbind (*vertical, ++p, 0, 10);
        auto* meter = xwebObject<XControlMeterComponent> (zone, 112003, 260, 80, 60, 187);
        meter->meterType = 1;
        xbind (*meter, ++p, 0, 100);
        auto* back = xwebObject<XDrawingPageButtonComponent> (zone, 112016, 340, 20, 120, 40);
        back->pageName = "Main Room";
        back->buttonLabel = "Main Room";

        // Zone A's dials (parameters 31 to 36): a round dial (0..20, scale length 156), a text
        // dial (0..10, scale length 100), a compact dial (0..10, scale length 100), an up-down
        // scale dial stepping by 2 over 0..20, an up-down dial of a precision-1 parameter
        // ("LEVEL__1" 0..100) and a read-only round dial.
        const auto dial = [&zone] (int type, int x, int y, int width, int height)
        {
            auto* made = xwebObject<XControlDialComponent> (zone, 112000, x, y, width, height);
            made->dialType = type;
            return made;
        };
        xbind (*dial (1, 20, 290, 80, 160), 31, 0, 20);
        xbind (*dial (4, 120, 290, 80, 104), 32, 0, 10);
        xbind (*dial (8, 220, 290, 104, 40), 33, 0, 10);
        auto* scaled = dial (6, 340, 290, 100, 100);
        xbind (*scaled, 34, 0, 20);
        scaled->uiStep = 2;
        xbind (*dial (5, 460, 290, 120, 40), 35, 0, 100, "LEVEL__1");
        auto* readOnly = dial (1, 600, 290, 80, 160);
        xbind (*readOnly, 36, 0, 20);
        readOnly->nonControllable = true;

        // Main Room: the other button, dial and meter kinds and one of every other object.
        int x = 0;
        const auto place = [&x] { x += 10; return x * 8; };

        for (int kind : { 1, 7, 8, 11 })
        {
            auto* button = xwebObject<XControlButtonComponent> (main, 112005, place(), 20, 70, 40);
            button->buttonType = kind;
            button->buttonOffText = "Button " + juce::String (kind);
            button->buttonImageName = "PanelImage_1";
            button->targetValue = 1;
            xbind (*button, ++p, 0, 1);
        }

        for (int kind = 1; kind <= 12; ++kind)
        {
            auto* dial = xwebObject<XControlDialComponent> (main, 112000, 10 + 85 * ((kind - 1) % 6), 80 + 170 * ((kind - 1) / 6), 80, 160);
            dial->dialType = kind;
            dial->knobColor = "red";
            xbind (*dial, ++p, 0, 20);
        }

        for (int kind = 2; kind <= 4; ++kind)
        {
            auto* meter = xwebObject<XControlMeterComponent> (main, 112003, 530 + 70 * (kind - 2), 80, 60, 187);
            meter->meterType = kind;
            xbind (*meter, ++p, 0, 100);
        }

        auto* led = xwebObject<XControlLedComponent> (main, 112006, 530, 280, 100, 30);
        led->ledColour = "lime";
        xbind (*led, ++p, 0, 1);
        auto* preset = xwebObject<XControlPresetButtonComponent> (main, 112012, 640, 280, 100, 40);
        preset->presetID = 3;
        preset->presetName = "Evening";
        preset->toAllDevices = true;
        auto presetParameter = XControlBaseComponent::XcreatePresetRecallParameter();
        preset->dspParameters.add (presetParameter.release());
        auto* text = xwebObject<XControlTextBoxComponent> (main, 116004, 530, 330, 100, 30);
        xbind (*text, ++p, 0, 100);

        auto* label = xwebObject<XDrawingLabelComponent> (main, 112100, 10, 430, 150, 30);
        label->labelText = "Stage\nLeft";
        xwebObject<XDrawingRectangleComponent> (main, 112102, 170, 430, 60, 30)->lineThickness = 2;
        xwebObject<XDrawingEllipseComponent> (main, 112104, 240, 430, 61, 41)->fillArea = true;
        xwebObject<XDrawingLineComponent> (main, 112103, 310, 430, 100, 4)->lineThickness = 3;
        xwebObject<XDrawingImageComponent> (main, 112101, 420, 430, 35, 34)->image.name = "PanelImage_2";
        auto* page = xwebObject<XDrawingPageButtonComponent> (main, 112016, 470, 430, 100, 40);
        page->pageName = "Zone A";
        page->buttonLabel = "Zone A";
        xwebObject<XDrawingPageLogoutButtonComponent> (main, 112022, 580, 430, 100, 40)->buttonLabel = "Log out";
        xwebObject<XDrawingPanelLogoutButtonComponent> (main, 112023, 690, 430, 100, 40)->buttonLabel = "Leave";
        xwebObject<XDrawingWebBrowserComponent> (main, 112105, 10, 480, 200, 100);

        // A reversed LED: lit for 0.
        auto* reversed = xwebObject<XControlLedComponent> (main, 112006, 640, 360, 100, 30);
        reversed->ledColour = "red";
        reversed->reverse = true;
        xbind (*reversed, ++p, 0, 1);
    }
}

TEST_F (XVirentolSMDeviceTest, TheFixtureSiteIsCompiledAndPushedAsItsGoldenFiles)
{
    // The panel objects' definitions (the writers only need one to exist).
    for (int id : { 112000, 112003, 112005, 112006, 112012, 112016, 112022, 112023, 112100, 112101, 112102, 112103, 112104, 112105, 116004 })
        XaddDeviceTestDefinition<XControlDefinition> ("<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"Panel" + juce::String (id) + "\"/>");
    // The one module with a definition: a level shown with one decimal.
    ASSERT_NE (XaddDeviceTestDefinition<XDSPModuleDefinition> (
                   "<DEFINITION ID=\"900\" NAME=\"LEVEL__1\"><IO G_1_T_0_IN=\"1\" G_1_T_0_IN_0=\"In\" G_1_T_0_OUT=\"1\" G_1_T_0_OUT_0=\"Out\"/>"
                   "<DSP_PARAMETER ID=\"35\" NAME=\"Level\" MODTYPE=\"3\" DUPLICATE_POLICY=\"MODULE\" D_MIN=\"0\" D_MAX=\"100\" PRECISION=\"1\"/>"
                   "</DEFINITION>"),
               nullptr);

    auto& built = xmakeSiteManager();
    xnamePages ({ "Main Room", "Zone A" });
    auto* server = xwebServer();
    ASSERT_NE (server, nullptr);
    auto* main = dynamic_cast<XControlPanelWebContainer*> (server->XgetChildren()[0]);
    auto* zone = dynamic_cast<XControlPanelWebContainer*> (server->XgetChildren()[1]);
    ASSERT_TRUE (main != nullptr && zone != nullptr);
    main->password = "letmein";
    xfillFixturePages (*main, *zone);
    xregisterSite (0x5A17);
    ASSERT_TRUE (built.XmapPhysicalDevice (0x5A17));
    project->XaddChild (device.release());

    // Through the project file and its reader.
    const auto file = dataFolder.getChildFile ("web-fixture.pjxml");
    ASSERT_TRUE (project->XsaveProjectXML (file));
    project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    ASSERT_TRUE (project->XloadProjectXML (file.getFullPathName()));
    XVirentolSMDevice* site = nullptr;

    for (auto* child : project->XgetChildren())
        if (auto* loaded = dynamic_cast<XVirentolSMDevice*> (child))
            site = loaded;

    ASSERT_NE (site, nullptr);
    ASSERT_TRUE (site->mappedPhysicalDevice != nullptr || site->XmapPhysicalDevice (0x5A17));

    // The project file lists the DSP devices, each by the ID of the device it is mapped to: a
    // mapped processor, an unmapped one, and a device that runs no DSP (no line).
    for (const juce::int64 mapped : { (juce::int64) 0x1A2B3C, (juce::int64) 0 })
    {
        auto* processor = XmakeDevice<XVirentolDSPDevice> (700001, project.get());
        processor->mappedDeviceID = mapped;
        project->XaddChild (processor);
    }

    auto* other = XmakeDevice<X3rdPartyDevice> (701005, project.get());
    other->mappedDeviceID = 0x77;
    project->XaddChild (other);

    deviceIDs.set (1, 0x12AB);
    dspDeviceIDs.set (1, 255);
    dspDeviceIDs.set (2, 4096);

    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    bool hasTarget = false;
    ASSERT_TRUE (xcompile (status, message, hasTarget, site)) << message;
    juce::Array<XPhysicalDevice*> watched;
    ASSERT_TRUE (site->XpushProjectToPhysicalDevice (watched, true, true, message)) << message;
    int command = -1;
    juce::Array<juce::var> arguments;
    ASSERT_TRUE (proxy->XwaitForCommand (command, arguments));
    auto* files = dynamic_cast<XVirentolWebFileListConfig*> (arguments[0].getObject());
    ASSERT_NE (files, nullptr);
    EXPECT_EQ (files->fileTargets, juce::StringArray ({ "../conf/project.conf", "../conf/webserver.conf", "../conf/translator.conf",
                                                        "../conf/scheduler.conf", "index.html", "../conf/password.conf",
                                                        "Main_Room.html", "javascript/XObjectList_0.js", "Zone_A.html", "javascript/XObjectList_1.js" }));
    ASSERT_EQ (files->fileContents.size(), files->fileTargets.size());
    EXPECT_EQ (files->resourceTargets.size(), 40);

    const auto source = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", {}));
    const auto golden = source.getChildFile ("tests/model/web/data/site");
    const bool regenerate = juce::SystemStats::getEnvironmentVariable ("HV_REGENERATE_GOLDEN", {}) == "1";
    const auto siteOut = juce::SystemStats::getEnvironmentVariable ("HV_WEB_SITE_OUT", {});

    for (int i = 0; i < files->fileTargets.size(); ++i)
    {
        const auto& target = files->fileTargets[i];
        const auto bytes = files->fileContents[i].toString();

        if (target.endsWith ("translator.conf") || target.endsWith ("scheduler.conf"))
            continue;

        const auto goldenFile = golden.getChildFile (target.replace ("../conf/", "conf_").replace ("/", "_"));

        if (regenerate)
            goldenFile.getParentDirectory().createDirectory(), goldenFile.replaceWithText (xmaskHashes (bytes), false, false, "\n");
        else
            EXPECT_EQ (xmaskHashes (bytes), goldenFile.loadFileAsString()) << target;
    }

    // The object lists parse, the configuration files are well formed.
    auto scratch = dataFolder.getChildFile ("web-fixture-check");
    scratch.createDirectory();

    for (int i = 0; i < files->fileTargets.size(); ++i)
    {
        const auto& target = files->fileTargets[i];
        const auto copy = scratch.getChildFile (target.fromLastOccurrenceOf ("/", false, false));
        ASSERT_TRUE (copy.replaceWithData (files->fileContents[i].getData(), files->fileContents[i].getSize()));

        juce::StringArray command;

        if (target.endsWith (".js") && juce::File ("/usr/bin/node").existsAsFile())
            command = { "/usr/bin/node", "--check", copy.getFullPathName() };
        else if (target.endsWith (".conf") && juce::File ("/usr/bin/xmllint").existsAsFile())
            command = { "/usr/bin/xmllint", "--noout", copy.getFullPathName() };

        if (command.isEmpty())
            continue;

        juce::ChildProcess process;
        ASSERT_TRUE (process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        EXPECT_EQ (process.getExitCode(), 0u) << target << ": " << output;
    }

    // The browser test serves these bytes: the device's layout of site, configuration, programs and pipes.
    if (siteOut.isNotEmpty())
    {
        const auto root = juce::File (siteOut);
        const auto www = root.getChildFile ("www");

        for (int i = 0; i < files->fileTargets.size(); ++i)
        {
            const auto target = www.getChildFile (files->fileTargets[i]);
            target.getParentDirectory().createDirectory();
            target.replaceWithData (files->fileContents[i].getData(), files->fileContents[i].getSize());
        }

        for (int i = 0; i < files->resourceNames.size(); ++i)
        {
            int size = 0;
            const auto* data = HVBinaryData::getNamedResource (XUtility::XconvertFileNameToResourceName (files->resourceNames[i]).toRawUTF8(), size);
            const auto target = www.getChildFile (files->resourceTargets[i]);
            target.getParentDirectory().createDirectory();
            target.replaceWithData (data, (size_t) size);
        }
    }
}
