#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "foundation/XSystemSetting.h"
#include "model/core/XObjectFactory.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XVirZuvovazDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/panels/XControlPanelPCContainer.h"
#include "model/panels/XControlPanelTouchContainer.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/panels/XDevoziControlPanelContainer.h"
#include "model/panels/XProjectWebServerContainer.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/physical/XVirentolMiniPhysicalDevice.h"
#include "model/physical/XVirentolSMPhysicalDevice.h"
#include "model/physical/XVirentolPCPhysicalDevice.h"
#include "model/physical/XVirentolTouchPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectThirdPartyControlContainer.h"

using namespace HVTest;

namespace
{
    // Catalogue rows used below: 200001 DSP (schematic template), 200100 one-knob wall panel,
    // 200101 site manager, 200110 PC, 200120 touch, 200171 Devozi control, 200200 the console
    // entry without a compile type.
    constexpr int C_mini = 200100;
    constexpr int C_dsp = 200001, C_siteManager = 200101, C_pc = 200110, C_touch = 200120, C_devoziControl = 200171,
                  C_placeholder = 200200;

    // Definitions the catalogue does not have.
    constexpr int C_unknownMaker = 200230;   // MANUFACTURER "Unknown", no compile type
    constexpr int C_dspWithoutChild = 200231;
    constexpr int C_danteBlock = 200232;     // 2 Dante inputs, 3 Dante outputs, no compile type
    constexpr int C_devoziDSP = 200233;      // compile type DEVOZI_DSP: a placeholder too

    class XVirZuvovazDeviceTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            // The embedded catalogue first (its schematic templates need the module
            // definitions), then the device tests' own definitions.
            // Its answer says whether the data folder was new: true only for a process's first test.
            XSystemSetting::XinitializeApplication();
            ASSERT_TRUE (XSystemSetting::XgetApplicationDataFolder().isDirectory());
            XregisterModelClasses();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            XaddDeviceTestDefinitions();

            const char* const definitions[] =
            {
                R"(<DEFINITION ID="200230" NAME="OLD_TEST_UNKNOWN" DESC="Console Tool" MANUFACTURER="Unknown"/>)",
                R"(<DEFINITION ID="200231" NAME="OLD_TEST_DSP" DESC="DSP" MANUFACTURER="Quelta" COMPILE_TYPE="VIRENTOL_DSP"/>)",
                R"(<DEFINITION ID="200232" NAME="OLD_TEST_DANTE" DESC="Dante" MANUFACTURER="Quelta" NUM_NET_IN="2" NUM_NET_OUT="3">
                     <IO G_0_T_2_IN="2" G_0_T_2_OUT="3"/></DEFINITION>)",
                R"(<DEFINITION ID="200233" NAME="OLD_TEST_DEVOZI_DSP" DESC="Devozi" COMPILE_TYPE="DEVOZI_DSP"/>)",
            };

            for (auto* xml : definitions)
                XaddDeviceTestDefinition<XVirentolDeviceDefinition> (xml);
        }

        void TearDown() override
        {
            XDeviceFixture::TearDown();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        /** A device as the factory makes it, with its role documents. */
        std::unique_ptr<XVirZuvovazDevice> xmake (int definitionID, XBaseObject* parent = nullptr, bool documents = true)
        {
            auto device = XBaseObject::XcreateObjectOfClass<XVirZuvovazDevice> ((QueltaObjectID) definitionID, parent, nullptr);
            EXPECT_NE (device, nullptr) << definitionID;

            if (device != nullptr && documents)
                device->XcreateDefaultChild();

            return device;
        }

        std::unique_ptr<XProjectContainer> xproject()
        {
            return XBaseObject::XcreateObjectOfClass<XProjectContainer> ((QueltaObjectID) 130001, nullptr, nullptr);
        }

        struct XCompileResult
        {
            bool answer = false, hasTarget = false, online = false;
            QueltaDSPNetlistModifiedType modified = QueltaDSPNetlistModifiedTypeNotCompared;
            QueltaResultStatus status = QueltaResultStatusOkay;
            juce::String name, message;
        };

        static XCompileResult xcompile (XVirZuvovazDevice& device)
        {
            XDeviceIDMap ids, dspIDs;
            XDeviceParameterMap parameters;
            XDSPTypeMap types;
            XCompileResult r;
            r.answer = device.XcompileDevice (ids, dspIDs, parameters, types, r.hasTarget, r.name, r.online, r.modified, r.message, r.status);
            return r;
        }

        /** Every file of the data folder whose name contains the text. */
        static juce::Array<juce::File> xdataFiles (const juce::String& text)
        {
            juce::Array<juce::File> found;

            for (const auto& entry : juce::RangedDirectoryIterator (XSystemSetting::XgetApplicationDataFolder(), false, "*" + text + "*"))
                found.add (entry.getFile());

            return found;
        }
    };
}

//==============================================================================
// Identity and documents

TEST_F (XVirZuvovazDeviceTest, EveryRoleIsPastedIntoAProjectAndOnlyThere)
{
    auto project = xproject();
    ASSERT_NE (project, nullptr);
    std::unique_ptr<XBaseObject> page (XBaseObject::XcreateObject ((QueltaObjectID) 130007, nullptr, nullptr));
    auto* panel = dynamic_cast<XBaseContainer*> (page.get());
    ASSERT_NE (panel, nullptr);

    for (int definitionID : { C_dsp, C_mini, C_siteManager, C_pc, C_touch, C_devoziControl, C_placeholder })
    {
        auto device = xmake (definitionID, nullptr, false);
        ASSERT_NE (device, nullptr);
        EXPECT_TRUE (project->XallowComponentPaste (device->pasteTargets)) << definitionID;
        EXPECT_FALSE (panel->XallowComponentPaste (device->pasteTargets)) << definitionID;
    }
}

TEST_F (XVirZuvovazDeviceTest, ControlDeviceIDCarriesTheAddressUnderTheControlByte)
{
    auto device = xmake (C_placeholder);
    ASSERT_NE (device, nullptr);

    struct Case { const char* address; juce::int64 id; };
    const Case cases[] = { { "192.168.1.10", 0x0F000000C0A8010ALL }, { "10.77.0.1", 0x0F0000000A4D0001LL },
                           { "255.255.255.255", 0x0F000000FFFFFFFFLL }, { "not an address", 0x0F00000000000000LL },
                           { "192.168.1.300", 0x0F00000000000000LL }, { "", 0x0F00000000000000LL } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.address);
        EXPECT_TRUE (device->XsetControlDeviceID (c.address));
        EXPECT_EQ (device->controlDeviceID, c.id);
        EXPECT_EQ (device->controlIP, c.address);
    }

    EXPECT_TRUE (device->XclearControlDeviceID());
    EXPECT_EQ (device->controlDeviceID, 0);
    EXPECT_TRUE (device->controlIP.isEmpty());
}

TEST_F (XVirZuvovazDeviceTest, TheRoleComesFromTheCompileType)
{
    struct Case { const char* text; int role; };
    const Case texts[] = { { "VIRENTOL_DSP", 1 }, { "VIRENTOL_TOUCH", 2 }, { "VIRENTOL_MINI", 3 }, { "VIRENTOL_PC", 4 },
                           { "VIRENTOL_SITE_MANAGER", 5 }, { "DEVOZI_CONTROL", 6 }, { "DEVOZI_DSP", 7 },
                           { "virentol_dsp", 0 }, { "", 0 }, { "VIRENTOL_DSP ", 0 } };

    for (const auto& c : texts)
        EXPECT_EQ (XVirentolDeviceDefinition::XparseCompileType (c.text), c.role) << c.text;

    struct Device { int definitionID; int role; bool dsp; };
    const Device devices[] = { { C_dsp, 1, true }, { C_touch, 2, false }, { C_pc, 4, false }, { C_siteManager, 5, false },
                               { C_devoziControl, 6, false }, { C_devoziDSP, 7, false }, { C_placeholder, 0, false } };

    for (const auto& c : devices)
    {
        SCOPED_TRACE (c.definitionID);
        auto device = xmake (c.definitionID, nullptr, false);
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->XgetCompileType(), c.role);
        EXPECT_EQ (device->XisDSPDevice(), c.dsp);
    }
}

TEST_F (XVirZuvovazDeviceTest, EachRoleCreatesItsDocuments)
{
    struct Case { int definitionID; int count; int width; int height; const char* firstName; };
    const Case cases[] = { { C_touch, 1, 800, 430, "Page 1" }, { C_devoziControl, 1, 699, 395, "Page 1" },
                           { C_pc, 1, -1, -1, "Page 1" }, { C_mini, 1, -1, -1, nullptr }, { C_placeholder, 0, 0, 0, "" }, { C_devoziDSP, 0, 0, 0, "" },
                           { C_siteManager, 3, -1, -1, nullptr }, { C_dsp, 1, -1, -1, nullptr } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.definitionID);
        auto device = xmake (c.definitionID, nullptr, false);
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->XcreateDefaultChild(), c.count > 0);
        ASSERT_EQ (device->XgetChildren().size(), c.count);

        if (c.count == 0)
            continue;

        auto* first = device->XgetChildren().getFirst();
        EXPECT_EQ (first->parent, device.get());

        if (c.width > 0)
        {
            auto* page = dynamic_cast<XBaseContainer*> (first);
            ASSERT_NE (page, nullptr);
            EXPECT_EQ (page->containerWidth, c.width);
            EXPECT_EQ (page->containerHeight, c.height);
        }

        if (c.firstName != nullptr)
        {
            auto* named = dynamic_cast<XNamedComponent*> (first);
            ASSERT_NE (named, nullptr);
            EXPECT_EQ (named->name, c.firstName);
        }
    }

    auto siteManager = xmake (C_siteManager);
    const auto& documents = siteManager->XgetChildren();
    ASSERT_EQ (documents.size(), 3);
    auto* webServer = dynamic_cast<XProjectWebServerContainer*> (documents[0]);
    ASSERT_NE (webServer, nullptr);
    EXPECT_EQ (webServer->XgetChildren().size(), 1) << "the web server made its own first page";
    EXPECT_NE (dynamic_cast<XProjectThirdPartyControlContainer*> (documents[1]), nullptr);
    EXPECT_NE (dynamic_cast<XProjectScheduleContainer*> (documents[2]), nullptr);

    auto touch = xmake (C_touch);
    EXPECT_NE (dynamic_cast<XControlPanelTouchContainer*> (touch->XgetChildren().getFirst()), nullptr);
    auto devozi = xmake (C_devoziControl);
    EXPECT_NE (dynamic_cast<XDevoziControlPanelContainer*> (devozi->XgetChildren().getFirst()), nullptr);
}

TEST_F (XVirZuvovazDeviceTest, DSPRoleSchematicTakesTheProcessorOfTheDefinition)
{
    auto device = xmake (C_dsp);
    auto* schematic = dynamic_cast<XSchematicContainer*> (device->XgetChildren().getFirst());
    ASSERT_NE (schematic, nullptr);

    EXPECT_EQ (schematic->hardwarePanelName, "Virentol_16HW");
    EXPECT_EQ (schematic->dspType, 0);
    EXPECT_EQ (schematic->numDSPCores, 1u);
    EXPECT_EQ (schematic->mipsLimit, 586000u);
    EXPECT_EQ (schematic->memoryLimits[0], 43520u);
    EXPECT_EQ (schematic->availableInputs[(size_t) QueltaIOTypeSystemAudio], 8);
    EXPECT_EQ (schematic->availableOutputs[(size_t) QueltaIOTypeSystemAudio], 8);
    EXPECT_EQ (schematic->availableInputs[(size_t) QueltaIOTypeSystemLogic], 4);
    ASSERT_NE (schematic->hardwareModule, nullptr);
    EXPECT_EQ (schematic->hardwareModule->micPreampChannels, 0);
}

TEST_F (XVirZuvovazDeviceTest, DSPRoleWithoutTemplateHasNoSchematicAndAnswersNeutrally)
{
    XLogCapture log ("no-template");
    auto device = xmake (C_dspWithoutChild);
    EXPECT_TRUE (device->XgetChildren().isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("XVirZuvovazDevice::XcreateDefaultChild: Error creating child schematic"));
    EXPECT_TRUE (device->XisDSPDevice());
    EXPECT_TRUE (device->XgetDSPModuleName (2).isEmpty());
    auto out = XSystemSetting::XgetApplicationDataFolder().getChildFile ("out.xml");
    EXPECT_FALSE (device->XexportSchematic (out));
}

TEST_F (XVirZuvovazDeviceTest, PlaceholderAnswersTheNeutralValues)
{
    for (int id : { C_placeholder, C_devoziDSP })
    {
        SCOPED_TRACE (id);
        auto device = xmake (id);
        EXPECT_FALSE (device->XisDSPDevice());
        EXPECT_TRUE (device->XcopyPresetValues (1, 2));
        EXPECT_TRUE (device->XremovePresetValues (1));
        EXPECT_FALSE (device->XsetCurrentValueToPreset (1));
        EXPECT_TRUE (device->XactivateDevicePreset (false, 1));
        EXPECT_FALSE (device->XhasPresetDefined (1));
        juce::String configName ("Gain");
        EXPECT_FALSE (device->Xcheck3rdPartyControlConfigName (configName));
        EXPECT_FALSE (device->Xset3rdPartyControlConfig (1, 2, configName));
        EXPECT_EQ (device->Xget3rdPartyControlConfigCount(), 0);

        juce::String message;
        juce::File none;
        EXPECT_FALSE (device->XimportSchematic (none, message));
        EXPECT_EQ (message, "Error loading design from file. Please retry.");
    }
}

TEST_F (XVirZuvovazDeviceTest, VendorImageAndManufacturerFollowTheDefinition)
{
    auto quelta = xmake (C_dsp, nullptr, false);
    EXPECT_EQ (quelta->XgetDeviceVendor(), "Quelta");
    EXPECT_EQ (quelta->XgetNetworkViewGUIObjectID(), (QueltaObjectID) 410001);
    EXPECT_EQ (quelta->XgetNumIOPoints (QueltaIOTypeSystemAudio, QueltaIOBehaviorInput), 8);
    EXPECT_EQ (quelta->XgetNumIOPoints (QueltaIOTypeSystemLogic, QueltaIOBehaviorOutput), 2);
    EXPECT_EQ (quelta->XgetNumIOPoints (QueltaIOTypeLocalAudio, QueltaIOBehaviorOutput), 0) << "other types ask the unmapped physical device";
    EXPECT_EQ (quelta->XgetDeviceMaxHWChannel(), 16);

    XPropertyDataList fixed;
    quelta->XloadPropertyAttributes (fixed, true, true);
    ASSERT_NE (fixed.XgetPropertyData (QueltaPropertyIDModel), nullptr);
    EXPECT_EQ (fixed.XgetPropertyData (QueltaPropertyIDModel)->value.toString(), "Virentol DSP VIRENTOL-A0808");
    EXPECT_TRUE (fixed.XgetPropertyData (QueltaPropertyIDModel)->readOnly);

    // A maker the catalogue does not know: the user names it, and until then the description
    // stands as the model.
    auto unknown = xmake (C_unknownMaker, nullptr, false);
    XPropertyDataList open;
    unknown->XloadPropertyAttributes (open, true, true);
    ASSERT_NE (open.XgetPropertyData (QueltaPropertyIDModel), nullptr);
    EXPECT_EQ (open.XgetPropertyData (QueltaPropertyIDManufacturer)->value.toString(), "Unknown");
    EXPECT_EQ (open.XgetPropertyData (QueltaPropertyIDModel)->value.toString(), "Console Tool");
    EXPECT_FALSE (open.XgetPropertyData (QueltaPropertyIDModel)->readOnly);

    // Without a definition of this kind: the fallbacks.
    std::unique_ptr<XVirZuvovazDevice> bare (new XVirZuvovazDevice());
    EXPECT_EQ (bare->XgetDeviceVendor(), "Quelta");
    EXPECT_EQ (bare->XgetDeviceImageName(), "device_default_png");
    EXPECT_EQ (bare->XgetCompileType(), 0);
    EXPECT_TRUE (bare->XisDeviceFixedArchitecture());
    EXPECT_FALSE (bare->XcreateDefaultChild());
}

//==============================================================================
// Element

TEST_F (XVirZuvovazDeviceTest, ElementRoundTripsWithMappingControlIPAndDocuments)
{
    auto device = xmake (C_touch);
    device->mappedDeviceID = -12345678901LL;   // stored while the device is not on the network
    device->XsetControlDeviceID ("10.77.0.\"5<");

    const auto text = XwriteElement (*device);
    EXPECT_EQ (text.rfind ("\n<VIRZUVOVAZ_DEVICE DEF_ID=\"200120\"", 0), 0u) << text;
    EXPECT_NE (text.find (" MAPPED_DEVICE_ID=\"-12345678901\""), std::string::npos);
    EXPECT_NE (text.find (" MAPPED_CONTROL_IP=\"10.77.0.&quot;5&lt;\""), std::string::npos) << "user text is escaped";
    EXPECT_NE (text.find ("<TOUCH_PANEL"), std::string::npos);
    EXPECT_EQ (text.substr (text.size() - 21), "\n</VIRZUVOVAZ_DEVICE>");

    auto element = XparseElement (text);
    ASSERT_NE (element, nullptr);
    auto loaded = xmake (C_touch, nullptr, false);
    ASSERT_TRUE (loaded->XloadXML (element.get()));
    EXPECT_EQ (loaded->mappedDeviceID, -12345678901LL);
    EXPECT_EQ (loaded->mappedPhysicalDevice, nullptr) << "a negative ID maps nothing";
    EXPECT_EQ (loaded->controlIP, "10.77.0.\"5<");
    EXPECT_EQ (loaded->XgetChildren().size(), 1);
    EXPECT_EQ (XwriteElement (*loaded), text);

    // An unmapped device without control IP writes neither attribute and reads back empty.
    auto plain = xmake (C_placeholder);
    const auto plainText = XwriteElement (*plain);
    EXPECT_EQ (plainText.find ("MAPPED_"), std::string::npos);
    auto plainElement = XparseElement (plainText);
    auto plainLoaded = xmake (C_placeholder, nullptr, false);
    ASSERT_TRUE (plainLoaded->XloadXML (plainElement.get()));
    EXPECT_EQ (plainLoaded->mappedDeviceID, 0);
    EXPECT_TRUE (plainLoaded->controlIP.isEmpty());
    EXPECT_EQ (plainLoaded->controlDeviceID, 0) << "no address entered, no control device";
}

TEST_F (XVirZuvovazDeviceTest, LoadingMapsAStoredPositiveIDOnly)
{
    XregisterPhysical (77);

    struct Case { const char* id; bool mapped; juce::int64 kept; };
    const Case cases[] = { { "77", true, 77 }, { "0", false, 0 }, { "-77", false, -77 }, { "78", false, 78 }, { "junk", false, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto element = XparseElement (std::string ("<VIRZUVOVAZ_DEVICE DEF_ID=\"200200\" MAPPED_DEVICE_ID=\"") + c.id + "\"/>");
        auto device = xmake (C_placeholder, nullptr, false);
        ASSERT_TRUE (device->XloadXML (element.get()));
        EXPECT_EQ (device->mappedPhysicalDevice != nullptr, c.mapped);
        EXPECT_EQ (device->mappedDeviceID, c.kept);
    }
}

//==============================================================================
// Labels and Dante

TEST_F (XVirZuvovazDeviceTest, DanteOutputLabelsMustBeUniqueAgainstShownTexts)
{
    auto device = xmake (C_danteBlock);
    const auto outputs = XDevoziBaseDevice::XgetNetworkAudioPoints (device->outputPoints);
    ASSERT_EQ (outputs.size(), 3);
    outputs[0]->label = {};
    outputs[0]->baseLabel = "Dante Out 1";

    juce::String label ("Dante Out 1"), message;
    EXPECT_FALSE (device->XtriggerConnectivityComponentCheckLabelName (false, outputs[1], nullptr, label, message));
    EXPECT_EQ (message, "Detected duplicate label name for Dante output channels :Dante Out 1");

    label = {};
    EXPECT_FALSE (device->XtriggerConnectivityComponentCheckLabelName (false, outputs[1], nullptr, label, message));
    EXPECT_EQ (message, "Dante Output label cannot be empty. Please retry.");
}

TEST_F (XVirZuvovazDeviceTest, DantePushClearsTheChannelsBeyondThePoints)
{
    auto* physical = XregisterPhysical (9, true, true);
    physical->hasDanteData = true;
    physical->danteNumInputs = 4;
    physical->danteNumOutputs = 5;
    physical->XgetDanteStandInNames().transmitNames[0] = "same";

    auto device = xmake (C_danteBlock);
    ASSERT_TRUE (device->XmapPhysicalDevice (9));
    const auto outputs = XDevoziBaseDevice::XgetNetworkAudioPoints (device->outputPoints);
    ASSERT_EQ (outputs.size(), 3);
    outputs[0]->label = "same";
    outputs[1]->label = "Left";
    outputs[2]->label = "Right";

    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, false, false, message)) << "a mapped placeholder sends the Dante names";
    EXPECT_TRUE (message.isEmpty());
    EXPECT_EQ (physical->requests.joinIntoString ("|"),
               "tx-label 1 'Left'|tx-label 2 'Right'|tx-label 3 ''|tx-label 4 ''"
               "|rx-clear 0|rx-clear 1|rx-clear 2|rx-clear 3");

    physical->requests.clear();
    QueltaResultStatus status = QueltaResultStatusOkay;
    EXPECT_TRUE (device->XpushProjectPreProcessing (status, message));
    EXPECT_TRUE (device->XpushProjectPostProcessing (status, message));
    EXPECT_EQ (physical->requests.joinIntoString ("|"), "tx-mute 0 on|tx-mute 1 on|tx-mute 2 on|tx-mute 0 off|tx-mute 1 off|tx-mute 2 off");

    // A Dante device that cannot take requests yet is a failure the user sees, not a silent success.
    physical->takesRequests = false;
    physical->requests.clear();
    EXPECT_FALSE (device->XpushProjectPreProcessing (status, message));
    EXPECT_TRUE (physical->requests.isEmpty());
    EXPECT_TRUE (message.contains ("Function not available"));
}

TEST_F (XVirZuvovazDeviceTest, ControlIPInUseNamesTheDevice)
{
    auto device = xmake (C_placeholder);
    device->name = "Console A";
    device->XsetControlDeviceID ("10.77.0.9");

    juce::String address ("10.77.0.9"), message ("untouched");
    EXPECT_TRUE (device->XcheckConfigIPUsed (address, message));
    EXPECT_TRUE (message.startsWith ("Device Config IP address 10.77.0.9 is being used by device Console A"));

    juce::String other ("10.77.0.10"), kept ("untouched");
    EXPECT_FALSE (device->XcheckConfigIPUsed (other, kept));
    EXPECT_EQ (kept, "untouched");
}

//==============================================================================
// Compile and push

TEST_F (XVirZuvovazDeviceTest, UnmappedDevicesAreSkippedByCompileAndRefusedByPush)
{
    auto project = xproject();

    for (int id : { C_dsp, C_touch, C_pc, C_siteManager, C_devoziControl, C_placeholder })
    {
        SCOPED_TRACE (id);
        auto device = xmake (id, project.get());
        device->name = "Unmapped";
        auto r = xcompile (*device);
        EXPECT_TRUE (r.answer);
        EXPECT_FALSE (r.hasTarget);
        EXPECT_EQ (r.status, QueltaResultStatusWarning);
        EXPECT_TRUE (r.message.isEmpty());
        EXPECT_EQ (device->panelConfig, nullptr);
        EXPECT_EQ (device->netlist, nullptr);

        juce::Array<XPhysicalDevice*> watch;
        juce::String message;
        EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, false, message));
        EXPECT_EQ (message, "Device \"Unmapped\" is NOT mapped to a physical device Yet. please map device to a physical device.\n");
        EXPECT_TRUE (watch.isEmpty());
    }
}

TEST_F (XVirZuvovazDeviceTest, CompileFailuresReportAsSpecified)
{
    auto project = xproject();
    XregisterPanel<XRecordingPanel<XDevoziControlPhysicalDevice>> (31);
    XregisterPhysical (32);

    // A DSP design cannot go to a panel. The user still reads that the compile failed.
    auto onPanel = xmake (C_dsp, project.get());
    ASSERT_TRUE (onPanel->XmapPhysicalDevice (31));
    auto r = xcompile (*onPanel);
    EXPECT_FALSE (r.answer);
    EXPECT_EQ (r.status, QueltaResultStatusError);
    EXPECT_EQ (r.message, "Internal Error. Code=COM0001\n");
    EXPECT_EQ (onPanel->netlist, nullptr);

    // Without a project there is nothing to compile against.
    auto orphan = xmake (C_devoziControl);
    ASSERT_TRUE (orphan->XmapPhysicalDevice (31));
    r = xcompile (*orphan);
    EXPECT_FALSE (r.answer);
    EXPECT_EQ (r.status, QueltaResultStatusError);
    EXPECT_EQ (r.message, "Internal Error. Code=COM0001\n");

    // A site manager role whose translator table names a device the project does not hold.
    auto siteManager = xmake (C_siteManager, project.get());
    ASSERT_TRUE (siteManager->XmapPhysicalDevice (32));
    auto* controls = dynamic_cast<XBaseContainer*> (siteManager->XgetChildren()[1]);
    ASSERT_NE (controls, nullptr);
    auto* orphanControl = new XProjectThirdPartyControlComponent();
    orphanControl->objectID = (QueltaObjectID) 78105;
    orphanControl->XobjectInitialize();
    orphanControl->XsetName ("Orphan");
    orphanControl->parameter.XsetDeviceProjectPermID (99);
    controls->XaddChild (orphanControl);

    r = xcompile (*siteManager);
    EXPECT_FALSE (r.answer);
    EXPECT_EQ (r.status, QueltaResultStatusError);
    EXPECT_EQ (r.message, "\nError generating config file.");
    EXPECT_EQ (siteManager->webFiles, nullptr);
    EXPECT_EQ (siteManager->panelImages, nullptr);
    EXPECT_FALSE (XVirentolSMDevice::XgetSiteStagingFolder (32, (int) siteManager->componentID).exists()) << "no partial site on disk";

    // Validation: a device without a Virentol definition cannot be saved as it is.
    std::unique_ptr<XVirZuvovazDevice> bare (new XVirZuvovazDevice());
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    EXPECT_FALSE (bare->XvalidateDeviceForSave (status, message));
    EXPECT_EQ (message, "Internal Error. Code=VAL0001\n");
    EXPECT_EQ (status, QueltaResultStatusError);

    auto touch = xmake (C_touch);
    status = QueltaResultStatusWarning;
    EXPECT_TRUE (touch->XvalidateDeviceForSave (status, message)) << "unmapped panels validate";
    EXPECT_EQ (status, QueltaResultStatusOkay);
}

TEST_F (XVirZuvovazDeviceTest, DevoziControlRoleUploadsItsElementAsCommand19)
{
    XLogCapture log ("devozi-role");
    auto project = xproject();
    auto* panel = XregisterPanel<XRecordingPanel<XDevoziControlPhysicalDevice>> (-41);
    auto device = xmake (C_devoziControl, project.get());
    device->name = "Lobby";
    ASSERT_TRUE (device->XmapPhysicalDevice (-41));

    auto r = xcompile (*device);
    ASSERT_TRUE (r.answer) << r.message;
    EXPECT_TRUE (r.hasTarget);
    EXPECT_EQ (r.status, QueltaResultStatusOkay);
    ASSERT_NE (device->panelConfig, nullptr);

    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, false, false, message)) << message;
    EXPECT_EQ (panel->command, 19);
    EXPECT_EQ (panel->mode, 0);
    EXPECT_EQ (panel->status, 3);
    EXPECT_TRUE (watch.contains (panel));
    EXPECT_EQ (device->panelConfig, nullptr) << "the push released the device's reference";

    // The upload is the whole file: header of type 3, one element under the control device's name.
    EXPECT_TRUE (panel->uploaded.contains ("XML_TYPE=\"3\""));
    EXPECT_EQ (panel->uploaded.indexOf ("<DEVOZI_CONTROL_DEVICE DEF_ID=\"200171\""),
               panel->uploaded.lastIndexOf ("<DEVOZI_CONTROL_DEVICE"));
    EXPECT_TRUE (panel->uploaded.contains ("<DEVOZI_PANEL"));
    EXPECT_TRUE (panel->uploaded.contains ("</DEVOZI_CONTROL_DEVICE>"));
    EXPECT_TRUE (xdataFiles ("temp_").isEmpty()) << "no work file outlives the push";

    // A second push without a compile has nothing to send.
    message = {};
    panel->command = -1;
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, false, false, message));
    EXPECT_EQ (message, "Cannot obtain compiled data for Device:Lobby\n");
    EXPECT_EQ (panel->command, -1);
}

TEST_F (XVirZuvovazDeviceTest, PanelRolesHandTheirFileToTheirPanelAndKeepNoFile)
{
    XLogCapture log ("panel-roles");
    auto project = xproject();
    auto* touch = XregisterPanel<XRecordingPanel<XVirentolTouchPhysicalDevice>> (-7);
    auto* pc = XregisterPanel<XRecordingPanel<XVirentolPCPhysicalDevice>> (8);
    auto* mini = XregisterPanel<XRecordingPanel<XVirentolMiniPhysicalDevice>> (9);

    // Panels without a proxy report the online state they were created with.
    for (auto* panel : { static_cast<XPhysicalDevice*> (touch), static_cast<XPhysicalDevice*> (pc), static_cast<XPhysicalDevice*> (mini) })
        panel->onlineAtCreation = true;

    struct Case { int definitionID; juce::int64 id; XUploadRecord* panel; int command; const char* header; const char* element; };
    const Case cases[] = { { C_touch, -7, touch, 17, "XML_TYPE=\"3\"", "VIRPANEL_TOUCH_DEVICE" },
                           { C_pc, 8, pc, 17, "XML_TYPE=\"3\"", "VIRPANEL_PC_DEVICE" },
                           { C_mini, 9, mini, 18, "XML_TYPE=\"6\"", "VIRPANEL_MINI_DEVICE" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.element);
        auto device = xmake (c.definitionID, project.get());
        ASSERT_EQ (device->XgetChildren().size(), 1);
        ASSERT_TRUE (device->XmapPhysicalDevice (c.id));
        auto r = xcompile (*device);
        ASSERT_TRUE (r.answer) << r.message;
        EXPECT_TRUE (r.online);

        juce::Array<XPhysicalDevice*> watch;
        juce::String message;
        ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, false, false, message)) << message;
        EXPECT_EQ (c.panel->command, c.command);
        EXPECT_EQ (c.panel->mode, 0);
        EXPECT_EQ (watch.size(), 1);
        EXPECT_TRUE (xdataFiles ("temp_").isEmpty()) << "no device or work file outlives the push";
        EXPECT_EQ (device->panelConfig, nullptr);
        EXPECT_EQ (device->panelImages, nullptr);
        EXPECT_EQ (device->miniPanelConfig, nullptr);
        EXPECT_EQ (device->schematicImage, nullptr);

        // The file the panel gets: the common header of the role's type and one element under
        // the panel device model's name. The mini panel gets it as its schematic image.
        juce::String uploaded = c.panel->uploaded;

        if (auto* file = dynamic_cast<XDSPQueltaSchematic*> (c.panel->arguments[1].getObject()))
            uploaded = juce::String::fromUTF8 ((const char*) file->buffer.get(), (int) file->bufferSize);

        const juce::String element (c.element);
        EXPECT_TRUE (uploaded.contains (c.header));
        EXPECT_NE (uploaded.indexOf ("<" + element + " DEF_ID=\"" + juce::String (c.definitionID) + "\""), -1);
        EXPECT_EQ (uploaded.indexOf ("<" + element), uploaded.lastIndexOf ("<" + element));
        EXPECT_TRUE (uploaded.contains ("</" + element + ">"));
    }
}

TEST_F (XVirZuvovazDeviceTest, DSPRoleCompilesAndHandsItsImagesToTheProcessor)
{
    XLogCapture log ("dsp-role");
    auto project = xproject();
    ASSERT_TRUE (project->XgetPresetContainer()->XaddProjectPresetData (5, "Five", true));
    auto* processor = XregisterPhysical<XRecordingDSPPhysicalDevice, XVirentolDeviceID> (51);
    auto device = xmake (C_dsp, project.get());
    device->name = "Console DSP";
    ASSERT_TRUE (device->XmapPhysicalDevice (51));

    auto r = xcompile (*device);
    ASSERT_TRUE (r.answer) << r.message;
    ASSERT_NE (device->netlist, nullptr);
    ASSERT_NE (device->presetBank, nullptr);
    EXPECT_TRUE (device->presetBank->XhasPreset (5));
    EXPECT_FALSE (device->presetBank->XhasPreset (6));
    EXPECT_TRUE (r.online);
    EXPECT_EQ (r.modified, QueltaDSPNetlistModifiedTypeDifferent);

    // The processor already holds this design: presets are not compared.
    auto* identity = dynamic_cast<XVirentolDeviceID*> (processor->proxyIdentity);
    ASSERT_NE (identity, nullptr);
    identity->netlistHash = device->netlist->hash;
    identity->schematicHash = device->schematicImage->hash;
    identity->XsetDevicePresetHash (5, "0123");
    r = xcompile (*device);
    ASSERT_TRUE (r.answer);
    EXPECT_EQ (r.modified, QueltaDSPNetlistModifiedTypeSame);

    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, false, message)) << message;
    ASSERT_EQ (processor->commands.size(), 1u);
    EXPECT_EQ ((int) processor->commands[0].command, 14) << "a full load";
    EXPECT_EQ (device->netlist, nullptr);
    EXPECT_EQ (device->thirdPartyConfig, nullptr);
    EXPECT_TRUE (watch.contains (processor));

    // A second push without a compile has nothing to send.
    message = {};
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, false, message));
    EXPECT_EQ (message, "Cannot obtain compiled data for Device:Console DSP\n");
    EXPECT_EQ (processor->commands.size(), 1u);

    // Online preset recall goes to the processor as command 21.
    EXPECT_TRUE (device->XactivateDevicePreset (true, 5));
    ASSERT_EQ (processor->commands.size(), 2u);
    EXPECT_EQ ((int) processor->commands[1].command, 21);
    EXPECT_EQ ((int) processor->commands[1].arguments[0], 5);
}

TEST_F (XVirZuvovazDeviceTest, SiteManagerRoleSendsItsSiteAsCommand20)
{
    XLogCapture log ("site-role");
    auto project = xproject();
    XRecordingSMProxy::Ptr proxy (new XRecordingSMProxy (0x2B3C, "Site"));
    proxy->XsetProxyOnlineStatus (true);
    auto* physical = new XVirentolSMPhysicalDevice (proxy.get());
    XPhysicalDeviceManager::XgetInstance().XaddDevice (0x2B3C, physical);

    auto device = xmake (C_siteManager, project.get());
    ASSERT_TRUE (device->XmapPhysicalDevice (0x2B3C));
    auto r = xcompile (*device);
    ASSERT_TRUE (r.answer) << r.message;
    ASSERT_NE (device->webFiles, nullptr);
    const auto staging = XVirentolSMDevice::XgetSiteStagingFolder (0x2B3C, (int) device->componentID);
    EXPECT_TRUE (staging.getChildFile ("scheduler.conf").existsAsFile());
    EXPECT_TRUE (staging.getChildFile ("translator.conf").existsAsFile());

    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, false, false, message)) << message;
    EXPECT_TRUE (watch.contains (physical));
    EXPECT_EQ (physical->status, 3);
    EXPECT_FALSE (staging.exists()) << "the bytes travel in the list";
    EXPECT_EQ (device->webFiles, nullptr);

    int command = -1;
    juce::Array<juce::var> arguments;
    ASSERT_TRUE (proxy->XwaitForCommand (command, arguments));
    EXPECT_EQ (command, 20);
    EXPECT_NE (dynamic_cast<XVirentolWebFileListConfig*> (arguments[0].getObject()), nullptr);

    // Without a fresh compile the lists are gone.
    message = {};
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, false, false, message));
    EXPECT_TRUE (message.startsWith ("Cannot obtain compiled data for Device:"));
}

//==============================================================================
// DSP role

TEST_F (XVirZuvovazDeviceTest, PointLabelsFromBelowFollowNumberOrIndex)
{
    auto device = xmake (C_dsp);
    ASSERT_GT (device->inputPoints.size(), 1);

    // A stand-in for the schematic's point: same direction and type, numbered.
    XIO below;
    below.direction = QueltaIOBehaviorInput;
    below.pointType = device->inputPoints[1]->pointType;
    below.number = 1;

    juce::String label ("  Stage L");
    EXPECT_TRUE (device->XtriggerConnectivityComponentLabelChange (true, &below, nullptr, true, label));
    EXPECT_EQ (device->inputPoints[1]->label, "  Stage L") << "leading blanks are kept";

    juce::String blanks ("   ");
    EXPECT_TRUE (device->XtriggerConnectivityComponentLabelChange (true, &below, nullptr, false, blanks));
    EXPECT_TRUE (device->inputPoints[1]->label.isEmpty()) << "blanks clear the label";

    below.number = device->inputPoints.size();
    EXPECT_FALSE (device->XtriggerConnectivityComponentLabelChange (true, &below, nullptr, false, label));

    auto placeholder = xmake (C_placeholder);
    below.number = 0;
    EXPECT_FALSE (placeholder->XtriggerConnectivityComponentLabelChange (true, &below, nullptr, false, label));
}

TEST_F (XVirZuvovazDeviceTest, ImportAcceptsOnlyVirentolDesigns)
{
    XLogCapture log ("import");
    auto device = xmake (C_dsp);
    auto* original = device->XgetChildren().getFirst();
    auto exported = XSystemSetting::XgetApplicationDataFolder().getChildFile ("design.xml");
    ASSERT_TRUE (device->XexportSchematic (exported));

    // The same design marked for the Devozi processors is refused and changes nothing.
    const auto text = exported.loadFileAsString();
    ASSERT_TRUE (text.contains (" DSP_TYPE=\"0\""));
    auto devozi = XSystemSetting::XgetApplicationDataFolder().getChildFile ("devozi.xml");
    ASSERT_TRUE (devozi.replaceWithText (text.replace (" DSP_TYPE=\"0\"", " DSP_TYPE=\"1\"")));

    juce::String message;
    EXPECT_FALSE (device->XimportSchematic (devozi, message));
    EXPECT_EQ (message, "The device design is NOT suitable for this type of device. Please select a matching design for this device.");
    EXPECT_EQ (device->XgetChildren().getFirst(), original);

    auto broken = XSystemSetting::XgetApplicationDataFolder().getChildFile ("broken.xml");
    ASSERT_TRUE (broken.replaceWithText ("<QUELTA><SCHEMATIC"));
    EXPECT_FALSE (device->XimportSchematic (broken, message));
    EXPECT_EQ (message, "Error Loading in design for device. Please retry.");
    EXPECT_EQ (device->XgetChildren().getFirst(), original);

    EXPECT_TRUE (device->XimportSchematic (exported, message));
    ASSERT_EQ (device->XgetChildren().size(), 1);
    EXPECT_NE (device->XgetChildren().getFirst(), original);
    EXPECT_NE (dynamic_cast<XSchematicContainer*> (device->XgetChildren().getFirst()), nullptr);
}

TEST_F (XVirZuvovazDeviceTest, EditorsNeedADocumentOfAnEditableKind)
{
    XLogCapture log ("editors");
    auto device = xmake (C_placeholder);
    QueltaEditingPanelType kind = QueltaEditingPanelTypeMultiPage;
    juce::Array<XBaseObject*> editors;
    EXPECT_FALSE (device->XcreateObjectEditor (nullptr, kind, editors));
    EXPECT_EQ (kind, QueltaEditingPanelTypeSingle);
    EXPECT_TRUE (editors.isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("XVirentolBaseDevice::XcreateObjectEditor: Not able to obtain child for device"));

    auto other = xmake (C_touch);
    EXPECT_EQ (device->XcreateObjectEditorForChild (nullptr, other->XgetChildren().getFirst()), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XVirentolBaseDevice->XcreateObjectEditorForChild: Child not found!"));
}

//==============================================================================
// Older project files

TEST_F (XVirZuvovazDeviceTest, OlderProjectWithHostileValuesOpensWithinBounds)
{
    XLogCapture log ("older-project");
    const auto seed = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", {}))
                          .getChildFile ("tests/fuzz/corpus/ProjectFile/console-devices.pjxml");
    ASSERT_TRUE (seed.existsAsFile());
    auto copy = XSystemSetting::XgetApplicationDataFolder().getChildFile ("older.pjxml");
    ASSERT_TRUE (seed.copyFileTo (copy));

    auto project = xproject();
    project->XloadProjectXML (copy.getFullPathName());   // the answer depends on what the reader refuses
    int loaded = 0;

    for (auto* child : project->XgetChildren())
    {
        auto* device = dynamic_cast<XVirZuvovazDevice*> (child);

        if (device == nullptr)
            continue;

        ++loaded;
        SCOPED_TRACE (device->name);
        EXPECT_LE (device->inputPoints.size(), XConnectivityComponent::C_maxPointsPerList);
        EXPECT_EQ (device->mappedPhysicalDevice, nullptr) << "nothing of the file maps a device that is not there";

        // A stored hostile address goes back out escaped, never as markup.
        const auto text = XwriteElement (*device);
        EXPECT_EQ (text.find ("10.77.0.<5"), std::string::npos);
    }

    EXPECT_GT (loaded, 0) << log.XgetText();
}

//==============================================================================
// Editors

namespace
{
    /** Stands in for the editors' class (a layer above the model): remembers the document. */
    struct XRecordedEditor : public XBaseObject
    {
        const void* document = nullptr;
    };
}

TEST_F (XVirZuvovazDeviceTest, PageEditorsFollowDisplayOrderAcrossGaps)
{
    XObjectFactory::XregisterClass ("XControlPanelEditor", [] (const void* data) -> XBaseObject*
    {
        auto* editor = new XRecordedEditor();
        editor->document = data;
        return editor;
    });

    auto device = xmake (C_pc);
    ASSERT_EQ (device->XgetChildren().size(), 1);

    // Two more pages, then orders with gaps (a file edited by hand): 0, 5, 2.
    for (int n = 0; n < 2; ++n)
        device->XaddChild (XBaseObject::XcreateObject ((QueltaObjectID) 130007, device.get(), nullptr));

    const auto& pages = device->XgetChildren();
    ASSERT_EQ (pages.size(), 3);
    pages[1]->displayOrder = 5;
    pages[2]->displayOrder = 2;

    QueltaEditingPanelType kind = QueltaEditingPanelTypeSingle;
    juce::Array<XBaseObject*> editors;
    EXPECT_TRUE (device->XcreateObjectEditor (nullptr, kind, editors));
    EXPECT_EQ (kind, QueltaEditingPanelTypeMultiPage);
    ASSERT_EQ (editors.size(), 3) << "no page is hidden behind a gap";

    const XBaseObject* expected[] = { pages[0], pages[2], pages[1] };

    for (int i = 0; i < 3; ++i)
    {
        auto* editor = dynamic_cast<XRecordedEditor*> (editors[i]);
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->document, static_cast<const void*> (dynamic_cast<const XBaseContainer*> (expected[i])));
        EXPECT_EQ (editor->objectID, (QueltaObjectID) 220004);
        delete editor;
    }

    XObjectFactory::XregisterClass ("XControlPanelEditor", nullptr);
}
