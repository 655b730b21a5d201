// Feeds arbitrary bytes to the Virentol preset cache loader, then reads every slot back as the
// proxy does before sending.
#include "model/compiler/XDSPVirentolPreset.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    XDSPVirentolPreset::Ptr bank (new XDSPVirentolPreset());
    juce::MemoryInputStream stream (data, size, false);
    bank->xloadFromStream (stream);

    for (juce::uint16 preset = 0; preset < XDSPQueltaPreset::C_maxNumOfPresets; ++preset)
    {
        if (bank->XhasPreset (preset))
        {
            bank->XgetPresetName (preset);
            bank->XgenerateHash (preset);
        }
    }

    return 0;
}
