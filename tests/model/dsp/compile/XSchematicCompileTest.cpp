#include "XDSPCompileTestSupport.h"

#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"

using namespace HVTest;

namespace
{
    /** Input (2 channels) -> gain (2 channels, an unwired logic input) -> output (2 channels). */
    class VirentolChain : public XCompileFixture
    {
    protected:
        void SetUp() override
        {
            XCompileFixture::SetUp();
            XmakeSchematic (QueltaDSPTypeVirentol);
            input = XplaceModule (10);
            gain = XplaceModule (11);
            output = XplaceModule (12);
            Xwire (input, 0, gain, 1);
            Xwire (input, 1, gain, 2);
            Xwire (gain, 0, output, 0);
            Xwire (gain, 1, output, 1);
            ASSERT_TRUE (gain->XsetCurrentValue (3, 1, 0, 1, juce::var (250)));
        }

        XDSPCompilableComponent* input = nullptr;
        XDSPCompilableComponent* gain = nullptr;
        XDSPCompilableComponent* output = nullptr;
    };

    void xput (std::vector<juce::uint8>& image, size_t offset, std::initializer_list<int> words)
    {
        for (auto word : words)
        {
            image[offset++] = (juce::uint8) ((word >> 8) & 0xFF);
            image[offset++] = (juce::uint8) (word & 0xFF);
        }
    }

    void xputBytes (std::vector<juce::uint8>& image, size_t offset, const char* text, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            image[offset + i] = (juce::uint8) text[i];
    }
}

//==============================================================================
// A whole Virentol compile, worked out by hand

TEST_F (VirentolChain, CompilesToTheNetlistWorkedOutByHand)
{
    // A = 8, N = 0, R = 0: analog inputs 0-7, analog outputs 8-15, reserved 16 and 17, first
    // dynamic audio buffer 18; no logic IO: empty logic input 0, output 1, first dynamic 2.
    ASSERT_EQ (input->componentID, 1);
    ASSERT_EQ (gain->componentID, 2);
    ASSERT_EQ (output->componentID, 3);

    XDSPVirentolNetlist::Ptr netlist;
    XDSPVirentolPreset::Ptr presets;
    XDSPVirentol3rdPartyControlConfig::Ptr config;
    ASSERT_TRUE (XcompileVirentol (netlist, presets, config)) << message;
    EXPECT_EQ (status, QueltaResultStatusOkay);
    EXPECT_TRUE (message.isEmpty()) << message;

    std::vector<juce::uint8> expected (65536, 0xFF);

    // Core header: 3 modules, 22 audio buffers (highest 21 + 1), 16 IO pins (5 + 6 + 5),
    // inter-core audio 22 on one core, 3 logic buffers, 48 kHz; unset fields 0.
    xput (expected, 0, { 3, 22, 16, 0, 0, 0, 0, 22, 0, 0, 3, 0 });

    // Input: ID 10, (outputs, outputs), no bands; each output after its hardware input 0, 1.
    xput (expected, 24, { 10, 2, 2, 0, 0, 18, 1, 19 });
    // Gain: ID 11, (3 inputs, 2 outputs); the unwired logic input reads the empty logic input
    // 0 | 0x8000; channels read 18/19 and write 20/21; nine words, padded to ten.
    xput (expected, 40, { 11, 3, 2, 0, 0x8000, 18, 20, 19, 21, 0 });
    // Output: ID 12, (inputs, inputs); each input before its hardware output 8, 9.
    xput (expected, 60, { 12, 2, 2, 0, 20, 8, 21, 9 });
    // Size word at the end of the block: write position 76, then 0.
    xput (expected, 4092, { 76, 0 });

    // Parameters of the gain (perm ID 2, module type 3): Gain of channel 0 (default -100) and
    // channel 1 (current value 250), then Mute module-wide (channel 0xFF).
    xput (expected, XDSPVirentolNetlist::C_moduleNumberOffset, { 2, 2, 2 });
    xput (expected, XDSPVirentolNetlist::C_channelNumberOffset, { 0, 1, 0xFF });
    xput (expected, XDSPVirentolNetlist::C_auxNumberOffset, { 0, 0, 0 });
    xput (expected, XDSPVirentolNetlist::C_paramNumberOffset, { 1, 1, 2 });
    expected[XDSPVirentolNetlist::C_modTypeOffset] = 3;
    expected[XDSPVirentolNetlist::C_modTypeOffset + 1] = 3;
    expected[XDSPVirentolNetlist::C_modTypeOffset + 2] = 3;
    xput (expected, XDSPVirentolNetlist::C_defaultValueOffset, { 0xFFFF, 0xFF9C, 0, 250, 0, 0 });

    // Module tables in component-ID order: names, perm IDs, dynamic (sequence) IDs.
    xputBytes (expected, XDSPVirentolNetlist::C_moduleNameOffset, "VIN_____VGAIN___VOUT____", 24);
    xput (expected, XDSPVirentolNetlist::C_permIDOffset, { 1, 2, 3 });
    xput (expected, XDSPVirentolNetlist::C_dynamicIDOffset, { 0, 1, 2 });

    ASSERT_EQ (netlist->bufferSize, expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ ((int) netlist->XgetBuffer()[i], (int) expected[i]) << "byte " << i;

    EXPECT_EQ (schematic->audioIOBuffers, 22);
    EXPECT_EQ (schematic->logicIOBuffers, 3);
    EXPECT_EQ (netlist->hash.length(), 32);
}

TEST_F (VirentolChain, CompilingTwiceGivesIdenticalImages)
{
    XDSPVirentolNetlist::Ptr first, second;
    XDSPVirentolPreset::Ptr firstPresets, secondPresets;
    XDSPVirentol3rdPartyControlConfig::Ptr firstConfig, secondConfig;

    ASSERT_TRUE (XcompileVirentol (first, firstPresets, firstConfig)) << message;
    ASSERT_TRUE (XcompileVirentol (second, secondPresets, secondConfig)) << message;

    ASSERT_EQ (first->bufferSize, second->bufferSize);
    EXPECT_EQ (std::memcmp (first->XgetBuffer(), second->XgetBuffer(), first->bufferSize), 0);
    EXPECT_EQ (first->hash, second->hash);
    EXPECT_EQ (firstConfig->XgenerateHash(), secondConfig->XgenerateHash());
}

//==============================================================================
// Schematic-level cases

namespace
{
    class VirentolSchematic : public XCompileFixture
    {
    protected:
        void SetUp() override
        {
            XCompileFixture::SetUp();
            XmakeSchematic (QueltaDSPTypeVirentol);
        }

        bool XcompileNow()
        {
            status = QueltaResultStatusOkay;
            message.clear();
            return XcompileVirentol (netlist, presets, config);
        }

        XDSPVirentolNetlist::Ptr netlist;
        XDSPVirentolPreset::Ptr presets;
        XDSPVirentol3rdPartyControlConfig::Ptr config;
    };
}

TEST_F (VirentolSchematic, AnEmptySchematicCompilesAndItsSystemModulesStillWriteTheirParameters)
{
    auto* system = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 13, schematic.get(), nullptr));
    ASSERT_NE (system, nullptr);
    system->XreConstructIOPointsFromDefinition();
    system->componentID = 3;
    schematic->systemModule.reset (system);

    ASSERT_TRUE (XcompileNow()) << message;

    // No modules; buffer counts from the first free IDs (18 and 2).
    EXPECT_EQ (Xwords (netlist->XgetBuffer(), 3), (std::vector<int> { 0, 19, 0 }));
    EXPECT_EQ (schematic->audioIOBuffers, 19);
    EXPECT_EQ (schematic->logicIOBuffers, 3);
    EXPECT_EQ (Xwords (netlist->XgetBuffer() + XDSPVirentolNetlist::C_moduleNumberOffset, 1), (std::vector<int> { 3 }));
    EXPECT_EQ (Xwords (netlist->XgetBuffer() + XDSPVirentolNetlist::C_dynamicIDOffset, 1), (std::vector<int> { 511 }));
}

TEST_F (VirentolSchematic, OnlyTheFirstSeventyNamedProjectPresetsAreWritten)
{
    XProjectContainer project;
    schematic->parent = &project;
    auto* presetList = project.XgetPresetContainer();
    ASSERT_NE (presetList, nullptr);
    ASSERT_TRUE (presetList->XaddProjectPresetData (5, "Five", true));
    ASSERT_TRUE (presetList->XaddProjectPresetData (69, "Last", true));
    ASSERT_TRUE (presetList->XaddProjectPresetData (70, "Beyond", true));

    auto* unnamed = new XProjectPreset();
    unnamed->XobjectInitialize();
    unnamed->presetID = 7;
    presetList->XaddChild (unnamed);

    auto* module = XplaceModule (13, 1);

    for (int p : { 5, 7, 69, 70 })
        ASSERT_TRUE (module->XsetCurrentValueToPreset ((juce::uint16) p));

    netlist = new XDSPVirentolNetlist();
    netlist->XinitializeNetlistHeader (77, 1);
    presets = new XDSPVirentolPreset();
    presets->XinitializePresetHeader (77);

    // As the device does: every slot of the bank is open.
    for (int p = 0; p < 70; ++p)
        presets->XenablePreset ((juce::uint16) p, "P" + juce::String (p), false);

    config = new XDSPVirentol3rdPartyControlConfig();
    ASSERT_TRUE (schematic->XcompileSchematic (&device, netlist.get(), presets.get(), config.get(), status, message)) << message;
    schematic->parent = nullptr;

    auto firstValueEnabled = [this] (int p)
    {
        auto* block = presets->xgetBlock ((juce::uint16) p);
        return block != nullptr && ((const juce::uint8*) block->getData())[XDSPVirentolPreset::C_valueEnableOffset] == 0;
    };

    EXPECT_TRUE (firstValueEnabled (5));
    EXPECT_TRUE (firstValueEnabled (69));
    EXPECT_FALSE (firstValueEnabled (7)) << "a preset without a name is skipped";
}

TEST_F (VirentolSchematic, TheCoreDumpIsWrittenOnlyWithDSPDebugLogging)
{
    XLogCapture log ("dump");
    XplaceModule (13, 1);
    const auto dump = XSystemSetting::XgetApplicationDataFolder().getChildFile ("DSP_debug_0.txt");

    ASSERT_TRUE (XcompileNow()) << message;
    EXPECT_FALSE (dump.exists());
    EXPECT_FALSE (XSystemSetting::XgetApplicationDataFolder().getChildFile ("DSP_paramDebug.txt").exists());

    XSystemSetting::C_Singleton.LOG_DSP_DEBUG = true;
    ASSERT_TRUE (XcompileNow()) << message;
    ASSERT_TRUE (dump.existsAsFile());

    juce::StringArray lines;
    lines.addLines (dump.loadFileAsString());
    lines.removeEmptyStrings();
    EXPECT_EQ (lines.size(), (int) XDSPVirentolNetlist::C_blockSize / 4);
    EXPECT_EQ (lines[0], "0x00010013,");        // 1 module, 19 audio buffers
}

TEST_F (VirentolSchematic, MIPSAbove120PercentAreRefusedAndAbove100Asked)
{
    // One heavy module (4000 MIPS) on one core: 13 % + 400000 / L.
    struct Case { juce::uint32 limit; bool answerYes; bool compiles; const char* box; };
    const Case cases[] =
    {
        { 3922, true,  true,  "may result in unexpected performance" },     // 114.97 %
        { 3922, false, false, "may result in unexpected performance" },
        { 3571, true,  false, "Design MIPs is 125.007%" },
    };

    for (const auto& c : cases)
    {
        XmakeSchematic (QueltaDSPTypeVirentol);
        schematic->XsetDeviceResource (c.limit, {}, 8, 0, { 0 });
        XplaceModule (19, 1);

        XScriptedMessageBox boxes;
        boxes.XqueueAnswer (c.answerYes);
        EXPECT_EQ (XcompileNow(), c.compiles) << c.limit;
        ASSERT_EQ (boxes.shown.size(), 1u);
        EXPECT_TRUE (boxes.shown[0].message.contains (c.box)) << boxes.shown[0].message;
        EXPECT_EQ (status, c.compiles ? QueltaResultStatusOkay : QueltaResultStatusError);
    }
}

TEST_F (VirentolSchematic, MemoryAbove100PercentIsRefusedWithEveryKindsFigure)
{
    // One plain module (Data Mem A 10) on one core; 19 audio and 3 logic buffers reserve
    // 64 x 19 + 3 = 1219 words of Data Mem A, so the module's share is 10 / (limit - 1219).
    struct Case { juce::uint32 limit; bool compiles; const char* figure; };
    const Case cases[] =
    {
        { 1229, true,  nullptr },       // exactly 100 %: accepted
        { 1228, false, "111.111" },     // 10 of 9 words
        { 1227, false, "125" },
    };

    for (const auto& c : cases)
    {
        XmakeSchematic (QueltaDSPTypeVirentol);
        schematic->XsetDeviceResource (10000, { c.limit, 0, 0, 0, 0, 0, 0 }, 8, 0, { 0 });
        XplaceModule (13, 1);

        XScriptedMessageBox boxes;
        EXPECT_EQ (XcompileNow(), c.compiles) << c.limit << ": " << message;
        ASSERT_EQ (schematic->audioIOBuffers, 19);
        ASSERT_EQ (schematic->logicIOBuffers, 3);

        if (c.compiles)
        {
            EXPECT_TRUE (boxes.shown.empty());
            EXPECT_EQ (status, QueltaResultStatusOkay);
            EXPECT_DOUBLE_EQ (schematic->resourceUse[2], 100.0);
            continue;
        }

        ASSERT_EQ (boxes.shown.size(), 1u) << c.limit;
        EXPECT_EQ (boxes.shown[0].title, "Warning Detected.");
        EXPECT_EQ (boxes.shown[0].message,
                   juce::String ("Design memory requirement is higher than device maximum.\n\nDesign memory : Data Mem A ") + c.figure
                       + "% : Data Mem B 0% : Program Mem A 0% : Program Mem B 0% : Instruction Mem A 0% : Instruction Mem B 0%"
                         " : External Mem 0%\n\nThe MIPs required by this design is above the maximum recommended limit."
                         " Cannot load design into device.");
        EXPECT_EQ (message, "Design exceed device limit. Please reduce design and try again.\n");
        EXPECT_EQ (status, QueltaResultStatusError);
    }
}

TEST_F (VirentolSchematic, TheIOPinLimitIs1536PerCore)
{
    XaddModuleDefinition (R"(<DEFINITION ID="21" NAME="EMPTY___"><IO/></DEFINITION>)");
    schematic->XsetDeviceResource (10000000, {}, 8, 0, { 0 });

    // Eleven 64-channel modules (129 pins each) and one of 58 channels (117): 1536.
    for (int i = 0; i < 11; ++i)
        XplaceModule (13, 64);

    XplaceModule (13, 58);
    ASSERT_TRUE (XcompileNow()) << message;
    EXPECT_EQ (Xwords (netlist->XgetBuffer() + 4, 1), (std::vector<int> { 1536 }));

    XplaceModule (21);
    EXPECT_FALSE (XcompileNow());
    EXPECT_EQ (message, "Number of IO pins exceed system limit. Count is: 1537\n has reached the maximum: 1536\n");
}

TEST_F (VirentolSchematic, BadDesignsEndWithAnErrorAndAMessage)
{
    struct Case
    {
        const char* what;
        std::function<void()> build;
        const char* text;
    };

    const Case cases[] =
    {
        { "too large for the block",
          [this] { schematic->XsetDeviceResource (10000000, {}, 8, 0, { 0 });
                                      for (int i = 0; i < 16; ++i) XplaceModule (13, 64); },
          "Design is too large to fit into the device. Please reduce number of DSP modules.\n" },
        { "a module without definition",
          [this] { auto* m = XBaseObject::XcreateObject ((QueltaObjectID) 22, schematic.get(), nullptr);
                                      schematic->XaddChild (m); },
          "Internal Error. Code=SCH0002\n" },
        { "a processor without MIPS",
          [this] { schematic->XsetDeviceResource (0, {}, 0, 0, {}); XplaceModule (13, 1); },
          "Design exceed device limit. Please reduce design and try again.\n" },
        { "a system module of the other family",
          [this] { auto* m = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 13, schematic.get(), nullptr));
                                      m->XreConstructIOPointsFromDefinition();
                                      m->dspType = QueltaDSPTypeDevozi;
                                      schematic->hardwareModule.reset (m); },
          "Internal Error. Code=SCH0005\n" },
        { "a module of the other family",
          [this] { XplaceModule (13, 1)->dspType = QueltaDSPTypeDevozi; },
          "Internal Error. Code=SCH0006\n" },
        { "an unknown DSP type",
          [this] { schematic->dspType = 5; },
          "Internal Error. Code=SCH0009\n" },
    };

    for (const auto& c : cases)
    {
        XmakeSchematic (QueltaDSPTypeVirentol);
        XScriptedMessageBox boxes;
        c.build();
        EXPECT_FALSE (XcompileNow()) << c.what;
        EXPECT_EQ (status, QueltaResultStatusError) << c.what;
        EXPECT_EQ (message, c.text) << c.what;
        EXPECT_EQ (XCompilableComponent::C_audioIOBufferSequencePtr, nullptr) << c.what;
    }

    EXPECT_FALSE (schematic->XcompileSchematic (&device, nullptr, nullptr, nullptr, status, message));
    EXPECT_TRUE (message.endsWith ("Internal Error. Code=SCH0003\n"));
    EXPECT_FALSE (schematic->XcompileSchematic (nullptr, netlist.get(), presets.get(), config.get(), status, message));
    EXPECT_TRUE (message.endsWith ("Internal Error. Code=SCH0001\n"));
}

TEST_F (VirentolSchematic, AValidationIsADryRunWithoutDialogs)
{
    schematic->XsetDeviceResource (3571, {}, 8, 0, { 0 });
    XplaceModule (19, 1);
    XScriptedMessageBox boxes;

    EXPECT_TRUE (schematic->XvalidateSchematic (&device, status, message)) << message;
    EXPECT_TRUE (boxes.shown.empty());
    EXPECT_GT (schematic->resourceUse[0], 120.0);
    EXPECT_EQ (XCompilableComponent::C_audioIOBufferSequencePtr, nullptr);
}

//==============================================================================
// Module checks

TEST_F (VirentolSchematic, EveryUnsupportedModuleAddsItsLineAndIsMarkedInvalid)
{
    XmakeSchematic (QueltaDSPTypeDevozi);
    device.processor = "DEV_PROC";
    auto* first = XplaceModule (16, 1);
    auto* plain = XplaceModule (13, 1);
    auto* second = XplaceModule (17, 1);
    auto* third = XplaceModule (16, 1);
    first->XsetName ("First");

    EXPECT_FALSE (schematic->XvalidateDSPModules (&device, nullptr, message));

    juce::StringArray lines;
    lines.addLines (message);
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 3) << message;
    EXPECT_EQ (lines[0], "\"First\" -- DSP module type \"VIRONLY_ module\" is not supported by device model ");
    EXPECT_FALSE (first->valid);
    EXPECT_FALSE (second->valid);
    EXPECT_FALSE (third->valid);
    EXPECT_TRUE (plain->valid);
}

TEST_F (VirentolSchematic, TheSamplingRateIsCheckedOnDevoziCompilesAndOnEveryRevalidation)
{
    auto* module = XplaceModule (17, 1);
    module->XsetName ("Hall");
    schematic->samplingRate = 1;

    // A Virentol compile does not look at the rate; a revalidation does.
    EXPECT_TRUE (schematic->XvalidateDSPModules (&device, nullptr, message)) << message;
    EXPECT_TRUE (module->valid);
    EXPECT_FALSE (schematic->XreValidateDSPModule ("VIR_PROC", message));
    EXPECT_EQ (message, "\"Hall\" -- DSP module type \"NODEVOZ_ module\" is not supported for device sampling rate : "
                        + XSystemSetting::C_samplingRateName[1] + "\n");
    EXPECT_FALSE (module->valid);

    // An empty processor name supports nothing.
    message.clear();
    EXPECT_FALSE (schematic->XreValidateDSPModule ("", message));
    EXPECT_TRUE (message.contains ("is not supported by device model"));
}

TEST_F (VirentolSchematic, ModuleChecksWithoutADeviceAnswerAnInternalError)
{
    EXPECT_FALSE (schematic->XvalidateDSPModules (nullptr, nullptr, message));
    EXPECT_EQ (message, "Internal Error. Code=SCH0007\n");
}

TEST_F (VirentolSchematic, AModuleTypeOverItsPerCoreLimitOnTheLastCoreIsRefused)
{
    XplaceModule (15, 1);
    XplaceModule (15, 1);
    message = "Earlier reason\n";

    status = QueltaResultStatusOkay;
    netlist = new XDSPVirentolNetlist();
    netlist->XinitializeNetlistHeader (77, 1);
    presets = new XDSPVirentolPreset();
    config = new XDSPVirentol3rdPartyControlConfig();
    EXPECT_FALSE (schematic->XcompileSchematic (&device, netlist.get(), presets.get(), config.get(), status, message));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "Earlier reason\nToo Many DSP module of type :LIMITED_. Please reduce the number of DSP module of this type.\n");
}

TEST (SchematicNetlistLimits, ARecordMayEndJustBelowTheBlockLimitOfItsFamily)
{
    struct Case { int type; juce::uint32 position; bool overflow; };
    const Case cases[] = { { QueltaDSPTypeDevozi, 8187, false }, { QueltaDSPTypeDevozi, 8188, true },
                           { QueltaDSPTypeVirentol, 4091, false }, { QueltaDSPTypeVirentol, 4092, true },
                           { 7, 4092, true } };

    for (const auto& c : cases)
        EXPECT_EQ (XSchematicContainer::XisNetlistOverflow (c.type, c.position), c.overflow) << c.type << " " << c.position;
}
