// One project holding every device family, panel kind and project list there is: it keeps its
// bytes through save, open and save again, and compiles and pushes to recording devices.
//
// The fixture file tests/model/project/data/AllFamilies.pjxml is built by XbuildFixture from the
// family table below; after adding a family (one row), rebuild it with
//     HV_REGENERATE_GOLDEN=1 build/bin/model_tests --gtest_filter='ProjectWide.*'
// and review the difference.

#include "XProjectCompileTestSupport.h"
#include "../devices/XDeviceTestSupport.h"
#include "../devices/XDevoziDSPTestSupport.h"
#include "model/support/XModelTestSupport.h"
#include "model/support/XScopedTimeZone.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/devices/XDanteLuaDevice.h"
#include "model/devices/XDanteDevice.h"
#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/physical/XKPLOrlinaPhysicalDevice.h"
#include "model/physical/XMurvelPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "model/physical/XVirentolMiniPhysicalDevice.h"
#include "model/physical/XVirentolPCPhysicalDevice.h"
#include "model/physical/XVirentolSMPhysicalDevice.h"
#include "model/physical/XVirentolTouchPhysicalDevice.h"
#include "model/project/XProjectPresetContainer.h"
#include "support/TestEnvironment.h"

using namespace HVTest;

namespace
{
    /** The recording device a family's physical device is, in the registry under an ID. */
    enum class XFake { none, dante, controlPanel, tactra, murvel, orlina, devoziDSP, virentolDSP, mini, pc, touch, siteManager };

    /** What pushing the compiled device does on its recording device. */
    enum class XPush { nothing, danteRequests, panelUpload, dspCommand, siteCommand };

    /**
        The device families of the fixture, one row each: definition, name in the project, the
        mapped physical device (0: none) and its kind, what the compile gives, and what the push
        hands over (the command and its number of arguments, 0: not looked at). A DSP row
        expecting command 13 is pushed keeping the design, every other row as a full load.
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
        int command;
        int arguments;
    };

    const XFamily C_families[] = {
        { 701002,  "Dante",       1001, XFake::dante,        true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::danteRequests, 0,  0 },
        // Its driver's definition offers no configuration mapping: a target without name or state.
        { 4000123, "DanteLua",    1002, XFake::dante,        true,  "",           false, QueltaDSPNetlistModifiedTypeNotCompared, XPush::danteRequests, 0,  0 },
        { 701004,  "Generic",     0,    XFake::none,         true,  "",           false, QueltaDSPNetlistModifiedTypeNotCompared, XPush::nothing,       0,  0 },
        { 701005,  "ThirdParty",  0,    XFake::none,         true,  "10.77.0.30", false, QueltaDSPNetlistModifiedTypeControlIP,   XPush::nothing,       0,  0 },
        { 701500,  "Marvessa",    0,    XFake::none,         false, "",           false, QueltaDSPNetlistModifiedTypeNotCompared, XPush::nothing,       0,  0 },
        { 701003,  "Lobby",       1003, XFake::controlPanel, true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::panelUpload,   19, 0 },
        { 701003,  "Foyer",       1004, XFake::tactra,       true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::panelUpload,   19, 0 },
        { 701021,  "Murvel",      1005, XFake::murvel,       true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::panelUpload,   19, 0 },
        { 701026,  "Orlina",      1006, XFake::orlina,       true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::panelUpload,   19, 0 },
        { 701001,  "DevoziDSP",   1007, XFake::devoziDSP,    true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeDifferent,   XPush::dspCommand,    13, 7 },
        { 701023,  "KPLIO",       1008, XFake::devoziDSP,    true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeDifferent,   XPush::dspCommand,    14, 7 },
        { 700001,  "VirentolDSP", 1009, XFake::virentolDSP,  true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeDifferent,   XPush::dspCommand,    13, 5 },
        { 700110,  "MiniKnob",    1010, XFake::mini,         true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::panelUpload,   18, 4 },
        { 700100,  "PCPanel",     1011, XFake::pc,           true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::panelUpload,   17, 3 },
        { 700104,  "TouchPanel",  1012, XFake::touch,        true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::panelUpload,   17, 3 },
        { 700070,  "SiteManager", 1013, XFake::siteManager,  true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeNotCompared, XPush::siteCommand,   20, 3 },
        // The DSP role of a VirZuvovaz model (its compile type VIRENTOL_DSP).
        { 200001,  "VirZuvovaz",  1014, XFake::virentolDSP,  true,  nullptr,      true,  QueltaDSPNetlistModifiedTypeDifferent,   XPush::dspCommand,    14, 5 },
    };

    /** The panel containers a device of the XBaseDevice kind holds, with a page inside where the
        container keeps pages. CAN controllers and Lua driver lists belong to the DSP devices. */
    const int C_panelKinds[] = { 130003 /* PC */, 130004 /* mini */, 130009 /* touch */, 130020 /* Devozi */,
                                 130021 /* expandable */ };

    constexpr int C_webServer = 130014;
    constexpr int C_webPanel = 130015;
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
            for (const auto& family : C_families)
                if (auto* device = xmakeFake (family))
                    XPhysicalDeviceManager::XgetInstance().XaddDevice (family.physicalID, device);
        }

        /** The online recording device of a row, reporting the name "Phys-<name>"; null for none. */
        XPhysicalDevice* xmakeFake (const XFamily& family)
        {
            const auto id = (juce::uint64) family.physicalID;
            const auto name = juce::String ("Phys-") + family.name;

            switch (family.fake)
            {
                case XFake::none:          return nullptr;
                case XFake::controlPanel:  return xwithIdentity (new XRecordingPanel<XDevoziControlPhysicalDevice>(), family);
                case XFake::tactra:        return xwithIdentity (new XRecordingPanel<XTactraPhysicalDevice>(), family);
                case XFake::murvel:        return xwithIdentity (new XRecordingPanel<XMurvelPhysicalDevice>(), family);
                case XFake::orlina:        return xwithIdentity (new XRecordingPanel<XKPLOrlinaPhysicalDevice>(), family);
                case XFake::mini:          return xwithIdentity (new XRecordingPanel<XVirentolMiniPhysicalDevice>(), family);
                case XFake::pc:            return xwithIdentity (new XRecordingPanel<XVirentolPCPhysicalDevice>(), family);
                case XFake::touch:         return xwithIdentity (new XRecordingPanel<XVirentolTouchPhysicalDevice>(), family);

                case XFake::dante:
                {
                    auto* device = new XRecordingPhysicalDevice();
                    device->dantePhysical = true;
                    return xwithIdentity (device, family);
                }

                // The DSP processors compare the compiled hashes with those of their own kind of identity.
                case XFake::devoziDSP:
                {
                    auto* unit = new XRecordingDevoziDSPPhysicalDevice();
                    unit->identity.deviceID = id;
                    unit->identity.name = name;
                    unit->proxyOnline = true;
                    return unit;
                }

                case XFake::virentolDSP:
                    return xwithIdentity (new XRecordingDSPPhysicalDevice(), family, std::make_unique<XVirentolDeviceID>());

                // The site manager hands its upload to its proxy, which records it.
                case XFake::siteManager:
                {
                    XRecordingSMProxy::Ptr proxy (new XRecordingSMProxy (family.physicalID, name));
                    proxy->XsetProxyOnlineStatus (true);
                    siteProxies.add (proxy.get());
                    return new XVirentolSMPhysicalDevice (proxy.get());
                }
            }

            return nullptr;
        }

        XPhysicalDevice* xwithIdentity (XPhysicalDevice* device, const XFamily& family,
                                        std::unique_ptr<XDeviceID> identity = std::make_unique<XDeviceID>())
        {
            identity->deviceID = (juce::uint64) family.physicalID;
            identity->name = juce::String ("Phys-") + family.name;
            device->proxyIdentity = identity.get();
            device->proxyOnline = true;
            identities.add (identity.release());
            return device;
        }

        XRecordingSMProxy* xsiteProxy (juce::int64 id) const
        {
            for (auto* proxy : siteProxies)
                if (proxy->XgetDeviceID()->deviceID == (juce::uint64) id)
                    return proxy;

            return nullptr;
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
            return XprojectBody (file);
        }

        std::unique_ptr<XProjectContainer> xopen (const juce::File& file)
        {
            auto opened = XnewProject();
            EXPECT_TRUE (opened->XloadProjectXML (file.getFullPathName())) << opened->luaDriverCheckMessages;
            return opened;
        }

        juce::File xfixture() const   { return XgetTestDataFile ("model/project/data/AllFamilies.pjxml"); }

        juce::OwnedArray<XDeviceID> identities;
        juce::ReferenceCountedArray<XRecordingSMProxy> siteProxies;
    };
}

TEST_F (ProjectWide, TheFixtureIsWhatTheFamilyTableBuilds)
{
    xregisterFakes();
    xbuildFixture();

    const auto folder = XmakeScratchFolder ("project-wide-build");
    const auto built = folder.getChildFile ("Built.pjxml");
    ASSERT_TRUE (project->XsaveProjectXML (built));
    XexpectProjectFixture (built, xfixture());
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
        EXPECT_EQ (r.deviceNames[i], family.definition == 701500 ? "" : family.name);
        EXPECT_EQ (r.hasTargets[i], family.hasTarget);
        EXPECT_EQ (r.modifiedTypes[i], family.modified);
        EXPECT_EQ (r.targetNames[i], family.targetName != nullptr ? juce::String (family.targetName) : juce::String ("Phys-") + family.name);
        EXPECT_EQ (r.targetsOnline[i], family.online);
        EXPECT_TRUE (r.needsPush[i]);

        auto* physical = XPhysicalDeviceManager::XgetInstance().XgetDevice (family.physicalID);
        juce::String message;
        const bool loadDesign = family.command != 13;
        const bool pushed = r.devices[i]->XpushProjectToPhysicalDevice (watchList, loadDesign, false, message);
        EXPECT_TRUE (pushed) << message;

        switch (family.push)
        {
            case XPush::nothing:
                break;

            case XPush::danteRequests:
            {
                // The device's Dante channels go to the device, unless Dante is skipped.
                auto* dante = dynamic_cast<XRecordingPhysicalDevice*> (physical);
                ASSERT_NE (dante, nullptr);
                EXPECT_EQ (dante->requests.joinIntoString (", "), "tx-label 0 'Dante 1', tx-label 1 'Dante 2', rx-name 0 'Dante 1',"
                                                                  " rx-clear 0, rx-name 1 'Dante 2', rx-clear 1");
                dante->requests.clear();
                EXPECT_TRUE (r.devices[i]->XpushProjectToPhysicalDevice (watchList, true, true, message));
                EXPECT_TRUE (dante->requests.isEmpty());
                break;
            }

            case XPush::panelUpload:
            {
                auto* record = dynamic_cast<XUploadRecord*> (physical);
                ASSERT_NE (record, nullptr);
                EXPECT_TRUE (watchList.contains (physical));
                EXPECT_EQ (physical->status, 3);
                EXPECT_EQ (record->uploads, 1);
                EXPECT_EQ (record->command, family.command);

                if (family.arguments > 0)
                    EXPECT_EQ (record->arguments.size(), family.arguments);

                // The device's own element goes up: in the panel file, or (the mini panel) in
                // the file that travels as its schematic.
                auto uploaded = record->uploaded;

                if (auto* file = dynamic_cast<XDSPQueltaSchematic*> (record->arguments[1].getObject()))
                    uploaded += juce::String::fromUTF8 ((const char*) file->buffer.get(), (int) file->bufferSize);

                EXPECT_TRUE (uploaded.contains (family.name)) << uploaded;
                break;
            }

            case XPush::dspCommand:
            {
                const XRecordingDevoziDSPPhysicalDevice* devozi = dynamic_cast<XRecordingDevoziDSPPhysicalDevice*> (physical);
                const XRecordingDSPPhysicalDevice* virentol = dynamic_cast<XRecordingDSPPhysicalDevice*> (physical);
                ASSERT_TRUE (devozi != nullptr || virentol != nullptr);
                EXPECT_TRUE (watchList.contains (physical));

                const auto calls = devozi != nullptr ? devozi->calls.size() : virentol->commands.size();
                ASSERT_EQ (calls, 1u);
                const auto mode = devozi != nullptr ? devozi->calls[0].mode : (int) virentol->commands[0].mode;
                const auto command = devozi != nullptr ? devozi->calls[0].command : (int) virentol->commands[0].command;
                const auto& arguments = devozi != nullptr ? devozi->calls[0].arguments : virentol->commands[0].arguments;

                EXPECT_EQ (mode, (int) XProxyProcessingPooled);
                EXPECT_EQ (command, family.command);
                ASSERT_EQ (arguments.size(), family.arguments);
                EXPECT_NE (arguments[0].getObject(), nullptr) << "the netlist";
                EXPECT_NE (arguments[1].getObject(), nullptr) << "the schematic";
                EXPECT_EQ (arguments[family.arguments == 7 ? 5 : 4].toString(), family.name);
                break;
            }

            case XPush::siteCommand:
            {
                auto* proxy = xsiteProxy (family.physicalID);
                ASSERT_NE (proxy, nullptr);
                EXPECT_TRUE (watchList.contains (physical));

                int command = -1;
                juce::Array<juce::var> arguments;
                ASSERT_TRUE (proxy->XwaitForCommand (command, arguments));
                EXPECT_EQ (command, family.command);
                ASSERT_EQ (arguments.size(), family.arguments);
                EXPECT_EQ (arguments[2].toString(), family.name);
                break;
            }
        }
    }

    EXPECT_TRUE (XschedulerFile().loadFileAsString().contains ("PRESET=\"7\""));
    EXPECT_TRUE (XcontrolSchematicFile().loadFileAsString().contains ("INSTALLED_DRIVERS=\"4000007\""));
    EXPECT_TRUE (XcontrolSchematicFile().loadFileAsString().contains ("IP=\"10.77.0.30\""));
}
