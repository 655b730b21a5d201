#include "model/definitions/XConnectivityObjectDefinition.h"
#include "foundation/XLogger.h"

namespace
{
    /** "IN_1" ... "IN_128" (or "OUT_..."), indexed by the number less one. */
    const juce::StringArray& xchoiceNames (bool inputs)
    {
        static const juce::StringArray inNames = []
        {
            juce::StringArray result;

            for (int n = 1; n <= 128; ++n)
                result.add ("IN_" + juce::String (n));

            return result;
        }();

        static const juce::StringArray outNames = []
        {
            juce::StringArray result;

            for (int n = 1; n <= 128; ++n)
                result.add ("OUT_" + juce::String (n));

            return result;
        }();

        return inputs ? inNames : outNames;
    }

    const juce::StringArray& xdimensionNames()
    {
        static const juce::StringArray names = []
        {
            juce::StringArray result;
            const char* const directionNames[] = { "IN", "OUT", "INOUT" };

            for (int g = 0; g < XConnectivityObjectDefinition::C_numGroups; ++g)
                for (int t = 0; t < XConnectivityObjectDefinition::C_numPointTypes; ++t)
                    for (int d = 0; d < XConnectivityObjectDefinition::C_numDirections; ++d)
                        result.add ("G_" + juce::String (g) + "_T_" + juce::String (t) + "_" + directionNames[d]);

            return result;
        }();

        return names;
    }
}

//==============================================================================
int XConnectivityObjectDefinition::XgetDimensionKey (int group, int pointType, int direction) noexcept
{
    if (! juce::isPositiveAndBelow (group, C_numGroups)
        || ! juce::isPositiveAndBelow (pointType, C_numPointTypes)
        || ! juce::isPositiveAndBelow (direction, C_numDirections))
        return -1;

    return (group * C_numPointTypes + pointType) * C_numDirections + direction;
}

const juce::String& XConnectivityObjectDefinition::XgetDimensionName (int key)
{
    static const juce::String empty;
    const auto& names = xdimensionNames();
    return juce::isPositiveAndBelow (key, names.size()) ? names.getReference (key) : empty;
}

int XConnectivityObjectDefinition::XgetPointCountForKey (int key) const
{
    const auto found = pointCounts.find (key);
    return found != pointCounts.end() ? found->second : 0;
}

int XConnectivityObjectDefinition::XgetPointCount (int group, int pointType, int direction) const
{
    const auto key = XgetDimensionKey (group, pointType, direction);
    return key < 0 ? 0 : XgetPointCountForKey (key);
}

juce::String XConnectivityObjectDefinition::XgetPointLabelForKey (int key, int pointNumber) const
{
    if (! juce::isPositiveAndBelow (key, C_numDimensions)
        || ! juce::isPositiveAndBelow (pointNumber, C_maxLabelsPerDimension))
        return {};

    const auto found = pointLabels.find (key * C_maxLabelsPerDimension + pointNumber);
    return found != pointLabels.end() ? found->second : juce::String();
}

juce::String XConnectivityObjectDefinition::XgetPointLabel (int group, int pointType, int direction, int pointNumber) const
{
    const auto key = XgetDimensionKey (group, pointType, direction);
    return key < 0 ? juce::String() : XgetPointLabelForKey (key, pointNumber);
}

//==============================================================================
unsigned int XConnectivityObjectDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XDragableDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted) || element->getNumChildElements() == 0)
        return id;

    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("IO"))
            xloadIOElement (*child);

    return id;
}

void XConnectivityObjectDefinition::xloadIOElement (const juce::XmlElement& element)
{
    // Each IO element is asked for some 500 possible attribute names: index it once.
    const XAttributeIndex io (element);

    propagateLabels = io.XgetText ("SUPPORT_PROPAGATE") != "FALSE";
    ioOffset = io.XgetInt ("INPUTOUTPUT_OFFSET");

    for (int g = 0; g < C_numGroups; ++g)
    {
        for (int t = 0; t < C_numPointTypes; ++t)
        {
            for (int d = 0; d < C_numDirections; ++d)
            {
                const auto key = XgetDimensionKey (g, t, d);
                const auto& dimensionName = XgetDimensionName (key);
                const auto count = io.XgetInt (dimensionName);

                if (count <= 0)
                    continue;

                groupUsed[g] = true;
                typeUsed[t] = true;
                directionUsed[d] = true;

                if (pointCounts.find (key) != pointCounts.end())
                {
                    XLogger::Xlog (XLogLevelError, "XConnectivityObjectDefinition->XloadXML: Duplicate IO dimension data for :"
                                                     + dimensionName + ". Skipping!");
                    continue;
                }

                pointCounts[key] = count;

                // The label key leaves room for 256 labelled points per dimension; labels past
                // that would collide with the next dimension's keys.
                const auto labelled = juce::jmin (count, C_maxLabelsPerDimension);

                for (int n = 0; n < labelled; ++n)
                {
                    const auto label = io.XgetText (dimensionName + "_" + juce::String (n));
                    const auto labelKey = key * C_maxLabelsPerDimension + n;

                    if (label.isNotEmpty() && pointLabels.find (labelKey) == pointLabels.end())
                        pointLabels[labelKey] = label;
                }
            }
        }
    }

    auto addRange = [] (juce::Array<int>& values, juce::StringArray& texts, int first, int last)
    {
        for (int n = first; n <= last; ++n)
        {
            values.add (n);
            texts.add (juce::String (n));
        }
    };

    if (io.XgetFlag ("IN_1_TO_64"))
        addRange (inputChoices, inputChoiceTexts, 1, 64);
    else if (io.XgetFlag ("IN_2_TO_64"))
        addRange (inputChoices, inputChoiceTexts, 2, 64);
    else
        for (int n = 1; n <= 128; ++n)
            if (io.XgetFlag (xchoiceNames (true).getReference (n - 1)))
                addRange (inputChoices, inputChoiceTexts, n, n);

    if (io.XgetFlag ("OUT_1_TO_64"))
        addRange (outputChoices, outputChoiceTexts, 1, 64);
    else
        for (int n = 1; n <= 128; ++n)
            if (io.XgetFlag (xchoiceNames (false).getReference (n - 1)))
                addRange (outputChoices, outputChoiceTexts, n, n);
}
