#include "model/core/connectivity/XDeviceIOCard.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XDeviceIOCard::C_elementName { "DEVICE_IO_CARD" };

namespace
{
    const char* const C_directionSuffix[] = { "_IN", "_INOUT", "_OUT" };

    juce::String xcountAttributeName (int kind, int side)
    {
        return "TYPE_" + juce::String (kind) + C_directionSuffix[side];
    }
}

//==============================================================================
bool XDeviceIOCard::XisConfigurable() const noexcept
{
    return definition != nullptr && ! definition->fixedPoints;
}

int XDeviceIOCard::XgetCount (int kind, int direction) const noexcept
{
    if (! juce::isPositiveAndBelow (kind, (int) QueltaIOCardTypeCount))
        return 0;

    switch (direction)
    {
        case QueltaIOBehaviorInput:   return inputCounts[kind];
        case QueltaIOBehaviorOutput:  return outputCounts[kind];
        case QueltaIOBehaviorInOut:   return inOutCounts[kind];
        default:                      return 0;
    }
}

void XDeviceIOCard::XobjectInitialize()
{
    totalInputs = 0;
    totalOutputs = 0;

    for (int k = 0; k < QueltaIOCardTypeCount; ++k)
    {
        const int type = C_IOTypeMapping[k];
        inputCounts[k] = definition != nullptr ? definition->XgetPointCount (3, type, QueltaIOBehaviorInput) : 0;
        inOutCounts[k] = definition != nullptr ? definition->XgetPointCount (3, type, QueltaIOBehaviorInOut) : 0;
        outputCounts[k] = definition != nullptr ? definition->XgetPointCount (3, type, QueltaIOBehaviorOutput) : 0;
    }

    XBaseObject::XobjectInitialize();
}

void XDeviceIOCard::XobjectClone (XBaseObject* target, bool flag)
{
    XBaseObject::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XDeviceIOCard*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDeviceIOCard::XobjectClone: Invalid object type!");
        return;
    }

    copy->definition = definition;
    copy->totalInputs = totalInputs;
    copy->totalOutputs = totalOutputs;

    for (int k = 0; k < QueltaIOCardTypeCount; ++k)
    {
        copy->inputCounts[k] = inputCounts[k];
        copy->inOutCounts[k] = inOutCounts[k];
        copy->outputCounts[k] = outputCounts[k];
    }
}

//==============================================================================
// XML

bool XDeviceIOCard::XloadXML (juce::XmlElement* element)
{
    return XloadXMLAttribute (element);
}

bool XDeviceIOCard::XloadXMLAttribute (juce::XmlElement* element)
{
    totalInputs = 0;
    totalOutputs = 0;

    int* counts[] = { inputCounts, inOutCounts, outputCounts };

    for (int k = 0; k < QueltaIOCardTypeCount; ++k)
    {
        for (int side = 0; side < 3; ++side)
        {
            const auto name = xcountAttributeName (k, side);
            auto value = element != nullptr ? XUtility::XparseInt (element->getStringAttribute (name)) : 0;

            // A count from a file is bounded before anything is built from it.
            if (value < 0 || value > C_maxPoints)
            {
                XLogger::Xlog (XLogLevelError, "XDeviceIOCard::XloadXMLAttribute: " + name + " out of range ("
                                                 + juce::String (value) + "), limited to 0 to " + juce::String (C_maxPoints));
                value = juce::jlimit (0, (int) C_maxPoints, value);
            }

            counts[side][k] = value;
        }

        totalInputs += inputCounts[k] + inOutCounts[k];
        totalOutputs += outputCounts[k];
    }

    return true;
}

bool XDeviceIOCard::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XBaseObject::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const int* counts[] = { inputCounts, inOutCounts, outputCounts };

    for (int k = 0; k < QueltaIOCardTypeCount; ++k)
        for (int side = 0; side < 3; ++side)
            if (counts[side][k] > 0
                && ! XXMLUtility::XappendText (stream, " " + xcountAttributeName (k, side) + "=\""
                                                         + juce::String (counts[side][k]) + "\""))
                return false;

    return true;
}

bool XDeviceIOCard::XupdateXML (juce::OutputStream* stream, bool, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
           && XBaseObject::XupdateXML (stream, false, flag2, flag3)
           && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

//==============================================================================
// Configuration

bool XDeviceIOCard::xsetCount (int (&counts)[QueltaIOCardTypeCount], int& total, QueltaIOCardAvailableType kind,
                               int count, const char* notConfigurableText, const char* exceededText)
{
    if (! XisConfigurable())
    {
        XLogger::Xlog (XLogLevelError, notConfigurableText);
        return false;
    }

    if (! juce::isPositiveAndBelow ((int) kind, (int) QueltaIOCardTypeCount) || count < 0)
    {
        // A negative count would lower the total and let the other kinds pass the limit.
        XLogger::Xlog (XLogLevelError, juce::String (exceededText) + " (invalid count " + juce::String (count) + ")");
        return false;
    }

    const auto newTotal = total + count - counts[kind];

    if (newTotal > C_maxPoints)
    {
        XLogger::Xlog (XLogLevelError, exceededText);
        return false;
    }

    total = newTotal;
    counts[kind] = count;
    return true;
}

bool XDeviceIOCard::XsetCustomInputPointsForType (QueltaIOCardAvailableType kind, int count)
{
    return xsetCount (inputCounts, totalInputs, kind, count,
                      "XDeviceIOCard::XsetCustomInputPointsForType: Card NON-Configurable",
                      "XDeviceIOCard::XsetCustomInputPointsForType: Exceed max number of Input points");
}

bool XDeviceIOCard::XsetCustomInputOutputPointsForType (QueltaIOCardAvailableType kind, int count)
{
    return xsetCount (inOutCounts, totalInputs, kind, count,
                      "XDeviceIOCard::XsetCustomInputOutputPointsForType: Card NON-Configurable",
                      "XDeviceIOCard::XsetCustomInputOutputPointsForType: Exceed max number of Input points");
}

bool XDeviceIOCard::XsetCustomOutputPointsForType (QueltaIOCardAvailableType kind, int count)
{
    return xsetCount (outputCounts, totalOutputs, kind, count,
                      "XDeviceIOCard::XsetCustomOutputPointsForType: Card NON-Configurable",
                      "XDeviceIOCard::XsetCustomOutputPointsForType: Exceed max number of Output points");
}
