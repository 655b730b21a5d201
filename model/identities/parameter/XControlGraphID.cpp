#include "model/identities/parameter/XControlGraphID.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::uint8 XControlGraphID::C_graphTypeValueParam[C_numOfGraphTypes][numOfSlots] =
{
    //  gain freq band slope angle bypass type  fix1 fix2 fix3 fix4 fix5
    {   1,   1,   1,   0,    0,    1,     1,    0,   0,   0,   0,   0 },   // 0 parametric EQ (type: band shape)
    {   1,   1,   1,   0,    0,    1,     0,    0,   0,   0,   0,   0 },   // 1 high shelf
    {   1,   1,   1,   0,    0,    1,     0,    0,   0,   0,   0,   0 },   // 2 low shelf
    {   0,   1,   0,   0,    1,    1,     0,    0,   0,   0,   0,   0 },   // 3 first-order all-pass
    {   0,   1,   1,   0,    0,    1,     0,    0,   0,   0,   0,   0 },   // 4 second-order all-pass
    {   0,   1,   0,   1,    0,    1,     1,    0,   0,   0,   0,   0 },   // 5 high-pass
    {   0,   1,   0,   1,    0,    1,     1,    0,   0,   0,   0,   0 },   // 6 low-pass
    {   1,   0,   0,   0,    0,    1,     0,    0,   0,   0,   0,   0 },   // 7 graphic EQ
    {   0,   0,   0,   0,    0,    0,     0,    1,   1,   1,   1,   0 },   // 8 FIR crossover
    {   0,   0,   0,   0,    0,    0,     0,    0,   0,   0,   0,   1 }    // 9 custom FIR
};

const juce::uint8 XControlGraphID::C_minNumOfBand[C_numOfGraphTypes] = { 1, 1, 1, 1, 1, 1, 1, 10, 1, 1 };
const juce::uint8 XControlGraphID::C_maxNumOfBand[C_numOfGraphTypes] = { 8, 1, 1, 1, 1, 1, 1, 31, 10, 10 };

const double XControlGraphID::C_GEQFreqValue[31] =
{
    20.0, 25.0, 31.5, 40.0, 50.0, 63.0, 80.0, 100.0, 125.0, 160.0, 200.0, 250.0, 315.0, 400.0, 500.0, 630.0,
    800.0, 1000.0, 1250.0, 1600.0, 2000.0, 2500.0, 3150.0, 4000.0, 5000.0, 6300.0, 8000.0, 10000.0, 12500.0,
    16000.0, 20000.0
};

const juce::String XControlGraphID::C_space { " " };
const juce::String XControlGraphID::C_equalQuote { "=\"" };
const juce::String XControlGraphID::C_endQuote { "\"" };

namespace
{
    // Attribute names of the seven stored slots, in slot order.
    const char* const C_slotAttributeName[7] =
    {
        "GRAPH_GAIN_PARAM_ID", "GRAPH_FREQ_PARAM_ID", "GRAPH_BAND_PARAM_ID", "GRAPH_SLOPE_PARAM_ID",
        "GRAPH_ANGLE_PARAM_ID", "GRAPH_BYPASS_PARAM_ID", "GRAPH_TYPE_PARAM_ID"
    };
}

XControlGraphID::XControlGraphID()
    : graphModuleDefinitionName (XUtility::C_stringEmpty)
{
    for (auto& number : paramID)
        number = -1;
}

//==============================================================================
// XML
//==============================================================================

void XControlGraphID::XloadControlGraphParamXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    auto readNumber = [element] (const char* name) -> juce::int16
    {
        return element->hasAttribute (name) ? (juce::int16) XUtility::XparseInt (element->getStringAttribute (name)) : (juce::int16) -1;
    };

    const int typeRead = XUtility::XparseInt (element->getStringAttribute ("GRAPH_TYPE"));
    graphModulePermID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("GRAPH_MODULE_ID"));
    graphModuleDefinitionName = element->getStringAttribute ("GRAPH_MODULE_DEF_NAME");

    if (typeRead >= 0 && typeRead < C_numOfGraphTypes)
    {
        const int t = typeRead;
        graphType = (QueltaControlGraphType) t;

        if (C_graphTypeValueParam[t][gainSlot] != 0)
            paramID[gainSlot] = readNumber ("GRAPH_GAIN_PARAM_ID");

        if (t != 7 && t != 8 && t != 9)
            paramID[frequencySlot] = readNumber ("GRAPH_FREQ_PARAM_ID");

        if (t == 0 || t == 1 || t == 2 || t == 4)
            paramID[bandSlot] = readNumber ("GRAPH_BAND_PARAM_ID");

        if (t == 5 || t == 6)
            paramID[slopeSlot] = readNumber ("GRAPH_SLOPE_PARAM_ID");

        if (t == 3)
            paramID[angleSlot] = readNumber ("GRAPH_ANGLE_PARAM_ID");

        if (t != 8 && t != 9)
        {
            paramID[bypassSlot] = readNumber ("GRAPH_BYPASS_PARAM_ID");

            // The parametric EQ's type is the shape of each band, the pass filters' their family.
            if (t == 0 || t == 5 || t == 6)
                paramID[filterTypeSlot] = readNumber ("GRAPH_TYPE_PARAM_ID");
        }

        if (t == 9)
        {
            paramID[fixed5Slot] = 6;
        }
        else if (t == 8)
        {
            paramID[fixed1Slot] = 0;
            paramID[fixed2Slot] = 1;
            paramID[fixed3Slot] = 3;
            paramID[fixed4Slot] = 4;
        }

        numOfBand = (t == 5 || t == 6) ? (juce::uint8) 1
                                       : (juce::uint8) XUtility::XparseInt (element->getStringAttribute ("GRAPH_NUM_BAND"));
        return;
    }

    // The older element carries three functions at once; what is read depends on the type this
    // object was preset to.
    switch (graphType)
    {
        case QueltaControlGraphTypePeakingEQ:
            paramID[gainSlot] = readNumber ("GRAPH_GAIN_PARAM_ID");
            paramID[frequencySlot] = readNumber ("GRAPH_FREQ_PARAM_ID");
            paramID[bandSlot] = readNumber ("GRAPH_BAND_PARAM_ID");
            paramID[bypassSlot] = readNumber ("GRAPH_BYPASS_PARAM_ID");
            numOfBand = 8;
            break;

        case QueltaControlGraphTypeHighPass:
            paramID[frequencySlot] = readNumber ("GRAPH_HP_FREQ_PARAM_ID");
            paramID[slopeSlot] = readNumber ("GRAPH_HP_SLOPE_PARAM_ID");
            paramID[bypassSlot] = readNumber ("GRAPH_HP_BYPASS_PARAM_ID");
            paramID[filterTypeSlot] = readNumber ("GRAPH_HP_TYPE_PARAM_ID");
            numOfBand = 1;
            break;

        case QueltaControlGraphTypeLowPass:
            paramID[frequencySlot] = readNumber ("GRAPH_LP_FREQ_PARAM_ID");
            paramID[slopeSlot] = readNumber ("GRAPH_LP_SLOPE_PARAM_ID");
            paramID[bypassSlot] = readNumber ("GRAPH_LP_BYPASS_PARAM_ID");
            paramID[filterTypeSlot] = readNumber ("GRAPH_LP_TYPE_PARAM_ID");
            numOfBand = 1;
            break;

        default:
            break;
    }
}

bool XControlGraphID::XupdateControlGraphParamXML (juce::OutputStream* stream) const
{
    return XXMLUtility::XappendText (stream, "\n<GRAPH_CONTROL")
        && XupdateControlGraphParamXMLAttribute (stream)
        && XXMLUtility::XappendText (stream, ">")
        && XXMLUtility::XappendText (stream, "\n</GRAPH_CONTROL>");
}

bool XControlGraphID::XupdateControlGraphParamXMLAttribute (juce::OutputStream* stream) const
{
    auto put = [stream] (const char* name, const juce::String& value)
    {
        return XXMLUtility::XappendText (stream, C_space + name + C_equalQuote + value + C_endQuote);
    };

    if (! put ("GRAPH_TYPE", juce::String ((int) graphType))
        || ! put ("GRAPH_MODULE_ID", juce::String (graphModulePermID))
        || ! put ("GRAPH_MODULE_DEF_NAME", XXMLUtility::XconvertTextForXML (graphModuleDefinitionName)))
        return false;

    for (int slot = gainSlot; slot <= filterTypeSlot; ++slot)
        if (paramID[slot] >= 0 && ! put (C_slotAttributeName[slot], juce::String (paramID[slot])))
            return false;

    return numOfBand == 0 || put ("GRAPH_NUM_BAND", juce::String (numOfBand));
}
