#include "XDeviceTestSupport.h"
#include "../dsp/XDSPTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"

#include "foundation/XSystemSetting.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/modules/XDSPFeedbackModuleComponent.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "network/proxy/XDeviceProxy.h"

using namespace HVTest;

namespace
{
    constexpr int C_a0808 = 700001;       // Virentol DSP A0808: 8 analog in and out, 4 logic in, 2 out, template schematic
    constexpr int C_n1616 = 700004;       // Virentol DSP N1616: 16 Dante in and out
    constexpr juce::int64 C_processorID = 4242;

    juce::String xtext (int id)   { return XLiteral::XgetText (id); }

    /** A Virentol DSP device in a project, on the embedded catalogue, and the processor it can
        be mapped to. */
    class VirentolDSPDevice : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            // Its answer says whether the data folder was new: true only for a process's first test.
            XSystemSetting::XinitializeApplication();

            // Work files other devices' tests keep for their proxies (in a run of many tests in one
            // process) would hide whether these tests leave any.
            for (const auto& file : XSystemSetting::XgetApplicationDataFolder().findChildFiles (juce::File::findFiles, true, "*temp_*"))
                file.deleteFile();

            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            device = xaddDevice (C_a0808, "DSP 1");
            ASSERT_NE (device, nullptr);
        }

        void TearDown() override
        {
            project.reset();
            XDeviceFixture::TearDown();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        XVirentolDSPDevice* xaddDevice (int definitionID, const juce::String& deviceName, bool withSchematic = true)
        {
            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) definitionID, project.get(), nullptr);
            auto* created = dynamic_cast<XVirentolDSPDevice*> (object);

            if (created == nullptr)
            {
                ADD_FAILURE() << "no Virentol DSP device for " << definitionID;
                delete object;
                return nullptr;
            }

            if (withSchematic)
                EXPECT_TRUE (created->XcreateDefaultChild());

            project->XaddChild (created);
            created->XsetName (deviceName);
            return created;
        }

        XRecordingDSPPhysicalDevice* xmapProcessor (bool online = true, juce::int64 id = C_processorID)
        {
            auto* processor = XregisterPhysical<XRecordingDSPPhysicalDevice, XVirentolDeviceID> (id, online);
            EXPECT_TRUE (device->XmapPhysicalDevice (id));
            return processor;
        }

        struct CompileResult
        {
            bool answer = false, hasTarget = false, online = false;
            juce::String targetName, message;
            QueltaDSPNetlistModifiedType modified = QueltaDSPNetlistModifiedTypeNotCompared;
            QueltaResultStatus status = QueltaResultStatusOkay;
        };

        CompileResult xcompile (XVirentolDSPDevice* target = nullptr, const juce::String& earlierMessage = {})
        {
            XDeviceIDMap ids, dspIDs;
            XDeviceParameterMap parameters;
            XDSPTypeMap types;
            CompileResult r;
            r.message = earlierMessage;
            r.answer = (target != nullptr ? target : device)->XcompileDevice (ids, dspIDs, parameters, types, r.hasTarget, r.targetName,
                                                                              r.online, r.modified, r.message, r.status);
            return r;
        }

        bool xpush (bool full, juce::Array<XPhysicalDevice*>& watched, juce::String& message, bool skipDante = true)
        {
            return device->XpushProjectToPhysicalDevice (watched, full, skipDante, message);
        }

        static bool xholdsImages (const XVirentolDSPDevice& d)
        {
            return d.netlistImage != nullptr || d.presetImage != nullptr || d.schematicImage != nullptr || d.thirdPartyImage != nullptr;
        }

        std::unique_ptr<XProjectContainer> project;
        XVirentolDSPDevice* device = nullptr;
    };

    //==============================================================================
    TEST_F (VirentolDSPDevice, ANewDeviceTakesItsTemplateFittedToTheProcessor)
    {
        auto* schematic = device->XgetSchematic();
        ASSERT_NE (schematic, nullptr);
        EXPECT_EQ (device->XgetChildren().size(), 1);
        EXPECT_EQ (device->width, 250);
        EXPECT_EQ (device->height, 120);

        EXPECT_EQ (schematic->dspType, QueltaDSPTypeVirentol);
        EXPECT_EQ (schematic->numDSPCores, 1u);
        EXPECT_EQ (schematic->hardwarePanelName, "Virentol_16HW");
        ASSERT_NE (schematic->hardwareModule, nullptr);
        EXPECT_EQ (schematic->hardwareModule->numInGroups, 16);
        ASSERT_NE (schematic->systemModule, nullptr);
        EXPECT_EQ (schematic->systemModule->numInGroups, 16);
        EXPECT_EQ (schematic->mipsLimit, 586000u);
        EXPECT_EQ (schematic->memoryLimits[0], 43520u);
        EXPECT_EQ (schematic->availableInputs[QueltaIOTypeSystemAudio], 8);
        EXPECT_EQ (schematic->availableOutputs[QueltaIOTypeSystemAudio], 8);
        EXPECT_EQ (schematic->availableInputs[QueltaIOTypeSystemLogic], 4);
        EXPECT_EQ (schematic->availableOutputs[QueltaIOTypeSystemLogic], 2);

        for (auto* module : schematic->XgetAllModules())
            EXPECT_EQ (module->dspType, QueltaDSPTypeVirentol) << module->name;
    }

    TEST_F (VirentolDSPDevice, WithoutADefinitionOrTemplateNoSchematicIsMade)
    {
        XLogCapture log ("vdsp-default-child", XLogLevelError);
        XVirentolDSPDevice bare;
        EXPECT_FALSE (bare.XcreateDefaultChild());
        EXPECT_TRUE (bare.XgetChildren().isEmpty());
        EXPECT_TRUE (log.XcontainsLine ("XVirentolDSPDevice::XcreateDefaultChild: Error creating child schematic"));

        // Without a schematic the queries answer empty and the visits do nothing.
        EXPECT_EQ (bare.XgetDSPModuleName (5), juce::String());
        EXPECT_FALSE (bare.XhasPresetDefined (0));
        EXPECT_TRUE (bare.XremovePresetValues (0));
        juce::File nowhere (XSystemSetting::XgetApplicationDataFolder().getChildFile ("never.xml"));
        EXPECT_FALSE (bare.XexportSchematic (nowhere));
        EXPECT_FALSE (nowhere.exists());
    }

    //==============================================================================
    TEST_F (VirentolDSPDevice, TheElementReadsBackToTheSameBytes)
    {
        auto* processor = xmapProcessor();
        ASSERT_NE (processor, nullptr);
        device->XsetName ("Hall \"A\" <left> ../x");
        device->XgetSchematic()->XgetAllModules().getLast()->XsetName ("Mixer & Co");

        const auto written = XwriteElement (*device);
        EXPECT_EQ (written.rfind ("\n<VIRENTOL_DEVICE", 0), 0u) << written.substr (0, 80);
        EXPECT_NE (written.find ("MAPPED_DEVICE_ID=\"4242\""), std::string::npos);
        EXPECT_NE (written.find ("<SCHEMATIC"), std::string::npos);
        EXPECT_NE (written.find ("\n</VIRENTOL_DEVICE>"), std::string::npos);

        auto element = XparseElement (written);
        ASSERT_NE (element, nullptr);
        auto* copy = xaddDevice (C_a0808, "copy", false);
        ASSERT_TRUE (copy->XloadXML (element.get()));

        EXPECT_EQ (copy->mappedPhysicalDevice, processor);
        ASSERT_NE (copy->XgetSchematic(), nullptr);
        EXPECT_EQ (XwriteElement (*copy), written);
    }

    TEST_F (VirentolDSPDevice, OnlyAPositiveStoredIDMapsTheDevice)
    {
        XregisterPhysical<XRecordingDSPPhysicalDevice, XVirentolDeviceID> (7);
        const struct { const char* id; bool mapped; } cases[] = { { "7", true }, { "0", false }, { "-7", false } };

        for (auto& c : cases)
        {
            auto element = XparseElement (std::string ("<VIRENTOL_DEVICE DEF_ID=\"700001\" NAME=\"D\" MAPPED_DEVICE_ID=\"") + c.id
                                          + "\"></VIRENTOL_DEVICE>");
            auto* loaded = xaddDevice (C_a0808, "D", false);
            ASSERT_TRUE (loaded->XloadXML (element.get())) << c.id;
            EXPECT_EQ (loaded->mappedPhysicalDevice != nullptr, c.mapped) << c.id;
        }
    }

    //==============================================================================
    TEST_F (VirentolDSPDevice, RefusedImportsKeepTheSchematic)
    {
        const auto folder = XSystemSetting::XgetApplicationDataFolder();
        auto own = folder.getChildFile ("own.xml");
        ASSERT_TRUE (device->XexportSchematic (own));

        // The same design marked as another DSP family.
        auto devozi = folder.getChildFile ("devozi.xml");
        ASSERT_TRUE (devozi.replaceWithText (own.loadFileAsString().replace ("DSP_TYPE=\"0\"", "DSP_TYPE=\"1\"")));
        auto garbage = folder.getChildFile ("garbage.xml");
        ASSERT_TRUE (garbage.replaceWithText ("<QUELTA><NOT_A_SCHEMATIC/></QUELTA>"));
        auto missing = folder.getChildFile ("missing.xml");

        XVirentolDSPDevice noDefinition;
        const struct { XVirentolDSPDevice* target; juce::File* file; int text; } cases[] =
        {
            { device, &devozi, 261 }, { device, &garbage, 260 }, { device, &missing, 260 }, { &noDefinition, &own, 140 }
        };

        auto* before = device->XgetSchematic();

        for (auto& c : cases)
        {
            juce::String message;
            EXPECT_FALSE (c.target->XimportSchematic (*c.file, message)) << c.text;
            EXPECT_EQ (message, xtext (c.text));
            EXPECT_EQ (device->XgetSchematic(), before);
            EXPECT_EQ (device->XgetChildren().size(), 1);
        }

        juce::String message;
        EXPECT_TRUE (device->XimportSchematic (own, message)) << message;
        EXPECT_EQ (device->XgetChildren().size(), 1);
        EXPECT_NE (device->XgetSchematic(), nullptr);
        EXPECT_EQ (device->XgetSchematic()->hardwareModule->numInGroups, 16);
    }

    //==============================================================================
    TEST_F (VirentolDSPDevice, AnUnmappedOrWrongKindDeviceTakesNoPartAndIsWarned)
    {
        auto* other = xaddDevice (C_a0808, "Other");
        XregisterPhysical (99);   // a device of another kind
        ASSERT_TRUE (other->XmapPhysicalDevice (99));

        for (auto* target : { device, other })
        {
            const auto r = xcompile (target);
            EXPECT_TRUE (r.answer);
            EXPECT_FALSE (r.hasTarget);
            EXPECT_EQ (r.status, QueltaResultStatusWarning);
            EXPECT_TRUE (r.message.isEmpty());
            EXPECT_FALSE (xholdsImages (*target));

            juce::Array<XPhysicalDevice*> watched;
            juce::String message;
            EXPECT_FALSE (target->XpushProjectToPhysicalDevice (watched, true, true, message));
            EXPECT_EQ (message, xtext (12) + target->name + xtext (15) + "\n");
            EXPECT_TRUE (watched.isEmpty());
        }
    }

    TEST_F (VirentolDSPDevice, ACompileOutsideAProjectFailsWithAnInternalErrorCode)
    {
        auto* processor = XregisterPhysical<XRecordingDSPPhysicalDevice, XVirentolDeviceID> (5);
        std::unique_ptr<XVirentolDSPDevice> loose (XmakeDevice<XVirentolDSPDevice> (C_a0808, nullptr, processor));
        loose->mappedDeviceID = 5;

        const auto r = xcompile (loose.get());
        EXPECT_FALSE (r.answer);
        EXPECT_EQ (r.status, QueltaResultStatusError);
        EXPECT_EQ (r.message, xtext (71) + "COM0001\n");
        EXPECT_FALSE (xholdsImages (*loose));
    }

    TEST_F (VirentolDSPDevice, ACompileFillsFourImagesForTheProcessor)
    {
        auto* processor = xmapProcessor();
        processor->proxyIdentity->name = "Rack 3";
        project->powerOnPreset = 4;

        const auto r = xcompile();
        ASSERT_TRUE (r.answer) << r.message;
        EXPECT_TRUE (r.hasTarget);
        EXPECT_EQ (r.targetName, "Rack 3");
        EXPECT_EQ (r.status, QueltaResultStatusOkay);

        ASSERT_TRUE (xholdsImages (*device));
        EXPECT_EQ (device->netlistImage->deviceID, (juce::uint64) C_processorID);
        EXPECT_EQ (device->netlistImage->hash.length(), 32);
        EXPECT_EQ (device->presetImage->XgetDeviceID(), (juce::uint64) C_processorID);
        EXPECT_EQ (device->thirdPartyImage->XgetDeviceID(), (juce::uint64) C_processorID);
        EXPECT_EQ (device->schematicImage->deviceID, (juce::uint64) C_processorID);
        EXPECT_EQ (device->schematicImage->powerOnPreset, 4);

        // The schematic image holds the schematic file as the device would read it back, and
        // the work file is gone.
        ASSERT_GT (device->schematicImage->bufferSize, 0u);
        const juce::String stored ((const char*) device->schematicImage->buffer.get(), (size_t) device->schematicImage->bufferSize);
        EXPECT_TRUE (stored.contains ("<SCHEMATIC")) << stored.substring (0, 200);
        EXPECT_EQ (device->schematicImage->hash, juce::MD5 (device->schematicImage->buffer.get(),
                                                            device->schematicImage->bufferSize).toHexString());
        EXPECT_TRUE (XSystemSetting::XgetApplicationDataFolder().findChildFiles (juce::File::findFiles, false, "*temp_*").isEmpty());
    }

    TEST_F (VirentolDSPDevice, OnlyPresetsBelowSeventyWithANameReachTheProcessor)
    {
        xmapProcessor();
        auto* presets = project->XgetPresetContainer();
        const struct { int id; const char* name; bool compiled; } cases[] =
        {
            { 0, "Day", true }, { 5, "Evening", true }, { 69, "Last", true }, { 3, "", false }, { 70, "Too far", false },
            { 150, "Far away", false }
        };

        // A preset whose name was emptied later stays behind as well.
        for (auto& c : cases)
        {
            ASSERT_TRUE (presets->XaddProjectPresetData ((juce::uint16) c.id, *c.name != 0 ? c.name : "x", false)) << c.id;
            presets->XgetProjectPreset ((juce::uint16) c.id)->name = c.name;
        }

        const auto r = xcompile();
        ASSERT_TRUE (r.answer) << r.message;

        for (auto& c : cases)
            EXPECT_EQ (device->presetImage->XhasPreset ((juce::uint16) c.id), c.compiled) << c.id;

        EXPECT_EQ (device->presetImage->XgetPresetName (5), "Evening");
        EXPECT_FALSE (device->presetImage->XhasPreset (1));
    }

    TEST_F (VirentolDSPDevice, TheProcessorsHashesDecideWhetherTheDesignDiffers)
    {
        auto* processor = xmapProcessor();
        ASSERT_TRUE (project->XgetPresetContainer()->XaddProjectPresetData (5, "Five", true));
        ASSERT_TRUE (xcompile().answer);

        // What the processor would report after loading exactly these images.
        auto* identity = dynamic_cast<XVirentolDeviceID*> (processor->proxyIdentity);
        ASSERT_NE (identity, nullptr);
        device->presetImage->XgenerateAllHash();
        const auto netlist = device->netlistImage->hash;
        const auto schematic = device->schematicImage->hash;
        const auto preset5 = device->presetImage->XgetHash (5);
        ASSERT_FALSE (preset5.isEmpty());

        const struct { const char* what; bool online; juce::String netlist, schematic, preset5; int expected; } cases[] =
        {
            { "same", true, netlist, schematic, preset5, QueltaDSPNetlistModifiedTypeSame },
            { "preset 5", true, netlist, schematic, "0123", QueltaDSPNetlistModifiedTypeDifferent },
            { "netlist", true, "abc", schematic, preset5, QueltaDSPNetlistModifiedTypeDifferent },
            { "schematic", true, netlist, schematic.toUpperCase(), preset5, QueltaDSPNetlistModifiedTypeDifferent },
            { "offline", false, "abc", schematic, preset5, QueltaDSPNetlistModifiedTypeNotCompared },
        };

        for (auto& c : cases)
        {
            processor->proxyOnline = c.online;
            identity->netlistHash = c.netlist;
            identity->schematicHash = c.schematic;
            identity->XsetDevicePresetHash (5, c.preset5);

            const auto r = xcompile();
            EXPECT_TRUE (r.answer) << c.what;
            EXPECT_EQ (r.online, c.online) << c.what;
            EXPECT_EQ ((int) r.modified, c.expected) << c.what;
        }
    }

    TEST_F (VirentolDSPDevice, UnsupportedModulesAreListedAfterOtherDevicesMessages)
    {
        xmapProcessor();
        auto* schematic = device->XgetSchematic();
        auto* module = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 20, schematic, nullptr));
        ASSERT_NE (module, nullptr);
        module->XreConstructIOPointsFromDefinition();
        schematic->XaddChild (module);

        // This catalogue copy's module runs on another processor only.
        ASSERT_NE (module->XgetDSPModuleDefinition(), nullptr);
        module->XgetDSPModuleDefinition()->supportedProcessors = "(NOT_THIS_ONE)";

        const auto r = xcompile (device, "Other device failed\n");
        EXPECT_FALSE (r.answer);
        EXPECT_EQ (r.status, QueltaResultStatusError);
        EXPECT_TRUE (r.message.startsWith ("Other device failed\n" + xtext (125) + "\"DSP 1\"\n\n")) << r.message;
        EXPECT_TRUE (r.message.endsWith (xtext (126) + "\n")) << r.message;
        EXPECT_FALSE (xholdsImages (*device));
    }

    TEST_F (VirentolDSPDevice, AFailedCompileLeavesNothingToPush)
    {
        xmapProcessor();
        device->XremoveChild (device->XgetSchematic());

        const auto r = xcompile();
        EXPECT_FALSE (r.answer);
        EXPECT_EQ (r.status, QueltaResultStatusError);
        EXPECT_EQ (r.message, xtext (69) + "DSP 1\n");
        EXPECT_FALSE (xholdsImages (*device));

        juce::Array<XPhysicalDevice*> watched;
        juce::String message;
        EXPECT_FALSE (xpush (true, watched, message));
        EXPECT_EQ (message, xtext (68) + "DSP 1\n");
        EXPECT_TRUE (watched.isEmpty());
    }

    //==============================================================================
    TEST_F (VirentolDSPDevice, APushHandsTheImagesToTheProcessorOnce)
    {
        for (const bool full : { false, true })
        {
            auto* processor = xmapProcessor (true, full ? 11 : 10);
            processor->status = 1;
            processor->proxyReadyStatus = 1;
            ASSERT_TRUE (xcompile().answer);

            const XDSPQueltaNetlist::Ptr netlist (device->netlistImage.get());
            const XDSPQueltaSchematic::Ptr schematic (device->schematicImage.get());
            const XDSPQueltaPreset::Ptr presets (device->presetImage.get());
            const XDSPQuelta3rdPartyControlConfig::Ptr config (device->thirdPartyImage.get());

            juce::Array<XPhysicalDevice*> watched;
            juce::String message;
            ASSERT_TRUE (xpush (full, watched, message)) << message;
            EXPECT_TRUE (message.isEmpty());
            EXPECT_EQ (watched, juce::Array<XPhysicalDevice*> { processor });

            ASSERT_EQ (processor->commands.size(), 1u);
            const auto& sent = processor->commands.front();
            EXPECT_EQ (sent.mode, XProxyProcessingPooled);
            EXPECT_EQ ((int) sent.command, full ? 14 : 13);
            ASSERT_EQ (sent.arguments.size(), 5);
            EXPECT_EQ (sent.arguments[0].getObject(), netlist.get());
            EXPECT_EQ (sent.arguments[1].getObject(), schematic.get());
            EXPECT_EQ (sent.arguments[2].getObject(), presets.get());
            EXPECT_EQ (sent.arguments[3].getObject(), config.get());
            EXPECT_EQ (sent.arguments[4].toString(), "DSP 1");

            // Not ready until the load has ended; announced once.
            EXPECT_EQ (processor->status, 3);
            EXPECT_EQ (processor->proxyReadyStatus, 3);
            EXPECT_EQ (processor->readyAnnouncements, 1);
            EXPECT_FALSE (xholdsImages (*device));

            // A second push needs a new compile.
            message.clear();
            watched.clear();
            EXPECT_FALSE (xpush (full, watched, message));
            EXPECT_EQ (message, xtext (68) + "DSP 1\n");
            EXPECT_EQ (processor->commands.size(), 1u);
            EXPECT_TRUE (watched.isEmpty());
        }
    }

    TEST_F (VirentolDSPDevice, AProxyAlreadyWaitingIsNotAnnouncedAgain)
    {
        auto* processor = xmapProcessor();
        processor->proxyReadyStatus = 3;
        ASSERT_TRUE (xcompile().answer);

        juce::Array<XPhysicalDevice*> watched;
        juce::String message;
        ASSERT_TRUE (xpush (true, watched, message));
        EXPECT_EQ (processor->proxyReadyStatus, 3);
        EXPECT_EQ (processor->readyAnnouncements, 0);
    }

    TEST_F (VirentolDSPDevice, ACommandNotTakenIsReportedAndTheProcessorStillWatched)
    {
        auto* processor = xmapProcessor();
        processor->takesCommands = false;
        processor->status = 1;
        ASSERT_TRUE (xcompile().answer);

        juce::Array<XPhysicalDevice*> watched;
        juce::String message;
        EXPECT_FALSE (xpush (false, watched, message));
        EXPECT_EQ (message, xtext (67) + "DSP 1\n");
        EXPECT_EQ (watched, juce::Array<XPhysicalDevice*> { processor });
        EXPECT_EQ (processor->status, 1);
        EXPECT_FALSE (xholdsImages (*device));
    }

    TEST_F (VirentolDSPDevice, DanteNamesFollowTheImagesUnlessSkipped)
    {
        for (const bool skip : { true, false })
        {
            auto* processor = xmapProcessor (true, skip ? 20 : 21);
            processor->dantePhysical = true;
            processor->danteNumOutputs = 2;
            ASSERT_TRUE (xcompile().answer);

            juce::Array<XPhysicalDevice*> watched;
            juce::String message;
            ASSERT_TRUE (xpush (true, watched, message, skip));
            EXPECT_EQ (processor->requests.isEmpty(), skip) << processor->requests.joinIntoString (", ");
        }
    }

    //==============================================================================
    TEST_F (VirentolDSPDevice, PresetRecallGoesToAMappedProcessorOnly)
    {
        EXPECT_TRUE (device->XactivateDevicePreset (true, 7));   // not mapped: nothing to send

        auto* processor = xmapProcessor();
        EXPECT_TRUE (device->XactivateDevicePreset (true, 7));
        ASSERT_EQ (processor->commands.size(), 1u);
        EXPECT_EQ (processor->commands[0].mode, XProxyProcessingPooled);
        EXPECT_EQ ((int) processor->commands[0].command, 21);
        EXPECT_EQ (processor->commands[0].arguments, juce::Array<juce::var> { juce::var (7) });

        processor->takesCommands = false;
        EXPECT_FALSE (device->XactivateDevicePreset (true, 8));
        EXPECT_TRUE (device->XactivateDevicePreset (false, 8));
        EXPECT_EQ (processor->commands.size(), 2u);
    }

    //==============================================================================
    TEST_F (VirentolDSPDevice, LabelsTravelBetweenTheDeviceAndItsIOModules)
    {
        auto* schematic = device->XgetSchematic();
        XDSPIOModuleComponent* analogIn = nullptr;

        for (auto* child : schematic->XgetChildren())
            if (auto* module = dynamic_cast<XDSPIOModuleComponent*> (child); module != nullptr && module->name == "Analog In")
                analogIn = module;

        ASSERT_NE (analogIn, nullptr);
        ASSERT_GT (analogIn->outputPoints.size(), 2);

        // The device's audio inputs in order.
        juce::Array<XIO*> deviceInputs;

        for (auto* point : device->inputPoints)
            if (point != nullptr && point->pointType == QueltaIOTypeSystemAudio)
                deviceInputs.add (point);

        ASSERT_GT (deviceInputs.size(), 2);

        // From the schematic: the third analog input; a blank label clears it again.
        juce::String label ("Lectern");
        analogIn->outputPoints[2]->XtriggerConnectivityComponentLabelChange (false, analogIn->outputPoints[2], analogIn->outputPoints[2],
                                                                               false, label);
        analogIn->XtriggerConnectivityComponentPostLabelChangeProcessing (false, analogIn->outputPoints[2], analogIn->outputPoints[2], label);
        EXPECT_EQ (deviceInputs[2]->label, "Lectern");

        juce::String blank ("   ");
        analogIn->XtriggerConnectivityComponentPostLabelChangeProcessing (false, analogIn->outputPoints[2], analogIn->outputPoints[2], blank);
        EXPECT_EQ (deviceInputs[2]->label, juce::String());

        // From the device: its second audio input names the module's second output.
        juce::String fromDevice ("Choir");
        EXPECT_TRUE (device->XtriggerConnectivityComponentPostLabelChangeProcessing (false, deviceInputs[1], deviceInputs[1], fromDevice));
        EXPECT_EQ (analogIn->outputPoints[1]->label, "Choir");
    }

    TEST_F (VirentolDSPDevice, DanteOutputLabelsMustBeSetAndUnique)
    {
        auto* net = xaddDevice (C_n1616, "Net", false);
        juce::Array<XIO*> outputs;

        for (auto* point : net->outputPoints)
            if (point != nullptr && point->pointType == QueltaIOTypeNetworkAudio)
                outputs.add (point);

        ASSERT_GE (outputs.size(), 3);
        outputs[1]->label = "Stage";
        outputs[2]->label = {};
        outputs[2]->baseLabel = "Foyer";

        const struct { const char* label; bool accepted; juce::String message; } cases[] =
        {
            { "", false, xtext (224) }, { "Stage", false, xtext (225) + "Stage" }, { "Foyer", false, xtext (225) + "Foyer" },
            { "stage", true, {} }, { "Lobby", true, {} }
        };

        for (auto& c : cases)
        {
            juce::String label (c.label), message;
            EXPECT_EQ (net->XtriggerConnectivityComponentCheckLabelName (false, outputs[0], outputs[0], label, message), c.accepted) << c.label;
            EXPECT_EQ (message, c.message) << c.label;
        }
    }

    //==============================================================================
    TEST_F (VirentolDSPDevice, ModuleRequestsReachTheProjectUnderTheDevicesID)
    {
        device->thirdPartyNames->XaddName ("Main Gain");
        auto* schematic = device->XgetSchematic();

        // A module asks with an ID of its own; the device answers for itself through the project.
        const struct { const char* name; bool free; } cases[] = { { "Main Gain", false }, { "MAIN gain", false }, { "Side", true } };

        for (auto& c : cases)
        {
            juce::String name (c.name);
            EXPECT_EQ (schematic->XpropagateParentCheck3rdPartyControlConfigNameRequest (999, name), c.free) << c.name;
        }

        device->thirdPartyConfigCount = 3;
        EXPECT_EQ (schematic->XpropagateParentCheck3rdPartyControlConfigCountRequest (999), 3);

        XVirentolDSPDevice loose;
        juce::String name ("Side");
        EXPECT_FALSE (loose.XpropagateParentCheck3rdPartyControlConfigNameRequest (1, name));
    }

    TEST_F (VirentolDSPDevice, ThirdPartyConfigurationsAreCountedAndNamedAcrossTheDevice)
    {
        auto* schematic = device->XgetSchematic();
        XDSPCompilableComponent* gains[2] = {};

        for (auto*& gain : gains)
        {
            gain = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic, nullptr));
            ASSERT_NE (gain, nullptr);
            gain->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (gain);
        }

        juce::String first ("Main Gain"), clash ("MAIN GAIN"), second ("Side Gain");
        EXPECT_TRUE (device->Xset3rdPartyControlConfig (1, gains[0]->componentID, first));
        EXPECT_FALSE (device->Xset3rdPartyControlConfig (1, gains[1]->componentID, clash));   // taken, whatever the case
        EXPECT_TRUE (device->Xset3rdPartyControlConfig (1, gains[1]->componentID, second));
        EXPECT_FALSE (device->Xset3rdPartyControlConfig (1, 9999, second));                   // no such module
        EXPECT_EQ (device->Xget3rdPartyControlConfigCount(), 2);
        EXPECT_TRUE (device->Xhas3rdPartyConfigDefined());
        EXPECT_FALSE (device->Xcheck3rdPartyControlConfigName (clash));

        juce::Array<XDSP3rdPartyConfigData*> list;
        device->XfillDevice3rdPartyControlConfigList (list);
        EXPECT_EQ (list.size(), 2);

        // A device read back counts and names them again from its modules.
        auto element = XparseElement (XwriteElement (*device));
        auto* copy = xaddDevice (C_a0808, "copy", false);
        ASSERT_TRUE (copy->XloadXML (element.get()));
        EXPECT_EQ (copy->Xget3rdPartyControlConfigCount(), 2);
        EXPECT_FALSE (copy->Xcheck3rdPartyControlConfigName (second));

        EXPECT_TRUE (device->Xremove3rdPartyControlConfig (1, gains[0]->componentID));
        EXPECT_EQ (device->Xget3rdPartyControlConfigCount(), 1);
        EXPECT_TRUE (device->Xcheck3rdPartyControlConfigName (first));
    }

    TEST_F (VirentolDSPDevice, HostileNamesAndNegativeIDsStayInsideTheDataFolder)
    {
        // The processor's ID reads as negative: its work file name starts with "-".
        auto* processor = xmapProcessor (true, -12);
        ASSERT_NE (processor, nullptr);
        const auto folder = XSystemSetting::XgetApplicationDataFolder();

        for (auto* hostile : { "../../escape", "\"quoted\" <b>", "a/b/c", ".." })
        {
            device->XsetName (hostile);
            const auto r = xcompile();
            ASSERT_TRUE (r.answer) << hostile << ": " << r.message;

            juce::Array<XPhysicalDevice*> watched;
            juce::String message;
            ASSERT_TRUE (xpush (false, watched, message)) << hostile;
            EXPECT_EQ (processor->commands.back().arguments[4].toString(), device->name);
        }

        EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, true, "*temp_*").isEmpty());
        EXPECT_FALSE (folder.getParentDirectory().getChildFile ("escape").exists());

        // A folder holding files where the work file belongs is not deleted: the save fails and
        // says so.
        ASSERT_TRUE (folder.getChildFile ("-12temp_Schematic.xml").getChildFile ("keep").create());
        const auto r = xcompile();
        EXPECT_FALSE (r.answer);
        EXPECT_EQ (r.status, QueltaResultStatusError);
        EXPECT_EQ (r.message, xtext (70) + device->name + "\n");
        EXPECT_TRUE (folder.getChildFile ("-12temp_Schematic.xml").isDirectory());
    }

    TEST_F (VirentolDSPDevice, ValidationAndReadBackGoThroughTheSchematic)
    {
        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;
        EXPECT_TRUE (device->XvalidateDeviceForSave (status, message)) << message;
        EXPECT_TRUE (device->XretreveDataFromPhysicalDevice (status, message));

        // Two gains wired into a loop without a feedback path cannot be saved.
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

        message.clear();
        EXPECT_FALSE (device->XvalidateDeviceForSave (status, message));
        EXPECT_FALSE (message.isEmpty());
    }

    TEST_F (VirentolDSPDevice, AFeedbackPathOnTheOneCoreProcessorRunsBothHalvesOnCoreZero)
    {
        // A gain fed back into itself through the feedback path on the A0808 template: the
        // processor has one core, so the source half and the sink half both go into core 0's
        // program, counted there, and nothing is written for a core it does not have.
        xmapProcessor();
        auto words = [] (const XDSPVirentolNetlist& netlist)
        {
            std::vector<int> program;
            const auto* core = netlist.coreHeader[0];

            for (int at = 0; at + 1 < (int) netlist.writePosition[0]; at += 2)
                program.push_back ((core[at] << 8) | core[at + 1]);

            return program;
        };

        ASSERT_TRUE (xcompile().answer);
        const auto modulesBefore = words (*device->netlistImage)[0];

        auto* schematic = device->XgetSchematic();
        auto* gain = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic, nullptr));
        auto* feedback = dynamic_cast<XDSPFeedbackModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 64000, schematic, nullptr));
        ASSERT_NE (gain, nullptr);
        ASSERT_NE (feedback, nullptr);
        gain->XreConstructIOPointsFromDefinition();
        feedback->numInGroups = 1;
        feedback->XreConstructIOPointsFromDefinition();
        schematic->XaddChild (gain);
        schematic->XaddChild (feedback);
        ASSERT_NE (gain->outputPoints[0]->XcreateNewOutputLink (gain->componentID, 0, feedback->componentID, 0), nullptr);
        ASSERT_NE (feedback->outputPoints[0]->XcreateNewOutputLink (feedback->componentID, 0, gain->componentID, 0), nullptr);

        XLogCapture log ("virentol-feedback");
        const auto r = xcompile();
        ASSERT_TRUE (r.answer) << r.message;
        EXPECT_EQ (r.status, QueltaResultStatusOkay) << r.message;
        EXPECT_FALSE (log.XcontainsLine ("Invalid core number"));

        // The gain and both halves of the feedback path are counted on core 0.
        const auto program = words (*device->netlistImage);
        EXPECT_EQ (program[0], modulesBefore + 3);

        // The source half (pair word 128, then its output buffer) and the sink half (its input
        // buffer, then 128) of channel 0 both stand in core 0's program, the source first.
        int source = -1, sink = -1;

        for (size_t i = 12; i + 5 < program.size(); ++i)
        {
            if (program[i] != 150 || program[i + 1] != 1 || program[i + 2] != 1 || program[i + 3] != 0)
                continue;

            if (program[i + 4] == 128 && source < 0)
                source = (int) i;
            else if (program[i + 5] == 128)
                sink = (int) i;
        }

        ASSERT_GE (source, 0);
        ASSERT_GE (sink, 0);
        EXPECT_LT (source, sink);
    }

    TEST_F (VirentolDSPDevice, EditorsAreOnlyMadeForItsOwnSchematic)
    {
        XLogCapture log ("vdsp-editors", XLogLevelError);
        auto* other = xaddDevice (C_a0808, "Other");

        // Another device's schematic is no child of this one.
        EXPECT_EQ (device->XcreateObjectEditorForChild (project.get(), other->XgetSchematic()), nullptr);
        EXPECT_TRUE (log.XcontainsLine ("XVirentolDSPDevice->XcreateObjectEditorForChild: Child not found!"));

        auto* empty = xaddDevice (C_a0808, "Empty", false);
        QueltaEditingPanelType kind = (QueltaEditingPanelType) 5;
        juce::Array<XBaseObject*> editors;
        EXPECT_FALSE (empty->XcreateObjectEditor (project.get(), kind, editors));
        EXPECT_EQ ((int) kind, 0);
        EXPECT_TRUE (editors.isEmpty());
        EXPECT_TRUE (log.XcontainsLine ("XVirentolDSPDevice::XcreateObjectEditor: Not able to obtain schematic for device"));
    }

    //==============================================================================
    TEST_F (VirentolDSPDevice, TheRealProcessorDeviceReadsItsProxyAndHandsNoUploadToAnotherKindOfProxy)
    {
        auto* identity = new XVirentolDeviceID();
        identity->deviceID = 77;
        identity->netlistHash = "n-hash";
        identity->schematicHash = "s-hash";
        identity->XsetDevicePresetHash (3, "p3-hash");
        XDeviceProxy::Ptr proxy (new XDeviceProxy (identity));
        proxy->XsetReadyStatus (1);

        {
            XVirentolDSPPhysicalDevice processor (proxy.get());
            EXPECT_EQ (processor.XgetPhysicalDeviceNetlistHash(), "n-hash");
            EXPECT_EQ (processor.XgetPhysicalDeviceSchematicHash(), "s-hash");
            EXPECT_EQ (processor.XgetPhysicalDevicePresetHash (3), "p3-hash");
            EXPECT_EQ (processor.XgetPhysicalDevicePresetHash (4), juce::String());
            EXPECT_EQ (processor.XgetPhysicalDevicePresetHash (65535), juce::String());

            processor.XsetProxyReadyStatus (3);
            EXPECT_EQ (proxy->XgetReadyStatus(), 3);
            EXPECT_EQ (processor.XgetProxyReadyStatus(), 3);

            // The proxy here is no Virentol processor's: the upload is refused, not sent.
            EXPECT_FALSE (processor.XstartDSPCommand (XProxyProcessingPooled, XProxyCommandLoadDSPImages, {}));
            EXPECT_FALSE (processor.XstartDSPCommand (XProxyProcessingImmediate, XProxyCommandLoadDSPImages, {}));
        }

        XVirentolDSPPhysicalDevice withoutProxy;
        EXPECT_EQ (withoutProxy.XgetPhysicalDeviceNetlistHash(), juce::String());
        EXPECT_EQ (withoutProxy.XgetProxyReadyStatus(), 0);
        withoutProxy.XsetProxyReadyStatus (3);
    }

    //==============================================================================
    TEST (VirentolDSPDeviceWithoutSchematic, SetsAndRemovesNoThirdPartyConfiguration)
    {
        // Nothing can be set without a schematic; no caller may take that for a success.
        XVirentolDSPDevice loose;
        juce::String name ("Main Gain");
        EXPECT_FALSE (loose.Xset3rdPartyControlConfig (1, 2, name));
        EXPECT_FALSE (loose.Xremove3rdPartyControlConfig (1, 2));
        EXPECT_EQ (loose.Xget3rdPartyControlConfigCount(), 0);
    }
}

//==============================================================================
// Controls bound to a module of the device

namespace
{
    constexpr int C_boundA0808 = 700001;
    constexpr int C_boundGainDefinition = 5;        // "Level__0": 0 Gain, module-wide
    constexpr int C_boundMatrixDefinition = 10;     // "MatrixM0": 0 Input Gain per channel, 2 Output Gain per aux

    const char* const C_boundNotObtained = "XControlBaseComponent::XcurrentValueUpdatedHandler: Not able to obtain DSP value from module object";

    /** A project with one Virentol DSP device whose schematic holds a gain and a matrix mixer,
        on the embedded catalogue; controls are read as a panel file or a page template holds them. */
    class ModuleBoundControl : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XSystemSetting::XinitializeApplication();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            device = dynamic_cast<XVirentolDSPDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) C_boundA0808, project.get(), nullptr));
            ASSERT_NE (device, nullptr);
            ASSERT_TRUE (device->XcreateDefaultChild());
            project->XaddChild (device);

            gain = xaddModule (C_boundGainDefinition);
            matrix = xaddModule (C_boundMatrixDefinition);
            ASSERT_NE (gain, nullptr);
            ASSERT_NE (matrix, nullptr);
        }

        void TearDown() override
        {
            controls.clear();
            project.reset();
            XDeviceFixture::TearDown();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        XDSPCompilableComponent* xaddModule (int definitionID)
        {
            auto* schematic = device->XgetSchematic();
            auto* module = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, schematic, nullptr));

            if (module == nullptr)
                return nullptr;

            module->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (module);
            module->xreGenerateCurrentValueList (false, false, 0);
            return module;
        }

        /** A dial in the project read from its element: one DSP_CONTROL with the given attributes. */
        XControlBaseComponent* xreadDial (const juce::String& dspControl)
        {
            auto control = std::make_unique<XControlBaseComponent>();
            control->XobjectInitialize();
            control->parent = project.get();
            auto element = juce::parseXML ("<COMPONENT DEF_ID=\"112000\" X=\"10\" Y=\"10\" WIDTH=\"60\" HEIGHT=\"80\">"
                                           "<DSP_CONTROL " + dspControl + "/></COMPONENT>");
            EXPECT_TRUE (control->XloadXML (element.get()));
            controls.push_back (std::move (control));
            return controls.back().get();
        }

        juce::String xbinding (const char* module, const XDSPCompilableComponent& placed, int parameter, int channel, int aux) const
        {
            return "MN=\"" + juce::String (module) + "\" MID=\"" + juce::String (placed.componentID) + "\" DEVICE_PERM_ID=\""
                   + juce::String (device->componentID) + "\" MT=\"0\" C=\"" + juce::String (channel) + "\" A=\"" + juce::String (aux)
                   + "\" P=\"" + juce::String (parameter) + "\"";
        }

        /** Back offline on a panel: the control returns to its module and shows its value. */
        static void xshowOffline (XControlBaseComponent& control)
        {
            control.xdetachAllDSPProxy();
            control.valueMode = 0;
            control.xattachOfflineDSPModule (nullptr);
            control.XcurrentValueUpdatedHandler (0, true);
        }

        std::unique_ptr<XProjectContainer> project;
        XVirentolDSPDevice* device = nullptr;
        XDSPCompilableComponent* gain = nullptr;
        XDSPCompilableComponent* matrix = nullptr;
        std::vector<std::unique_ptr<XControlBaseComponent>> controls;
    };
}

// Bindings written as channel 0 (page templates, drags and files of earlier versions) address
// module-wide and aux parameters where the device and the module hold them; per-channel ones
// stay as asked.
TEST_F (ModuleBoundControl, BindingsAddressEachParameterWhereItsModuleHoldsIt)
{
    struct Case { const char* module; int parameter, channel, aux, expectedChannel, expectedAux; };
    const Case cases[] {
        { "Level__0", 0, 0, 0, 255, 0 },        // module-wide gain
        { "Level__0", 0, 3, 2, 255, 0 },
        { "MatrixM0", 2, 0, 3, 255, 3 },        // output gain: one per aux
        { "MatrixM0", 0, 2, 0, 2, 0 },          // input gain: per channel, untouched
        { "MatrixM0", 4, 1, 2, 1, 2 },          // crosspoint: per channel and aux, untouched
        { "ROOM_C_0", 23, 4, 1, 0, 1 },         // one per aux on channel 0
    };

    for (const auto& c : cases)
    {
        const juce::String where = juce::String (c.module) + " P" + juce::String (c.parameter) + " C" + juce::String (c.channel);

        // Read from a file.
        auto* read = xreadDial ("MN=\"" + juce::String (c.module) + "\" MID=\"7\" MT=\"0\" C=\"" + juce::String (c.channel)
                                + "\" A=\"" + juce::String (c.aux) + "\" P=\"" + juce::String (c.parameter) + "\"");
        ASSERT_EQ (read->dspParameters.size(), 1) << where;
        auto* id = read->dspParameters.getFirst();
        EXPECT_EQ ((int) id->XgetDSPChannelID(), c.expectedChannel) << where;
        EXPECT_EQ ((int) id->XgetDSPAuxID(), c.expectedAux) << where;
        EXPECT_TRUE (read->dspParameterKeys.contains (id->XgenerateParamKey())) << where;

        // Bound by hand, as the panel widgets do.
        auto bound = std::make_unique<XControlBaseComponent>();
        bound->XobjectInitialize();
        bound->controlType = 1;
        auto* own = new XDSPQueltaParameterID();
        own->XsetModuleDefinitionName (c.module);
        own->XsetDSPChannelID ((juce::uint8) c.channel);
        own->XsetDSPAuxID ((juce::uint8) c.aux);
        own->XsetDSPParamID ((juce::uint8) c.parameter);
        ASSERT_TRUE (bound->XaddDSPParameter (own)) << where;
        EXPECT_EQ ((int) own->XgetDSPChannelID(), c.expectedChannel) << where;
        EXPECT_EQ ((int) own->XgetDSPAuxID(), c.expectedAux) << where;

        // The proxy key follows: it is the key of an identity made at the parameter's address.
        XDSPQueltaParameterID expected;
        expected.XsetModuleDefinitionName (c.module);
        expected.XsetDSPChannelID ((juce::uint8) c.expectedChannel);
        expected.XsetDSPAuxID ((juce::uint8) c.expectedAux);
        expected.XsetDSPParamID ((juce::uint8) c.parameter);
        EXPECT_EQ (own->XgenerateProxyKey(), expected.XregenerateProxyKey()) << where;
    }
}

// Saved again, the binding keeps the address it was read with.
TEST_F (ModuleBoundControl, AReadBindingIsWrittenBackAtItsParametersAddress)
{
    auto* dial = xreadDial (xbinding ("Level__0", *gain, 0, 0, 0));
    const juce::String written (XwriteElement (*dial));
    EXPECT_TRUE (written.contains ("C=\"255\"")) << written;
    EXPECT_FALSE (written.contains ("C=\"0\"")) << written;
}

// Offline, a panel control shows what its module holds, whether it was dropped from the page or
// read from a file, and a fader and a dial on one parameter agree.
TEST_F (ModuleBoundControl, OfflineControlsShowTheirModulesCurrentValue)
{
    ASSERT_TRUE (gain->XsetCurrentValue (0, 255, 0, 0, juce::var (-26900)));
    ASSERT_TRUE (matrix->XsetCurrentValue (0, 1, 0, 0, juce::var (24000)));
    ASSERT_TRUE (matrix->XsetCurrentValue (0, 255, 2, 2, juce::var (15000)));
    XLogCapture log ("module-bound-control");

    auto* gainDial = xreadDial (xbinding ("Level__0", *gain, 0, 0, 0));
    auto* inputFader = xreadDial (xbinding ("MatrixM0", *matrix, 0, 1, 0));
    auto* inputDial = xreadDial (xbinding ("MatrixM0", *matrix, 0, 1, 0));
    auto* outputDial = xreadDial (xbinding ("MatrixM0", *matrix, 2, 0, 2));

    for (auto* control : { gainDial, inputFader, inputDial, outputDial })
        xshowOffline (*control);

    EXPECT_EQ ((int) gainDial->dspValue, -26900);
    EXPECT_EQ (gainDial->displayString, "-26.9dB");
    EXPECT_EQ ((int) inputFader->dspValue, 24000);
    EXPECT_EQ ((int) inputDial->dspValue, 24000);
    EXPECT_EQ ((int) outputDial->dspValue, 15000);
    EXPECT_EQ (gainDial->offlineModule, gain);
    EXPECT_EQ (log.Xcount (C_boundNotObtained), 0) << log.XgetText();

    // A turn on one control reaches the module and the other control on the same parameter.
    inputFader->XupdateNetworkDSPValue (-3000);
    juce::var held;
    ASSERT_TRUE (matrix->XgetCurrentValue (0, 1, 0, 0, held));
    EXPECT_EQ ((int) held, -3000);
    EXPECT_EQ ((int) inputDial->dspValue, -3000);

    // A control whose module is gone, or that names no device of the project, shows nothing
    // new and says so once.
    auto* stray = xreadDial ("MN=\"Level__0\" MID=\"9999\" DEVICE_PERM_ID=\"" + juce::String (device->componentID) + "\" MT=\"0\" C=\"0\" A=\"0\" P=\"0\"");
    xshowOffline (*stray);
    EXPECT_EQ (stray->offlineModule, nullptr);
    EXPECT_EQ (log.Xcount (C_boundNotObtained), 1);
}

// Online the control lets go of its module; a module deleted meanwhile is never reached when the
// control returns offline: it finds the module its binding names instead.
TEST_F (ModuleBoundControl, AModuleDeletedWhileItsControlWasOnlineIsNotReachedOfflineAgain)
{
    auto* dial = xreadDial (xbinding ("Level__0", *gain, 0, 0, 0));
    std::unique_ptr<XBaseObject> other (XBaseObject::XcreateObject ((QueltaObjectID) C_boundGainDefinition, nullptr, nullptr));
    auto* page = dynamic_cast<XCompilableComponent*> (other.get());
    ASSERT_NE (page, nullptr);
    dial->valueMode = 0;
    dial->xattachOfflineDSPModule (page);
    ASSERT_EQ (dial->offlineModule, page);

    dial->xdetachOfflineDSPModule();       // online
    EXPECT_EQ (dial->lastOfflineModule, page);
    other.reset();
    EXPECT_EQ (dial->lastOfflineModule, nullptr);

    xshowOffline (*dial);
    EXPECT_EQ (dial->offlineModule, gain);
}
