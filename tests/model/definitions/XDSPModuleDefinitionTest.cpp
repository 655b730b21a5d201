#include "XDefinitionTestSupport.h"

#include "model/definitions/XDSPModuleDefinition.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XDSPModuleDefinition> xmodule (const juce::String& attributes, const juce::String& children = {})
    {
        unsigned int id = 0;
        auto module = XloadDefinition<XDSPModuleDefinition> ("<DEFINITION ID=\"5\" NAME=\"Level__0\" " + attributes + ">"
                                                             + children + "</DEFINITION>", &id);
        EXPECT_EQ (id, 5u);
        return module;
    }
}

TEST (XDSPModuleDefinition, ReadsFlagsListsAndFamilyFigures)
{
    auto module = xmodule (R"~(IS_SIGNAL_SOURCE="TRUE" IS_USE_AUX="TRUE" OBSOLETE="true" EXCLUSIVE_MOD_ID="53  55"
                              SUPPORTED_PROCESSOR="(A)(B)" EXCLUDED_SAMPLING_RATE="1 2" NO_PRESET="TRUE")~",
                           R"(<DSP_VIRENTOL_MIPS MIPS_BASE="10" MIPS_1_CH="20" MIPS_ADD_CH="5" CH_ONLY="TRUE" MEM_BASE="1 2 3"
                                                 MEM_1_CH="1 2 3 4 5 6 7 8" PER_CORE_LIMIT="4" UNKNOWN="x"/>
                              <dsp_devozi_mips MIPS_BASE="30" SINGLE_MIPS="TRUE" SINGLE_MIPS_GROUP="2" SINGLE_DM_GROUP="3" SINGLE_DM_BASE="9"/>)");

    EXPECT_TRUE (module->signalSource);
    EXPECT_TRUE (module->usesAux);
    EXPECT_FALSE (module->obsolete);
    EXPECT_TRUE (module->noPreset);
    EXPECT_EQ (module->exclusiveModuleIDs, juce::Array<int> ({ 53, 0, 55 }));

    const auto& virentol = module->resources[0];
    EXPECT_EQ (virentol.mipsBase, 10);
    EXPECT_EQ (virentol.mipsFirstChannel, 20);
    EXPECT_TRUE (virentol.channelOnly);
    EXPECT_EQ (virentol.perCoreLimit, 4);
    EXPECT_EQ (virentol.memoryBase[2], 3);
    EXPECT_EQ (virentol.memoryBase[3], 0);
    EXPECT_EQ (virentol.memoryFirstChannel[6], 7) << "an eighth number is ignored";

    const auto& devozi = module->resources[1];
    EXPECT_EQ (devozi.mipsBase, 30);
    EXPECT_TRUE (devozi.singleMips);
    EXPECT_EQ (devozi.singleMipsGroup, 2);
    EXPECT_EQ (devozi.singleMemoryGroup, 3);
    EXPECT_EQ (devozi.singleMemoryBase[0], 9);
}

TEST (XDSPModuleDefinition, ARepeatedFamilyElementSetsTheFiguresAgain)
{
    auto module = xmodule ({}, R"(<DSP_DEVOZI_MIPS MIPS_BASE="30" CH_ONLY="TRUE" MEM_BASE="1 2 3"/>
                                  <DSP_DEVOZI_MIPS MIPS_1_CH="7" MEM_BASE="8"/>)");
    EXPECT_EQ (module->resources[1].mipsBase, 0);
    EXPECT_FALSE (module->resources[1].channelOnly);
    EXPECT_EQ (module->resources[1].mipsFirstChannel, 7);
    EXPECT_EQ (module->resources[1].memoryBase[0], 8);
    EXPECT_EQ (module->resources[1].memoryBase[1], 2) << "entries without a new item keep their value";
}

TEST (XDSPModuleDefinition, BandsAndDelaysComeInRisingOrder)
{
    auto module = xmodule (R"(IS_MULTI_FREQUENCY="TRUE")",
                           R"(<DSP_FREQUENCY FRQ_31="TRUE" FRQ_10="TRUE" FRQ_15="TRUE" FRQ_33="TRUE"/>
                              <DSP_DELAY DELAY_8="TRUE" DELAY_1="TRUE"/>)");
    EXPECT_EQ (module->bandCounts, juce::Array<int> ({ 10, 15, 31 }));
    EXPECT_EQ (module->bandTexts, juce::StringArray ({ "10", "15", "31" }));
    EXPECT_EQ (module->delayChoices, juce::Array<int> ({ 1, 8 }));
}

TEST (XDSPModuleDefinition, ParametersAreKeptByTheirSignedLowByte)
{
    XLogCapture log ("module-parameters");
    auto module = xmodule ({}, R"(<CTL_PARAMETER ID="1" NAME="Ctl"/>
                                  <DSP_PARAMETER ID="3" NAME="Three"/>
                                  <DSP_PARAMETER ID="3" NAME="Again"/>
                                  <DSP_PARAMETER ID="200" NAME="Negative"/>
                                  <DSP_PARAMETER ID="300" NAME="Wrapped"/>
                                  <DSP_PARAMETER NAME="Zero"/>)");

    EXPECT_EQ (module->parameterNumbers, juce::Array<juce::int8> ({ 3, 44, 0, 1 })) << "DSP parameters first";
    EXPECT_EQ (module->XgetParameter (3)->name, "Three");
    EXPECT_EQ (module->XgetParameter (44)->name, "Wrapped");
    EXPECT_NE (dynamic_cast<XDSPParameterDefinition*> (module->XgetParameter (0)), nullptr);
    EXPECT_NE (dynamic_cast<XCTLParameterDefinition*> (module->XgetParameter (1)), nullptr);
    EXPECT_EQ (module->XgetParameter (200), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XDSPModuleDefinition->XloadXML: Duplicate parameter ID :3\r\n"));
    EXPECT_TRUE (log.XcontainsLine ("XDSPModuleDefinition->XloadXML: Duplicate parameter ID :-56\r\n"));
}

TEST (XDSPModuleDefinition, ProcessorFilter)
{
    auto supported = xmodule (R"~(SUPPORTED_PROCESSOR="(A)(B)" EXCLUDED_PROCESSOR="(A)")~");
    EXPECT_TRUE (supported->XisModuleSupportByProcessor ("A"));
    EXPECT_FALSE (supported->XisModuleSupportByProcessor ("AB"));
    EXPECT_FALSE (supported->XisModuleSupportByProcessor ("a"));
    EXPECT_FALSE (supported->XisModuleSupportByProcessor ({}));

    auto excluded = xmodule (R"~(EXCLUDED_PROCESSOR="(A)")~");
    EXPECT_FALSE (excluded->XisModuleSupportByProcessor ("A"));
    EXPECT_TRUE (excluded->XisModuleSupportByProcessor ("B"));

    auto open = xmodule ({});
    EXPECT_TRUE (open->XisModuleSupportByProcessor ("ANY"));
    EXPECT_FALSE (open->XisModuleSupportByProcessor ({}));
}

TEST (XDSPModuleDefinition, RateFilterIsASubstringTest)
{
    for (auto* text : { "1 2", "12" })
    {
        auto module = xmodule (juce::String ("EXCLUDED_SAMPLING_RATE=\"") + text + "\"");
        EXPECT_TRUE (module->XisModuleSupportSamplingRate (0)) << text;
        EXPECT_FALSE (module->XisModuleSupportSamplingRate (1)) << text;
        EXPECT_FALSE (module->XisModuleSupportSamplingRate (2)) << text;
    }

    EXPECT_TRUE (xmodule ({})->XisModuleSupportSamplingRate (2));
}

TEST (XDSPModuleDefinition, AnInvalidModuleReadsNothingMore)
{
    unsigned int id = 1;
    auto module = XloadDefinition<XDSPModuleDefinition> (R"(<DEFINITION IS_SIGNAL_SOURCE="TRUE"><DSP_PARAMETER ID="1"/></DEFINITION>)", &id);
    EXPECT_EQ (id, 0u);
    EXPECT_FALSE (module->signalSource);
    EXPECT_TRUE (module->parameters.empty());
}

//==============================================================================
TEST (XAWDSPModuleDefinition, ParametersByNumberAndByFirstHandle)
{
    XLogCapture log ("aw-parameters");
    unsigned int id = 0;
    auto module = XloadDefinition<XAWDSPModuleDefinition> (
        R"(<DEFINITION ID="2068" NAME="AW_SCALER" CHANNEL_PARAM="trimGain">
             <AW_DSP_PARAMETER ID="0" HANDLE="trimGain" NAME="First"/>
             <AW_DSP_PARAMETER ID="1" HANDLE="trimGain" NAME="Second"/>
             <AW_DSP_PARAMETER ID="1" HANDLE="other" NAME="Duplicate"/>
           </DEFINITION>)", &id);

    EXPECT_EQ (id, 2068u);
    EXPECT_EQ (module->channelParameter, "trimGain");
    EXPECT_EQ (module->parameterNumbers, juce::Array<juce::int8> ({ 0, 1 }));
    EXPECT_EQ (module->XgetParameterByHandle ("trimGain")->name, "First");
    EXPECT_EQ (module->XgetParameterByHandle ("other"), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XAWDSPModuleDefinition->XloadXML: Duplicate parameter ID :1"));
}

TEST (XAWDSPModuleDefinition, WithoutIDTheParametersAreReadButTheLibraryDropsIt)
{
    XLogCapture log ("aw-invalid");
    XAWDSPDefinitionLibrary library;
    EXPECT_FALSE (library.XloadLibraryXMLText (XlibraryText (R"(<DEFINITION NAME="X"><AW_DSP_PARAMETER ID="0" HANDLE="h"/></DEFINITION>)"), "aw"));
    EXPECT_TRUE (log.XcontainsLine ("XAWDSPDefinitionLibrary->xloadComponentDefinition: Invalid definition detected!! Skipping definition!"));
    library.XcleanupLibraries();

    auto module = XloadDefinition<XAWDSPModuleDefinition> (R"(<DEFINITION CHANNEL_PARAM="c"><AW_DSP_PARAMETER ID="0" HANDLE="h"/></DEFINITION>)");
    EXPECT_EQ (module->parameters.size(), 1u);
    EXPECT_TRUE (module->channelParameter.isEmpty());
}
