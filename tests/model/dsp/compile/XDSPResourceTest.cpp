#include "XDSPCompileTestSupport.h"

using namespace HVTest;

namespace
{
    using Limits = std::array<juce::uint32, 7>;

    class ModuleResource : public XCompileFixture
    {
    protected:
        void SetUp() override
        {
            XCompileFixture::SetUp();
            XmakeSchematic (QueltaDSPTypeVirentol);
        }
    };
}

//==============================================================================
// Module figures

TEST_F (ModuleResource, MIPSFollowChannelsAuxesAndTheSamplingRate)
{
    struct Case { int channels; int auxes; int rate; juce::uint32 mips; };
    const Case cases[] =
    {
        { 1, 0, 0, 150 },   // single: MIPS_1_CH + MIPS_BASE
        { 4, 0, 0, 210 },   // 50 + 100 + 3 x 20
        { 4, 0, 1, 420 },
        { 4, 0, 2, 840 },
        { 4, 2, 0, 290 },   // f = 4 x 2 = 8: 50 + 100 + 7 x 20
    };

    for (const auto& c : cases)
    {
        auto* module = XplaceModule (13, c.channels);
        module->numOutGroups = c.auxes;
        module->XcalculateModuleResource (10000, Limits { 20000, 0, 0, 0, 0, 0, 0 }, c.rate);
        EXPECT_EQ (module->mipsAmount, c.mips) << c.channels << " channels, " << c.auxes << " auxes, rate " << c.rate;
        EXPECT_DOUBLE_EQ (module->mipsShare, c.mips * 100.0 / 10000.0);
    }
}

TEST_F (ModuleResource, MemoryIsRaisedToAnEvenAmountAndExternalMemoryFollowsTheRate)
{
    XaddModuleDefinition (R"(<DEFINITION ID="20" NAME="ODDMEM__"><IO G_1_T_0_IN="1" IN_1_TO_64="TRUE"/>)"
                          R"(<DSP_VIRENTOL_MIPS MEM_BASE="15 0 0 0 0 0 5" MEM_1_CH="0 0 0 0 0 0 0"/></DEFINITION>)");
    auto* module = XplaceModule (20, 1);

    module->XcalculateModuleResource (10000, Limits { 100, 0, 0, 0, 0, 0, 100 }, 0);
    EXPECT_EQ (module->memoryAmount[0], 16u);
    EXPECT_EQ (module->memoryAmount[6], 6u);
    EXPECT_DOUBLE_EQ (module->memoryUse[0], 16.0);

    module->XcalculateModuleResource (10000, Limits { 100, 0, 0, 0, 0, 0, 100 }, 2);
    EXPECT_EQ (module->memoryAmount[0], 16u);       // only external memory follows the rate
    EXPECT_EQ (module->memoryAmount[6], 20u);
}

TEST_F (ModuleResource, TableModulesOutsideTheirTablesKeepTheirFiguresAndLog)
{
    XaddModuleDefinition (R"(<DEFINITION ID="125" NAME="RMCOMB__"><IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"/>)"
                          R"(<DSP_VIRENTOL_MIPS MIPS_HARDCODE="TRUE" DM_HARDCODE="TRUE"/></DEFINITION>)");
    XaddModuleDefinition (R"(<DEFINITION ID="65" NAME="FIR_____"><IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"/>)"
                          R"(<DSP_DEVOZI_MIPS MIPS_HARDCODE="TRUE" DM_HARDCODE="TRUE" CH_ONLY="TRUE"/></DEFINITION>)");

    auto* combiner = XplaceModule (125, 32);
    combiner->XcalculateModuleResource (10000, Limits {}, 0);
    EXPECT_EQ (combiner->mipsAmount, 172200u);
    EXPECT_EQ (combiner->memoryAmount[0], 8378u);

    XLogCapture log;
    combiner->numInGroups = 33;
    combiner->XcalculateModuleResource (10000, Limits {}, 0);
    EXPECT_EQ (combiner->mipsAmount, 172200u);
    EXPECT_TRUE (log.XcontainsLine ("Room combiner exceed number of channels :33"));

    auto* fir = XplaceModule (65, 2);
    fir->dspType = QueltaDSPTypeDevozi;

    struct Case { int bands; juce::uint32 mips; juce::uint32 dataMemory; juce::uint32 programMemory; };
    const Case cases[] = { { 1, 2 * 4578, 2 * 147, 2 * 134 }, { 12, 2 * 131554, 2 * 4115, 2 * 4102 },
                           { 13, 2 * 131554, 2 * 4115, 2 * 4102 },      // kept from the run before
                           { 0, 2 * 131554, 2 * 4115, 2 * 4102 } };

    for (const auto& c : cases)
    {
        fir->bandCount = c.bands;
        fir->XcalculateModuleResource (10000, Limits {}, 0);
        EXPECT_EQ (fir->mipsAmount, c.mips) << c.bands;
        EXPECT_EQ (fir->memoryAmount[0], c.dataMemory) << c.bands;
        EXPECT_EQ (fir->memoryAmount[2], c.programMemory) << c.bands;
    }

    EXPECT_TRUE (log.XcontainsLine ("FIR exceed number of Frequency Band :13"));
    EXPECT_TRUE (log.XcontainsLine ("FIR exceed number of Frequency Band :0"));
}

//==============================================================================
// Schematic totals

TEST_F (ModuleResource, TheBaseLoadIsTruncatedFromTheSinglePrecisionFactor)
{
    EXPECT_EQ ((juce::uint32) (10000 * XSchematicContainer::XgetBaseLoadFactor (QueltaDSPTypeVirentol)), 1299u);
    EXPECT_EQ ((juce::uint32) (10000 * XSchematicContainer::XgetBaseLoadFactor (QueltaDSPTypeDevozi)), 1500u);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[0], 12.99);
}

TEST_F (ModuleResource, AGroupSharesItsMIPSUntilThePerCoreLimitStartsANewAllocation)
{
    // Two grouped modules count 150 once: 1299 + 150.
    XplaceModule (14, 1);
    XplaceModule (14, 1);
    schematic->resourcesDirty = true;
    juce::MemoryOutputStream ignored;
    schematic->XupdateXMLAttribute (&ignored, false, false);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[0], (1299 + 150) * 100.0 / 10000.0);

    // Two modules limited to one per allocation: the second starts a new one and counts again.
    XmakeSchematic (QueltaDSPTypeVirentol);
    XplaceModule (15, 1);
    XplaceModule (15, 1);
    schematic->resourcesDirty = true;
    schematic->XupdateXMLAttribute (&ignored, false, false);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[0], (1299 + 300) * 100.0 / 10000.0);
}

TEST_F (ModuleResource, BuffersThatFillTheFirstMemoryKindCountAsOverTheLimit)
{
    // 8 default audio buffers take 512 words of Data Mem A; a limit of 500 leaves nothing.
    schematic->XsetDeviceResource (10000, { 500, 0, 0, 0, 0, 0, 0 }, 8, 0, { 0 });
    XplaceModule (13, 1);
    schematic->resourcesDirty = true;
    juce::MemoryOutputStream ignored;
    schematic->XupdateXMLAttribute (&ignored, false, false);

    EXPECT_TRUE (std::isfinite (schematic->resourceUse[2]));
    EXPECT_GT (schematic->resourceUse[2], 100.0);
}

TEST_F (ModuleResource, DeviceResourceTakesTheFirstAllowedRateWhenTheSchematicsIsNotAllowed)
{
    schematic->samplingRate = 2;
    schematic->XsetDeviceResource (10000, { 20000, 0, 0, 0, 0, 0, 0 }, 8, 0, { 0, 1 });
    EXPECT_EQ (schematic->samplingRate, 0);

    schematic->samplingRate = 1;
    schematic->XsetDeviceResource (10000, { 20000, 0, 0, 0, 0, 0, 0 }, 8, 0, {});
    EXPECT_EQ (schematic->samplingRate, 1);
}
