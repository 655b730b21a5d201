#include "model/dsp/values/XModuleValue.h"

#include <cmath>
#include <cstring>
#include <limits>

const juce::String XModuleValue::C_presetValueTypeTag { " VT=\"" };
const juce::String XModuleValue::C_presetValueTag { " V=\"" };
const juce::String XModuleValue::C_endQuote { "\"" };

int XModuleValue::XgetKey() noexcept
{
    if (cachedKey == -1)
        cachedKey = XpackKey (description.moduleType, description.channel, description.aux,
                              description.parameterNumber);

    return cachedKey;
}

void XModuleValue::XsetKey (int key) noexcept
{
    const auto bits = (juce::uint32) key;
    description.moduleType = (juce::uint8) (bits >> 24);
    description.channel = (juce::uint8) (bits >> 16);
    description.aux = (juce::uint8) (bits >> 8);
    description.parameterNumber = (juce::uint8) bits;
    cachedKey = key;
}

int XModuleValue::XgetValueTypeOf (const juce::var& value) noexcept
{
    if (value.isInt() || value.isInt64())
        return QueltaValueDataTypeInteger;

    if (value.isBool())
        return QueltaValueDataTypeBoolean;

    if (value.isDouble())
        return QueltaValueDataTypeDouble;

    if (value.isString())
        return QueltaValueDataTypeString;

    return QueltaValueDataTypeBinary;
}

int XModuleValue::XgetIntValueOf (const juce::var& value) noexcept
{
    if (! value.isDouble())
        return (int) value;

    const auto number = (double) value;

    if (std::isnan (number))
        return 0;

    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), number);
}

juce::var XModuleValue::XcopyValue (const juce::var& value)
{
    if (auto* block = value.getBinaryData())
    {
        juce::MemoryBlock copy;
        copy.replaceAll (block->getData(), block->getSize());
        return juce::var (std::move (copy));
    }

    return value;
}

bool XModuleValue::XsameValue (const juce::var& a, const juce::var& b)
{
    auto* first = a.getBinaryData();
    auto* second = b.getBinaryData();

    if (first != nullptr && second != nullptr)
        return XsameBytes (*first, *second);

    return a == b;
}

bool XModuleValue::XsameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept
{
    return a.getSize() == b.getSize()
        && (a.getSize() == 0 || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}

void XModuleValue::XsetVarValue (const juce::var& newValue)
{
    valueType = XgetValueTypeOf (newValue);
    value = XcopyValue (newValue);
}
