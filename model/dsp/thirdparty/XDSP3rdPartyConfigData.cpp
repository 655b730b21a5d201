#include "model/dsp/thirdparty/XDSP3rdPartyConfigData.h"
#include "model/dsp/values/XModuleValue.h"

const juce::String XDSP3rdPartyConfigData::C_3rdPartyNameTag { " N=\"" };
const juce::String XDSP3rdPartyConfigData::C_endQuote { "\"" };
const int XDSP3rdPartyConfigData::C_typeNameID[4] = { 453, 492, 491, 490 };

int XDSP3rdPartyConfigData::XgetKey() noexcept
{
    if (keyCache == -1)
        keyCache = XModuleValue::XpackKey (description.moduleType, description.channel, description.aux,
                                           description.parameterNumber);

    return keyCache;
}

void XDSP3rdPartyConfigData::XsetKey (int key) noexcept
{
    const auto bits = (juce::uint32) key;
    description.moduleType = (juce::uint8) (bits >> 24);
    description.channel = (juce::uint8) (bits >> 16);
    description.aux = (juce::uint8) (bits >> 8);
    description.parameterNumber = (juce::uint8) bits;
    keyCache = key;
}

int XDSP3rdPartyConfigComparator::compareElements (XDSP3rdPartyConfigData* a, XDSP3rdPartyConfigData* b) noexcept
{
    if (a == nullptr || b == nullptr || a->deviceName == nullptr || b->deviceName == nullptr
        || a->moduleName == nullptr || b->moduleName == nullptr)
        return 0;

    if (auto r = a->deviceName->compare (*b->deviceName); r != 0)
        return r < 0 ? -1 : 1;

    if (auto r = a->moduleName->compare (*b->moduleName); r != 0)
        return r < 0 ? -1 : 1;

    if (a->channel != b->channel)
        return a->channel < b->channel ? -1 : 1;

    if (a->aux != b->aux)
        return a->aux < b->aux ? -1 : 1;

    const auto pa = a->description.parameterNumber;
    const auto pb = b->description.parameterNumber;
    return pa == pb ? 0 : (pa < pb ? -1 : 1);
}
