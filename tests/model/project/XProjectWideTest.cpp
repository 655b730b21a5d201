// One project holding every device family, panel kind and project list there is: it keeps its
// bytes through save, open and save again, and compiles and pushes to recording devices.
//
// The fixture file tests/model/project/data/AllFamilies.pjxml is built by XbuildFixture from the
// family table below; after adding a family (one row), rebuild it with
//     HV_REGENERATE_GOLDEN=1 build/bin/model_tests --gtest_filter='ProjectWide.*'
// and review the difference.

#include "XProjectCompileTestSupport.h"
#include "../devices/XDeviceTestSupport.h"
#include "model/support/XModelTestSupport.h"
#include "model/support/XScopedTimeZone.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/devices/XDanteLuaDevice.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/devices/XMurvelDevice.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/physical/XKPLOrlinaPhysicalDevice.h"
#include "model/physical/XMurvelPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "model/project/XProjectPresetContainer.h"
#include "support/TestEnvironment.h"

using namespace HVTest;

namespace
{
    /** The recording device a family's physical device is, in the registry under an ID. */
    enum class XFake { none, dante, controlPanel, tactra, murvel, orlina };

    /** What pushing the compiled device does on its recording device. */
    enum class XPush { nothing, danteRequests, command19 };

    /**
        The device families of the fixture, one row each: definition, name in the project, the
        mapped physical device (0: none) and its kind, and what the compile and the push give.
        A family that lands later is one more row (and the fixture rebuilt, see the top).
    */
    struct XFamily
    {
        int definition;
        const char* name;
        juce::int64 physicalID;
        XFake fake;
        bool hasTarget;
        const char* targetName;   // null: the physical device's name
        bool online;
        QueltaDSPNetlistModifiedType modified;
        XPush push;
    };

    const XFamily C_families[] = {
        { 701002,  "Dante",      1001, XFake::dante,        true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::danteRequests },
        // Its driver's definition offers no configuration mapping: a target without name or state.
        { 4000123, "DanteLua",   1002, XFake::dante,        true,  "",           false, QueltaDSPNetlistModifiedTypeNotCompared, XPush::danteRequests },
        { 701004,  "Generic",    0,    XFake::none,         true,  "",           false, QueltaDSPNetlistModifiedTypeNotCompared, XPush::nothing },
        { 701005,  "ThirdParty", 0,    XFake::none,         true,  "10.77.0.30", false, QueltaDSPNetlistModifiedTypeControlIP,   XPush::nothing },
        { 701500,  "Marvessa",   0,    XFake::none,         false, "",           false, QueltaDSPNetlistModifiedTypeNotCompared, XPush::nothing },
        { 701003,  "Lobby",      1003, XFake::controlPanel, true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::command19 },
        { 701003,  "Foyer",      1004, XFake::tactra,       true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::command19 },
        { 701021,  "Murvel",     1005, XFake::murvel,       true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::command19 },
        { 701026,  "Orlina",     1006, XFake::orlina,       true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::command19 },
        // Devozi DSP devices (commands 13 and 14 with seven arguments) join here once the factory builds them.
    };

    /** The panel containers a device of the XBaseDevice kind holds, with a page inside where the
        container keeps pages. CAN controllers and Lua driver lists belong to the DSP devices. */
    const int C_panelKinds[] = { 130003 /* PC */, 130004 /* mini */, 130009 /* touch */, 130020 /* Devozi */,
                                 130021 /* expandable */ };

    constexpr int C_webServer = 130014;
    constexpr int C_webPanel = 130015;
    constexpr int C_murvelPanel = 130023;
    constexpr int C_timer = 800105;
    constexpr int C_not = 800102;
    constexpr int C_logicBridge = 800000;
    constexpr int C_luaDriver = 4000123;

    class ProjectWide : public XProjectCompileFixture
    {
    protected:
        void SetUp() override
        {
            XProjectCompileFixture::SetUp();

            // The Lua-driven device needs its driver, or the project does not open.
            auto element = juce::parseXML ("<DEFINITION ID=\"" + juce::String (C_luaDriver)
                                           + "\" NAME=\"Amp driver\" DESC=\"Amp\" MANUFACTURER=\"Acme\" AUTHOR=\"Ann\""
                                             " C_DATE=\"2026-01-02\" VERSION=\"2.1\"/>");
            ASSERT_TRUE (XLuaDeviceDriverDefinitionLibrary::XgetInstalled()->xloadComponentDefinition (element.get()));
            XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition ((unsigned int) C_luaDriver)->installed = true;
        }

        /** Registers the recording physical devices of the table; the registry owns them. */
        void xregisterFakes()
        {
            auto& registry = XPhysicalDeviceManager::XgetInstance();

            for (const auto& family : C_families)
            {
                XPhysicalDevice* device = nullptr;

                switch (family.fake)
                {
                    case XFake::none:          break;
                    case XFake::dante:         device = xdante (family); break;
                    case XFake::controlPanel:  device = new XRecordingPanel<XDevoziControlPhysicalDevice>(); break;
                    case XFake::tactra:        device = new XRecordingPanel<XTactraPhysicalDevice>(); break;
                    case XFake::murvel:        device = new XRecordingPanel<XMurvelPhysicalDevice>(); break;
                    case XFake::orlina:        device = new XRecordingPanel<XKPLOrlinaPhysicalDevice>(); break;
                }

                if (device == nullptr)
                    continue;

                auto identity = std::make_unique<XDeviceID>();
                identity->deviceID = (juce::uint64) family.physicalID;
                identity->name = juce::String ("Phys-") + family.name;
                device->proxyIdentity = identity.get();
                device->proxyOnline = true;
                identities.add (identity.release());
                registry.XaddDevice (family.physicalID, device);
            }
        }

        XRecordingPhysicalDevice* xdante (const XFamily&)
        {
            auto* device = new XRecordingPhysicalDevice();
            device->dantePhysical = true;
            return device;
        }

        //==============================================================================
        /** The fixture project, from the table. */
        void xbuildFixture()
        {
            XScopedTimeZone zone ("UTC0");
            project->companyName = "Halvern & Sons";
            project->author = "Ann";
            project->projectDescription = "Every family <and> panel";
            project->projectID = "1765584000000";

            juce::Array<XBaseDevice*> made;

            for (const auto& family : C_families)
            {
                auto* device = XaddFactoryDevice (family.definition, family.name);
                ASSERT_NE (device, nullptr) << family.name;
                dynamic_cast<XBaseContainer*> (device)->XcreateDefaultChild();

                if (family.physicalID != 0)
                    ASSERT_TRUE (device->XmapPhysicalDevice (family.physicalID)) << family.name;

                // The Dante devices take the channel counts their device reports.
                if (auto* dante = dynamic_cast<XDanteDevice*> (device))
                    dante->XdeviceDanteNumberIOChangedHandler (2, 2);

                made.add (device);
            }

            // Every panel kind on the generic device, and a web server with its page.
            auto* generic = dynamic_cast<XBaseContainer*> (made[2]);

            for (auto kind : C_panelKinds)
                xaddChild (*generic, kind);

            if (auto* server = dynamic_cast<XBaseContainer*> (xaddChild (*generic, C_webServer)))
                xaddChild (*server, C_webPanel);

            // The wall panels' catalogue entries name no default panel yet: each gets one here.
            for (auto* device : made)
                if (auto* wall = dynamic_cast<XMurvelDevice*> (device))
                    if (wall->XgetChildren().isEmpty())
                        xaddChild (*wall, C_murvelPanel);

            ASSERT_TRUE (made[3]->XsetControlDeviceID ("10.77.0.30"));

            auto* presets = project->XgetPresetContainer();
            ASSERT_TRUE (presets->XaddProjectPresetData (1, "Morning", false));
            ASSERT_TRUE (presets->XaddProjectPresetData (7, "Night", true));

            auto* schedules = project->XgetScheduleContainer();

            for (int i = 0; i < 2; ++i)
            {
                auto* entry = new XProjectScheduleComponent();
                entry->objectID = (QueltaObjectID) 114001;
                entry->parent = schedules;
                entry->XobjectInitialize();
                entry->XsetName (i == 0 ? "Open" : "Close");
                entry->presetNumber = (juce::uint16) (i == 0 ? 1 : 7);
                entry->startTime = 1714986300000LL + i * 43200000LL;
                entry->endTime = entry->startTime + 7LL * 86400000;
                entry->recurrenceType = i == 0 ? QueltaScheduleRecurringTypeOneTime : QueltaScheduleRecurringTypeDaily;
                schedules->XaddChild (entry);
            }

            // Control logic: a timer through a not block to the third-party device's parameter.
            auto* logic = dynamic_cast<XControlSchematicContainer*> (project->XgetControlSchematic());
            ASSERT_NE (logic, nullptr);
            auto* timer = dynamic_cast<XCTLCompilableComponent*> (xaddBlock (*logic, C_timer, 0));
            auto* notBlock = dynamic_cast<XCTLCompilableComponent*> (xaddBlock (*logic, C_not, 200));
            auto* bridge = dynamic_cast<XCTLIOModuleComponent*> (xaddBlock (*logic, C_logicBridge, 400));
            ASSERT_TRUE (timer != nullptr && notBlock != nullptr && bridge != nullptr);

            XDSPGenericParameterID parameter;
            parameter.XsetDeviceProjectPermID ((juce::uint16) dynamic_cast<XComponent*> (made[3])->componentID);
            parameter.protocolID = 4000007;
            parameter.writeMessageID = 2;
            ASSERT_TRUE (bridge->XaddDSPParameter (&parameter));
            ASSERT_NE (timer->XgetOutputPoint (0)->XcreateNewOutputLink (timer->componentID, 0, notBlock->componentID, 0), nullptr);
            ASSERT_NE (notBlock->XgetOutputPoint (0)->XcreateNewOutputLink (notBlock->componentID, 0, bridge->componentID, 0), nullptr);
        }

        static XBaseObject* xaddChild (XBaseContainer& parent, int kind)
        {
            auto* child = XBaseObject::XcreateObject ((QueltaObjectID) kind, dynamic_cast<XBaseObject*> (&parent), nullptr);
            EXPECT_NE (child, nullptr) << kind;

            if (child == nullptr)
                return nullptr;

            if (auto* container = dynamic_cast<XBaseContainer*> (child))
                container->XcreateDefaultChild();

            parent.XaddChild (child);
            return child;
        }

        static XBaseObject* xaddBlock (XControlSchematicContainer& logic, int kind, int x)
        {
            auto* block = dynamic_cast<XCTLCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) kind, &logic, nullptr));
            EXPECT_NE (block, nullptr) << kind;

            if (block == nullptr)
                return nullptr;

            block->XreConstructIOPointsFromDefinition();
            block->x = x;
            logic.XaddChild (block);
            return block;
        }

        //==============================================================================
        /** Saves the project and answers the file's bytes from the end of the common header on
            (the header carries this build's version). */
        static std::string xsaveBody (XProjectContainer& project, const juce::File& file)
        {
            EXPECT_TRUE (project.XsaveProjectXML (file));
            const auto bytes = XreadBytes (file);
            const auto end = bytes.find ("</QUELTA_HEADER>");
            return end == std::string::npos ? bytes : bytes.substr (end);
        }

        std::unique_ptr<XProjectContainer> xopen (const juce::File& file)
        {
            auto opened = XnewProject();
            EXPECT_TRUE (opened->XloadProjectXML (file.getFullPathName())) << opened->luaDriverCheckMessages;
            return opened;
        }

        juce::File xfixture() const   { return XgetTestDataFile ("model/project/data/AllFamilies.pjxml"); }

        juce::OwnedArray<XDeviceID> identities;
    };
}

TEST_F (ProjectWide, TheFixtureIsWhatTheFamilyTableBuilds)
{
    xregisterFakes();
    xbuildFixture();

    const auto folder = XmakeScratchFolder ("project-wide-build");
    const auto built = xsaveBody (*project, folder.getChildFile ("Built.pjxml"));

    if (std::getenv ("HV_REGENERATE_GOLDEN") != nullptr)
        ASSERT_TRUE (folder.getChildFile ("Built.pjxml").copyFileTo (xfixture()));

    const auto fixture = XreadBytes (xfixture());
    ASSERT_NE (fixture.find ("</QUELTA_HEADER>"), std::string::npos);
    EXPECT_EQ (built, fixture.substr (fixture.find ("</QUELTA_HEADER>")));
}

TEST_F (ProjectWide, TheFixtureKeepsItsBytesThroughSaveOpenAndSave)
{
    // Opened without its physical devices: the stored mappings must survive all the same.
    const auto folder = XmakeScratchFolder ("project-wide-roundtrip");
    auto first = xopen (xfixture());
    const auto once = xsaveBody (*first, folder.getChildFile ("Once.pjxml"));

    auto second = xopen (folder.getChildFile ("Once.pjxml"));
    const auto twice = xsaveBody (*second, folder.getChildFile ("Twice.pjxml"));

    const auto fixture = XreadBytes (xfixture());
    EXPECT_EQ (once, fixture.substr (fixture.find ("</QUELTA_HEADER>")));
    EXPECT_EQ (twice, once);

    for (const auto& family : C_families)
        EXPECT_NE (once.find ("DEF_ID=\"" + std::to_string (family.definition) + "\""), std::string::npos) << family.name;

    for (auto kind : C_panelKinds)
        EXPECT_NE (once.find ("DEF_ID=\"" + std::to_string (kind) + "\""), std::string::npos) << kind;
}

TEST_F (ProjectWide, CompiledAndPushedItGivesEachFamilyItsResultAndCommand)
{
    xregisterFakes();
    project = xopen (xfixture());

    const auto r = XcompileProject (*project);
    ASSERT_TRUE (r.answer) << r.message;
    ASSERT_EQ (r.devices.size(), (int) std::size (C_families));

    // The control devices come first, the others keep the table's order.
    juce::Array<const XFamily*> expected;

    for (int pass = 0; pass < 2; ++pass)
        for (const auto& family : C_families)
            if ((family.definition == 701003) == (pass == 0))
                expected.add (&family);

    juce::Array<XPhysicalDevice*> watchList;

    for (int i = 0; i < r.devices.size(); ++i)
    {
        const auto& family = *expected[i];
        SCOPED_TRACE (family.name);
        auto* named = dynamic_cast<XDevoziBaseDevice*> (r.devices[i]);
        EXPECT_EQ (named != nullptr ? named->name : juce::String(), family.definition == 701500 ? "" : family.name);
        EXPECT_EQ (r.hasTargets[i], family.hasTarget);
        EXPECT_EQ (r.modifiedTypes[i], family.modified);
        EXPECT_EQ (r.targetNames[i], family.targetName != nullptr ? juce::String (family.targetName) : juce::String ("Phys-") + family.name);
        EXPECT_EQ (r.targetsOnline[i], family.online);
        EXPECT_TRUE (r.needsPush[i]);

        auto* physical = XPhysicalDeviceManager::XgetInstance().XgetDevice (family.physicalID);
        juce::String message;
        const bool pushed = r.devices[i]->XpushProjectToPhysicalDevice (watchList, true, false, message);

        switch (family.push)
        {
            case XPush::nothing:
                EXPECT_TRUE (pushed) << message;
                break;

            case XPush::danteRequests:
            {
                // The device's Dante channels go to the device, unless Dante is skipped.
                EXPECT_TRUE (pushed) << message;
                auto* dante = dynamic_cast<XRecordingPhysicalDevice*> (physical);
                ASSERT_NE (dante, nullptr);
                EXPECT_EQ (dante->requests.joinIntoString (", "), "tx-label 0 'Dante 1', tx-label 1 'Dante 2', rx-name 0 'Dante 1',"
                                                                  " rx-clear 0, rx-name 1 'Dante 2', rx-clear 1");
                dante->requests.clear();
                EXPECT_TRUE (r.devices[i]->XpushProjectToPhysicalDevice (watchList, true, true, message));
                EXPECT_TRUE (dante->requests.isEmpty());
                break;
            }

            case XPush::command19:
            {
                EXPECT_TRUE (pushed) << message;
                auto* panel = dynamic_cast<XPanelPhysicalDevice*> (physical);
                ASSERT_NE (panel, nullptr);
                EXPECT_TRUE (watchList.contains (physical));
                EXPECT_EQ (physical->status, 3);

                int command = -1;
                juce::String uploaded;

                if (auto* p = dynamic_cast<XRecordingPanel<XDevoziControlPhysicalDevice>*> (physical))  command = p->command, uploaded = p->uploaded;
                if (auto* p = dynamic_cast<XRecordingPanel<XTactraPhysicalDevice>*> (physical))         command = p->command, uploaded = p->uploaded;
                if (auto* p = dynamic_cast<XRecordingPanel<XMurvelPhysicalDevice>*> (physical))         command = p->command, uploaded = p->uploaded;
                if (auto* p = dynamic_cast<XRecordingPanel<XKPLOrlinaPhysicalDevice>*> (physical))      command = p->command, uploaded = p->uploaded;

                EXPECT_EQ (command, 19);
                EXPECT_TRUE (uploaded.contains (family.name)) << "the device's own element goes up";
                break;
            }
        }
    }

    EXPECT_TRUE (XschedulerFile().loadFileAsString().contains ("PRESET=\"7\""));
    EXPECT_TRUE (XcontrolSchematicFile().loadFileAsString().contains ("INSTALLED_DRIVERS=\"4000007\""));
    EXPECT_TRUE (XcontrolSchematicFile().loadFileAsString().contains ("IP=\"10.77.0.30\""));
}
