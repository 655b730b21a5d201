#include "XDevoziDSPTestSupport.h"

#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/support/XScriptedMessageBox.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/panels/XControlPanelContainer.h"
#include "../controls/XControlTestSupport.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDSPProxyManager.h"

#include <sys/stat.h>

using namespace HVTest;

namespace
{
    constexpr juce::int64 C_unitID = 77;

    /** What one compile of a device reported. */
    struct XCompileRun
    {
        bool result = false;
        bool hasTarget = false;
        juce::String targetName;
        bool targetOnline = false;
        QueltaDSPNetlistModifiedType modifiedType = QueltaDSPNetlistModifiedTypeNotCompared;
        juce::String message;
        QueltaResultStatus status = QueltaResultStatusOkay;
    };

    XCompileRun xcompile (XDevoziDSPDevice& device, const juce::String& earlierMessages = {})
    {
        XDeviceIDMap ids, dspIDs;
        XDeviceParameterMap parameters;
        XDSPTypeMap types;
        dspIDs.set ((int) device.componentID, device.mappedDeviceID);

        XCompileRun run;
        run.message = earlierMessages;
        run.result = device.XcompileDevice (ids, dspIDs, parameters, types, run.hasTarget, run.targetName, run.targetOnline,
                                            run.modifiedType, run.message, run.status);
        return run;
    }

    juce::File xdataFile (const juce::String& name)
    {
        return XSystemSetting::XgetApplicationDataFolder().getChildFile (name);
    }

    class DevoziDSPCompile : public XDevoziDSPFixture
    {
    protected:
        void SetUp() override
        {
            XDevoziDSPFixture::SetUp();
            device = XaddDSPDevice (701001);
            device->name = "Main DSP";
            device->projectControllerEnabled = false;
            unit = XregisterDSP (C_unitID);
            ASSERT_TRUE (device->XmapPhysicalDevice (C_unitID));
        }

        /** Makes the unit report exactly what the last compile built. */
        void xreportCompiledImages()
        {
            unit->identity.netlistHash = device->netlistImage->hash;
            unit->identity.schematicHash = device->schematicImage->hash;

            for (int p = 0; p < XDSPQueltaPreset::C_maxNumOfPresets; ++p)
                unit->identity.XsetDevicePresetHash ((juce::uint16) p, device->presetImage->XgetHash ((juce::uint16) p));
        }

        XTestDevoziDSPDevice* device = nullptr;
        XRecordingDevoziDSPPhysicalDevice* unit = nullptr;
    };
}

//==============================================================================
// Compile

TEST_F (DevoziDSPCompile, ADeviceWithoutADSPTargetCompilesToNothingAndLetsTheProjectGoOn)
{
    auto* unmapped = XaddDSPDevice (701001);
    auto run = xcompile (*unmapped);
    EXPECT_TRUE (run.result);
    EXPECT_FALSE (run.hasTarget);
    EXPECT_EQ (run.status, QueltaResultStatusWarning);
    EXPECT_EQ (unmapped->netlistImage, nullptr);

    // Mapped, but to a device of another kind.
    XregisterPhysical (5);
    ASSERT_TRUE (unmapped->XmapPhysicalDevice (5));
    run = xcompile (*unmapped);
    EXPECT_TRUE (run.result);
    EXPECT_FALSE (run.hasTarget);
}

TEST_F (DevoziDSPCompile, EveryRefusedCompileSaysWhyWithStatusTwoAndReleasesTheImages)
{
    struct Case { const char* what; std::function<void()> damage; juce::String expected; };
    const Case cases[] =
    {
        { "no project above the device", [this] { device->parent = nullptr; },
          XLiteral::XgetText (71) + "COM0001\n" },
        { "no schematic", [this] { device->XremoveChild (device->XgetSchematic()); },
          XLiteral::XgetText (69) + "Main DSP\n" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TearDown();
        SetUp();
        c.damage();
        const auto run = xcompile (*device);
        EXPECT_FALSE (run.result);
        EXPECT_TRUE (run.hasTarget);
        EXPECT_EQ (run.targetName, "Unit-77");
        EXPECT_EQ (run.status, QueltaResultStatusError);
        EXPECT_EQ (run.message, c.expected);
        EXPECT_EQ (device->netlistImage, nullptr);
        EXPECT_EQ (device->presetImage, nullptr);
        device->parent = project.get();
    }
}

// A design with a module the processor cannot run is refused like every other failed compile:
// the list is appended after the messages of the devices compiled before, with status 2.
TEST_F (DevoziDSPCompile, UnsupportedModulesAreListedAfterOtherDevicesMessagesWithStatusTwo)
{
    auto* schematic = device->XgetSchematic();
    ASSERT_NE (schematic, nullptr);
    XDSPModuleComponent* module = nullptr;

    for (auto* child : schematic->XgetChildren())
        if ((module = dynamic_cast<XDSPModuleComponent*> (child)) != nullptr && module->XgetDSPModuleDefinition() != nullptr)
            break;

    ASSERT_NE (module, nullptr);
    module->XsetName ("Stage In");
    module->XgetDSPModuleDefinition()->supportedProcessors = "(NOT_THIS_ONE)";     // this catalogue copy only

    const juce::String earlier = "Other device failed\n";
    const auto run = xcompile (*device, earlier);
    EXPECT_FALSE (run.result);
    EXPECT_EQ (run.status, QueltaResultStatusError);
    EXPECT_TRUE (run.message.startsWith (earlier + XLiteral::XgetText (125) + "\"Main DSP\"\n\n\"Stage In\" -- ")) << run.message;
    EXPECT_TRUE (run.message.endsWith (XLiteral::XgetText (126) + "\n")) << run.message;
    EXPECT_EQ (run.message.indexOf (XLiteral::XgetText (71)), -1) << "the list is the reason; no internal-error code beside it";
    EXPECT_EQ (device->netlistImage, nullptr);
    EXPECT_FALSE (module->valid);
}

TEST_F (DevoziDSPCompile, PhantomPowerOnTheShippedHardwareModuleAndCardsIsCountedAndWarnsAboveTheMaximum)
{
    // The shipped catalogue puts "Phantom Power" (module type 4, parameter 1) on the Devozi
    // hardware module CORANLG0 and on the analogue input card, not on the CPU module: the compile
    // figure and the warning must see it there. DEVOZI-DSP-1U allows 16 channels.
    struct Case { int hardwareChannels; int cardChannels; double figure; bool warns; };
    const Case cases[] =
    {
        { 0, 0, 0.0, false },
        { 8, 0, 50.0, false },
        { 16, 0, 100.0, false },
        { 16, 2, 112.5, true },       // an analogue input card in slot 1 adds two
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.hardwareChannels) + " + " + juce::String (c.cardChannels) + " channels");
        TearDown();
        SetUp();
        device->name = "Stage Rack";
        auto* schematic = device->XgetSchematic();
        ASSERT_NE (schematic, nullptr);

        if (c.cardChannels > 0)
            schematic->XreplaceCardModuleToSchematic (65527, 1, 2);

        int set = 0;

        for (auto* module : schematic->XgetAllModules())
        {
            const bool hardware = (int) module->objectID == 65519;
            const bool card = (int) module->objectID == 65527;

            if (! hardware && ! card)
                continue;

            const int wanted = hardware ? c.hardwareChannels : c.cardChannels;

            for (int channel = 0; channel < wanted; ++channel)
                set += module->XsetCurrentValue (4, (juce::uint8) channel, 0, 1, juce::var (1)) ? 1 : 0;
        }

        ASSERT_EQ (set, c.hardwareChannels + c.cardChannels);

        XScriptedMessageBox boxes;
        boxes.XqueueAnswer (true);
        const auto run = xcompile (*device);
        ASSERT_TRUE (run.result) << run.message;
        EXPECT_DOUBLE_EQ (schematic->resourceUse[XSchematicContainer::C_phantomPowerFigure], c.figure);

        int warnings = 0;

        for (const auto& shown : boxes.shown)
            warnings += shown.message.contains ("Estimated phantom power usage exceeds device maximum of 200mA.") ? 1 : 0;

        EXPECT_EQ (warnings, c.warns ? 1 : 0);
        EXPECT_EQ (run.status, c.warns ? QueltaResultStatusWarning : QueltaResultStatusOkay);
    }
}

TEST_F (DevoziDSPCompile, TheComparisonWithTheDeviceDecidesWhatMustBeLoaded)
{
    auto run = xcompile (*device);
    ASSERT_TRUE (run.result) << run.message;
    EXPECT_TRUE (run.targetOnline);
    EXPECT_EQ (run.modifiedType, QueltaDSPNetlistModifiedTypeDifferent) << "the unit reports nothing yet";
    ASSERT_NE (device->netlistImage, nullptr);
    EXPECT_EQ (device->netlistImage->optionFlags[1], 1) << "the first DSP device of a project takes the scheduler";
    EXPECT_FALSE (xdataFile ("77temp_Schematic.xml").exists()) << "the work file goes";

    xreportCompiledImages();
    run = xcompile (*device);
    EXPECT_EQ (run.modifiedType, QueltaDSPNetlistModifiedTypeSame);

    struct Case { const char* what; std::function<void()> change; QueltaDSPNetlistModifiedType expected; };
    const Case cases[] =
    {
        { "one preset differs", [this] { unit->identity.XsetDevicePresetHash (5, "0123"); }, QueltaDSPNetlistModifiedTypeDifferent },
        { "the netlist differs", [this] { unit->identity.netlistHash = "x"; }, QueltaDSPNetlistModifiedTypeDifferent },
        { "the touch panels differ", [this] { unit->identity.tactraConfigHash = "x"; }, QueltaDSPNetlistModifiedTypeDifferent },
        { "another rate, every hash equal", [this] { unit->identity.samplingRate = 1; }, QueltaDSPNetlistModifiedTypeSamplingRate },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        xreportCompiledImages();
        unit->identity.tactraConfigHash.clear();
        unit->identity.samplingRate = 0;
        c.change();
        EXPECT_EQ (xcompile (*device).modifiedType, c.expected);
    }

    unit->proxyOnline = false;
    run = xcompile (*device);
    EXPECT_TRUE (run.result);
    EXPECT_FALSE (run.targetOnline);
    EXPECT_EQ (run.modifiedType, QueltaDSPNetlistModifiedTypeNotCompared);
}

TEST_F (DevoziDSPCompile, TheTouchPanelFileHoldsTheAssociatedControlDevicesPrivately)
{
    const auto touchFile = xdataFile ("77temp_TactraConfig.xml");
    touchFile.deleteFile();

    ASSERT_TRUE (xcompile (*device).result);
    EXPECT_FALSE (touchFile.exists()) << "no associations, no file";

    // An association whose device is gone: header and footer only.
    device->associatedControlDeviceIDs.add (9999);
    device->XreGenerateAssociatedControlDeviceObject();
    ASSERT_TRUE (xcompile (*device).result);
    ASSERT_TRUE (touchFile.existsAsFile());
    EXPECT_FALSE (touchFile.loadFileAsString().contains ("DEVOZI_CONTROL_DEVICE"));
    EXPECT_TRUE (touchFile.loadFileAsString().contains ("QUELTA_HEADER"));

    auto* lobby = XaddControlDevice ("Lobby");
    lobby->password = "9876";
    device->XaddAssociatedControlDevice (lobby);
    ASSERT_TRUE (xcompile (*device).result);
    EXPECT_TRUE (touchFile.loadFileAsString().contains ("PASSWORD=\"9876\""));

    struct stat info {};
    ASSERT_EQ (::stat (touchFile.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);

    // The device compared the file's hash with the unit's.
    xreportCompiledImages();
    unit->identity.tactraConfigHash = XUtility::XgenerateFileHashCode (touchFile);
    EXPECT_EQ (xcompile (*device).modifiedType, QueltaDSPNetlistModifiedTypeSame);
}

TEST_F (DevoziDSPCompile, ProjectPresetsBecomeTheBankOfTheDevice)
{
    auto& presets = *project->XgetPresetContainer();
    ASSERT_TRUE (presets.XaddProjectPresetData (4, "Evening", false));
    ASSERT_TRUE (device->XsetCurrentValueToPreset (4));

    XLogCapture log ("preset-bank");
    ASSERT_TRUE (xcompile (*device).result);
    EXPECT_FALSE (log.XcontainsLine ("Cannot locate preset")) << "the free preset numbers are no error";
    EXPECT_EQ (device->presetImage->XgetPresetName (4), "Evening");
    EXPECT_TRUE (device->presetImage->XhasPreset (4));
    EXPECT_FALSE (device->presetImage->XhasPreset (5));
    EXPECT_EQ (device->schematicImage->deviceID, (juce::uint64) C_unitID);
    EXPECT_EQ (device->schematicImage->projectGroupIDs, juce::Array<juce::uint64> ((juce::uint64) C_unitID));
}

//==============================================================================
// Push

TEST_F (DevoziDSPCompile, APushQueuesTheUploadWithItsSevenArgumentsAndReleasesTheImages)
{
    project->projectFilePath = "/projects/site.pjxml";

    for (const bool loadDesign : { false, true })
    {
        SCOPED_TRACE (loadDesign ? "load design" : "keep design");
        unit->calls.clear();
        ASSERT_TRUE (xcompile (*device).result);
        XDSPDevoziNetlist::Ptr netlist (device->netlistImage);
        XDSPQueltaSchematic::Ptr schematic (device->schematicImage);

        juce::Array<XPhysicalDevice*> watch;
        juce::String message;
        EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, loadDesign, true, message)) << message;

        ASSERT_EQ (unit->calls.size(), 1u);
        const auto& call = unit->calls[0];
        EXPECT_EQ (call.mode, (int) XProxyProcessingPooled);
        EXPECT_EQ (call.command, loadDesign ? 14 : 13);
        ASSERT_EQ (call.arguments.size(), 7);
        EXPECT_EQ (call.arguments[0].getObject(), netlist.get());
        EXPECT_EQ (call.arguments[1].getObject(), schematic.get());
        EXPECT_NE (dynamic_cast<XDSPDevoziPreset*> (call.arguments[2].getObject()), nullptr);
        EXPECT_NE (dynamic_cast<XDSPDevozi3rdPartyControlConfig*> (call.arguments[3].getObject()), nullptr);
        EXPECT_FALSE ((bool) call.arguments[4]);
        EXPECT_EQ (call.arguments[5].toString(), "Main DSP");
        EXPECT_EQ (call.arguments[6].toString(), "/projects/site.pjxml");
        // Marked loading before the hand-over: a load that fails at once settles the status
        // itself, and a mark made after that would leave "No Data" on the tile.
        EXPECT_EQ (call.statusAtHandOver, 3);

        EXPECT_EQ (watch, juce::Array<XPhysicalDevice*> ({ (XPhysicalDevice*) unit }));
        EXPECT_EQ (unit->status, 3);
        EXPECT_EQ (device->netlistImage, nullptr);
        EXPECT_EQ (device->thirdPartyImage, nullptr);
    }
}

TEST_F (DevoziDSPCompile, AFailedPushSaysWhyAndKeepsTheDeviceWatched)
{
    struct Case { const char* what; bool compile; bool accepts; bool unmap; juce::String expected; bool watched; };
    const Case cases[] =
    {
        { "refused command", true, false, false, XLiteral::XgetText (67) + "Main DSP\n", true },
        { "no compile before", false, true, false, XLiteral::XgetText (68) + "Main DSP\n", false },
        { "not mapped", true, true, true, XLiteral::XgetText (12) + "Main DSP" + XLiteral::XgetText (15) + "\n", false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        unit->accepts = c.accepts;

        if (c.compile)
            ASSERT_TRUE (xcompile (*device).result);

        if (c.unmap)
            device->XunMapPhysicalDevice();

        unit->status = 1;
        juce::Array<XPhysicalDevice*> watch;
        juce::String message;
        EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, false, true, message));
        EXPECT_EQ (message, c.expected);
        EXPECT_EQ (unit->status, 1) << "a push that did not start leaves the ready status as it was";
        EXPECT_EQ (watch.contains ((XPhysicalDevice*) unit), c.watched);
        EXPECT_EQ (device->netlistImage, nullptr);

        if (c.unmap)
            ASSERT_TRUE (device->XmapPhysicalDevice (C_unitID));
    }
}

TEST_F (DevoziDSPCompile, PresetsAreRecalledOnTheDeviceOnlyThroughADSPUnit)
{
    ASSERT_TRUE (device->XactivateDevicePreset (true, 12));
    ASSERT_EQ (unit->calls.size(), 1u);
    EXPECT_EQ (unit->calls[0].command, 21);
    EXPECT_EQ ((int) unit->calls[0].arguments[0], 12);

    unit->accepts = false;
    EXPECT_FALSE (device->XactivateDevicePreset (true, 12));

    XregisterPhysical (5);
    ASSERT_TRUE (device->XmapPhysicalDevice (5));
    EXPECT_TRUE (device->XactivateDevicePreset (true, 3)) << "another kind of device: nothing to send";
    EXPECT_EQ (unit->calls.size(), 2u);
    EXPECT_TRUE (device->XactivateDevicePreset (false, 3));
}

TEST_F (DevoziDSPCompile, TheNetworkTablesNameThePeerOfEveryLinkedNetworkPoint)
{
    auto* peer = XaddDSPDevice (701001);
    XregisterDSP (91);
    ASSERT_TRUE (peer->XmapPhysicalDevice (91));

    for (auto* dsp : { (XDevoziDSPDevice*) device, (XDevoziDSPDevice*) peer })
    {
        dsp->netLogicNumPoints = 4;
        dsp->XreConstructIOPointsFromDefinition();
    }

    const auto pointsOf = [] (juce::OwnedArray<XIO>& list)
    {
        juce::Array<XIO*> found;

        for (auto* point : list)
            if (dynamic_cast<XSystemNetworkLogicIO*> (point) != nullptr)
                found.add (point);

        return found;
    };

    const auto inputs = pointsOf (device->inputPoints);
    const auto outputs = pointsOf (peer->outputPoints);
    ASSERT_GE (inputs.size(), 2);
    ASSERT_GE (outputs.size(), 2);
    ASSERT_NE (outputs[1]->XcreateNewOutputLink (peer->componentID, outputs[1]->number, device->componentID, inputs[1]->number), nullptr);

    ASSERT_TRUE (xcompile (*device).result);
    XDSPDevoziNetlist::Ptr netlist (device->netlistImage);
    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, false, true, message)) << message;

    const auto* table = netlist->XgetNetworkLogicTable();
    const auto entry = [table] (int index)
    {
        const auto* bytes = table + index * XDSPDevoziNetlist::C_networkEntrySize;
        return std::make_pair (juce::ByteOrder::bigEndianInt64 (bytes), (int) juce::ByteOrder::bigEndianInt (bytes + 8));
    };

    EXPECT_EQ (entry (0), std::make_pair ((juce::uint64) 0, 0)) << "not linked";
    EXPECT_EQ (entry (1), std::make_pair ((juce::uint64) 91, outputs[1]->typeIndex));

    for (int i = 2; i < XDSPDevoziNetlist::C_numOfNetworkEntries; ++i)
        EXPECT_EQ (entry (i), std::make_pair ((juce::uint64) 0, 0)) << i;
}

TEST_F (DevoziDSPCompile, AControllerWithoutProtocolBlocksSendsNoProtocolsAndWritesNoFile)
{
    device->projectControllerEnabled = true;
    const auto protocolFile = xdataFile ("77temp_ControlGenericProtocol.xml");
    ASSERT_TRUE (protocolFile.replaceWithText ("old"));

    ASSERT_TRUE (xcompile (*device).result);
    XDSPDevoziNetlist::Ptr netlist (device->netlistImage);
    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, false, true, message)) << message;

    EXPECT_EQ (netlist->genericProtocolBufferSize, 0u);
    EXPECT_EQ (netlist->luaDriverList, "");
    EXPECT_FALSE (protocolFile.exists()) << "an old file goes at every push";
}

//==============================================================================
// The processors a control device reaches, with the netlist hash of each

TEST_F (DevoziDSPCompile, AControlDeviceListsTheProcessorsItsControlsReachWithTheHashOfEachCompiledNetlist)
{
    // A second processor, mapped and compiled, that the going-online list leaves out.
    auto* other = XaddDSPDevice (701001);
    other->projectControllerEnabled = false;
    XregisterDSP (88);
    ASSERT_TRUE (other->XmapPhysicalDevice (88));
    ASSERT_TRUE (xcompile (*other).result);

    auto* panel = XmakeDevice<XDevoziControlDevice> (701003, project.get());
    project->XaddChild (panel);
    ASSERT_TRUE (panel->XcreateDefaultChild());
    auto* page = dynamic_cast<XControlPanelContainer*> (panel->XgetChildren().getFirst());
    ASSERT_NE (page, nullptr);

    // Two parameters of unit 77, one of unit 88, and a 3rd-party binding that is none of them.
    struct Binding { juce::uint64 processor; int controlType; };
    for (const auto& binding : { Binding { 88, 1 }, Binding { C_unitID, 1 }, Binding { 99, 2 }, Binding { 88, 1 } })
    {
        auto dial = XmakeControl();
        ASSERT_TRUE (dial->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, binding.processor)));
        dial->controlType = binding.controlType;
        page->XaddChild (dial.release());
    }

    // Stale lists from the file are replaced, not added to.
    panel->dspDevices = { 5, 6, 7 };
    panel->dspHashes = { "old", "old", "old" };

    // Online, the compile hashes the netlist to compare it; offline it does not, and the hash
    // the device is given must still be the one of the netlist it receives.
    ASSERT_TRUE (xcompile (*device).result);
    const auto onlineHash = device->netlistImage->hash;
    ASSERT_EQ (onlineHash.length(), 32);
    unit->proxyOnline = false;
    ASSERT_TRUE (xcompile (*device).result);

    const juce::Array<XBaseDevice*> compiled { panel, device };
    panel->XfillDSPDeviceHashes (compiled);

    EXPECT_EQ (panel->dspDevices, (juce::Array<juce::int64> { 88, C_unitID }));
    EXPECT_EQ (panel->dspHashes, (juce::StringArray { "", onlineHash }));

    // The element the push uploads carries both lists.
    const auto element = XwriteElement (*panel);
    EXPECT_NE (element.find (" DSP_DEVICES=\"88 77\" DSP_HASH_0=\"\" DSP_HASH_1=\"" + onlineHash.toStdString() + "\""),
               std::string::npos) << element;

    // A processor without a compiled netlist gives an empty hash too; no bound parameter, no list.
    device->netlistImage = nullptr;
    panel->XfillDSPDeviceHashes ({ panel, device, other });
    EXPECT_EQ (panel->dspHashes, (juce::StringArray { other->netlistImage->XgenerateHash(), "" }));

    page->XclearContainer();
    panel->XfillDSPDeviceHashes (compiled);
    EXPECT_TRUE (panel->dspDevices.isEmpty());
    EXPECT_TRUE (panel->dspHashes.isEmpty());
}

//==============================================================================
// Going online and saving

TEST_F (DevoziDSPCompile, GoingOnlineTakesTheUnitsValuesOnlyFromAnOnlineDevoziUnit)
{
    XDSPModuleComponent* module = nullptr;
    int key = 0;

    for (auto* candidate : device->XgetSchematic()->XgetAllModules())
    {
        if (candidate->currentValues != nullptr && candidate->currentValues->XgetNumValues() > 0)
        {
            module = candidate;
            key = candidate->currentValues->XgetKeys()[0];
            break;
        }
    }

    ASSERT_NE (module, nullptr) << "the default schematic has a module with values";
    const auto type = (juce::uint8) (key >> 24), channel = (juce::uint8) (key >> 16);
    const auto aux = (juce::uint8) (key >> 8), number = (juce::uint8) key;
    auto* parameter = module->XgetDSPModuleDefinition()->XgetParameter (number);
    ASSERT_NE (parameter, nullptr);

    // The unit's value of that parameter, as its proxy holds it.
    XDSPQueltaParameterID id;
    id.XsetModuleDefinitionName (module->XgetDSPModuleDefinition()->name);
    id.XsetDSPType (QueltaDSPTypeDevozi);
    id.XsetDevoziProcessType ((XDevoziProcessType) module->XdetermineDevoziProcessType ((QueltaValueDataType) parameter->valueType));
    id.XsetDevicePhysicalID ((juce::uint64) C_unitID);
    id.XsetModulePermID (module->componentID);
    id.XsetDSPModType (type);
    id.XsetDSPChannelID (channel);
    id.XsetDSPAuxID (aux);
    id.XsetDSPParamID (number);
    auto& registry = XDSPProxyManager::XgetInstance();
    registry.XclearAll();
    auto proxy = std::make_unique<XDSPProxy>();
    proxy->XsetCurrentValue (juce::var (4321));
    registry.XaddDSPProxy ((juce::uint64) C_unitID, id.XregenerateProxyKey(), std::move (proxy));

    struct Case { const char* what; std::function<void()> arrange; bool taken; };
    const Case cases[] =
    {
        { "online unit", [this] { unit->proxyOnline = true; }, true },
        { "offline unit", [this] { unit->proxyOnline = false; }, false },
        { "no proxy, online when found", [this] { unit->proxyIdentity = nullptr; unit->proxyOnline = false; unit->onlineAtCreation = true; }, true },
        { "no proxy, offline when found", [this] { unit->proxyIdentity = nullptr; unit->proxyOnline = true; unit->onlineAtCreation = false; }, false },
        { "a unit of another kind", [this] { XregisterPhysical (5); ASSERT_TRUE (device->XmapPhysicalDevice (5)); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (device->XmapPhysicalDevice (C_unitID));
        unit->proxyIdentity = &unit->identity;
        c.arrange();
        ASSERT_TRUE (module->XsetCurrentValue (type, channel, aux, number, juce::var (7)));

        auto status = QueltaResultStatusWarning;
        juce::String message ("kept");
        EXPECT_TRUE (device->XretreveDataFromPhysicalDevice (status, message));
        EXPECT_EQ (status, QueltaResultStatusWarning);
        EXPECT_EQ (message, "kept");

        juce::var value;
        ASSERT_TRUE (module->XgetCurrentValue (type, channel, aux, number, value));
        EXPECT_EQ ((int) value, c.taken ? 4321 : 7);
    }

    unit->proxyIdentity = &unit->identity;
    registry.XclearAll();
}

TEST_F (DevoziDSPCompile, ASaveIsRefusedWhileTheSchematicDoesNotCompile)
{
    auto status = QueltaResultStatusOkay;
    juce::String message;
    EXPECT_TRUE (device->XvalidateDeviceForSave (status, message)) << message;
    EXPECT_EQ (status, QueltaResultStatusOkay);

    // Two gains feeding each other without a feedback path.
    auto* schematic = device->XgetSchematic();
    XDSPCompilableComponent* gains[2] = {};

    for (auto*& gain : gains)
    {
        gain = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic, nullptr));
        ASSERT_NE (gain, nullptr);
        gain->XreConstructIOPointsFromDefinition();
        schematic->XaddChild (gain);
    }

    ASSERT_NE (gains[0]->outputPoints[0]->XcreateNewOutputLink (gains[0]->componentID, 0, gains[1]->componentID, 0), nullptr);
    ASSERT_NE (gains[1]->outputPoints[0]->XcreateNewOutputLink (gains[1]->componentID, 0, gains[0]->componentID, 0), nullptr);

    EXPECT_FALSE (device->XvalidateDeviceForSave (status, message));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "Internal Error. Code=SCH0002\n") << "the loop cannot be ordered";
}
