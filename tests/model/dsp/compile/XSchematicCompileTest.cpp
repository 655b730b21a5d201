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
