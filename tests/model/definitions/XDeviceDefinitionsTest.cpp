#include "XDefinitionTestSupport.h"

using namespace HVTest;

//==============================================================================
TEST (XDeviceModelDefinition, LoadsTheTellingRow)
{
    auto model = XloadDefinition<XDeviceModelDefinition> (
        R"(<DEFINITION ID="240001" NAME="VIRENTOL-" BOOT_ID="0x2021" CPU_FW="5_4_2" ANALOG_FW="6:7" PANEL_FW="5:2"
                       PROXY_ID="300002" NV_GUI="410002" T_1="VIRENTOL-A0808" T_1="IGNORED" T_3="VIRENTOL-A1608"
                       IO_BOARD_T_1="600117" IO_BOARD_T_22="600139" IO_BOARD_T_23="600140"/>)");

    EXPECT_EQ ((int) model->modelID, 0x2021);
    EXPECT_EQ (model->cpuFirmwareVersion, "5_4_2");
    EXPECT_EQ (model->analogFirmwareVersion, "6:7");
    EXPECT_EQ (model->panelFirmwareVersion, "5:2");
    EXPECT_EQ (model->proxyObjectID, 300002);
    EXPECT_EQ (model->networkViewObjectID, 410002);
    EXPECT_EQ (model->modelTypeNames, juce::StringArray ({ "VIRENTOL-A0808", "VIRENTOL-A1608" }));
    EXPECT_EQ (model->cardTable[0], 0);
    EXPECT_EQ (model->cardTable[1], 600117);
    EXPECT_EQ (model->cardTable[22], 600139);
}

TEST (XDeviceModelDefinition, CardCodesOutsideTheTableAreNoCardWithAWarning)
{
    XLogCapture log ("card-codes");
    auto model = XloadDefinition<XDeviceModelDefinition> (R"(<DEFINITION ID="245001" NAME="M" IO_BOARD_T_5="600120"/>)");

    EXPECT_EQ (model->XgetCardDefinitionID (5), 600120);
    EXPECT_EQ (model->XgetCardDefinitionID (6), 0);
    EXPECT_FALSE (log.XcontainsLine ("out of range"));

    for (int code : { 23, -1, 255 })
        EXPECT_EQ (model->XgetCardDefinitionID (code), 0) << code;

    EXPECT_EQ (log.Xcount ("XDeviceModelDefinition->XgetCardDefinitionID: Card type code out of range: "), 3);
}

TEST (XDeviceProcessorDefinition, LimitsListsAndLow16Bits)
{
    auto processor = XloadDefinition<XDeviceProcessorDefinition> (
        R"(<DEFINITION ID="610008" NAME="DEVOZI_569_TL" NUM_OF_DSP_CORE="2" MAX_MIPS="600000"
                       MAX_MEM="41536 32762 14174 16384 0 14662 16777216 99" SAMPLE_RATES="0 1 " MAX_AUDIO_IO="32"
                       MAX_NETWORK_IO="64" MAX_LOGIC_IO="96" MAX_CONTROL_IO="96" MAX_TRIGGER_IO="64"
                       HW_MOD_ID="1025" HW_MOD_DEF="65531" SYS_MOD_DEF="70000"/>)");

    EXPECT_EQ (processor->coreCount, 2);
    EXPECT_EQ (processor->memoryLimits[6], 16777216);
    EXPECT_EQ (processor->samplingRates, juce::Array<int> ({ 0, 1, 0 }));
    EXPECT_EQ ((int) processor->hardwareModuleDefinition, 65531);
    EXPECT_EQ ((int) processor->systemModuleDefinition, 4464);
    EXPECT_EQ ((int) processor->maxTriggerIO, 64);

    struct MemoryCase { const char* text; juce::Array<int> expected; };
    const MemoryCase cases[] = { { "1 2", { 1, 2, 0, 0, 0, 0, 0 } }, { "1  2", { 1, 0, 2, 0, 0, 0, 0 } } };

    for (auto& c : cases)
    {
        auto p = XloadDefinition<XDeviceProcessorDefinition> (juce::String (R"(<DEFINITION ID="1" MAX_MEM=")") + c.text + "\"/>");
        EXPECT_EQ (juce::Array<int> (p->memoryLimits, 7), c.expected) << c.text;
        EXPECT_EQ (p->coreCount, 1) << "absent core count is 1";
    }

    EXPECT_EQ (XloadDefinition<XDeviceProcessorDefinition> (R"(<DEFINITION ID="1" NUM_OF_DSP_CORE="0"/>)")->coreCount, 0);
}

TEST (XIOBoardDefinition, PointRangesRatesAndAffiliates)
{
    auto dante = XloadDefinition<XIOBoardDefinition> (
        R"(<DEFINITION ID="600104" NAME="CARD_DANTE_N2x2_96K" CARD_MODULE_ID="65525" NUM_OF_POINTS="2" MIN_NUM_OF_POINTS="1" SUPPORT_RATE="1">
             <IO G_3_T_9_INOUT="1" G_3_T_2_IN="2" G_3_T_2_OUT="2"/></DEFINITION>)");
    EXPECT_EQ (dante->pointCountChoices, juce::Array<int> ({ 1, 2 }));
    EXPECT_EQ (dante->pointCountChoiceTexts, juce::StringArray ({ "1", "2" }));
    EXPECT_EQ (dante->supportedRate, 1);
    EXPECT_EQ (dante->XgetPointCount (3, 2, 0), 2);

    struct RangeCase { const char* attributes; unsigned int minimum; int choices; };
    const RangeCase cases[] = { { R"(NUM_OF_POINTS="8")", 8u, 0 }, { R"(MIN_NUM_OF_POINTS="4" NUM_OF_POINTS="4")", 4u, 0 },
                                { R"(MIN_NUM_OF_POINTS="0" NUM_OF_POINTS="8")", 0u, 0 }, { R"(MIN_NUM_OF_POINTS="9" NUM_OF_POINTS="8")", 9u, 0 },
                                { R"(MIN_NUM_OF_POINTS="1" NUM_OF_POINTS="64")", 1u, 64 } };

    for (auto& c : cases)
    {
        auto board = XloadDefinition<XIOBoardDefinition> (juce::String (R"(<DEFINITION ID="600001" )") + c.attributes + "/>");
        EXPECT_EQ (board->minPoints, c.minimum) << c.attributes;
        EXPECT_EQ (board->pointCountChoices.size(), c.choices) << c.attributes;
    }

    auto plain = XloadDefinition<XIOBoardDefinition> ("<DEFINITION ID=\"600119\" AFFELIATES=\"600122\n600123\" IOFIX=\"TRUE\" SKU=\"QX-4\"/>");
    EXPECT_EQ (plain->affiliates, juce::Array<int> ({ 600122, 600123 }));
    EXPECT_EQ (plain->cardModuleID, 9999999);
    EXPECT_EQ (plain->supportedRate, 4);
    EXPECT_TRUE (plain->fixedPoints);
    EXPECT_EQ (plain->orderCode, "QX-4");
    EXPECT_EQ (XloadDefinition<XIOBoardDefinition> (R"(<DEFINITION ID="1" AFFELIATES="600122  600123"/>)")->affiliates,
               juce::Array<int> ({ 600122, 0, 600123 }));

    auto repeated = XloadDefinition<XIOBoardDefinition> (R"(<DEFINITION ID="1"><IO G_3_T_5_OUT="4" G_3_T_5_OUT="2"/></DEFINITION>)");
    EXPECT_EQ (repeated->XgetPointCount (3, 5, 1), 4);
}

//==============================================================================
namespace
{
    /** A catalogue with cards at 48 kHz, 96 kHz and every rate, a non-card name, two device
        models and two processors. */
    class XCardBasedDefinitions : public XCatalogueFixture
    {
    protected:
        void SetUp() override
        {
            XCatalogueFixture::SetUp();
            ASSERT_TRUE (Xload (Xcatalogue().ioBoardLibrary, R"(
                <DEFINITION ID="600100" NAME="CARD_A" DESC="Card A"/>
                <DEFINITION ID="600101" NAME="CARD_B" DESC="Card B"/>
                <DEFINITION ID="600102" NAME="CARD_96" DESC="Only 96k" SUPPORT_RATE="1"/>
                <DEFINITION ID="600103" NAME="CARD_DANTE_N64x64_48K" DESC="Dante 64" SUPPORT_RATE="0"/>
                <DEFINITION ID="600104" NAME="CARD_DANTE_N32x32_96K" DESC="Dante 32" SUPPORT_RATE="1"/>)"));
            ASSERT_TRUE (Xload (Xcatalogue().dspLibrary, R"(<DEFINITION ID="5" NAME="NOT_A_CARD"/>)"));
            ASSERT_TRUE (Xload (Xcatalogue().deviceModelLibrary, R"(
                <DEFINITION ID="245001" NAME="DEVOZI-DSP-TL" BOOT_ID="0x5021" PROXY_ID="300007" NV_GUI="410008"/>
                <DEFINITION ID="245010" NAME="DANTE-" BOOT_ID="0x4001" PROXY_ID="300006"/>)"));
            ASSERT_TRUE (Xload (Xcatalogue().processorLibrary, R"(
                <DEFINITION ID="610000" NAME="NO_PROCESSOR" MAX_MEM="0 0 0 0 0 0 0" SAMPLE_RATES="0"/>
                <DEFINITION ID="610008" NAME="DEVOZI_569_TL" SAMPLE_RATES="0 1 2"/>)"));
        }

        static std::unique_ptr<XDevoziDeviceDefinition> xdevice (const juce::String& attributes)
        {
            return XloadDefinition<XDevoziDeviceDefinition> ("<DEFINITION ID=\"701037\" NAME=\"K7\" " + attributes + "/>");
        }
    };
}

TEST_F (XCardBasedDefinitions, SlotChoicesPerRateCountPositionsAcrossBothLists)
{
    auto device = xdevice (R"(SLOT_TYPE="CARD_A  CARD_96" SLOT_TYPE_1="NOSUCH CARD_B NOT_A_CARD" IOCARD_2="CARD_A" SLOT_TYPE_2="CARD_B"
                              IOCARD_3="NOT_A_CARD" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="4")");

    EXPECT_TRUE (device->slotsConfigurable);
    EXPECT_EQ (device->slotCount, 4);

    const auto& slot0at48 = device->XgetSlotChoices (0, 0);
    EXPECT_EQ (slot0at48.names, juce::StringArray ({ "", "CARD_A" }));
    EXPECT_EQ (slot0at48.texts, juce::StringArray ({ "None", "Card A" }));
    EXPECT_EQ (slot0at48.values, juce::Array<int> ({ 1, 2 }));

    const auto& slot0at96 = device->XgetSlotChoices (0, 1);
    EXPECT_EQ (slot0at96.names, juce::StringArray ({ "", "CARD_A", "CARD_96" }));
    EXPECT_EQ (slot0at96.values, juce::Array<int> ({ 1, 2, 4 })) << "the empty item keeps its position";

    // Slot 1: the common items at 0 to 2, then its own; unknown and non-card names are skipped.
    EXPECT_EQ (device->XgetSlotChoices (1, 0).names, juce::StringArray ({ "", "CARD_A", "CARD_B" }));
    EXPECT_EQ (device->XgetSlotChoices (1, 0).values, juce::Array<int> ({ 1, 2, 6 }));

    // A fixed card is the only choice; one that is no card shows "None".
    EXPECT_EQ (device->XgetSlotChoices (2, 2).names, juce::StringArray ({ "CARD_A" }));
    EXPECT_EQ (device->XgetSlotChoices (2, 2).texts, juce::StringArray ({ "Card A" }));
    EXPECT_EQ (device->XgetSlotChoices (3, 0).texts, juce::StringArray ({ "None" }));
    EXPECT_EQ (device->XgetDefaultSlotCard (2), "CARD_A");
    EXPECT_EQ (device->XgetSlotChoices (24, 0).names.size(), 0);
}

TEST_F (XCardBasedDefinitions, DanteChoicesAndDefaultsPerRate)
{
    auto device = xdevice (R"(DANTE_OPTION_AVAILABLE="TRUE" DANTE_TYPE="CARD_DANTE_N64x64_48K CARD_DANTE_N32x32_96K CARD_A"
                              DANTE_DEFAULT_TYPE="CARD_DANTE_N64x64_48K CARD_DANTE_N32x32_96K")");

    EXPECT_EQ (device->XgetDefaultDanteCard (0), "CARD_DANTE_N64x64_48K");
    EXPECT_EQ (device->XgetDefaultDanteCard (1), "CARD_DANTE_N32x32_96K");
    EXPECT_TRUE (device->XgetDefaultDanteCard (2).isEmpty());
    EXPECT_EQ (device->XgetDanteChoices (0).names, juce::StringArray ({ "", "CARD_DANTE_N64x64_48K", "CARD_A" }));
    EXPECT_EQ (device->XgetDanteChoices (0).values, juce::Array<int> ({ 1, 2, 4 }));
    EXPECT_EQ (device->XgetDanteChoices (1).names, juce::StringArray ({ "", "CARD_DANTE_N32x32_96K", "CARD_A" }));

    auto unavailable = xdevice (R"(DANTE_TYPE="CARD_DANTE_N64x64_48K")");
    EXPECT_EQ (unavailable->XgetDanteChoices (0).names.size(), 0);
}

TEST_F (XCardBasedDefinitions, ControlSettingsHardCodedCardsAndTheirDefaults)
{
    auto plain = xdevice ({});
    EXPECT_EQ (plain->controlDefinitionID, 9999999);
    EXPECT_EQ (plain->controlDriverType, 0);
    EXPECT_FALSE (plain->cardsHardCoded);

    auto coded = xdevice (R"(IOCARD_HARDCODE="600117 600118" CTL_MAP="TRUE" CTL_PCOL="2000000" CTL_DRIVER_TYPE="1" DANTE="TRUE")");
    EXPECT_TRUE (coded->cardsHardCoded);
    EXPECT_EQ (coded->hardCodedCards, juce::Array<int> ({ 600117, 600118 }));
    EXPECT_EQ (coded->controlDefinitionID, 2000000);
    EXPECT_TRUE (coded->controlMapping && coded->dante);
}

TEST_F (XCardBasedDefinitions, TheWriterWritesIdentityAndControlAndReadsBack)
{
    auto device = xdevice (R"(BOOT_ID="0x4001" MASTER_IO_CARD="CARD_A" CONF_MAP="TRUE" CTL_PCOL="4000001" CTL_DRIVER_TYPE="1"
                              PHYSICAL_MODEL="P&amp;M" SLOT_TYPE="CARD_A" IMAGE="x")");
    juce::MemoryOutputStream stream;
    ASSERT_TRUE (device->XupdateXML (&stream));
    EXPECT_EQ (XwrittenBytes (stream),
               R"( ID="701037" NAME="K7" DESC="" CAT1="" CAT2="" MANUFACTURER="" OEM="" REGION="" MASTER_IO_CARD="CARD_A" BOOT_ID="0x4001" PHYSICAL_MODEL="P&amp;M" CONF_MAP="TRUE" CTL_DRIVER_TYPE="1" CTL_PCOL="4000001")");

    auto back = XloadDefinition<XDevoziDeviceDefinition> ("<DEFINITION" + juce::String (XwrittenBytes (stream)) + "/>");
    EXPECT_EQ ((int) back->modelID, 0x4001);
    EXPECT_EQ (back->physicalModelName, "P&M");
    EXPECT_EQ (back->controlDefinitionID, 4000001);
    EXPECT_TRUE (back->configurationMapping);
    EXPECT_FALSE (back->controlMapping);

    device->modelID = 0x202a;
    device->masterCardName.clear();
    device->dante = true;
    juce::MemoryOutputStream second;
    ASSERT_TRUE (device->XupdateXML (&second));
    EXPECT_TRUE (juce::String (XwrittenBytes (second)).contains (R"( BOOT_ID="0x202a")"));
    EXPECT_FALSE (juce::String (XwrittenBytes (second)).contains ("MASTER_IO_CARD"));
    EXPECT_TRUE (juce::String (XwrittenBytes (second)).endsWith (R"( DANTE="TRUE")"));

    XFailingOutputStream failing (9);
    EXPECT_FALSE (device->XupdateXML (&failing));
}

TEST_F (XCardBasedDefinitions, CloningCopiesTheCardConfigurationAndLuaDefaults)
{
    auto source = xdevice (R"(SLOT_TYPE="CARD_A" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="2" DANTE="TRUE" IOCARD_HARDCODE="1")");
    XDevoziDeviceDefinition copy;
    source->XcloneObject (&copy);
    EXPECT_EQ (copy.XgetSlotChoices (0, 0), source->XgetSlotChoices (0, 0));
    EXPECT_EQ (copy.slotCount, 2);
    EXPECT_EQ (copy.hardCodedCards, source->hardCodedCards);
    source->XcloneObject (source.get());
    EXPECT_EQ (source->slotCount, 2);

    copy.definitionID = 4500001;
    copy.XinitDefinitionForLuaDriver();
    EXPECT_EQ ((int) copy.modelID, 0x4001);
    EXPECT_EQ (copy.controlDefinitionID, 4500001);
    EXPECT_EQ (copy.controlDriverType, 1);
    EXPECT_TRUE (copy.controlMapping);
    EXPECT_FALSE (copy.configurationMapping);
    EXPECT_EQ (copy.masterCardName, "CARD_CUSTOM_MASTER");
    EXPECT_EQ (copy.manufacturer, "User Defined");

    copy.XupdateDefinitionForLuaDriverSave();
    EXPECT_TRUE (copy.configurationMapping) << "follows the Dante flag";
}

TEST_F (XCardBasedDefinitions, DevoziDefinitionsResolveModelAndProcessor)
{
    XLogCapture log ("devozi-resolve");
    auto k7 = xdevice (R"(BOOT_ID="0x5021" PROCESSOR="DEVOZI_569_TL" FWTYPE="Devozi_xfw" NUM_IN="32" MAX_PHANTOM="8"
                          NETWORK_GPIO_AVAILABLE="TRUE" SERIES_MODEL="A &quot;B C&quot;" CHECK_CLOCK="TRUE" DSP_D_TYPE="1")");
    ASSERT_NE (k7->deviceModel, nullptr);
    EXPECT_EQ (k7->deviceModel->proxyObjectID, 300007);
    ASSERT_NE (k7->processor, nullptr);
    EXPECT_EQ (k7->XgetSupportedSamplingRates(), juce::Array<int> ({ 0, 1, 2 }));
    EXPECT_EQ (k7->firmwareType, QueltaFirmwareTypeDevoziXfw);
    EXPECT_EQ (k7->seriesModels, juce::StringArray ({ "A", "\"B C\"" }));
    EXPECT_TRUE (k7->checkClock && k7->networkGPIOAvailable);

    auto none = xdevice ({});
    EXPECT_EQ (none->processorName, "NO_PROCESSOR");
    ASSERT_NE (none->processor, nullptr);
    EXPECT_EQ (none->processor->maxMIPS, 0);
    EXPECT_EQ (none->deviceModel, nullptr);

    auto wrong = xdevice (R"(PROCESSOR="NOT_A_CARD" BOOT_ID="0x7777" FWTYPE="devozi_xfw")");
    EXPECT_EQ (wrong->processor, nullptr);
    EXPECT_EQ (wrong->deviceModel, nullptr);
    EXPECT_EQ (wrong->firmwareType, 0);
    EXPECT_TRUE (wrong->XgetSupportedSamplingRates().isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("XDevoziDeviceDefinition->XloadXML: cannot locate BootID for device= 701037 ID=30583"));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziDeviceDefinition->XloadXML: cannot locate Device Processor for device. Processor=NOT_A_CARD"));

    auto empty = xdevice (R"(PROCESSOR="")");
    EXPECT_TRUE (empty->processorName.isEmpty());
    EXPECT_EQ (empty->processor, nullptr);
}

TEST_F (XCardBasedDefinitions, LoadingTwiceFromTheSameElementGivesTheSameLists)
{
    auto element = Xelement (R"(<DEFINITION ID="701037" NAME="K7" SLOT_TYPE="CARD_A CARD_B" DANTE_OPTION_AVAILABLE="TRUE"
                                   DANTE_TYPE="CARD_DANTE_N64x64_48K" IOCARD_HARDCODE="600100" SERIES_MODEL="A B"/>)");
    XDevoziDeviceDefinition device;
    ASSERT_EQ (device.XloadXML (element.get()), 701037u);
    const auto slots = device.XgetSlotChoices (5, 0);
    const auto dante = device.XgetDanteChoices (0);

    ASSERT_EQ (device.XloadXML (element.get()), 701037u);
    EXPECT_EQ (device.XgetSlotChoices (5, 0), slots);
    EXPECT_EQ (device.XgetDanteChoices (0), dante);
    EXPECT_EQ (device.hardCodedCards.size(), 1);
    EXPECT_EQ (device.seriesModels.size(), 2);
}

TEST_F (XCardBasedDefinitions, VirentolDefinitionsReadTheirLimitsAndModel)
{
    XLogCapture log ("virentol");
    ASSERT_TRUE (Xload (Xcatalogue().deviceModelLibrary, R"(<DEFINITION ID="240001" NAME="VIRENTOL-" BOOT_ID="0x2021" PROXY_ID="300002"/>)"));

    auto device = XloadDefinition<XVirentolDeviceDefinition> (
        R"(<DEFINITION ID="200003" NAME="OLD_VIRENTOL-A1608" BOOT_ID="0x2021" PROCESSOR="VIRENTOL_469" COMPILE_TYPE="VIRENTOL_DSP"
                       MAX_DM="43520" MAX_PM="28000" MAX_EM="8388608" HW_MOD_DEF="65531" NUM_IN="70000" MUTE="FLASE" SAMPLE_RATE_48K="TRUE">
             <IO G_0_T_4_IN="16"/><DSP_IO G_0_T_4_OUT="8"/></DEFINITION>)");
    EXPECT_EQ (device->compileType, QueltaVirentolCompileTypeDSP);
    EXPECT_EQ (juce::Array<int> (device->memoryLimits, 7), juce::Array<int> ({ 43520, 0, 28000, 0, 0, 0, 8388608 }));
    EXPECT_EQ ((int) device->hardwareModuleDefinition, 65531);
    EXPECT_EQ ((int) device->numInputs, 4464);
    EXPECT_FALSE (device->mute);
    EXPECT_NE (device->deviceModel, nullptr);
    EXPECT_EQ (device->samplingRates, juce::Array<int> ({ 0 }));
    EXPECT_EQ (device->XgetPointCount (0, 4, 0), 16);
    EXPECT_EQ (device->XgetPointCount (0, 4, 1), 0) << "DSP_IO children add no points";
    EXPECT_EQ (device->controlDefinitionID, 9999999);

    EXPECT_EQ (XloadDefinition<XVirentolDeviceDefinition> (R"(<DEFINITION ID="1"/>)")->processorName, "NO_PROCESSOR");
    EXPECT_TRUE (XloadDefinition<XVirentolDeviceDefinition> (R"(<DEFINITION ID="1" PROCESSOR=""/>)")->processorName.isEmpty());
    EXPECT_EQ (XloadDefinition<XVirentolDeviceDefinition> (R"(<DEFINITION ID="1" COMPILE_TYPE="virentol_dsp"/>)")->compileType, 0);
    EXPECT_EQ (XloadDefinition<XVirentolDeviceDefinition> (R"(<DEFINITION ID="1" COMPILE_TYPE="DEVOZI_DSP"/>)")->compileType, 7);

    auto orphan = XloadDefinition<XVirentolDeviceDefinition> (R"(<DEFINITION ID="200100" BOOT_ID="0x3999"/>)");
    EXPECT_EQ (orphan->deviceModel, nullptr);
    EXPECT_EQ (log.Xcount ("XVirentolDeviceDefinition->XloadXML: cannot locate BootID for device= 200100 ID=14745"), 1);
    XloadDefinition<XVirentolDeviceDefinition> (R"(<DEFINITION ID="200101" BOOT_ID="0"/>)");
    EXPECT_EQ (log.Xcount ("cannot locate BootID"), 1);

    unsigned int id = 1;
    auto refused = XloadDefinition<XVirentolDeviceDefinition> (R"(<DEFINITION COMPILE_TYPE="VIRENTOL_DSP"/>)", &id);
    EXPECT_EQ (id, 0u);
    EXPECT_EQ (refused->compileType, 0);
}
