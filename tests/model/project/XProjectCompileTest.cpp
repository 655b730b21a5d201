#include "XProjectCompileTestSupport.h"
#include "model/support/XModelTestSupport.h"
#include "model/support/XScopedTimeZone.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/devices/X3rdPartyDevice.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XMarvessaDSPDevice.h"
#include "model/devices/XMurvelDevice.h"
#include "model/devices/XVirZuvovazDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/core/connectivity/XLink.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XUtility.h"
#include "support/TestEnvironment.h"

using namespace HVTest;

namespace
{
    const juce::String C_emptySchedulerText ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n<SCHEDULE_LIST>\n"
                                             "</SCHEDULE_LIST>\n</QUELTA>");
    const juce::String C_fileFailure ("Internal Error. Code=COM0001\n");

    /** Where a scripted device's compile leaves its mark, in call order. */
    juce::StringArray C_compileOrder;

    /** What a scripted compile reports. */
    struct XScript
    {
        bool answer = true;
        bool hasTarget = false;
        const char* targetName = "";
        bool online = false;
        QueltaDSPNetlistModifiedType modified = QueltaDSPNetlistModifiedTypeNotCompared;
        const char* message = "";
        QueltaResultStatus status = QueltaResultStatusOkay;
    };

    template <typename Base>
    class XScripted : public Base
    {
    public:
        using Base::Base;

        bool XcompileDevice (XDeviceIDMap& ids, XDeviceIDMap&, XDeviceParameterMap&, XDSPTypeMap&, bool& hasTarget,
                             juce::String& targetName, bool& targetOnline, QueltaDSPNetlistModifiedType& modifiedType,
                             juce::String& message, QueltaResultStatus& status) override
        {
            C_compileOrder.add (this->name);
            EXPECT_FALSE (hasTarget || targetOnline || targetName.isNotEmpty() || modifiedType != 0) << "reset before each call";
            seenDevices = ids.size();
            hasTarget = script.hasTarget;
            targetName = script.targetName;
            targetOnline = script.online;
            modifiedType = script.modified;
            message << script.message;
            XraiseResultStatus (status, script.status);
            return script.answer;
        }

        XScript script;
        int seenDevices = -1;
    };

    class ProjectCompile : public XProjectCompileFixture
    {
    protected:
        void SetUp() override
        {
            XProjectCompileFixture::SetUp();
            C_compileOrder.clear();
        }

        XProjectScheduleComponent* xaddSchedule (const juce::String& name, int preset, juce::int64 start, int type)
        {
            auto* list = project->XgetScheduleContainer();
            auto* entry = new XProjectScheduleComponent();
            entry->objectID = (QueltaObjectID) 114001;
            entry->parent = list;
            entry->XobjectInitialize();
            entry->XsetName (name);
            entry->presetNumber = (juce::uint16) preset;
            entry->startTime = start;
            entry->endTime = start + 3LL * 86400000;
            entry->recurrenceType = type;
            list->XaddChild (entry);
            return entry;
        }

        juce::StringArray xtempFiles() const
        {
            juce::StringArray names;

            for (const auto& file : dataFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "temp_*"))
                names.add (file.getFileName());

            return names;
        }
    };

    constexpr juce::int64 C_mondayMorningUTC = 1714986300000LL;   // 2024-05-06 09:05 UTC
}

//==============================================================================
// Files

TEST_F (ProjectCompile, AnEmptyProjectWritesBothFilesAndAnswersTrue)
{
    const auto r = XcompileProject (*project);

    ASSERT_TRUE (r.answer) << r.message;
    EXPECT_EQ (r.status, QueltaResultStatusOkay);
    EXPECT_TRUE (r.devices.isEmpty() && r.needsPush.isEmpty() && r.pushBackup.isEmpty());
    EXPECT_EQ (XschedulerFile().loadFileAsString(), C_emptySchedulerText);

    const auto schematic = XcontrolSchematicFile().loadFileAsString();
    EXPECT_TRUE (schematic.contains ("XML_TYPE=\"1\"")) << schematic;
    EXPECT_TRUE (schematic.contains ("<CTL_SCHEMATIC DEF_ID=\"130022\""));
    EXPECT_TRUE (schematic.trimEnd().endsWith ("</QUELTA>"));

    EXPECT_EQ (project->XgetSchedulerHash(), juce::MD5 (XschedulerFile()).toHexString());
    EXPECT_EQ (project->XgetControlSchematicHash(), juce::MD5 (XcontrolSchematicFile()).toHexString());
    EXPECT_EQ (project->XgetSchedulerHash().length(), 32);
    EXPECT_TRUE (xtempFiles().isEmpty()) << xtempFiles().joinIntoString (" ");

    // A project never saved has no file to keep on the devices, which is no reason to stop.
    EXPECT_TRUE (r.backupAllowed);
    EXPECT_EQ (r.backupMessage, XLiteral::XgetText (459));
}

TEST_F (ProjectCompile, TheSchedulerConfigurationIsTheFixedTextsAroundTheEntries)
{
    XScopedTimeZone zone ("CET-1CEST,M3.5.0,M10.5.0/3");
    xaddSchedule ("Morning", 4, C_mondayMorningUTC, QueltaScheduleRecurringTypeOneTime);
    auto* weekly = xaddSchedule ("Evening", 12, C_mondayMorningUTC + 9LL * 3600000, QueltaScheduleRecurringTypeWeekly);

    ASSERT_TRUE (XcompileProject (*project).answer);
    EXPECT_EQ (XschedulerFile().loadFileAsString(),
               "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n<SCHEDULE_LIST>\n"
               "<SCHEDULE TYPE=\"OneTime\" PRESET=\"4\" START_DATE=\"2024-05-06\" END_DATE=\"2024-05-06\" TIME=\"11:05\""
               " MONTH=\"5\" DAY=\"6\" DAY_OF_WEEK=\"1\"></SCHEDULE>\n"
               "<SCHEDULE TYPE=\"Weekly\" PRESET=\"12\" START_DATE=\"2024-05-06\" END_DATE=\"2024-05-09\" TIME=\"20:05\""
               " MONTH=\"5\" DAY=\"6\" DAY_OF_WEEK=\"1\"></SCHEDULE>\n"
               "</SCHEDULE_LIST>\n</QUELTA>");

    const auto first = project->XgetSchedulerHash();
    weekly->presetNumber = 13;
    ASSERT_TRUE (XcompileProject (*project).answer);
    EXPECT_NE (project->XgetSchedulerHash(), first) << "one changed entry changes the hash";
}

TEST_F (ProjectCompile, AFileThatCannotBeWrittenStopsTheCompileAndLeavesNoWorkFile)
{
    struct Case { const char* blocked; const char* logLine; bool schematicWritten; };
    const Case cases[] = {
        { "systemScheduler.conf", "XProjectScheduleContainer::XcompileScheduler: Cannot schedule config files. Data NOT saved!", false },
        { "ProjectControlSchematic.xml", "XControlSchematicContainer::XsaveControlSchematicXML: Error copying temp file", false },
        { "temp_ControlSchematic.xml", "XControlSchematicContainer::XsaveControlSchematicXML: Error creating temp file", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.blocked);
        XcontrolSchematicFile().deleteFile();
        const auto blocker = dataFolder.getChildFile (c.blocked);
        ASSERT_TRUE (blocker.createDirectory());
        blocker.getChildFile ("inside").replaceWithText ("x");

        const auto r = XcompileProject (*project);
        EXPECT_FALSE (r.answer);
        EXPECT_EQ (r.status, QueltaResultStatusError);
        EXPECT_EQ (r.message, C_fileFailure);
        EXPECT_TRUE (log->XcontainsLine (c.logLine)) << log->XgetText();
        EXPECT_EQ (XcontrolSchematicFile().existsAsFile(), c.schematicWritten);
        EXPECT_TRUE (blocker.isDirectory()) << "what was in the way is left alone";

        for (const auto& name : xtempFiles())
            EXPECT_EQ (name, juce::String (c.blocked)) << "no half-written work file stays";

        blocker.deleteRecursively();
    }

    ASSERT_TRUE (XcompileProject (*project).answer) << "the next compile goes through again";
}

//==============================================================================
// Devices

TEST_F (ProjectCompile, ControlDevicesCompileFirstAndEveryDeviceGetsItsEntries)
{
    auto* amp = XaddDevice<XScripted<X3rdPartyDevice>> (701005, "Amp");
    auto* lobby = XaddDevice<XScripted<XDevoziControlDevice>> (701003, "Lobby");
    auto* marvessa = XaddDevice<XScripted<XMarvessaDSPDevice>> (701500, "Mixer");
    auto* hall = XaddDevice<XScripted<XDevoziControlDevice>> (701003, "Hall");

    amp->script = { true, true, "Amp-Phys", true, QueltaDSPNetlistModifiedTypeSame, "", QueltaResultStatusOkay };
    lobby->script = { true, true, "Panel-1", false, QueltaDSPNetlistModifiedTypeNotCompared, "", QueltaResultStatusOkay };
    marvessa->script = { true, false, "", false, QueltaDSPNetlistModifiedTypeControlIP, "no target\n", QueltaResultStatusWarning };
    hall->script = { true, true, "", true, QueltaDSPNetlistModifiedTypeDifferent, "", QueltaResultStatusOkay };

    const auto r = XcompileProject (*project);
    ASSERT_TRUE (r.answer) << r.message;
    EXPECT_EQ (C_compileOrder, juce::StringArray ({ "Lobby", "Hall", "Amp", "Mixer" }));
    EXPECT_EQ (r.devices, (juce::Array<XBaseDevice*> { lobby, hall, amp, marvessa }));
    EXPECT_EQ (amp->seenDevices, 4) << "every device sees the whole table";

    // A Marvessa device is of neither family base, so the list shows no name for it.
    EXPECT_EQ (r.deviceNames, juce::StringArray ({ "Lobby", "Hall", "Amp", "" }));
    EXPECT_EQ (r.hasTargets, (juce::Array<bool> { true, true, true, false }));
    EXPECT_EQ (r.secondHasTargets, r.hasTargets);
    EXPECT_EQ (r.targetNames, juce::StringArray ({ "Panel-1", "", "Amp-Phys", "" }));
    EXPECT_EQ (r.targetsOnline, (juce::Array<bool> { false, true, true, false }));
    EXPECT_EQ (r.modifiedTypes, (juce::Array<QueltaDSPNetlistModifiedType> {
                                    QueltaDSPNetlistModifiedTypeNotCompared, QueltaDSPNetlistModifiedTypeDifferent,
                                    QueltaDSPNetlistModifiedTypeSame, QueltaDSPNetlistModifiedTypeControlIP }));
    EXPECT_EQ (r.needsPush, (juce::Array<bool> { true, true, false, true })) << "only a device holding this design already needs none";
    EXPECT_EQ (r.pushBackup, (juce::Array<bool> { false, false, false, false }));
    EXPECT_EQ (r.status, QueltaResultStatusWarning);
    EXPECT_EQ (r.message, "no target\n");
}

TEST_F (ProjectCompile, UnmappedDevicesWarnAndHaveNoTargetWhileTheCompileGoesOn)
{
    struct Case { int definition; const char* name; };
    const Case cases[] = { { 701003, "Control" }, { 701021, "Murvel" }, { 701026, "Orlina" }, { 701002, "Dante" } };

    for (const auto& c : cases)
        XaddFactoryDevice (c.definition, c.name);

    // One mapped control device beside them finds its target.
    auto* panel = new XDevoziControlPhysicalDevice (nullptr);
    panel->proxyOnline = true;
    XPhysicalDeviceManager::XgetInstance().XaddDevice (77, panel);
    auto* mapped = XaddDevice<XDevoziControlDevice> (701003, "Mapped");
    ASSERT_TRUE (mapped->XmapPhysicalDevice (77));

    const auto r = XcompileProject (*project);
    ASSERT_TRUE (r.answer) << r.message;
    EXPECT_EQ (r.status, QueltaResultStatusWarning);
    EXPECT_EQ (r.deviceNames, juce::StringArray ({ "Control", "Mapped", "Murvel", "Orlina", "Dante" }));
    EXPECT_EQ (r.hasTargets, (juce::Array<bool> { false, true, false, false, false }));
    EXPECT_EQ (r.targetsOnline, (juce::Array<bool> { false, true, false, false, false }));
    EXPECT_TRUE (XschedulerFile().existsAsFile() && XcontrolSchematicFile().existsAsFile());
}

TEST_F (ProjectCompile, AFailingDeviceStopsTheCompileWithAnErrorAndAText)
{
    struct Case { const char* what; const char* text; QueltaResultStatus reported; const char* expected; };
    const Case cases[] = {
        { "the device's own text and status", "Cannot compile Amp\n", QueltaResultStatusError, "Cannot compile Amp\n" },
        { "a text without a status", "Device \"Amp\" is NOT mapped\n", QueltaResultStatusOkay, "Device \"Amp\" is NOT mapped\n" },
        { "neither", "", QueltaResultStatusOkay, "Internal Error. Code=COM0001\n" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        project = XnewProject();
        C_compileOrder.clear();
        XschedulerFile().deleteFile();

        auto* first = XaddDevice<XScripted<X3rdPartyDevice>> (701005, "First");
        auto* failing = XaddDevice<XScripted<X3rdPartyDevice>> (701005, "Amp");
        XaddDevice<XScripted<X3rdPartyDevice>> (701005, "Never");
        first->script.hasTarget = true;
        failing->script = { false, false, "", false, QueltaDSPNetlistModifiedTypeNotCompared, c.text, c.reported };

        const auto r = XcompileProject (*project);
        EXPECT_FALSE (r.answer);
        EXPECT_EQ (r.status, QueltaResultStatusError);
        EXPECT_EQ (r.message, c.expected);
        EXPECT_EQ (C_compileOrder, juce::StringArray ({ "First", "Amp" })) << "the compile stops at once";
        EXPECT_EQ (r.devices, (juce::Array<XBaseDevice*> { first })) << "the failing device gets no entries";
        EXPECT_EQ (r.hasTargets.size(), 1);
        EXPECT_FALSE (XschedulerFile().exists()) << "nothing is written for a failed compile";
    }
}

//==============================================================================
// The control-logic schematic

namespace
{
    constexpr int C_timer = 800105;
    constexpr int C_not = 800102;
    constexpr int C_logicBridge = 800000;

    class ProjectCompileSchematic : public ProjectCompile
    {
    protected:
        XControlSchematicContainer& xschematic()
        {
            return *dynamic_cast<XControlSchematicContainer*> (project->XgetControlSchematic());
        }

        template <typename BlockType = XCTLCompilableComponent>
        BlockType* xblock (int objectID, int x)
        {
            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) objectID, &xschematic(), nullptr);
            auto* block = dynamic_cast<BlockType*> (object);

            if (block == nullptr)
            {
                ADD_FAILURE() << "no block for " << objectID;
                delete object;
                return nullptr;
            }

            block->XreConstructIOPointsFromDefinition();
            block->x = x;
            block->y = 40;
            xschematic().XaddChild (block);
            return block;
        }

        static void xwire (XCTLCompilableComponent* from, int output, XCTLCompilableComponent* to, int input)
        {
            auto* point = from->XgetOutputPoint (output);
            ASSERT_NE (point, nullptr);
            ASSERT_NE (point->XcreateNewOutputLink (from->componentID, output, to->componentID, input), nullptr);
        }

        /** A bridge bound to parameter 3 of the device, through the user protocol. */
        XCTLIOModuleComponent* xbridge (XBaseDevice& device, juce::uint32 protocol, int x)
        {
            auto* bridge = xblock<XCTLIOModuleComponent> (C_logicBridge, x);

            XDSPGenericParameterID parameter;
            parameter.XsetDeviceProjectPermID ((juce::uint16) dynamic_cast<XComponent&> (device).componentID);
            parameter.protocolID = protocol;
            parameter.writeMessageID = 3;
            EXPECT_TRUE (bridge->XaddDSPParameter (&parameter));
            return bridge;
        }
    };
}

TEST_F (ProjectCompileSchematic, BlocksAreNumberedInOrderWithTheirBuffersAndDeviceTargets)
{
    // Child order puts the bridges first; processing order puts the source first.
    auto* amp = XaddDevice<X3rdPartyDevice> (701005, "Amp");
    ASSERT_TRUE (amp->XsetControlDeviceID ("10.77.0.20"));
    amp->genericControlParameter = std::make_unique<XDeviceGenericParameterID>();
    amp->genericControlParameter->XaddDeviceAttr ((juce::uint16) 9);

    auto* write = xbridge (*amp, 4000007, 400);
    auto* second = xbridge (*amp, 4000007, 600);
    auto* other = xbridge (*amp, 4000003, 800);
    auto* timer = xblock (C_timer, 0);
    auto* notBlock = xblock (C_not, 200);
    xwire (timer, 0, notBlock, 0);
    xwire (notBlock, 0, write, 0);
    xwire (timer, 0, second, 0);
    ASSERT_TRUE (xschematic().modified);

    const auto r = XcompileProject (*project);
    ASSERT_TRUE (r.answer) << r.message;

    // Level by level, child order inside a level: the unconnected bridge and the source, then
    // what they feed.
    EXPECT_EQ (other->dynamicID, 0);
    EXPECT_EQ (timer->dynamicID, 1);
    EXPECT_EQ (second->dynamicID, 2);
    EXPECT_EQ (notBlock->dynamicID, 3);
    EXPECT_EQ (write->dynamicID, 4);
    EXPECT_EQ (xschematic().installedDrivers, (juce::Array<int> { 4000007, 4000003 }));
    EXPECT_EQ (xschematic().maxIOBuffer, 3);
    EXPECT_FALSE (xschematic().modified);

    for (auto* block : { timer, notBlock, static_cast<XCTLCompilableComponent*> (write) })
    {
        for (int i = 0; i < block->XgetRecordedInputCount(); ++i)
            EXPECT_EQ (block->inputBuffers[(size_t) i], (int) dynamic_cast<XCompilableIO*> (block->inputPoints[i])->ioBufferID);

        for (int i = 0; i < block->XgetRecordedOutputCount(); ++i)
            EXPECT_EQ (block->outputBuffers[(size_t) i], (int) dynamic_cast<XCompilableIO*> (block->outputPoints[i])->ioBufferID);
    }

    EXPECT_EQ (notBlock->inputBuffers[0], timer->outputBuffers[0]);
    EXPECT_EQ (write->inputBuffers[0], notBlock->outputBuffers[0]);

    auto* bound = dynamic_cast<XDSPGenericParameterID*> (other->XgetBoundParameter());
    ASSERT_NE (bound, nullptr);
    EXPECT_EQ (bound->deviceIP, "10.77.0.20") << "the push target of the device";
    EXPECT_EQ (bound->XgetNumOfDeviceAttr(), 1) << "the device's own attributes";
    EXPECT_EQ (bound->XgetDeviceAttrValueText (0), "9");
}

TEST_F (ProjectCompileSchematic, TheSchematicFileIsTheGoldenOne)
{
    auto* amp = XaddDevice<X3rdPartyDevice> (701005, "Amp");
    ASSERT_TRUE (amp->XsetControlDeviceID ("10.77.0.20"));
    auto* timer = xblock (C_timer, 0);
    auto* notBlock = xblock (C_not, 200);
    auto* bridge = xbridge (*amp, 4000007, 400);
    xwire (timer, 0, notBlock, 0);
    xwire (notBlock, 0, bridge, 0);

    ASSERT_TRUE (XcompileProject (*project).answer);

    // The header carries this build's version; everything from the schematic on is fixed.
    const auto written = XreadBytes (XcontrolSchematicFile());
    const auto start = written.find ("<CTL_SCHEMATIC");
    ASSERT_NE (start, std::string::npos);
    const auto body = written.substr (start);
    const auto golden = XgetTestDataFile ("model/project/data/ProjectControlSchematic.golden.xml");

    if (std::getenv ("HV_REGENERATE_GOLDEN") != nullptr)
        golden.replaceWithData (body.data(), body.size());

    EXPECT_NE (written.find ("XML_TYPE=\"1\""), std::string::npos);
    EXPECT_EQ (body, XreadBytes (golden));
}

TEST_F (ProjectCompileSchematic, APreCompileFailureStopsTheCompile)
{
    auto* a = xblock (C_not, 0);
    auto* b = xblock (C_not, 200);
    xwire (a, 0, b, 0);
    xwire (b, 0, a, 0);

    const auto r = XcompileProject (*project);
    EXPECT_FALSE (r.answer);
    EXPECT_EQ (r.status, QueltaResultStatusError);
    EXPECT_EQ (r.message, "Internal Error. Code=CTL0002\n");
    EXPECT_FALSE (XcontrolSchematicFile().exists());
    EXPECT_EQ (XCompilableComponent::C_logicIOBufferSequencePtr, nullptr) << "the allocators are removed";
    EXPECT_EQ (XCompilableComponent::C_audioIOBufferSequencePtr, nullptr);
}

//==============================================================================
// Roles of the DSP devices

namespace
{
    /** A DSP device whose compile says the device holds this design already. */
    class XSameDesignDSPDevice : public XDevoziDSPDevice
    {
    public:
        using XDevoziDSPDevice::XDevoziDSPDevice;

        bool XcompileDevice (XDeviceIDMap&, XDeviceIDMap&, XDeviceParameterMap&, XDSPTypeMap&, bool& hasTarget,
                             juce::String&, bool&, QueltaDSPNetlistModifiedType& modifiedType, juce::String&,
                             QueltaResultStatus&) override
        {
            hasTarget = true;
            modifiedType = QueltaDSPNetlistModifiedTypeSame;
            return true;
        }
    };
}

TEST_F (ProjectCompile, ADSPDeviceWithTheSameDesignNeedsAPushOnlyWhenItsRolesDiffer)
{
    struct Case
    {
        const char* what;
        bool scheduler, controller;        // the project's roles for the device
        bool reportsScheduler, reportsController;
        bool sameSchedulerHash, sameControllerHash;
        int physicalKind;
        bool needsPush;
    };

    const Case cases[] = {
        { "same roles, same files", true, true, true, true, true, true, 320008, false },
        { "no roles anywhere", false, false, false, false, false, false, 320008, false },
        { "scheduler off on the device", true, false, false, false, true, true, 320008, true },
        { "scheduler file differs", true, false, true, false, false, true, 320008, true },
        { "controller off on the device", false, true, false, false, true, true, 320008, true },
        { "control schematic differs", false, true, false, true, true, false, 320008, true },
        { "hashes of a role that is off do not count", false, false, false, false, false, false, 320008, false },
        { "a KPL I/O panel is compared too", true, false, false, false, true, true, 320013, true },
        { "another kind of device is not compared", true, false, false, false, true, true, 320002, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        project = XnewProject();
        XPhysicalDeviceManager::XgetInstance().XclearDevices();

        // The physical device's record, filled after a first compile gave the files' hashes.
        auto* physical = new XPhysicalDevice();
        physical->objectID = (QueltaObjectID) c.physicalKind;
        XDevoziDeviceID record;
        physical->proxyIdentity = &record;
        XPhysicalDeviceManager::XgetInstance().XaddDevice (500, physical);

        auto* dsp = XaddDevice<XSameDesignDSPDevice> (701001, "DSP");
        ASSERT_TRUE (dsp->XmapPhysicalDevice (500));
        dsp->schedulerEnabled = c.scheduler;
        dsp->projectControllerEnabled = c.controller;

        ASSERT_TRUE (XcompileProject (*project).answer);
        record.scheduler = c.reportsScheduler;
        record.controller = c.reportsController;
        record.schedulerHash = c.sameSchedulerHash ? project->XgetSchedulerHash() : juce::String ("0123");
        record.controllerHash = c.sameControllerHash ? project->XgetControlSchematicHash() : juce::String ("0123");

        const auto r = XcompileProject (*project);
        ASSERT_TRUE (r.answer);
        ASSERT_EQ (r.needsPush.size(), 1);
        EXPECT_EQ (r.needsPush[0], c.needsPush);
        EXPECT_EQ (r.pushBackup[0], c.scheduler) << "a scheduler host keeps the project file when it may";

        dsp->XunMapPhysicalDevice();
        XPhysicalDeviceManager::XgetInstance().XclearDevices();
    }
}

TEST_F (ProjectCompile, AProjectWithASiteManagerNeverCompilesASecondScheduler)
{
    // Embedded catalogue: 701001 offers the scheduler, 700070 is the site manager, 200101 the
    // console in the site-manager role, 200110 the console as a PC panel.
    struct Case { const char* what; int siteManager; bool siteManagerFirst; bool dspHostsScheduler; };
    const Case cases[] = {
        { "site manager added after the DSP devices", 700070, false, false },
        { "site manager added first", 700070, true, false },
        { "console site manager added after the DSP devices", 200101, false, false },
        { "console site manager added first", 200101, true, false },
        { "a console in another role leaves the scheduler", 200110, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        project = XnewProject();

        const auto addSiteManager = [&]
        {
            if (c.siteManager == 700070)
                XaddDevice<XScripted<XVirentolSMDevice>> (c.siteManager, "Site");
            else
                XaddDevice<XScripted<XVirZuvovazDevice>> (c.siteManager, "Site");
        };

        if (c.siteManagerFirst)
            addSiteManager();

        XaddDevice<XSameDesignDSPDevice> (701001, "DSP 1");
        XaddDevice<XSameDesignDSPDevice> (701001, "DSP 2");

        if (! c.siteManagerFirst)
            addSiteManager();

        const auto r = XcompileProject (*project);
        ASSERT_TRUE (r.answer) << r.message;

        int hosts = 0;

        for (int i = 0; i < r.devices.size(); ++i)
            if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (r.devices[i]))
                hosts += (dsp->schedulerEnabled || r.pushBackup[i]) ? 1 : 0;

        EXPECT_EQ (hosts, c.dspHostsScheduler ? 1 : 0);
    }
}

TEST_F (ProjectCompile, AScheduledDSPDeviceKeepsTheProjectFileOnlyWhenTheBackupFits)
{
    auto* dsp = XaddDevice<XSameDesignDSPDevice> (701001, "DSP");
    dsp->schedulerEnabled = true;

    struct Case { const char* what; juce::String path; bool allowed; juce::String message; };
    const auto saved = dataFolder.getChildFile ("Site.pjxml");
    saved.replaceWithText ("<PROJECT/>");
    const auto missing = dataFolder.getChildFile ("Gone.pjxml").getFullPathName();

    const Case cases[] = {
        { "never saved", {}, true, XLiteral::XgetText (459) },
        { "saved and small", saved.getFullPathName(), true, XLiteral::XgetText (463) },
        { "file gone", missing, false, XLiteral::XgetText (460) + missing },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        project->projectFilePath = c.path;
        const auto r = XcompileProject (*project);
        ASSERT_TRUE (r.answer) << "the backup check never stops the compile";
        EXPECT_EQ (r.backupAllowed, c.allowed);
        EXPECT_EQ (r.backupMessage, c.message);
        ASSERT_EQ (r.pushBackup.size(), 1);
        EXPECT_EQ (r.pushBackup[0], c.allowed);
    }
}
