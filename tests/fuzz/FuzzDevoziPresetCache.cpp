// Feeds arbitrary bytes to the Devozi preset cache loader (80-byte headers with preset numbers and
// text lengths), then reads every loaded slot back as the proxy does before sending.
#include "model/compiler/XDSPDevoziPreset.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    XDSPDevoziPreset::Ptr bank (new XDSPDevoziPreset());
    juce::MemoryInputStream stream (data, size, false);
    bank->xloadFromStream (stream);

    for (juce::uint16 preset = 0; preset < XDSPQueltaPreset::C_maxNumOfPresets; ++preset)
    {
        juce::uint32 length = 0;

        if (bank->XhasPreset (preset) && bank->XgetFilledPresetBuffer (preset, &length) != nullptr)
            bank->XgetPresetName (preset);
    }

    return 0;
}
