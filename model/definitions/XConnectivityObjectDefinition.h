#pragma once

#include "model/definitions/XObjectDefinition.h"

#include <map>

/**
    The definition of every object type with connection points: its IO model read from the
    "IO" children of its DEFINITION element.

    A dimension is one (group, point type, direction) triple: group 0 the component's own
    points, 1 the input group (repeated per input channel), 2 the output group, 3 the card
    group; point types 0 to 20; directions 0 input, 1 output, 2 in-out. Its key is
    k = (group * 21 + type) * 3 + direction (0 to 251); the label of point n of dimension k is
    keyed k * 256 + n.

    Filled once by XloadXML, read-only afterwards.
*/
class XConnectivityObjectDefinition : public XDragableDefinition
{
public:
    static constexpr int C_numGroups = 4;
    static constexpr int C_numPointTypes = 21;
    static constexpr int C_numDirections = 3;
    static constexpr int C_numDimensions = C_numGroups * C_numPointTypes * C_numDirections;
    static constexpr int C_maxLabelsPerDimension = 256;

    unsigned int XloadXML (juce::XmlElement* element) override;

    //==============================================================================
    /** The key of a dimension, or -1 when a coordinate is out of range. */
    static int XgetDimensionKey (int group, int pointType, int direction) noexcept;

    /** Number of points of a dimension; 0 when it has none or the coordinates are out of range. */
    int XgetPointCount (int group, int pointType, int direction) const;
    int XgetPointCountForKey (int key) const;

    /** Label of point n of a dimension; empty when it has none. */
    juce::String XgetPointLabel (int group, int pointType, int direction, int pointNumber) const;
    juce::String XgetPointLabelForKey (int key, int pointNumber) const;

    bool XisGroupUsed (int group) const noexcept     { return juce::isPositiveAndBelow (group, C_numGroups) && groupUsed[group]; }
    bool XisTypeUsed (int pointType) const noexcept  { return juce::isPositiveAndBelow (pointType, C_numPointTypes) && typeUsed[pointType]; }

    /** Attribute name of dimension k: "G_", group, "_T_", type, "_IN" / "_OUT" / "_INOUT". */
    static const juce::String& XgetDimensionName (int key);

    //==============================================================================
    int ioOffset = 0;
    bool propagateLabels = true;
    std::map<int, int> pointCounts;
    std::map<int, juce::String> pointLabels;
    juce::Array<int> inputChoices;
    juce::Array<int> outputChoices;
    juce::StringArray inputChoiceTexts;
    juce::StringArray outputChoiceTexts;
    bool groupUsed[C_numGroups] = {};
    bool typeUsed[C_numPointTypes] = {};
    bool directionUsed[C_numDirections] = {};

private:
    void xloadIOElement (const juce::XmlElement& element);
};
