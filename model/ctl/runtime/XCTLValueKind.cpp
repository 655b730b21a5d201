#include "model/ctl/runtime/XCTLValueKind.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/core/connectivity/XIO.h"
#include "foundation/XUtility.h"

#include <cmath>

juce::var XCTLValueKind::XasKind (QueltaIOType kind, const juce::var& value)
{
    switch (kind)
    {
        case QueltaIOTypeControllerNumeric:     return juce::var ((double) value);
        case QueltaIOTypeControllerByteStream:  return juce::var (value.getBinaryData() != nullptr ? *value.getBinaryData() : juce::MemoryBlock());
        default:                                return juce::var ((bool) value);
    }
}

juce::var XCTLValueKind::XfromText (QueltaIOType kind, const juce::String& text)
{
    switch (kind)
    {
        case QueltaIOTypeControllerNumeric:     return juce::var (text.getDoubleValue());
        case QueltaIOTypeControllerByteStream:
        {
            juce::MemoryBlock bytes;
            bytes.loadFromHexString (text);
            return juce::var (bytes);
        }
        default:                                return juce::var (XUtility::XparseInt (text) == 1);
    }
}

bool XCTLValueKind::Xdiffers (QueltaIOType kind, const juce::var& a, const juce::var& b)
{
    switch (kind)
    {
        case QueltaIOTypeControllerNumeric:
            return std::isnan ((double) a) || std::isnan ((double) b) || (double) a != (double) b;
        case QueltaIOTypeControllerByteStream:
            return a.getBinaryData() == nullptr || b.getBinaryData() == nullptr
                || ! XCTLBlockRuntime::XsameBytes (*a.getBinaryData(), *b.getBinaryData());
        default:
            return (bool) a != (bool) b;
    }
}

juce::String XCTLValueKind::Xtext (QueltaIOType kind, const juce::var& value)
{
    switch (kind)
    {
        case QueltaIOTypeControllerNumeric:     return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeDouble);
        case QueltaIOTypeControllerByteStream:  return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary);
        default:                                return (bool) value ? "1" : "0";
    }
}

QueltaIOType XCTLValueKind::XofBlock (const XCTLCompilableComponent& block, QueltaIOType fallback)
{
    if (auto* point = block.XgetRecordedOutputCount() > 0 ? block.XgetOutputPoint (0) : nullptr)
        return point->pointType;

    return fallback;
}

juce::var XCTLValueKind::XfromStored (QueltaIOType kind, const juce::var& stored)
{
    return kind == QueltaIOTypeControllerLogic ? juce::var ((int) stored == 1) : XasKind (kind, stored);
}

bool XCTLValueKind::XreadWritten (QueltaIOType kind, const XCTLProcessStep& step, int bufferID, juce::var& value)
{
    if (! step.XisPresent (bufferID) || ! step.XisUpdated (bufferID))
        return false;

    const auto raw = step.XgetValue (bufferID);

    if (kind == QueltaIOTypeControllerByteStream && raw.getBinaryData() == nullptr)
        return false;

    value = XasKind (kind, raw);
    return true;
}
