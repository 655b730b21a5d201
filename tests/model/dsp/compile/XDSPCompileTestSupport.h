#pragma once

#include "../XDSPTestSupport.h"
#include "../../devices/XDeviceTestSupport.h"
#include "../../support/XScriptedMessageBox.h"

#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XDSPDevoziPreset.h"
#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/compiler/XDSPVirentolNetlist.h"
#include "model/compiler/XDSPVirentolPreset.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/dsp/modules/XDSPFeedbackModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "foundation/XSystemSetting.h"

#include <vector>

namespace HVTest
{
    /**
        The definitions of the compile tests, with round figures so that every expected number
        can be worked out by hand:

        processors "VIR_PROC" (1 core, MAX_MIPS 10000, Data Mem A 20000) and "DEV_PROC" (2 cores,
        MAX_MIPS 10000, Data Mem A 40000); the Devozi device 900100 "DEV_DSP" on DEV_PROC with
        MAX_PHANTOM 8;

        modules (DSP_TYPE chosen by the schematic), figures MIPS_BASE 100, MIPS_1_CH 50,
        MIPS_ADD_CH 20 and MEM_BASE 10 for both families unless said:
        10 "VIN_____"  physical input, source, group 1: one audio output per channel, 2 channels;
        11 "VGAIN___"  group 0: one logic input; group 1: audio in and out per channel (2
                       channels); parameters 1 "Gain" (CHANNEL, default -100) and 2 "Mute"
                       (MODULE, boolean);
        12 "VOUT____"  physical output, group 1: one audio input per channel, 2 channels;
        13 "PLAIN___"  one audio input and output per channel, 1 to 64 channels, one MODULE
                       parameter;
        14 "GROUPED_"  SINGLE_MIPS in group 7;
        15 "LIMITED_"  LIMITED_OBJ, PER_CORE_LIMIT 1;
        16 "VIRONLY_"  SUPPORTED_PROCESSOR "(VIR_PROC)";
        17 "NODEVOZ_"  EXCLUDED_PROCESSOR "(DEV_PROC)", EXCLUDED_SAMPLING_RATE "1 2";
        18 "METER___"  one MODULE meter parameter (MODTYPE 1);
        19 "HEAVY___"  like PLAIN___ with MIPS_BASE 4000 (for the limit tests);
        64000 "AFB____0" the feedback path as the shipped catalogue has it;
        65517 "CORCPU_0" the CPU component: per channel parameters 7 (trigger on) and 8
                       (preset), MODTYPE 7, CHANNEL; 16 inputs; one LIMIT parameter 20.
    */
    inline void XaddCompileTestDefinitions()
    {
        XaddDeviceTestDefinition<XDeviceProcessorDefinition> (
            R"(<DEFINITION ID="950001" NAME="VIR_PROC" NUM_OF_DSP_CORE="1" MAX_MIPS="10000" MAX_MEM="20000 0 0 0 0 0 0"
                 MAX_AUDIO_IO="8" MAX_NETWORK_IO="0" SAMPLE_RATES="0 1 2"/>)");
        XaddDeviceTestDefinition<XDeviceProcessorDefinition> (
            R"(<DEFINITION ID="950002" NAME="DEV_PROC" NUM_OF_DSP_CORE="2" MAX_MIPS="10000" MAX_MEM="40000 0 0 0 0 0 0"
                 MAX_AUDIO_IO="64" MAX_NETWORK_IO="64" SAMPLE_RATES="0 1 2"/>)");
        XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
            R"(<DEFINITION ID="900100" NAME="DEV_DSP" DESC="Test DSP" PROCESSOR="DEV_PROC" MAX_PHANTOM="8"/>)");

        const juce::String figures = R"(<DSP_VIRENTOL_MIPS MIPS_BASE="100" MIPS_1_CH="50" MIPS_ADD_CH="20" MEM_BASE="10 0 0 0 0 0 0"/>)"
                                     R"(<DSP_DEVOZI_MIPS MIPS_BASE="100" MIPS_1_CH="50" MIPS_ADD_CH="20" MEM_BASE="10 0 0 0 0 0 0"/>)";

        auto module = [&figures] (int id, const char* name, const char* attributes, const char* io, const juce::String& extra)
        {
            XaddModuleDefinition ("<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"" + name + "\" DESC=\"" + name + " module\" "
                                  + attributes + "><IO " + io + "/>" + figures + extra + "</DEFINITION>");
        };

        module (10, "VIN_____", R"(IS_SIGNAL_SOURCE="TRUE" IS_PHYSICAL_IO="TRUE")", R"(G_1_T_0_OUT="1" IN_2="TRUE")", {});
        module (11, "VGAIN___", "", R"(G_0_T_1_IN="1" G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_2="TRUE")",
                Xparameter (1, "CHANNEL", R"(VT="0" DEFAULT="-100")") + Xparameter (2, "MODULE", R"(VT="1" DEFAULT="0")"));
        module (12, "VOUT____", R"(IS_SIGNAL_OUTPUT="TRUE" IS_PHYSICAL_IO="TRUE")", R"(G_1_T_0_IN="1" IN_2="TRUE")", {});
        module (13, "PLAIN___", "", R"(G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE")",
                Xparameter (1, "MODULE", R"(VT="0" DEFAULT="7")"));
        XaddModuleDefinition (R"(<DEFINITION ID="14" NAME="GROUPED_" DESC="Grouped"><IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"/>)"
                              R"(<DSP_VIRENTOL_MIPS MIPS_BASE="100" MIPS_1_CH="50" SINGLE_MIPS="TRUE" SINGLE_MIPS_GROUP="7"/>)"
                              R"(<DSP_DEVOZI_MIPS MIPS_BASE="100" MIPS_1_CH="50" SINGLE_MIPS="TRUE" SINGLE_MIPS_GROUP="7"/></DEFINITION>)");
        XaddModuleDefinition (R"(<DEFINITION ID="15" NAME="LIMITED_" DESC="Limited" LIMITED_OBJ="TRUE"><IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"/>)"
                              R"(<DSP_VIRENTOL_MIPS MIPS_BASE="100" MIPS_1_CH="50" PER_CORE_LIMIT="1" SINGLE_MIPS="TRUE" SINGLE_MIPS_GROUP="9"/>)"
                              R"(<DSP_DEVOZI_MIPS MIPS_BASE="100" MIPS_1_CH="50" PER_CORE_LIMIT="1" SINGLE_MIPS="TRUE" SINGLE_MIPS_GROUP="9"/></DEFINITION>)");
        module (16, "VIRONLY_", R"x(SUPPORTED_PROCESSOR="(VIR_PROC)")x", R"(G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE")", {});
        module (17, "NODEVOZ_", R"x(EXCLUDED_PROCESSOR="(DEV_PROC)" EXCLUDED_SAMPLING_RATE="1 2")x",
                R"(G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE")", {});
        module (18, "METER___", "", R"(G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE")",
                Xparameter (1, "MODULE", R"(VT="0" DEFAULT="0")", 1));
        XaddModuleDefinition (R"(<DEFINITION ID="19" NAME="HEAVY___" DESC="Heavy"><IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"/>)"
                              R"(<DSP_VIRENTOL_MIPS MIPS_BASE="4000"/><DSP_DEVOZI_MIPS MIPS_BASE="4000"/></DEFINITION>)");
        XaddModuleDefinition (R"(<DEFINITION ID="64000" NAME="AFB____0" DESC="Feedback Path" IS_SIGNAL_SOURCE="TRUE" IS_SIGNAL_OUTPUT="TRUE">)"
                              R"(<IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"/>)"
                              R"(<DSP_VIRENTOL_MIPS MIPS_BASE="100"/><DSP_DEVOZI_MIPS MIPS_BASE="100"/></DEFINITION>)");
        XaddModuleDefinition (R"(<DEFINITION ID="65517" NAME="CORCPU_0" DESC="CPU"><IO G_1_T_1_IN="1" IN_16="TRUE"/>)"
                              + Xparameter (7, "CHANNEL", R"(VT="0" DEFAULT="0")", 7)
                              + Xparameter (8, "CHANNEL", R"(VT="0" DEFAULT="0")", 7)
                              + Xparameter (20, "CHANNEL", R"(VT="0" DEFAULT="0" LIMIT="TRUE")", 7)
                              + "</DEFINITION>");
    }

    /** A device with the IO counts and processor name a test gives it. */
    class XTestDSPDevice : public XBaseDevice
    {
    public:
        int XgetDeviceMaxAudioIO() override            { return audio; }
        int XgetDeviceMaxNetworkAudioIO() override     { return network; }
        int XgetDeviceMaxLogicIO() override            { return logic; }
        int XgetDeviceMaxControlIO() override          { return control; }
        int XgetDeviceMaxTriggerIO() override          { return trigger; }
        int XgetDeviceMaxReservedIO() override         { return reserved; }
        juce::String XgetDevicePhysicalProcessorName() override   { return processor; }

        int audio = 8, network = 0, logic = 0, control = 0, trigger = 0, reserved = 0;
        juce::String processor = "VIR_PROC";
    };

    /** A schematic of either family with the test definitions, its device and fresh images. */
    class XCompileFixture : public XDSPFixture
    {
    protected:
        void SetUp() override
        {
            XDSPFixture::SetUp();
            XregisterModelClasses();
            XSystemSetting::XinitializeApplication();
            XSystemSetting::C_Singleton.SUPER_USER = false;
            XSystemSetting::C_Singleton.LOG_DSP_DEBUG = false;
            XaddCompileTestDefinitions();
        }

        void TearDown() override
        {
            schematic.reset();
            XSystemSetting::C_Singleton.SUPER_USER = false;
            XSystemSetting::C_Singleton.LOG_DSP_DEBUG = false;
            XDSPFixture::TearDown();
        }

        /** A fresh schematic of the family: Virentol 1 core, Devozi 2 cores, limits of the
            family's test processor. */
        void XmakeSchematic (int type)
        {
            auto* object = XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr);
            schematic.reset (dynamic_cast<XSchematicContainer*> (object));
            ASSERT_NE (schematic, nullptr);
            schematic->dspType = type;
            schematic->numDSPCores = type == QueltaDSPTypeDevozi ? 2 : 1;
            schematic->XsetDeviceResource (10000, { type == QueltaDSPTypeDevozi ? 40000u : 20000u, 0, 0, 0, 0, 0, 0 }, 8, 0, { 0, 1, 2 });
        }

        /** A module of that definition built from it and added to the schematic. */
        template <typename ModuleType = XDSPCompilableComponent>
        ModuleType* XplaceModule (int id, int channels = 0)
        {
            auto* module = dynamic_cast<ModuleType*> (XBaseObject::XcreateObject ((QueltaObjectID) id, schematic.get(), nullptr));
            EXPECT_NE (module, nullptr) << id;

            if (module == nullptr)
                return nullptr;

            if (channels > 0)
                module->numInGroups = channels;

            module->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (module);
            return module;
        }

        /** A wire from an output of one module to an input of another. */
        static void Xwire (XCompilableComponent* from, int output, XCompilableComponent* to, int input)
        {
            auto* point = from->XgetOutputPoint (output);
            ASSERT_NE (point, nullptr);
            ASSERT_NE (point->XcreateNewOutputLink (from->componentID, output, to->componentID, input), nullptr);
        }

        bool XcompileVirentol (XDSPVirentolNetlist::Ptr& netlist, XDSPVirentolPreset::Ptr& presets,
                               XDSPVirentol3rdPartyControlConfig::Ptr& config)
        {
            netlist = new XDSPVirentolNetlist();
            netlist->XinitializeNetlistHeader (77, 1);
            presets = new XDSPVirentolPreset();
            presets->XinitializePresetHeader (77);
            config = new XDSPVirentol3rdPartyControlConfig();
            return schematic->XcompileSchematic (&device, netlist.get(), presets.get(), config.get(), status, message);
        }

        bool XcompileDevozi (XDSPDevoziNetlist::Ptr& netlist)
        {
            netlist = new XDSPDevoziNetlist();
            netlist->XinitializeNetlistHeader (88, 2);
            XDSPDevoziPreset::Ptr presets (new XDSPDevoziPreset());
            presets->XinitializePresetHeader (88);
            XDSPDevozi3rdPartyControlConfig::Ptr config (new XDSPDevozi3rdPartyControlConfig());
            return schematic->XcompileSchematic (&device, netlist.get(), presets.get(), config.get(), status, message);
        }

        std::unique_ptr<XSchematicContainer> schematic;
        XTestDSPDevice device;
        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;
    };

    /** The bytes of a buffer as big-endian words, for readable comparisons. */
    inline std::vector<int> Xwords (const juce::uint8* bytes, int count)
    {
        std::vector<int> words;

        for (int i = 0; i < count; ++i)
            words.push_back ((bytes[2 * i] << 8) | bytes[2 * i + 1]);

        return words;
    }
}
