#pragma once

#include <juce_core/juce_core.h>

#include "model/identities/parameter/QueltaControlGraphType.h"

/**
    The parameter set behind one function of a control graph: which module the graph follows and
    which parameter number of that module carries the gain, frequency, band, slope, angle, bypass
    and filter type, and how many bands the function has. The graph control keeps at most one per
    graph type, stores each as a "GRAPH_CONTROL" element and derives from it the Quelta parameter
    identities it binds to the device.

    The twelve parameter numbers form an array of slots (gain, frequency, band, slope, angle,
    bypass, filter type, fixed numbers 1 to 5); -1 marks an unused slot. C_graphTypeValueParam says
    which slots each graph type uses. The fixed numbers are never stored: loading sets them from
    the graph type.

    Loading also accepts the older element with "GRAPH_TYPE" 100, which carries three functions at
    once; the graph control reads it into objects preset to types 0, 5 and 6.

    Members are public: the graph control reads and writes them directly. Message thread only.
*/
class XControlGraphID
{
public:
    XControlGraphID();

    /** Reads the attributes of a "GRAPH_CONTROL" element (see the class notes). */
    void XloadControlGraphParamXML (const juce::XmlElement* element);

    /** Writes the whole "GRAPH_CONTROL" element; false at the first failed write. */
    bool XupdateControlGraphParamXML (juce::OutputStream* stream) const;

    /** Writes the attributes; false at the first failed write. */
    bool XupdateControlGraphParamXMLAttribute (juce::OutputStream* stream) const;

    //==============================================================================
    enum Slot
    {
        gainSlot = 0,
        frequencySlot,
        bandSlot,
        slopeSlot,
        angleSlot,
        bypassSlot,
        filterTypeSlot,
        fixed1Slot,
        fixed2Slot,
        fixed3Slot,
        fixed4Slot,
        fixed5Slot,
        numOfSlots
    };

    QueltaControlGraphType graphType = QueltaControlGraphTypePeakingEQ;
    juce::uint16 graphModulePermID = 0;
    juce::String graphModuleDefinitionName;
    juce::int16 paramID[numOfSlots];
    juce::uint8 numOfBand = 0;

    //==============================================================================
    static constexpr int C_numOfGraphTypes = 10;

    /** Row = graph type, column = slot: 1 where the type uses the slot. */
    static const juce::uint8 C_graphTypeValueParam[C_numOfGraphTypes][numOfSlots];
    static const juce::uint8 C_minNumOfBand[C_numOfGraphTypes];
    static const juce::uint8 C_maxNumOfBand[C_numOfGraphTypes];

    /** The 31 centre frequencies of the third-octave series, 20 Hz to 20 kHz. */
    static const double C_GEQFreqValue[31];

    static const juce::String C_space;        // " "
    static const juce::String C_equalQuote;   // '="'
    static const juce::String C_endQuote;     // '"'
};
