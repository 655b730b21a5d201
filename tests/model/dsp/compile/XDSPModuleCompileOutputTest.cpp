#include "XDSPCompileTestSupport.h"

#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/thirdparty/XDSP3rdPartyConfigData.h"
#include "model/definitions/XParameterDefinition.h"

using namespace HVTest;

namespace
{
    /** Modules of group-0 points only, so that no hardware word is written. */
    class ModuleOutput : public XCompileFixture
    {
    protected:
        void SetUp() override
        {
            XCompileFixture::SetUp();
            XmakeSchematic (QueltaDSPTypeVirentol);
        }

        XDSPCompilableComponent* XmoduleWith (int id, const juce::String& attributes, const juce::String& io,
                                              const juce::String& parameters = {})
        {
            XaddModuleDefinition ("<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"M" + juce::String (id) + "\" " + attributes
                                  + "><IO " + io + "/>" + parameters + "</DEFINITION>");
            return XplaceModule (id);
        }

        /** A new one-core image: an image is written once. */
        void XfreshNetlist()
        {
            netlist = new XDSPVirentolNetlist();
            netlist->XinitializeNetlistHeader (1, 1);
        }

        XDSPVirentolNetlist::Ptr netlist;
        XIOBufferReMap noMap;
    };
}

TEST_F (ModuleOutput, IOPinsCountTheOtherSideForAModuleWithoutInputsOrOutputs)
{
    struct Case { const char* io; int pins; };
    const Case cases[] = { { R"(G_0_T_0_IN="2" G_0_T_0_OUT="4")", 7 }, { R"(G_0_T_0_OUT="3")", 7 },
                           { R"(G_0_T_0_IN="3")", 7 }, { "", 1 } };
    int id = 30;

    for (const auto& c : cases)
    {
        auto* module = XmoduleWith (id++, {}, c.io);
        juce::uint16 modules = 5, pins = 10;
        ASSERT_TRUE (module->XcompileInitialization (modules, pins));
        EXPECT_EQ (modules, 6);
        EXPECT_EQ (pins, 10 + c.pins) << c.io;
    }
}

TEST_F (ModuleOutput, HeaderWordsFollowThePhysicalFlagsAndOddRecordsArePadded)
{
    struct Case { const char* flags; int second; int third; };
    const Case cases[] =
    {
        { "", 2, 3 },
        { R"(IS_SIGNAL_SOURCE="TRUE")", 2, 3 },
        { R"(IS_SIGNAL_SOURCE="TRUE" IS_PHYSICAL_IO="TRUE")", 3, 3 },
        { R"(IS_SIGNAL_OUTPUT="TRUE" IS_PHYSICAL_IO="TRUE")", 2, 2 },
        { R"(IS_SIGNAL_SOURCE="TRUE" IS_SIGNAL_OUTPUT="TRUE" IS_PHYSICAL_IO="TRUE")", 3, 2 },
    };
    int id = 23;

    for (const auto& c : cases)
    {
        XfreshNetlist();
        auto* module = XmoduleWith (id, c.flags, R"(G_0_T_0_IN="2" G_0_T_0_OUT="3")");

        // 4 header words and 5 point words: one pad word ends the record on a 4-byte boundary.
        EXPECT_EQ (module->XwriteNetlistData (netlist.get(), false, noMap, noMap), 24 + 20);
        const auto words = Xwords (netlist->XgetBuffer() + 24, 10);
        EXPECT_EQ (words[0], id++);
        EXPECT_EQ (words[1], c.second) << c.flags;
        EXPECT_EQ (words[2], c.third) << c.flags;
        EXPECT_EQ (words[9], 0);
    }

    XfreshNetlist();
    auto* even = XmoduleWith (28, {}, R"(G_0_T_0_IN="2" G_0_T_0_OUT="2")");
    EXPECT_EQ (even->XwriteNetlistData (netlist.get(), false, noMap, noMap), 24 + 16) << "an even record gets no pad";
}

TEST_F (ModuleOutput, CrossCorePlaceholdersMissingFromTheTablesAreWrittenAsZero)
{
    auto* module = XmoduleWith (29, {}, R"(G_0_T_0_OUT="1" G_0_T_1_OUT="1")");
    dynamic_cast<XCompilableIO*> (module->XgetOutputPoint (0))->ioBufferID = 5000;
    dynamic_cast<XCompilableIO*> (module->XgetOutputPoint (1))->ioBufferID = 5000;

    struct Case { bool remap; int audio; int logic; };
    const Case cases[] = { { true, 0, 0x8000 }, { false, 5000, 5000 | 0x8000 } };

    for (const auto& c : cases)
    {
        XfreshNetlist();
        module->XwriteNetlistData (netlist.get(), c.remap, noMap, noMap);
        const auto words = Xwords (netlist->XgetBuffer() + 24, 6);
        EXPECT_EQ (words[4], c.audio) << c.remap;
        EXPECT_EQ (words[5], c.logic) << c.remap;
    }

    XIOBufferReMap audio { { 5000, 7 } }, logic { { 5000, 9 } };
    XfreshNetlist();
    module->XwriteNetlistData (netlist.get(), true, audio, logic);
    EXPECT_EQ (Xwords (netlist->XgetBuffer() + 24 + 8, 2), (std::vector<int> { 7, 9 | 0x8000 }));
}

TEST_F (ModuleOutput, TheParameterLimitLetsLimitPlusOneEntriesIn)
{
    auto* module = XmoduleWith (30, {}, R"(G_0_T_0_IN="1")", Xparameter (1, "MODULE", R"(VT="0" DEFAULT="3")"));
    module->dspType = QueltaDSPTypeDevozi;
    XDSPDevoziNetlist::Ptr devozi (new XDSPDevoziNetlist());
    devozi->XinitializeNetlistHeader (1, 2);

    juce::uint32 parameters = 16384, meters = 0;
    EXPECT_TRUE (module->XwriteNetlistParam (parameters, meters, devozi.get()));
    EXPECT_EQ (parameters, 16385u);
    EXPECT_FALSE (module->XwriteNetlistParam (parameters, meters, devozi.get()));
}

TEST_F (ModuleOutput, ParameterEntriesFollowTheDuplicatePolicyAndTheChannelLimits)
{
    // Two channels (NUM_IN 2), no outputs, 8 bands: 8 auxes.
    const auto parameters = Xparameter (1, "MODULE", "") + Xparameter (2, "CHANNEL", "") + Xparameter (3, "AUX", "")
                            + Xparameter (4, "AUX_CHNL0", "") + Xparameter (5, "CHANNEL_AUX", "")
                            + Xparameter (6, "CHANNEL", R"(MIC_PRE_PARAM="TRUE")") + Xparameter (7, "CHANNEL", R"(USB_CTL_PARAM="TRUE")")
                            + Xparameter (8, "NONE", "") + Xparameter (9, "CHANNEL", R"(NON_CURRENT_VALUE_PARAM="TRUE")");
    auto* module = XmoduleWith (31, {}, R"(G_1_T_0_IN="1" IN_2="TRUE")", parameters);
    module->bandCount = 8;
    module->micPreampChannels = 2;
    module->dspType = QueltaDSPTypeDevozi;
    XDSPDevoziNetlist::Ptr devozi (new XDSPDevoziNetlist());
    devozi->XinitializeNetlistHeader (1, 2);

    juce::uint32 count = 0, meters = 0;
    ASSERT_TRUE (module->XwriteNetlistParam (count, meters, devozi.get()));

    // MODULE 1 + CHANNEL 2 + AUX 8 + AUX_CHNL0 8 + CHANNEL_AUX 16 + mic 2 + USB on channel 0 only.
    EXPECT_EQ (count, 1u + 2 + 8 + 8 + 16 + 2 + 1);
    const auto text = juce::String::fromUTF8 ((const char*) devozi->parameterSection, (int) devozi->parameterWritePosition);
    const auto id = juce::String (module->componentID);
    EXPECT_TRUE (text.contains ("/DSP/M31/" + id + "/3/255/0/1:0"));
    EXPECT_TRUE (text.contains ("/DSP/M31/" + id + "/3/0/7/4:0"));
    EXPECT_TRUE (text.contains ("/DSP/M31/" + id + "/3/0/0/7:0"));
    EXPECT_FALSE (text.contains ("/DSP/M31/" + id + "/3/1/0/7:"));
    EXPECT_FALSE (text.contains ("/8:"));
    EXPECT_FALSE (text.contains ("/9:"));
}

TEST_F (ModuleOutput, PresetsWithoutASlotWriteDisabledValuesOnVirentolAndNothingOnDevozi)
{
    auto* module = XmoduleWith (32, {}, R"(G_0_T_0_IN="1")", Xparameter (1, "MODULE", R"(VT="0" DEFAULT="3")"));
    XDSPVirentolPreset::Ptr bank (new XDSPVirentolPreset());
    bank->XinitializePresetHeader (1);
    ASSERT_TRUE (bank->XenablePreset (4, "Four", false));
    module->XsetCurrentValueToPreset (5);

    EXPECT_TRUE (module->XwritePresetData (4, bank.get()));     // no preset 4 in the module
    EXPECT_EQ (bank->xgetBlock (4)->getSize() > 512 ? ((const juce::uint8*) bank->xgetBlock (4)->getData())[512] : 0xFF, 0xFF);

    module->dspType = QueltaDSPTypeDevozi;
    XDSPDevoziPreset::Ptr devozi (new XDSPDevoziPreset());
    devozi->XinitializePresetHeader (1);
    ASSERT_TRUE (devozi->XenablePreset (4, "Four", false));
    EXPECT_TRUE (module->XwritePresetData (4, devozi.get()));
    EXPECT_TRUE (module->XwritePresetData (250, devozi.get()));
    EXPECT_FALSE (devozi->XhasPreset (4));
}

TEST_F (ModuleOutput, ThirdPartyRecordsStopAtTheImageCapacity)
{
    auto* module = XmoduleWith (33, {}, R"(G_0_T_0_IN="1")",
                                Xparameter (1, "MODULE", R"(VT="0" PRECISION="2" D_MIN="-5" D_MAX="5" THIRD_TOGGLE="TRUE" THIRD_TYPE="2")"));
    XDSPVirentol3rdPartyControlConfig::Ptr image (new XDSPVirentol3rdPartyControlConfig());
    EXPECT_TRUE (module->Xwrite3rdPartyControlConfigData (image.get())) << "no list: nothing to write";

    XUniqueName names;
    juce::uint32 configs = 0;
    juce::String name ("Forty characters, longer than the field");
    ASSERT_TRUE (module->Xset3rdPartyConfig ((3 << 24) | (0xFF << 16) | 1, name, names, configs));
    ASSERT_TRUE (module->Xwrite3rdPartyControlConfigData (image.get()));

    const auto* bytes = image->XgetBuffer();
    EXPECT_EQ (bytes[0], 1);
    EXPECT_EQ (std::string ((const char*) bytes + 1, 33), name.substring (0, 33).toStdString()) << "cut, no terminator";
    EXPECT_EQ (bytes[1 + 33], 1 | (2 << 2) | 16);                       // toggle, type 2, not module type 1
    EXPECT_EQ (Xwords (bytes + 1 + 36, 2), (std::vector<int> { 0, 100 }));  // scale 10^2
    EXPECT_EQ (Xwords (bytes + 1 + 48, 2), (std::vector<int> { 0, module->componentID }));

    // Fill the image up to its capacity: the record after the last fails with the capacity named.
    for (int i = 1; i < XDSPVirentol3rdPartyControlConfig::C_maxNumOfConfig; ++i)
        ASSERT_TRUE (module->Xwrite3rdPartyControlConfigData (image.get())) << i;

    XLogCapture log;
    EXPECT_FALSE (module->Xwrite3rdPartyControlConfigData (image.get()));
    EXPECT_TRUE (log.XcontainsLine ("reached max number of 3rd Party control config :100"));
}

TEST_F (ModuleOutput, DevoziNetworkIOHardwareWordsAreTheChannelPlus64OrPlus320ForControl)
{
    XmakeSchematic (QueltaDSPTypeDevozi);
    auto* module = XmoduleWith (35, R"(IS_SIGNAL_SOURCE="TRUE" IS_PHYSICAL_IO="TRUE" IS_PAVO_NETWORK_IO="TRUE")",
                                R"(G_1_T_0_OUT="1" G_1_T_1_OUT="1" G_1_T_6_OUT="1" IN_2="TRUE")");
    module->dspType = QueltaDSPTypeDevozi;
    ASSERT_EQ (module->numOutPoints, 6);

    for (int i = 0; i < 6; ++i)
        dynamic_cast<XCompilableIO*> (module->XgetOutputPoint (i))->ioBufferID = (juce::uint16) (4200 + i);

    XDSPDevoziNetlist::Ptr devozi (new XDSPDevoziNetlist());
    devozi->XinitializeNetlistHeader (1, 2);
    module->XwriteNetlistData (devozi.get(), false, noMap, noMap);

    // Per channel j: audio (j + 64, buffer), logic (j + 64 without bit 15, buffer with it),
    // control (j + 320 without bit 15, buffer with it).
    EXPECT_EQ (Xwords (devozi->XgetBuffer() + 24, 16),
               (std::vector<int> { 35, 6, 6, 0,
                                   64, 4200, 64, 4201 | 0x8000, 320, 4202 | 0x8000,
                                   65, 4203, 65, 4204 | 0x8000, 321, 4205 | 0x8000 }));
}

TEST_F (ModuleOutput, ADevoziThirdPartyRecordByteByByte)
{
    auto* module = XmoduleWith (36, {}, R"(G_0_T_0_IN="1")",
                                Xparameter (1, "MODULE", R"(VT="2" PRECISION="3" D_MIN="-1000" D_MAX="250000" THIRD_INC="TRUE")"
                                                         R"( THIRD_TYPE="3" THIRD_STRING_TYPE="5")"));
    XUniqueName names;
    juce::uint32 configs = 0;
    juce::String name ("Stage level");
    ASSERT_TRUE (module->Xset3rdPartyConfig ((3 << 24) | (0xFF << 16) | 1, name, names, configs));

    XDSPDevozi3rdPartyControlConfig::Ptr image (new XDSPDevozi3rdPartyControlConfig());
    std::memset (image->XgetWritableBuffer() + 2, 0xAB, 128);     // what the image held before
    ASSERT_TRUE (module->Xwrite3rdPartyControlConfigData (image.get()));

    auto* parameter = dynamic_cast<XDSPParameterDefinition*> (module->XgetDSPModuleDefinition()->XgetParameter (1));
    ASSERT_NE (parameter, nullptr);
    std::vector<int> expected (128, 0);
    const std::string text = name.toStdString();
    std::copy (text.begin(), text.end(), expected.begin());
    expected[33] = 2 | (3 << 2) | 16;                           // increment, type 3, module type not 1
    expected[34] = 5;
    expected[35] = parameter->displayDecimals;
    const int words[] = { 0, 1000, -1, -1000, 3, 0xD090 };      // scale 10^3, D_MIN, D_MAX (big-endian)

    for (int i = 0; i < 6; ++i)
    {
        expected[(size_t) (36 + 2 * i)] = (words[i] >> 8) & 0xFF;
        expected[(size_t) (37 + 2 * i)] = words[i] & 0xFF;
    }

    // A value type other than integer: the binary form of the target.
    const std::string target = "/D_B/M36/" + std::to_string (module->componentID) + "/3/255/0/1";
    std::copy (target.begin(), target.end(), expected.begin() + 48);
    std::fill (expected.begin() + 112, expected.end(), 0xAB);    // not written

    const auto* bytes = image->XgetBuffer();
    EXPECT_EQ (Xwords (bytes, 1), (std::vector<int> { 1 }));

    EXPECT_EQ (std::vector<int> (bytes + 2, bytes + 2 + 128), expected);
}

TEST_F (ModuleOutput, DevoziParameterEntriesOfEveryValueTypeAreTextRecordsExceptIntegers)
{
    const auto parameters = Xparameter (1, "MODULE", R"(VT="0" DEFAULT="3")") + Xparameter (2, "MODULE", R"(VT="1" DEFAULT="1")")
                            + Xparameter (3, "MODULE", R"(VT="2" DEFAULT="2.5")") + Xparameter (4, "MODULE", R"(VT="3" DEFAULT="")")
                            + Xparameter (5, "MODULE", R"(VT="3" DEFAULT="Hall A")") + Xparameter (6, "MODULE", R"(VT="4" DEFAULT="0A1B")");
    auto* module = XmoduleWith (32, {}, R"(G_0_T_0_IN="1")", parameters);
    module->dspType = QueltaDSPTypeDevozi;
    XDSPDevoziNetlist::Ptr devozi (new XDSPDevoziNetlist());
    devozi->XinitializeNetlistHeader (1, 2);

    juce::uint32 count = 0, meters = 0;
    ASSERT_TRUE (module->XwriteNetlistParam (count, meters, devozi.get()));
    EXPECT_EQ (count, 6u);

    // An integer record ends in CR alone; a text record in a zero byte and CR; each later record
    // turns the CR before it into ";". A binary value goes to its own target family.
    const auto base = "/M32/" + juce::String (module->componentID) + "/3/255/0/";
    const std::string expected = ("/DSP" + base + "1:3;").toStdString()
                                 + ("/DSP" + base + "2:1").toStdString() + std::string (1, '\0') + ";"
                                 + ("/DSP" + base + "3:2.5").toStdString() + std::string (1, '\0') + ";"
                                 + ("/DSP" + base + "4: ").toStdString() + std::string (1, '\0') + ";"
                                 + ("/DSP" + base + "5:Hall A").toStdString() + std::string (1, '\0') + ";"
                                 + ("/D_B" + base + "6:0a1b").toStdString() + std::string (1, '\0') + "\r";
    EXPECT_EQ (std::string ((const char*) devozi->parameterSection, devozi->parameterWritePosition), expected);
    EXPECT_EQ (devozi->netlistSize, devozi->programAreaSize + XDSPDevoziNetlist::C_parameterSectionOffset + devozi->parameterWritePosition);
}
