#include "model/ctl/blocks/lua/XCTLULUA___CComponent.h"

juce::StringArray XCTLULUA___CComponent::XgetPinKeys (bool inputs) const
{
    static const std::pair<QueltaIOType, const char*> kinds[] = {
        { QueltaIOTypeControllerLogic, "_Logic" },
        { QueltaIOTypeControllerNumeric, "_Numeric" },
        { QueltaIOTypeControllerByteStream, "_Binary" }
    };

    juce::StringArray keys;

    for (const auto& [type, suffix] : kinds)
    {
        const auto count = juce::jlimit (0, C_maxUserPoints, inputs ? numUserIn[type] : numUserOut[type]);

        for (int i = 0; i < count; ++i)
            keys.add (juce::String (keys.size() + 1) + suffix);
    }

    return keys;
}
