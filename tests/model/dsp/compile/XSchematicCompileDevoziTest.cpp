#include "XDSPCompileTestSupport.h"

#include "model/dsp/modules/XDSPActionTriggerCompilableComponent.h"
#include "model/core/XPropertyDataList.h"

using namespace HVTest;

namespace
{
    class DevoziCompile : public XCompileFixture
    {
    protected:
        void SetUp() override
        {
            XCompileFixture::SetUp();
            XmakeSchematic (QueltaDSPTypeDevozi);
            device.audio = 0;
            device.processor = "DEV_PROC";
        }

        /** The CPU component of the schematic, with channels inputs. */
        XDSPActionTriggerCompilableComponent* XsetCPU (int channels = 16)
        {
            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) 65517, schematic.get(), nullptr);
            auto* cpu = dynamic_cast<XDSPActionTriggerCompilableComponent*> (object);
            EXPECT_NE (cpu, nullptr);
            cpu->numInGroups = channels;
            cpu->XreConstructIOPointsFromDefinition();
            cpu->dspType = schematic->dspType;
            schematic->cpuModule.reset (cpu);
            return cpu;
        }

        static std::vector<int> XcoreWords (XDSPDevoziNetlist& netlist, int core, int from, int count)
        {
            return Xwords (netlist.XgetBuffer() + core * XDSPDevoziNetlist::C_blockSize + from, count);
        }

        static juce::String XparameterText (XDSPDevoziNetlist& netlist)
        {
            return juce::String::fromUTF8 ((const char*) netlist.parameterSection, (int) netlist.parameterWritePosition);
        }
    };

    using Words = std::vector<int>;
}

//==============================================================================
// Two cores

TEST_F (DevoziCompile, AWireToTheOutputCoreIsReMappedAndTheTriggerRecordsWritten)
{
    auto* plain = XplaceModule (13, 1);
    auto* output = XplaceModule (12);
    Xwire (plain, 0, output, 0);

    auto* cpu = XsetCPU();
    ASSERT_TRUE (cpu->XsetCurrentValue (7, 0, 0, 7, juce::var (1)));
    ASSERT_TRUE (cpu->XsetCurrentValue (7, 0, 0, 8, juce::var (0x0105)));
    ASSERT_TRUE (cpu->XsetCurrentValue (7, 1, 0, 7, juce::var (0)));     // trigger off: untouched
    ASSERT_TRUE (cpu->XsetCurrentValue (7, 1, 0, 8, juce::var (9)));

    XDSPDevoziNetlist::Ptr netlist;
    ASSERT_TRUE (XcompileDevozi (netlist)) << message;
    EXPECT_EQ (status, QueltaResultStatusOkay);

    // The plain module stays on core 0; the output module always ends on the last core.
    EXPECT_EQ (plain->coreNumber, 0);
    EXPECT_EQ (plain->compileWorkingID, 0);
    EXPECT_EQ (output->coreNumber, 1);
    EXPECT_EQ (output->compileWorkingID, 4096);

    // Core 0: the unwired input reads the reserved 4096 (mapped to itself), the output writes
    // 4098, entered in the re-map table because it leads to core 1.
    EXPECT_EQ (XcoreWords (*netlist, 0, 24, 6), (Words { 13, 1, 1, 0, 4096, 4098 }));
    // Core 1: each input before its hardware word; no card behind the points, so the second
    // reserved buffer 4097 stands in.
    EXPECT_EQ (XcoreWords (*netlist, 1, 24, 8), (Words { 12, 2, 2, 0, 4098, 4097, 4096, 4097 }));

    // Headers: one module and 3 or 5 IO pins each; 3 audio, logic and inter-core buffers
    // (highest ID - 4095).
    EXPECT_EQ (XcoreWords (*netlist, 0, 0, 8), (Words { 1, 3, 3, 0, 0, 0, 0, 3 }));
    EXPECT_EQ (XcoreWords (*netlist, 1, 0, 8), (Words { 1, 3, 5, 0, 0, 0, 0, 3 }));
    EXPECT_EQ (XcoreWords (*netlist, 0, 20, 1), (Words { 3 }));
    EXPECT_EQ (schematic->audioIOBuffers, 3);

    // Channel 0's trigger recalls preset 0x0105; channel 1's is off.
    const auto* triggers = netlist->actionTriggerSection;
    EXPECT_EQ (triggers[0], 1);
    EXPECT_EQ (triggers[1], 0x01);
    EXPECT_EQ (triggers[2], 0x05);
    EXPECT_EQ (triggers[3], 0xFF);
    EXPECT_EQ (triggers[255], 0xFF);

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (triggers[256 + i], 0xFF) << i;

    EXPECT_TRUE (XparameterText (*netlist).contains ("/DSP/PLAIN___/" + juce::String (plain->componentID) + "/3/255/0/1:7\r"))
        << XparameterText (*netlist);

    // A second compile of the same design gives the same image.
    XDSPDevoziNetlist::Ptr again;
    ASSERT_TRUE (XcompileDevozi (again)) << message;
    ASSERT_EQ (again->netlistSize, netlist->netlistSize);
    EXPECT_EQ (std::memcmp (again->XgetBuffer(), netlist->XgetBuffer(), netlist->netlistSize), 0);
}

TEST_F (DevoziCompile, FourDynamicBuffersGiveAnAudioBufferCountOfSix)
{
    auto* from = XplaceModule (13, 4);
    auto* to = XplaceModule (13, 4);

    for (int i = 0; i < 4; ++i)
        Xwire (from, i, to, i);

    XDSPDevoziNetlist::Ptr netlist;
    ASSERT_TRUE (XcompileDevozi (netlist)) << message;

    // 4098 to 4101 for the four wires: the next audio ID is 4101, 4101 - 4095 buffers.
    EXPECT_EQ (schematic->audioIOBuffers, 6);
    EXPECT_EQ (schematic->logicIOBuffers, 3);
}

TEST_F (DevoziCompile, ATriggerOnAChannelBeyondTheRecordAreaIsRefused)
{
    auto* cpu = XsetCPU (70);
    ASSERT_TRUE (cpu->XsetCurrentValue (7, 64, 0, 7, juce::var (1)));
    ASSERT_TRUE (cpu->XsetCurrentValue (7, 64, 0, 8, juce::var (2)));

    XDSPDevoziNetlist::Ptr netlist;
    EXPECT_FALSE (XcompileDevozi (netlist));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_TRUE (message.contains ("Internal Error. Code=SCH0008\n")) << message;
}

//==============================================================================
// Feedback

TEST_F (DevoziCompile, TheGridShowsPerCoreTheFiguresTheCompileStoresUntilTheNextChange)
{
    auto* plain = XplaceModule (13, 1);
    auto* output = XplaceModule (12);
    Xwire (plain, 0, output, 0);

    // Rows 44/45: MIPS of cores 1 and 2; 46/47: Data Mem A of cores 1 and 2.
    const auto grid = [this]
    {
        XPropertyDataList list;
        schematic->XloadPropertyAttributes (list, true, true);
        std::array<double, 4> figures {};

        for (int i = 0; i < 4; ++i)
        {
            auto* row = list.XgetPropertyData ((QueltaPropertyID) (44 + i));
            EXPECT_TRUE (row != nullptr && row->present) << 44 + i;
            figures[(size_t) i] = row != nullptr ? (double) row->value : -1.0;
        }

        return figures;
    };
    const auto stored = [this]
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (schematic->XupdateXMLAttribute (&stream, false, false));
        return stream.toString();
    };

    // While editing the design is shared evenly over the cores.
    auto shown = grid();
    EXPECT_DOUBLE_EQ (shown[0], shown[1]);
    EXPECT_DOUBLE_EQ (shown[2], shown[3]);

    XDSPDevoziNetlist::Ptr netlist;
    ASSERT_TRUE (XcompileDevozi (netlist)) << message;
    ASSERT_EQ (plain->coreNumber, 0);
    ASSERT_EQ (output->coreNumber, 1);

    // Each core its own figures, the ones the saved schematic carries.
    shown = grid();
    EXPECT_NE (shown[0], shown[1]);
    EXPECT_GT (shown[0], 0.0);
    EXPECT_GT (shown[1], 0.0);
    const auto text = stored();
    EXPECT_TRUE (text.contains (" MIPS=\"" + juce::String (shown[0]) + " " + juce::String (shown[1]) + "\"")) << text;
    EXPECT_TRUE (text.contains (" Memory1=\"" + juce::String (shown[2]) + " " + juce::String (shown[3]) + "\"")) << text;
    EXPECT_EQ (grid(), shown) << "reading them again changes nothing";

    // A change to the design shares it evenly again.
    XplaceModule (13, 2);
    shown = grid();
    EXPECT_DOUBLE_EQ (shown[0], shown[1]);
}

TEST_F (DevoziCompile, AModuleMovesOnWhenItsMemoryWouldFillTheCoreOrTheRestFitsTheCoresAfter)
{
    // Unwired modules in this order; 3 audio and 3 logic buffers reserve 64 x 3 + 3 = 195 words
    // of Data Mem A on each core, leaving "available" for the modules (each plain module 10,
    // the heavy one none). With the heavy module first, core 0 is past its MIPS share at once:
    // a plain module then moves on when 1.1 x the memory still to place fits the core after.
    struct Case { const char* name; bool heavyFirst; juce::uint32 available; std::vector<int> cores; };
    const Case cases[] =
    {
        { "20 + 10 stays below 21", false, 21, { 0, 0 } },
        { "20 + 10 reaches 20", false, 20, { 0, 1 } },
        { "1.1 x 20 does not fit 21, 1.1 x 10 does", true, 21, { 0, 0, 1 } },
        { "1.1 x 20 fits 22", true, 22, { 0, 1, 1 } },
    };

    for (const auto& c : cases)
    {
        XmakeSchematic (QueltaDSPTypeDevozi);
        schematic->XsetDeviceResource (10000, { 195 + c.available, 0, 0, 0, 0, 0, 0 }, 8, 0, { 0 });
        std::vector<XDSPCompilableComponent*> modules;

        if (c.heavyFirst)
            modules.push_back (XplaceModule (19, 1));

        modules.push_back (XplaceModule (13, 1));
        modules.push_back (XplaceModule (13, 1));

        XScriptedMessageBox boxes;
        status = QueltaResultStatusOkay;
        message.clear();
        XDSPDevoziNetlist::Ptr netlist;
        ASSERT_TRUE (XcompileDevozi (netlist)) << c.name << ": " << message;
        ASSERT_EQ (schematic->audioIOBuffers, 3);
        ASSERT_EQ (schematic->logicIOBuffers, 3);

        std::vector<int> cores;
        double memory[2] = {};

        for (auto* module : modules)
        {
            cores.push_back (module->coreNumber);
            memory[module->coreNumber] += module->moduleDefinition->definitionID == 13 ? 10.0 : 0.0;
        }

        EXPECT_EQ (cores, c.cores) << c.name;

        // Each core's Data Mem A figure is what it holds of the available words.
        EXPECT_DOUBLE_EQ (schematic->resourceUse[2], memory[0] * 100.0 / c.available) << c.name;
        EXPECT_DOUBLE_EQ (schematic->resourceUse[9], memory[1] * 100.0 / c.available) << c.name;
    }
}

TEST_F (DevoziCompile, ALoopThroughTheFeedbackPathCompilesIntoBothCores)
{
    auto* plain = XplaceModule (13, 1);
    auto* feedback = XplaceModule<XDSPFeedbackModuleComponent> (64000, 1);
    Xwire (plain, 0, feedback, 0);
    Xwire (feedback, 0, plain, 0);

    // Without the feedback path the same loop is refused; through it the search stops.
    EXPECT_TRUE (feedback->XcheckLinkLoop (plain, false, 1));
    EXPECT_TRUE (plain->XcheckLinkLoop (plain, false, 2) == false);

    XDSPDevoziNetlist::Ptr netlist;
    ASSERT_TRUE (XcompileDevozi (netlist)) << message;

    // Source half on core 0 (pairs 128 + channel, output buffer), then the plain module; the
    // sink half on core 1 (input buffer, 128 + channel).
    EXPECT_EQ (XcoreWords (*netlist, 0, 24, 12), (Words { 150, 1, 1, 0, 128, 4098, 13, 1, 1, 0, 4098, 4099 }));
    EXPECT_EQ (XcoreWords (*netlist, 1, 24, 6), (Words { 150, 1, 1, 0, 4099, 128 }));

    // It counts as two modules, one on each core.
    EXPECT_EQ (XcoreWords (*netlist, 0, 0, 3), (Words { 2, 4, 6 }));
    EXPECT_EQ (XcoreWords (*netlist, 1, 0, 3), (Words { 1, 4, 3 }));
}

TEST_F (DevoziCompile, ALoopWithoutTheFeedbackPathEndsTheCompileWithAnInternalError)
{
    auto* a = XplaceModule (13, 1);
    auto* b = XplaceModule (13, 1);
    Xwire (a, 0, b, 0);
    Xwire (b, 0, a, 0);

    XDSPDevoziNetlist::Ptr netlist;
    EXPECT_FALSE (XcompileDevozi (netlist));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "Internal Error. Code=SCH0002\n");
    EXPECT_EQ (XCompilableComponent::C_audioIOBufferSequencePtr, nullptr);
}

//==============================================================================
// Limits and phantom power

TEST_F (DevoziCompile, MIPSAbove130PercentAreRefusedUnlessSuperUser)
{
    // One heavy module (4000 MIPS) does not fit core 0 and goes to core 1: 15 % + 400000 / L.
    struct Case { juce::uint32 limit; bool superUser; bool answerYes; bool compiles; int questions; int warnings; };
    const Case cases[] =
    {
        { 3636, false, true,  true,  1, 0 },     // 125 %: asked, Yes
        { 3636, false, false, false, 1, 0 },     // 125 %: asked, No
        { 3448, false, true,  false, 0, 1 },     // 131 %: refused
        { 3448, true,  true,  true,  1, 0 },     // 131 % as super user: asked
    };

    for (const auto& c : cases)
    {
        XmakeSchematic (QueltaDSPTypeDevozi);
        schematic->XsetDeviceResource (c.limit, {}, 8, 0, { 0 });
        XplaceModule (19, 1);
        XSystemSetting::C_Singleton.SUPER_USER = c.superUser;

        XScriptedMessageBox boxes;
        boxes.XqueueAnswer (c.answerYes);
        status = QueltaResultStatusOkay;
        message.clear();

        XDSPDevoziNetlist::Ptr netlist;
        EXPECT_EQ (XcompileDevozi (netlist), c.compiles) << c.limit << " " << message;
        EXPECT_EQ (status, c.compiles ? QueltaResultStatusOkay : QueltaResultStatusError);
        EXPECT_EQ (message.contains ("Design exceed device limit. Please reduce design and try again."), ! c.compiles);

        int questions = 0, warnings = 0;

        for (auto& shown : boxes.shown)
            (shown.title == "Warning Detected." ? warnings : questions) += 1;

        EXPECT_EQ (questions, c.questions) << c.limit;
        EXPECT_EQ (warnings, c.warnings) << c.limit;
    }
}

TEST_F (DevoziCompile, NinePhantomChannelsOfEightWarnAndTheCompileGoesOn)
{
    auto* dspDevice = XmakeDevice<XDevoziDSPDevice> (900100);
    std::unique_ptr<XDevoziDSPDevice> owner (dspDevice);
    dspDevice->XsetName ("Stage Rack");
    auto* cpu = XsetCPU();

    for (int count : { 8, 9 })
    {
        for (int channel = 0; channel < 16; ++channel)
            ASSERT_TRUE (cpu->XsetCurrentValue (7, (juce::uint8) channel, 0, 20, juce::var (channel < count ? 1 : 0)));

        XScriptedMessageBox boxes;
        status = QueltaResultStatusOkay;
        message.clear();

        XDSPDevoziNetlist::Ptr netlist (new XDSPDevoziNetlist());
        netlist->XinitializeNetlistHeader (88, 2);
        XDSPDevoziPreset::Ptr presets (new XDSPDevoziPreset());
        XDSPDevozi3rdPartyControlConfig::Ptr config (new XDSPDevozi3rdPartyControlConfig());
        ASSERT_TRUE (schematic->XcompileSchematic (dspDevice, netlist.get(), presets.get(), config.get(), status, message)) << message;

        EXPECT_DOUBLE_EQ (schematic->resourceUse[16], count * 100.0 / 8);

        if (count == 8)
        {
            EXPECT_EQ (status, QueltaResultStatusOkay);
            EXPECT_TRUE (boxes.shown.empty());
            continue;
        }

        EXPECT_EQ (status, QueltaResultStatusWarning);
        ASSERT_EQ (boxes.shown.size(), 1u);
        EXPECT_EQ (boxes.shown[0].message,
                   "Device Stage Rack\nEstimated phantom power usage exceeds device maximum of 100mA. To prevent device power "
                   "shutdown, please confirm that total connected microphone power draw is less than 100mA.");
    }
}
