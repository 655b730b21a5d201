#include "XDefinitionTestSupport.h"

#include "model/controls/graph/XControlGraphComponent.h"
#include "model/core/XObjectFactory.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/identities/parameter/XControlGraphID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/core/connectivity/QueltaIOType.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

#include "HVBinaryData.h"

#include <map>
#include <set>

using namespace HVTest;

// The embedded DSP module catalogue against the figures its description states, and against the
// IDs, points and parameters that the module model, the compiler and the processor panel rely on.

namespace
{
    /** The listed module names in document order, each run with the ID range it must lie in. */
    struct XListedModules
    {
        const char* names;
        unsigned int firstID, lastID;
    };

    const XListedModules C_listedModules[] =
    {
        { "GENERIC0", 66000, 66000 },
        { "DSP_IN_0 DSP_OUT0 USERDSP0 ANALOG_0 SYSTEM_0 CPU____0 ACardIn0 ACardOu0 DCardIn0 DCardOu0 LCardIn0 LCardOu0 "
          "CCardIn0 LTCardO0 CORANLG0 CORSYS10 CORCPU_0 CORSYS20 AES_CIn0 AES_COu0 USB_CIn0 USB_COu0 NL_CdIn0 NL_CdOu0 "
          "NC_CdIn0 NC_CdOu0 SerIn__0 SerOut_0 RCardOu0 KPLANLG0 AUREL_A0", 65499, 65534 },
        { "AFB____0", 64000, 64000 },
        { "RMSMtr_0 InAnlg_0 OutAnlg0 Level__0 Mute___0 Pol____0 Comp___0 Expand_0 MatrixM0 GEQ____0 PEQ____0 HSF____0 "
          "LSF____0 APF1___0 APF2___0 HPF24__0 LPF24__0 HPF48__0 LPF48__0 Sine___0 Sweep__0 White__0 Pink___0 Ducker_0 "
          "AFS____0 Limit__0 DEQ____0 ADCNG__0 Router_0 GATEAM_0 GAINSAM0 AGC____0 AEC48_20 CANEC480 LrMix__0 LcrMix_0 "
          "PriSel_0 Summer_0 InNet__0 OutNet_0 FIR____0 CUSTFIR0 DOLBYIN0 SPLGS__0 SPLCS InLog__0 OutLog_0 AGEQ___0 "
          "AGEQCAL0 NG_____0 OutSel_0 VCA____0 CFADER_0 CLn_Log0 CLog_Ln0 CRAMP__0 CINVERT0 CTHDET_0 CRDET__0 CSCALE_0 "
          "CMETER_0 CAUDCV_0 LOGMUTE0 CTOLOG_0 LOGTOC_0 NoiseM_0 THDF___0 THDA___0 NoiseS_0 LSMGT__0 MM_IOP_0 SCComp_0 "
          "SCExp__0 InACor_0 OutACor0 InLCor_0 OutLCor0 Trim___0 CorTrig0 InCCor_0 OutCCor0 SoloM__0 ROOM_C_0 VOICEM_0 "
          "LBC1__0 LBC2__0 APF2SP_0", 1, 157 },
        { "D10ms__0 D50ms__0 D100ms_0 D500ms_0 D1s____0 D2s____0", 1001, 1006 },
        { "AND____0 OR_____0 NOT____0 NAND___0 NOR____0 XOR____0 XNOR___0 SRFF___0 LDELAY_0 LMETER_0 LMUX___0 LDEMUX_0 "
          "LDECODE0 LENCODE0 LCOUNT_0 LDELAYH0 LLATCH_0 LMOMENT0 LRADIO_0 LMOHOLD0 SRFFP__0", 512, 535 },
    };

    /** How many modules each ID band holds. */
    const struct { unsigned int firstID, lastID; int modules; } C_bands[] =
    {
        { 1, 157, 89 }, { 512, 535, 21 }, { 1001, 1006, 6 }, { 64000, 64000, 1 }, { 65499, 65534, 36 }, { 66000, 66000, 1 }
    };

    /** IDs that the module model and the compiler fix. */
    const std::pair<unsigned int, const char*> C_fixedIDs[] =
    {
        { 3, "InAnlg_0" }, { 4, "OutAnlg0" }, { 5, "Level__0" }, { 12, "GEQ____0" }, { 53, "AEC48_20" }, { 55, "CANEC480" },
        { 63, "InNet__0" }, { 64, "OutNet_0" }, { 65, "FIR____0" }, { 66, "CUSTFIR0" }, { 73, "InLog__0" }, { 74, "OutLog_0" },
        { 116, "InACor_0" }, { 117, "OutACor0" }, { 118, "InLCor_0" }, { 119, "OutLCor0" }, { 121, "CorTrig0" },
        { 122, "InCCor_0" }, { 123, "OutCCor0" }, { 125, "ROOM_C_0" }, { 1001, "D10ms__0" }, { 1006, "D2s____0" },
        { 64000, "AFB____0" }, { 65517, "CORCPU_0" }, { 65520, "LTCardO0" }, { 65529, "CPU____0" }
    };

    /** The card modules: input and output card IDs (0: the kind has none) and their hardware point type. */
    const struct { unsigned int inputID, outputID; int pointType; } C_cardKinds[] =
    {
        { 65527, 65526, 14 }, { 65515, 65514, 14 }, { 65513, 65512, 14 }, { 65521, 0, 16 }, { 65523, 65522, 15 },
        { 0, 65505, 15 }, { 65507, 65506, 15 }, { 65525, 65524, 14 }, { 65511, 65510, 15 }, { 65509, 65508, 16 },
        { 0, 65520, 15 }
    };

    /** The parameters that the processor panel pages bind, by module and number, with their names. */
    const std::tuple<const char*, int, const char*> C_panelParameters[] =
    {
        { "Level__0", 0, "Gain" }, { "Mute___0", 0, "Mute" }, { "Pol____0", 0, "Invert" },
        { "D500ms_0", 0, "Delay" }, { "D500ms_0", 61, "Bypass" }, { "D50ms__0", 0, "Delay" },
        { "HPF48__0", 0, "Type" }, { "HPF48__0", 1, "Frequency" }, { "HPF48__0", 2, "Slope" }, { "HPF48__0", 61, "Bypass" },
        { "LPF48__0", 0, "Type" }, { "LPF48__0", 2, "Slope" }, { "LPF48__0", 61, "Bypass" },
        { "LSF____0", 0, "EQ Level" }, { "LSF____0", 1, "Frequency" }, { "LSF____0", 2, "Bandwidth" }, { "LSF____0", 61, "ByPass" },
        { "HSF____0", 0, "EQ Level" }, { "HSF____0", 61, "ByPass" },
        { "PEQ____0", 0, "EQ Level" }, { "PEQ____0", 1, "Frequency" }, { "PEQ____0", 2, "Bandwidth" }, { "PEQ____0", 3, "ByPass" },
        { "PEQ____0", 61, "Module Bypass" },
        { "APF2SP_0", 0, "Frequency" }, { "APF2SP_0", 1, "Bandwidth" }, { "APF2SP_0", 2, "Bypass" },
        { "Comp___0", 0, "Threshold" }, { "Comp___0", 1, "Attack" }, { "Comp___0", 2, "Release" }, { "Comp___0", 3, "Ratio" },
        { "Comp___0", 61, "Bypass" }, { "MatrixM0", 4, "Crosspoint Level" }, { "MatrixM0", 5, "Crosspoint On" },
        { "InACor_0", 1, "Mute" }, { "InACor_0", 5, "Level" },
        { "DEQ____0", 1, "Channel Bypass" }, { "DEQ____0", 2, "Type of Filter" }, { "DEQ____0", 3, "Level" },
        { "DEQ____0", 4, "Frequency" }, { "DEQ____0", 5, "Bandwidth" }, { "DEQ____0", 6, "Filter Bypass" },
        { "DEQ____0", 7, "Compander Threshold" }, { "DEQ____0", 8, "Attack Time" }, { "DEQ____0", 9, "Release Time" },
        { "DEQ____0", 10, "Comp/Exp Ratio" }, { "DEQ____0", 11, "Read Active Ratio" }, { "DEQ____0", 15, "User Mode" },
        { "DEQ____0", 62, "Module Bypass" },
    };

    class XDSPCatalogue : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            for (auto id : xcatalogue().dspLibrary.XgetDefinitionIDList())
                if (auto* module = dynamic_cast<XDSPModuleDefinition*> (xcatalogue().dspLibrary.XgetDefinition (id)))
                    modules.push_back (module);
        }

        void TearDown() override
        {
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        static XDefinitionLibraryManager& xcatalogue()   { return XDefinitionLibraryManager::C_Singleton; }

        static XDSPModuleDefinition* xmodule (unsigned int id)
        {
            return dynamic_cast<XDSPModuleDefinition*> (xcatalogue().dspLibrary.XgetDefinition (id));
        }

        static XDSPModuleDefinition* xmodule (const char* name)
        {
            return dynamic_cast<XDSPModuleDefinition*> (xcatalogue().dspLibrary.XgetDefinition (juce::String (name)));
        }

        static std::unique_ptr<juce::XmlElement> xresource (const char* resourceName)
        {
            int size = 0;
            const auto* data = HVBinaryData::getNamedResource (resourceName, size);
            return data == nullptr ? nullptr : juce::parseXML (juce::String::fromUTF8 (data, size));
        }

        std::vector<XDSPModuleDefinition*> modules;
    };
}

TEST_F (XDSPCatalogue, EveryListedModuleExistsWithinItsIDRange)
{
    std::set<juce::String> listed;

    for (auto& run : C_listedModules)
    {
        for (auto& name : juce::StringArray::fromTokens (run.names, false))
        {
            listed.insert (name);
            auto* module = xmodule (name.toRawUTF8());
            ASSERT_NE (module, nullptr) << name;
            EXPECT_GE (module->definitionID, run.firstID) << name;
            EXPECT_LE (module->definitionID, run.lastID) << name;
        }
    }

    EXPECT_EQ (listed.size(), 147u);
    EXPECT_EQ (modules.size(), 155u);

    // The seven unlisted modules are hidden entries with eight-character names of their own.
    for (auto* module : modules)
        if (listed.count (module->name) == 0)
            EXPECT_TRUE (module->hidden && module->name.length() == 8) << module->name;

    for (auto& band : C_bands)
    {
        int count = 0;

        for (auto* module : modules)
            count += (module->definitionID >= band.firstID && module->definitionID <= band.lastID) ? 1 : 0;

        EXPECT_EQ (count, band.modules) << band.firstID;
    }

    int hiddenInPalette = 0, eightCharacterNames = 0, withoutParameters = 0;

    for (auto* module : modules)
    {
        hiddenInPalette += (module->definitionID <= 157 && module->hidden) ? 1 : 0;
        eightCharacterNames += module->name.length() == 8 ? 1 : 0;
        withoutParameters += module->parameterNumbers.isEmpty() ? 1 : 0;
        EXPECT_LE (module->parameterNumbers.size(), 32) << module->name;
    }

    EXPECT_EQ (hiddenInPalette, 26);
    EXPECT_EQ (eightCharacterNames, 152);
    EXPECT_EQ (withoutParameters, 40);
}

TEST_F (XDSPCatalogue, IDsThatTheModuleModelFixes)
{
    for (auto& [id, name] : C_fixedIDs)
    {
        auto* module = xmodule (id);
        ASSERT_NE (module, nullptr) << id;
        EXPECT_EQ (module->name, name) << id;
    }

    // The Devozi CPU component: presets for the whole module, the trigger per logic input channel,
    // all held by the processor and left alone while a preset is applied.
    auto* cpu = xmodule (65517u);
    ASSERT_NE (cpu, nullptr);
    EXPECT_EQ (cpu->parameterNumbers, juce::Array<juce::int8> ({ 0, 6, 7, 8 }));
    const std::tuple<int, const char*, int, int, int> cpuParameters[] =
    {
        { 0, "Preset Number", XParameterDefinition::policyModule, 0, 200 },
        { 6, "Update Preset", XParameterDefinition::policyModule, 0, 200 },
        { 7, "Trigger Type", XParameterDefinition::policyChannel, 0, 1 },
        { 8, "Preset No.", XParameterDefinition::policyChannel, -1, 199 },
    };

    for (auto& [number, name, policy, minimum, maximum] : cpuParameters)
    {
        auto* parameter = cpu->XgetParameter (number);
        ASSERT_NE (parameter, nullptr) << number;
        EXPECT_EQ (parameter->name, name);
        EXPECT_EQ (parameter->duplicatePolicy, policy) << name;
        EXPECT_EQ ((int) parameter->moduleType, 7) << name;
        EXPECT_EQ (parameter->minimum, minimum) << name;
        EXPECT_EQ (parameter->maximum, maximum) << name;
    }

    EXPECT_EQ (cpu->inputChoices.getLast(), 64);

    // Preset buttons bind parameter 0 of the CPU module at module type 7 for the whole module, on
    // either family (the Virentol module's name is exchanged for the Devozi one on Devozi devices).
    for (auto* name : { "CPU____0", "CORCPU_0" })
    {
        auto* presets = xmodule (name)->XgetParameter (0);
        ASSERT_NE (presets, nullptr) << name;
        EXPECT_EQ ((int) presets->moduleType, 7) << name;
        EXPECT_EQ (presets->duplicatePolicy, XParameterDefinition::policyModule) << name;
        EXPECT_EQ (presets->maximum, 200) << name;
    }

    // Band options: the FIR taps settings, the room combiner's groups.
    juce::Array<int> taps, groups;

    for (int n = 1; n <= 12; ++n)
        taps.add (n);

    for (int n = 1; n <= 32; ++n)
        groups.add (n);

    for (auto id : { 65u, 66u, 125u })
    {
        auto* module = xmodule (id);
        ASSERT_NE (module, nullptr);
        EXPECT_TRUE (module->multiFrequency) << id;
        EXPECT_EQ (module->bandCounts, id == 125u ? groups : taps) << id;

        for (auto& figures : module->resources)
            EXPECT_TRUE (figures.channelOnly && figures.mipsFixed && figures.memoryFixed) << id;
    }

    auto* coefficients = dynamic_cast<XDSPParameterDefinition*> (xmodule (66u)->XgetParameter (6));
    ASSERT_NE (coefficients, nullptr);
    EXPECT_EQ (coefficients->valueType, (int) QueltaValueDataTypeBinary);
    EXPECT_EQ (coefficients->duplicatePolicy, XParameterDefinition::policyModule);
    EXPECT_EQ ((int) coefficients->moduleType, 0);

    // The feedback path is both a source and an output, one audio point each way per channel, 1 to 16 channels.
    auto* feedback = xmodule (64000u);
    ASSERT_NE (feedback, nullptr);
    EXPECT_TRUE (feedback->signalSource && feedback->signalOutput);
    EXPECT_EQ (feedback->XgetPointCount (1, 0, 0), 1);
    EXPECT_EQ (feedback->XgetPointCount (1, 0, 1), 1);
    EXPECT_EQ (feedback->inputChoices.getFirst(), 1);
    EXPECT_EQ (feedback->inputChoices.getLast(), 16);
}

TEST_F (XDSPCatalogue, EveryModuleIsOneTheFactoryCreatesWithTheClassOfItsKind)
{
    for (auto* module : modules)
    {
        auto* row = XObjectFactory::XfindRow ((int) module->definitionID);
        ASSERT_NE (row, nullptr) << module->name;
        EXPECT_EQ (row->outcome, XObjectFactory::Outcome::create) << module->name;
    }

    auto className = [] (unsigned int id) { return juce::String (XObjectFactory::XfindRow ((int) id)->className); };

    for (auto& kind : C_cardKinds)
        for (auto id : { kind.inputID, kind.outputID })
            if (id != 0)
                EXPECT_TRUE (className (id).endsWith ("CardComponent")) << id;

    for (auto id : { 3u, 4u, 63u, 64u, 73u, 74u, 116u, 117u, 118u, 119u, 121u, 122u, 123u })
        EXPECT_TRUE (className (id).endsWith ("IOModuleComponent")) << id;

    EXPECT_EQ (className (65517), "XDSPActionTriggerCompilableComponent");
    EXPECT_EQ (className (64000), "XDSPFeedbackModuleComponent");
}

TEST_F (XDSPCatalogue, CardModulesPairInputAndOutputCardsWithHardwarePoints)
{
    for (auto& kind : C_cardKinds)
    {
        for (auto id : { kind.inputID, kind.outputID })
        {
            if (id == 0)
                continue;

            auto* card = xmodule (id);
            ASSERT_NE (card, nullptr) << id;
            const bool input = id == kind.inputID;

            EXPECT_TRUE (card->hidden && card->physicalIO && card->noPreset) << id;
            EXPECT_EQ (card->signalSource, input) << id;
            // An input card brings the device's inputs in, so its hardware points are outputs.
            EXPECT_EQ (card->XgetPointCount (1, kind.pointType, input ? 1 : 0), 1) << id;
            EXPECT_EQ (card->XgetPointCount (1, kind.pointType, input ? 0 : 1), 0) << id;

            for (int type = 0; type < 14; ++type)
                EXPECT_FALSE (card->XisTypeUsed (type)) << id << " type " << type;
        }
    }

    EXPECT_EQ (xmodule (65520u)->inputChoices, juce::Array<int> ({ 2, 4, 6, 8, 10, 12, 14, 16, 24, 32, 48, 64 }));
    EXPECT_NE (xmodule (65527u)->XgetParameter (0), nullptr);
    EXPECT_EQ (xmodule (65527u)->XgetParameter (0)->name, "Gain");
    EXPECT_EQ (xmodule (65527u)->XgetParameter (1)->name, "Phantom Power");
    EXPECT_EQ (xmodule (65522u)->XgetParameter (0)->name, "Logic Output Mode");

    // IO boards name the card module of their direction; processors name their fixed modules.
    for (auto id : xcatalogue().ioBoardLibrary.XgetDefinitionIDList())
    {
        auto* board = dynamic_cast<XIOBoardDefinition*> (xcatalogue().ioBoardLibrary.XgetDefinition (id));

        if (board == nullptr || board->cardModuleID == 9999999)
            continue;

        auto* card = xmodule ((unsigned int) board->cardModuleID);
        ASSERT_NE (card, nullptr) << board->name;
        EXPECT_TRUE (card->physicalIO && card->hidden) << board->name;

        if (board->name.contains ("_IN_"))
            EXPECT_TRUE (card->signalSource) << board->name;
        else if (board->name.contains ("_OUT_"))
            EXPECT_FALSE (card->signalSource) << board->name;
    }

    auto* devozi = dynamic_cast<XDeviceProcessorDefinition*> (xcatalogue().processorLibrary.XgetDefinition (juce::String ("DEVOZI_569_TL")));
    ASSERT_NE (devozi, nullptr);
    EXPECT_EQ (xmodule ((unsigned int) devozi->hardwareModuleDefinition)->name, "CORANLG0");
    EXPECT_EQ (xmodule ((unsigned int) devozi->systemModuleDefinition)->name, "CORSYS10");
    EXPECT_EQ (xmodule ((unsigned int) devozi->cpuModuleDefinition)->name, "CORCPU_0");
}

TEST_F (XDSPCatalogue, DevoziIOModulesHaveALocalAndAHardwarePointPerChannel)
{
    // (ID, local point type, hardware point type, source)
    const std::tuple<unsigned int, int, int, bool> ioModules[] =
    {
        { 116, 0, 14, true }, { 117, 0, 14, false }, { 118, 1, 15, true }, { 119, 1, 15, false },
        { 121, 1, 15, false }, { 122, 6, 16, true }, { 123, 6, 16, false }
    };

    for (auto& [id, local, hardware, source] : ioModules)
    {
        auto* module = xmodule (id);
        ASSERT_NE (module, nullptr) << id;
        EXPECT_TRUE (module->hidden && module->physicalIO) << id;
        EXPECT_EQ (module->signalSource, source) << id;
        EXPECT_EQ (module->XgetPointCount (1, hardware, source ? 0 : 1), 1) << id;
        EXPECT_EQ (module->XgetPointCount (1, local, source ? 1 : 0), 1) << id;
    }

    for (auto id : { 3u, 4u, 63u, 64u, 73u, 74u })
        EXPECT_TRUE (xmodule (id)->hidden && xmodule (id)->physicalIO) << id;
}

TEST_F (XDSPCatalogue, ParameterCountsAsDescribed)
{
    std::map<int, int> policies;
    int parameters = 0, named = 0, largestNameIndex = 0, largestNumber = 0;

    for (auto* module : modules)
    {
        for (auto number : module->parameterNumbers)
        {
            auto* parameter = module->XgetParameter (number);
            ASSERT_NE (parameter, nullptr);
            ++parameters;
            ++policies[parameter->duplicatePolicy];
            largestNumber = juce::jmax (largestNumber, (int) number);

            if (parameter->valueNamesOn)
            {
                ++named;
                EXPECT_FALSE (parameter->valueNames.empty()) << module->name << " " << parameter->name;

                if (! parameter->valueNames.empty())
                    largestNameIndex = juce::jmax (largestNameIndex, parameter->valueNames.rbegin()->first);
            }

            EXPECT_LE (parameter->minimum, parameter->maximum) << module->name << " " << parameter->name;
            EXPECT_GT (parameter->step, 0) << module->name << " " << parameter->name;

            if (parameter->valueType == QueltaValueDataTypeInteger || parameter->valueType == QueltaValueDataTypeBoolean)
            {
                const int fallback = (int) parameter->defaultValue;
                EXPECT_TRUE (fallback >= parameter->minimum && fallback <= parameter->maximum) << module->name << " " << parameter->name;
                EXPECT_EQ ((parameter->maximum - parameter->minimum) % parameter->step, 0) << module->name << " " << parameter->name;
            }
            EXPECT_NE (parameter->duplicatePolicy, (int) XParameterDefinition::policyNone) << module->name << " " << parameter->name;

            // A module whose values carry an aux needs it declared, and a per-aux parameter has no meaning without one.
            if (parameter->duplicatePolicy >= XParameterDefinition::policyAux)
                EXPECT_TRUE (module->usesAux) << module->name << " " << parameter->name;
        }
    }

    EXPECT_EQ (parameters, 620);
    EXPECT_EQ (policies[XParameterDefinition::policyModule], 404);
    EXPECT_EQ (policies[XParameterDefinition::policyChannel], 120);
    // The parametric EQ's five band parameters are per band of the whole module.
    EXPECT_EQ (policies[XParameterDefinition::policyChannelAux], 49);
    EXPECT_EQ (policies[XParameterDefinition::policyAux], 46);
    EXPECT_EQ (policies[XParameterDefinition::policyAuxChannel0], 1);
    EXPECT_EQ (named, 96);
    EXPECT_EQ (largestNameIndex, 256);
    EXPECT_LE (largestNumber, 79);

    int awParameters = 0, awLargestNumber = 0;

    for (auto id : xcatalogue().awdspLibrary.XgetDefinitionIDList())
    {
        auto* module = dynamic_cast<XAWDSPModuleDefinition*> (xcatalogue().awdspLibrary.XgetDefinition (id));
        ASSERT_NE (module, nullptr);
        awParameters += module->parameterNumbers.size();

        for (auto number : module->parameterNumbers)
        {
            awLargestNumber = juce::jmax (awLargestNumber, (int) number);
            auto* parameter = dynamic_cast<XAWDSPParameterDefinition*> (module->XgetParameter (number));
            ASSERT_NE (parameter, nullptr);
            EXPECT_TRUE (parameter->duplicatePolicy == XParameterDefinition::policyModule
                         || parameter->duplicatePolicy == XParameterDefinition::policyChannel) << module->name << " " << parameter->name;
            EXPECT_EQ (module->XgetParameterByHandle (parameter->handle), parameter) << module->name << " " << parameter->handle;
        }

        if (module->channelParameter.isNotEmpty())
            EXPECT_NE (module->XgetParameterByHandle (module->channelParameter), nullptr) << module->name;
    }

    EXPECT_EQ (awParameters, 34);
    EXPECT_EQ (awLargestNumber, 18);
}

TEST_F (XDSPCatalogue, ElementAndRestrictionCountsAsDescribed)
{
    auto root = xresource ("QueltaDSPComponentConf_xml");
    ASSERT_NE (root, nullptr);
    auto* library = root->getChildByName ("LIBRARY");
    ASSERT_NE (library, nullptr);

    int definitions = 0, withIO = 0, withBothFamilies = 0, frequencies = 0, delays = 0;
    int excluded = 0, emptyExcluded = 0, supported = 0;
    std::vector<unsigned int> rateExcluded;

    for (auto* definition : library->getChildWithTagNameIterator ("DEFINITION"))
    {
        ++definitions;
        withIO += definition->getChildByName ("IO") != nullptr ? 1 : 0;
        withBothFamilies += (definition->getChildByName ("DSP_VIRENTOL_MIPS") != nullptr
                             && definition->getChildByName ("DSP_DEVOZI_MIPS") != nullptr) ? 1 : 0;
        frequencies += definition->getChildByName ("DSP_FREQUENCY") != nullptr ? 1 : 0;
        delays += definition->getChildByName ("DSP_DELAY") != nullptr ? 1 : 0;

        for (auto* attribute : { "EXCLUDED_PROCESSOR", "SUPPORTED_PROCESSOR" })
        {
            if (! definition->hasAttribute (attribute))
                continue;

            const auto text = definition->getStringAttribute (attribute);
            const int names = text.retainCharacters ("(").length();
            (juce::String (attribute) == "SUPPORTED_PROCESSOR" ? supported : excluded) += 1;
            emptyExcluded += text.isEmpty() ? 1 : 0;

            if (text.isNotEmpty())
                EXPECT_TRUE (names >= 1 && names <= 8) << definition->getStringAttribute ("NAME") << " " << attribute;
        }

        if (definition->getStringAttribute ("EXCLUDED_SAMPLING_RATE") == "1 2")
            rateExcluded.push_back ((unsigned int) definition->getIntAttribute ("ID"));
    }

    EXPECT_EQ (definitions, 155);
    EXPECT_EQ (withIO, 152);
    EXPECT_EQ (withBothFamilies, 154);
    EXPECT_EQ (frequencies, 11);
    EXPECT_EQ (delays, 6);
    EXPECT_EQ (excluded, 48);
    EXPECT_EQ (emptyExcluded, 2);
    EXPECT_EQ (supported, 9);

    // The two echo cancellers run at 48 kHz only and exclude each other.
    ASSERT_EQ (rateExcluded.size(), 2u);
    EXPECT_EQ (xmodule (rateExcluded[0])->exclusiveModuleIDs, juce::Array<int> ({ (int) rateExcluded[1] }));
    EXPECT_EQ (xmodule (rateExcluded[1])->exclusiveModuleIDs, juce::Array<int> ({ (int) rateExcluded[0] }));

    for (auto id : { 53u, 55u })
        for (auto& figures : xmodule (id)->resources)
            EXPECT_TRUE (figures.perCoreLimit > 0 && figures.singleMips && figures.singleMipsGroup != 0
                         && figures.singleMemoryGroup != 0) << id;
}

TEST_F (XDSPCatalogue, TheProcessorAndRateFiltersRestrictPlacement)
{
    // (module, processor, may run it)
    const std::tuple<const char*, const char*, bool> placements[] =
    {
        { "DEQ____0", "VIRENTOL_469", false }, { "DEQ____0", "TONVAR_469", false }, { "DEQ____0", "DEVOZI_569_TL", true },
        { "InACor_0", "VIRENTOL_469N", false }, { "InACor_0", "DEVOZI_569_MJ", true },
        { "DOLBYIN0", "VIRENTOL_469DOLBY", true }, { "DOLBYIN0", "VIRENTOL_469", false }, { "DOLBYIN0", "DEVOZI_569_TL", false },
        { "AEC48_20", "VIRENTOL_469AEC", true }, { "AEC48_20", "VIRENTOL_469", false },
        { "KPLANLG0", "DEVOZI_569_KPL", true }, { "KPLANLG0", "DEVOZI_569_TL", false },
        { "Level__0", "VIRENTOL_369", true }, { "Level__0", "DEVOZI_569_MV", true },
        { "SoloM__0", "VIRENTOL_469", true }, // an empty exclusion list excludes nothing
    };

    for (auto& [name, processor, allowed] : placements)
    {
        auto* module = xmodule (name);
        ASSERT_NE (module, nullptr) << name;
        EXPECT_EQ (module->XisModuleSupportByProcessor (processor), allowed) << name << " on " << processor;
    }

    auto* aec = xmodule ("AEC48_20");
    EXPECT_TRUE (aec->XisModuleSupportSamplingRate (QueltaDSPSamplingRate48KHz));
    EXPECT_FALSE (aec->XisModuleSupportSamplingRate (QueltaDSPSamplingRate96KHz));
    EXPECT_FALSE (aec->XisModuleSupportSamplingRate (QueltaDSPSamplingRate192KHz));
    EXPECT_TRUE (xmodule ("DEQ____0")->XisModuleSupportSamplingRate (QueltaDSPSamplingRate192KHz));
}

TEST_F (XDSPCatalogue, PanelBoundParametersCarryTheirNumbersAndChoices)
{
    for (auto& [moduleName, number, parameterName] : C_panelParameters)
    {
        auto* module = xmodule (moduleName);
        ASSERT_NE (module, nullptr) << moduleName;
        auto* parameter = module->XgetParameter (number);
        ASSERT_NE (parameter, nullptr) << moduleName << " " << number;
        EXPECT_EQ (parameter->name, parameterName) << moduleName << " " << number;
    }

    EXPECT_EQ (xmodule ("LPF48__0")->XgetParameter (0)->choiceTexts, juce::StringArray ({ "None", "Butter", "Link R", "Bessel" }));
    EXPECT_EQ (xmodule ("LPF48__0")->XgetParameter (2)->choiceTexts, juce::StringArray ({ "6", "12", "18", "24", "30", "36", "42", "48" }));
    EXPECT_EQ (xmodule ("DEQ____0")->XgetParameter (2)->choiceTexts, juce::StringArray ({ "BPF", "LSF/LPF", "HSF/HPF" }));
    EXPECT_EQ (xmodule ("DEQ____0")->XgetParameter (15)->choiceTexts,
               juce::StringArray ({ "Comp Above", "Comp Below", "Exp Above", "Exp Below" }));
    EXPECT_EQ (xmodule ("D500ms_0")->XgetParameter (0)->XgetDisplayValue (xmodule ("D500ms_0")->XgetParameter (0)->maximum), 500.0);
    EXPECT_EQ (xmodule ("APF2SP_0")->XgetParameter (1)->XgetDisplayValue (xmodule ("APF2SP_0")->XgetParameter (1)->maximum), 4.0);
    EXPECT_TRUE (xmodule ("DEQ____0")->multiFrequency);
    EXPECT_TRUE (xmodule ("DEQ____0")->bandCounts.contains (8));
    EXPECT_TRUE (xmodule ("PEQ____0")->bandCounts.contains (8));
}

TEST_F (XDSPCatalogue, TheOneModuleWithDefinedParametersHasAValueFileThatFitsIt)
{
    std::vector<XDSPModuleDefinition*> defined;

    for (auto* module : modules)
        if (module->definedParameters)
            defined.push_back (module);

    ASSERT_EQ (defined.size(), 1u);
    auto* module = defined.front();

    // A new module must start with the dimensions of the file, or the import refuses it.
    EXPECT_EQ (module->inputChoices.getFirst(), 1);
    EXPECT_TRUE (module->outputChoices.isEmpty());
    ASSERT_TRUE (module->multiFrequency);
    EXPECT_EQ (module->bandCounts.getFirst(), 8);

    const auto resourceName = module->name + "_Param_xml";
    auto root = xresource (resourceName.toRawUTF8());
    ASSERT_NE (root, nullptr) << resourceName;
    auto* header = root->getChildByName ("QUELTA_HEADER");
    ASSERT_NE (header, nullptr);
    EXPECT_EQ (header->getIntAttribute ("XML_TYPE"), 12);

    auto* values = root->getChildByName ("DSP_PARAMETER");
    ASSERT_NE (values, nullptr);
    EXPECT_EQ (values->getStringAttribute ("DSP_DEF_NAME"), module->name);
    EXPECT_EQ (values->getIntAttribute ("NUM_IN_GROUP"), 1);
    EXPECT_EQ (values->getIntAttribute ("NUM_OUT_GROUP"), 0);
    EXPECT_EQ (values->getIntAttribute ("NUM_AUX"), 8);
    ASSERT_EQ (values->getNumChildElements(), 1);
    auto* preset = values->getChildByName ("PRESET");
    ASSERT_NE (preset, nullptr);
    EXPECT_EQ (preset->getIntAttribute ("ID"), 1000);
    EXPECT_EQ (preset->getIntAttribute ("DEF_ID"), 230000);

    // Every value is a key that the module's current values hold: its parameter, the parameter's
    // module type, and the channel and aux its policy gives one channel and eight auxes.
    std::set<std::tuple<int, int, int, int>> keys;

    for (auto* value : preset->getChildWithTagNameIterator ("DSP_V"))
    {
        const int number = value->getIntAttribute ("P"), channel = value->getIntAttribute ("C"), aux = value->getIntAttribute ("A");
        auto* parameter = module->XgetParameter (number);
        ASSERT_NE (parameter, nullptr) << number;
        EXPECT_EQ (value->getIntAttribute ("MT"), (int) parameter->moduleType) << number;
        EXPECT_EQ (value->getIntAttribute ("VT"), parameter->valueType) << number;

        const int raw = value->getIntAttribute ("V");
        EXPECT_TRUE (raw >= parameter->minimum && raw <= parameter->maximum) << number << " " << raw;

        switch (parameter->duplicatePolicy)
        {
            case XParameterDefinition::policyModule:     EXPECT_TRUE (channel == 255 && aux == 0) << number; break;
            case XParameterDefinition::policyChannelAux: EXPECT_TRUE (channel == 0 && aux >= 0 && aux < 8) << number; break;
            default: ADD_FAILURE() << "policy " << parameter->duplicatePolicy << " of parameter " << number;
        }

        EXPECT_TRUE (keys.emplace (value->getIntAttribute ("MT"), channel, aux, number).second) << number << " " << aux;
    }

    EXPECT_EQ (keys.size(), 54u);

    int expected = 0;

    for (auto number : module->parameterNumbers)
        expected += module->XgetParameter (number)->duplicatePolicy == XParameterDefinition::policyModule ? 1 : 8;

    EXPECT_EQ (expected, 54) << "the file holds a value for every current value of the module";
}

// A module whose definition sets DEFINED_PARAM starts with the values of its embedded value file,
// and gets them back when its defaults are applied; the definition's own defaults would differ.
TEST_F (XDSPCatalogue, TheModuleWithDefinedParametersTakesItsValueFileOnBuildAndOnDefaults)
{
    std::unique_ptr<XDSPCompilableComponent> module (dynamic_cast<XDSPCompilableComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 26, nullptr, nullptr)));
    ASSERT_NE (module, nullptr);
    auto* definition = module->XgetDSPModuleDefinition();
    ASSERT_NE (definition, nullptr);
    ASSERT_TRUE (definition->definedParameters);

    auto root = xresource ((definition->name + "_Param_xml").toRawUTF8());
    ASSERT_NE (root, nullptr);
    auto* preset = root->getChildByName ("DSP_PARAMETER")->getChildByName ("PRESET");
    ASSERT_NE (preset, nullptr);

    // Each value of the file, and how many of them differ from the definition's default.
    auto expectFileValues = [&] (const char* when)
    {
        int differing = 0;

        for (auto* value : preset->getChildWithTagNameIterator ("DSP_V"))
        {
            const int number = value->getIntAttribute ("P");
            juce::var held;
            ASSERT_TRUE (module->XgetCurrentValue ((juce::uint8) value->getIntAttribute ("MT"), (juce::uint8) value->getIntAttribute ("C"),
                                                   (juce::uint8) value->getIntAttribute ("A"), (juce::uint8) number, held))
                << when << ": parameter " << number;
            EXPECT_EQ ((int) held, value->getIntAttribute ("V")) << when << ": parameter " << number << " aux " << value->getIntAttribute ("A");
            differing += (int) held != (int) definition->XgetParameter (number)->defaultValue ? 1 : 0;
        }

        EXPECT_GT (differing, 0) << when << ": the file must change some default for this to show anything";
    };

    ASSERT_TRUE (module->XreConstructIOPointsFromDefinition());
    expectFileValues ("built from its definition");

    // Change every value of the file, then apply the defaults.
    for (auto* value : preset->getChildWithTagNameIterator ("DSP_V"))
        module->XsetCurrentValue ((juce::uint8) value->getIntAttribute ("MT"), (juce::uint8) value->getIntAttribute ("C"),
                                  (juce::uint8) value->getIntAttribute ("A"), (juce::uint8) value->getIntAttribute ("P"),
                                  juce::var (value->getIntAttribute ("V") + 1));

    module->XapplyDefaultValueToModule();
    expectFileValues ("defaults applied");
}

// A graph addresses its bands with channel 255 and the band as aux, as the processors do: the
// catalogue's parametric EQ keeps one value per band for the whole module, so a graph on it
// shows the module's values and writes into them instead of beside them.
TEST_F (XDSPCatalogue, AGraphOnTheParametricEQReadsAndWritesTheModulesBandValues)
{
    std::unique_ptr<XDSPCompilableComponent> module (dynamic_cast<XDSPCompilableComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 11, nullptr, nullptr)));
    ASSERT_NE (module, nullptr);
    ASSERT_NE (module->definition, nullptr);
    EXPECT_EQ (module->definition->name, "PEQ____0");
    module->numOutGroups = 0;
    module->auxCount = 8;
    module->xreGenerateCurrentValueList (false, false, 0);
    ASSERT_NE (module->currentValues, nullptr);
    const auto held = module->currentValues->XgetNumValues();

    std::unique_ptr<XControlGraphComponent> graph (dynamic_cast<XControlGraphComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 112010, nullptr, nullptr)));
    ASSERT_NE (graph, nullptr);
    auto set = std::make_unique<XControlGraphID>();
    set->graphType = (QueltaControlGraphType) 0;
    set->graphModuleDefinitionName = "PEQ____0";
    set->graphModulePermID = module->componentID;
    set->paramID[XControlGraphID::gainSlot] = 0;
    set->paramID[XControlGraphID::frequencySlot] = 1;
    set->paramID[XControlGraphID::bandSlot] = 2;
    set->paramID[XControlGraphID::bypassSlot] = 3;
    set->numOfBand = 8;
    graph->graphParameters[0] = std::move (set);
    graph->bandCounts[0] = 8;
    auto* own = new XDSPQueltaParameterID();
    own->XsetModuleDefinitionName (juce::String ("PEQ____0"));
    own->XsetModulePermID (module->componentID);
    own->XsetDSPChannelID (255);
    own->XregenerateParamKey();
    ASSERT_TRUE (graph->XaddDSPParameter (own));
    graph->xexpandDSPParameterBasedOnBand (0);
    graph->valueMode = 0;
    graph->xattachOfflineDSPModule (module.get());
    graph->XcurrentValueUpdatedHandler (0, true);

    // Every band shows the module's default frequency, 1000 Hz.
    for (int band = 0; band < 8; ++band)
        EXPECT_EQ (graph->bandRawValues[0][1][band], 1000) << band;

    // Band 2's gain lands in the module's value of that band; nothing is added beside them.
    graph->XupdateGraphNetworkDSPValue (0, 0, 2, -6000);
    juce::var stored;
    ASSERT_TRUE (module->XgetCurrentValue (0, 255, 2, 0, stored));
    EXPECT_EQ ((int) stored, -6000);
    EXPECT_EQ (module->currentValues->XgetNumValues(), held);
    graph->xdetachOfflineDSPModule();
}
