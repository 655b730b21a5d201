#include "ParameterIDTestSupport.h"

#include "model/identities/parameter/XControlGraphID.h"

using namespace HVParamTest;

namespace
{
    juce::String xelementOf (const XControlGraphID& graph)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return graph.XupdateControlGraphParamXML (s); });
    }

    void xread (XControlGraphID& graph, const juce::String& xml)
    {
        auto element = XparseElement (xml);
        ASSERT_NE (element, nullptr) << xml;
        graph.XloadControlGraphParamXML (element.get());
    }
}

TEST (ControlGraphID, NewObjectWritesTypeModuleAndNameOnly)
{
    XControlGraphID graph;
    EXPECT_EQ (xelementOf (graph),
               "\n<GRAPH_CONTROL GRAPH_TYPE=\"0\" GRAPH_MODULE_ID=\"0\" GRAPH_MODULE_DEF_NAME=\"\">\n</GRAPH_CONTROL>");
}

TEST (ControlGraphID, WrittenGraphReadsBack)
{
    XControlGraphID graph;
    graph.graphType = QueltaControlGraphTypePeakingEQ;
    graph.graphModulePermID = 12;
    graph.graphModuleDefinitionName = "PEQ&<8>";
    graph.paramID[XControlGraphID::gainSlot] = 0;
    graph.paramID[XControlGraphID::frequencySlot] = 1;
    graph.paramID[XControlGraphID::bandSlot] = 2;
    graph.paramID[XControlGraphID::bypassSlot] = 5;
    graph.numOfBand = 6;

    EXPECT_EQ (xelementOf (graph),
               "\n<GRAPH_CONTROL GRAPH_TYPE=\"0\" GRAPH_MODULE_ID=\"12\" GRAPH_MODULE_DEF_NAME=\"PEQ&amp;&lt;8&gt;\""
               " GRAPH_GAIN_PARAM_ID=\"0\" GRAPH_FREQ_PARAM_ID=\"1\" GRAPH_BAND_PARAM_ID=\"2\" GRAPH_BYPASS_PARAM_ID=\"5\""
               " GRAPH_NUM_BAND=\"6\">\n</GRAPH_CONTROL>");

    XControlGraphID read;
    xread (read, xelementOf (graph));
    EXPECT_EQ (read.graphModuleDefinitionName, "PEQ&<8>");
    EXPECT_EQ (read.graphModulePermID, 12);
    EXPECT_EQ (read.numOfBand, 6);

    for (int slot = 0; slot < XControlGraphID::numOfSlots; ++slot)
        EXPECT_EQ (read.paramID[slot], graph.paramID[slot]) << slot;

    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return graph.XupdateControlGraphParamXML (s); });
}

TEST (ControlGraphID, ReadingFollowsTheGraphType)
{
    const juce::String all ("GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_BAND_PARAM_ID=\"3\""
                            " GRAPH_SLOPE_PARAM_ID=\"4\" GRAPH_ANGLE_PARAM_ID=\"5\" GRAPH_BYPASS_PARAM_ID=\"6\""
                            " GRAPH_TYPE_PARAM_ID=\"7\" GRAPH_NUM_BAND=\"4\"");

    struct Case { int type; std::array<int, 12> slots; int bands; };
    const Case cases[] =
    {
        { 0, { 1, 2, 3, -1, -1, 6, 7, -1, -1, -1, -1, -1 }, 4 },   // the band shapes: slot 6
        { 3, { -1, 2, -1, -1, 5, 6, -1, -1, -1, -1, -1, -1 }, 4 },
        { 4, { -1, 2, 3, -1, -1, 6, -1, -1, -1, -1, -1, -1 }, 4 },
        { 5, { -1, 2, -1, 4, -1, 6, 7, -1, -1, -1, -1, -1 }, 1 },
        { 7, { 1, -1, -1, -1, -1, 6, -1, -1, -1, -1, -1, -1 }, 4 },
        { 8, { -1, -1, -1, -1, -1, -1, -1, 0, 1, 3, 4, -1 }, 4 },
        { 9, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 6 }, 4 },
    };

    for (const auto& c : cases)
    {
        XControlGraphID graph;
        xread (graph, "<GRAPH_CONTROL GRAPH_TYPE=\"" + juce::String (c.type) + "\" " + all + "/>");
        EXPECT_EQ ((int) graph.graphType, c.type);
        EXPECT_EQ (graph.numOfBand, c.bands) << c.type;

        for (int slot = 0; slot < XControlGraphID::numOfSlots; ++slot)
            EXPECT_EQ (graph.paramID[slot], c.slots[(size_t) slot]) << "type " << c.type << " slot " << slot;

        // The slots read are exactly the ones the type table marks, the fixed numbers included.
        for (int slot = 0; slot < XControlGraphID::numOfSlots; ++slot)
            EXPECT_EQ (graph.paramID[slot] >= 0, XControlGraphID::C_graphTypeValueParam[c.type][slot] != 0) << c.type << " " << slot;
    }
}

TEST (ControlGraphID, BandCountRules)
{
    XControlGraphID highPass;
    xread (highPass, "<GRAPH_CONTROL GRAPH_TYPE=\"5\" GRAPH_NUM_BAND=\"4\"/>");
    EXPECT_EQ (highPass.numOfBand, 1);

    XControlGraphID graphic;
    xread (graphic, "<GRAPH_CONTROL GRAPH_TYPE=\"7\"/>");
    EXPECT_EQ (graphic.numOfBand, 0);

    XControlGraphID fir;
    fir.graphType = QueltaControlGraphTypeFIRCrossover;
    fir.numOfBand = 3;
    XControlGraphID firRead;
    xread (firRead, xelementOf (fir));
    EXPECT_FALSE (xelementOf (fir).contains ("PARAM_ID"));
    EXPECT_EQ (firRead.paramID[XControlGraphID::fixed1Slot], 0);
    EXPECT_EQ (firRead.paramID[XControlGraphID::fixed4Slot], 4);
    EXPECT_EQ (firRead.numOfBand, 3);
}

TEST (ControlGraphID, OlderElementIsReadByThePresetType)
{
    const juce::String old ("<GRAPH_CONTROL GRAPH_TYPE=\"100\" GRAPH_MODULE_ID=\"9\" GRAPH_MODULE_DEF_NAME=\"SPK\""
                            " GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_BAND_PARAM_ID=\"3\" GRAPH_BYPASS_PARAM_ID=\"4\""
                            " GRAPH_HP_FREQ_PARAM_ID=\"10\" GRAPH_HP_SLOPE_PARAM_ID=\"11\" GRAPH_HP_BYPASS_PARAM_ID=\"12\""
                            " GRAPH_HP_TYPE_PARAM_ID=\"13\" GRAPH_LP_FREQ_PARAM_ID=\"20\"/>");

    XControlGraphID peaking;
    xread (peaking, old);
    EXPECT_EQ (peaking.graphType, QueltaControlGraphTypePeakingEQ);
    EXPECT_EQ (peaking.paramID[XControlGraphID::bypassSlot], 4);
    EXPECT_EQ (peaking.numOfBand, 8);

    XControlGraphID highPass;
    highPass.graphType = QueltaControlGraphTypeHighPass;
    xread (highPass, old);
    EXPECT_EQ (highPass.graphType, QueltaControlGraphTypeHighPass);
    EXPECT_EQ (highPass.paramID[XControlGraphID::frequencySlot], 10);
    EXPECT_EQ (highPass.paramID[XControlGraphID::filterTypeSlot], 13);
    EXPECT_EQ (highPass.numOfBand, 1);

    XControlGraphID lowPass;
    lowPass.graphType = QueltaControlGraphTypeLowPass;
    xread (lowPass, old);
    EXPECT_EQ (lowPass.paramID[XControlGraphID::frequencySlot], 20);
    EXPECT_EQ (lowPass.paramID[XControlGraphID::slopeSlot], -1);

    XControlGraphID allPass;
    allPass.graphType = QueltaControlGraphTypeAllPass1;
    allPass.numOfBand = 2;
    xread (allPass, "<GRAPH_CONTROL GRAPH_TYPE=\"12\" GRAPH_MODULE_ID=\"9\" GRAPH_MODULE_DEF_NAME=\"SPK\" GRAPH_FREQ_PARAM_ID=\"2\"/>");
    EXPECT_EQ (allPass.graphType, QueltaControlGraphTypeAllPass1);
    EXPECT_EQ (allPass.graphModulePermID, 9);
    EXPECT_EQ (allPass.graphModuleDefinitionName, "SPK");
    EXPECT_EQ (allPass.paramID[XControlGraphID::frequencySlot], -1);
    EXPECT_EQ (allPass.numOfBand, 2);
}

TEST (ControlGraphID, ConstantTables)
{
    EXPECT_EQ (XControlGraphID::C_minNumOfBand[7], 10);
    EXPECT_EQ (XControlGraphID::C_maxNumOfBand[7], 31);
    EXPECT_EQ (XControlGraphID::C_maxNumOfBand[0], 8);
    EXPECT_EQ (XControlGraphID::C_maxNumOfBand[8], 10);
    EXPECT_EQ (XControlGraphID::C_GEQFreqValue[0], 20.0);
    EXPECT_EQ (XControlGraphID::C_GEQFreqValue[2], 31.5);
    EXPECT_EQ (XControlGraphID::C_GEQFreqValue[17], 1000.0);
    EXPECT_EQ (XControlGraphID::C_GEQFreqValue[30], 20000.0);
}
