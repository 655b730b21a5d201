#include "XDefinitionTestSupport.h"

#include "model/definitions/XComponentDefinitions.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XConnectivityObjectDefinition> xconnectivity (const juce::String& ioElements)
    {
        unsigned int id = 0;
        auto definition = XloadDefinition<XConnectivityObjectDefinition> ("<DEFINITION ID=\"70002\" NAME=\"C\">" + ioElements
                                                                          + "</DEFINITION>", &id);
        EXPECT_EQ (id, 70002u);
        return definition;
    }
}

TEST (XConnectivityObjectDefinition, DimensionNamesAndKeys)
{
    EXPECT_EQ (XConnectivityObjectDefinition::XgetDimensionName (0), "G_0_T_0_IN");
    EXPECT_EQ (XConnectivityObjectDefinition::XgetDimensionName (251), "G_3_T_20_INOUT");
    EXPECT_EQ (XConnectivityObjectDefinition::XgetDimensionKey (1, 4, 1), 63 + 12 + 1);
    EXPECT_EQ (XConnectivityObjectDefinition::XgetDimensionKey (4, 0, 0), -1);
}

TEST (XConnectivityObjectDefinition, TheAmplifierExampleGivesPointsLabelsAndChoices)
{
    juce::String io = R"(<IO G_1_T_4_IN="1" G_1_T_4_OUT="1" G_1_T_4_IN_0="Input" G_1_T_4_OUT_0="Output")";

    for (int n = 1; n <= 16; ++n)
        io << " IN_" << n << "=\"TRUE\"";

    auto definition = xconnectivity (io + "/>");
    EXPECT_EQ (definition->XgetPointCount (1, 4, 0), 1);
    EXPECT_EQ (definition->XgetPointCount (1, 4, 1), 1);
    EXPECT_EQ (definition->XgetPointLabel (1, 4, 0, 0), "Input");
    EXPECT_EQ (definition->XgetPointLabel (1, 4, 1, 0), "Output");
    EXPECT_EQ (definition->inputChoices.size(), 16);
    EXPECT_EQ (definition->inputChoiceTexts[15], "16");
    EXPECT_TRUE (definition->outputChoices.isEmpty());
    EXPECT_TRUE (definition->XisGroupUsed (1));
    EXPECT_FALSE (definition->XisGroupUsed (0));
    EXPECT_TRUE (definition->XisTypeUsed (4));
    EXPECT_TRUE (definition->directionUsed[0] && definition->directionUsed[1] && ! definition->directionUsed[2]);
}

TEST (XConnectivityObjectDefinition, WithoutIOThereAreNoPointsAndPropagationIsOn)
{
    auto definition = xconnectivity ({});
    EXPECT_TRUE (definition->pointCounts.empty());
    EXPECT_TRUE (definition->inputChoices.isEmpty());
    EXPECT_TRUE (definition->propagateLabels);
}

TEST (XConnectivityObjectDefinition, CountsThatAreNotPositiveRecordNothing)
{
    auto definition = xconnectivity (R"(<IO G_0_T_4_IN="0" G_0_T_4_IN_0="x" G_0_T_5_IN="-2" G_0_T_9_INOUT="abc" G_0_T_1_OUT="3z"/>)");
    EXPECT_EQ (definition->pointCounts.size(), 1u);
    EXPECT_EQ (definition->XgetPointCount (0, 1, 1), 3);
    EXPECT_FALSE (definition->XisTypeUsed (4));
    EXPECT_TRUE (definition->XgetPointLabel (0, 4, 0, 0).isEmpty());
}

TEST (XConnectivityObjectDefinition, LabelsOutsideTheCountAndEmptyLabelsAreIgnored)
{
    auto definition = xconnectivity (R"(<IO G_1_T_0_IN="2" G_1_T_0_IN_0="A" G_1_T_0_IN_1="" G_1_T_0_IN_2="C"/>)");
    EXPECT_EQ (definition->XgetPointLabel (1, 0, 0, 0), "A");
    EXPECT_TRUE (definition->XgetPointLabel (1, 0, 0, 1).isEmpty());
    EXPECT_TRUE (definition->XgetPointLabel (1, 0, 0, 2).isEmpty());
    EXPECT_EQ (definition->pointLabels.size(), 1u);
}

TEST (XConnectivityObjectDefinition, ChoiceFlagsFollowTheirRules)
{
    struct ChoiceCase { const char* attributes; juce::Array<int> inputs; juce::Array<int> outputs; };

    juce::Array<int> oneTo64, twoTo64;

    for (int n = 1; n <= 64; ++n)
    {
        oneTo64.add (n);

        if (n > 1)
            twoTo64.add (n);
    }

    const ChoiceCase cases[] =
    {
        { R"(IN_1_TO_64="TRUE" IN_5="TRUE")", oneTo64, {} },
        { R"(IN_1_TO_64="true" IN_2_TO_64="TRUE")", twoTo64, {} },
        { R"(IN_1_TO_64="true" IN_7="TRUE")", { 7 }, {} },
        { R"(IN_3="TRUE" IN_1="TRUE" IN_2="TRUE")", { 1, 2, 3 }, {} },
        { R"(IN_128="TRUE" IN_129="TRUE" IN_0="TRUE")", { 128 }, {} },
        { R"(OUT_1_TO_64="TRUE")", {}, oneTo64 },
        { R"(OUT_2_TO_64="TRUE" OUT_4="TRUE" OUT_2="TRUE")", {}, { 2, 4 } },
    };

    for (auto& c : cases)
    {
        auto definition = xconnectivity (juce::String ("<IO ") + c.attributes + "/>");
        EXPECT_EQ (definition->inputChoices, c.inputs) << c.attributes;
        EXPECT_EQ (definition->outputChoices, c.outputs) << c.attributes;
        EXPECT_EQ (definition->inputChoiceTexts.size(), definition->inputChoices.size());
    }
}

TEST (XConnectivityObjectDefinition, OnlyUpperCaseFALSETurnsPropagationOff)
{
    EXPECT_TRUE (xconnectivity (R"(<IO SUPPORT_PROPAGATE="false"/>)")->propagateLabels);
    EXPECT_FALSE (xconnectivity (R"(<IO SUPPORT_PROPAGATE="FALSE" INPUTOUTPUT_OFFSET="4"/>)")->propagateLabels);
    EXPECT_EQ (xconnectivity (R"(<IO INPUTOUTPUT_OFFSET=" 4x"/>)")->ioOffset, 4);
}

TEST (XConnectivityObjectDefinition, SeveralIOElementsAccumulateAndARepeatedDimensionIsReported)
{
    XLogCapture log ("connectivity-duplicate");
    auto definition = xconnectivity (R"(<IO G_1_T_0_IN="2" G_1_T_0_IN_0="first" IN_1="TRUE" SUPPORT_PROPAGATE="FALSE"/>
                                        <io G_1_T_0_IN="5" G_1_T_0_IN_0="second" G_1_T_1_OUT="1" IN_1="TRUE"/>)");

    EXPECT_EQ (definition->XgetPointCount (1, 0, 0), 2);
    EXPECT_EQ (definition->XgetPointLabel (1, 0, 0, 0), "first");
    EXPECT_EQ (definition->XgetPointCount (1, 1, 1), 1);
    EXPECT_EQ (definition->inputChoices, juce::Array<int> ({ 1, 1 })) << "choices append, repeats included";
    EXPECT_TRUE (definition->propagateLabels) << "the last IO element's flag stays";
    EXPECT_EQ (log.Xcount ("XConnectivityObjectDefinition->XloadXML: Duplicate IO dimension data for :G_1_T_0_IN. Skipping!"), 1);
}

TEST (XConnectivityObjectDefinition, ARefusedDefinitionGetsNoIOModel)
{
    unsigned int id = 1;
    auto definition = XloadDefinition<XConnectivityObjectDefinition> (R"(<DEFINITION><IO G_0_T_0_IN="1"/></DEFINITION>)", &id);
    EXPECT_EQ (id, 0u);
    EXPECT_TRUE (definition->pointCounts.empty());
}

//==============================================================================
TEST (XComponentDefinitions, ControlAndWallPanelAttributes)
{
    auto control = XloadDefinition<XControlDefinition> (R"(<DEFINITION ID="112000" NAME="Dial" TEMPLATE="ControlDialTemplate" DEVOZI_ONLY="TRUE"/>)");
    EXPECT_EQ (control->templateName, "ControlDialTemplate");
    EXPECT_TRUE (control->devoziOnly);

    auto lower = XloadDefinition<XControlDefinition> (R"(<DEFINITION ID="112001" DEVOZI_ONLY="true"/>)");
    EXPECT_FALSE (lower->devoziOnly);
    EXPECT_TRUE (lower->templateName.isEmpty());

    auto panel = XloadDefinition<XMiniPanelDefinition> (R"(<DEFINITION ID="210001" WIDTH="200px" HEIGHT="tall"/>)");
    EXPECT_EQ (panel->width, 200);
    EXPECT_EQ (panel->height, 0);
}

TEST (XComponentDefinitions, IOPointLinkAndEditorEntriesKeepOnlyTheRootFields)
{
    auto io = XloadDefinition<XIODefinition> (R"(<DEFINITION ID="280000" NAME="LOCAL_AUDIO_IO" DESC="Local Audio IO Point" DISPLAY_ORDER="3" IMAGE="x"/>)");
    EXPECT_EQ (io->definitionID, 280000u);
    EXPECT_EQ (io->description, "Local Audio IO Point");
    EXPECT_EQ (dynamic_cast<XDragableDefinition*> (io.get()), nullptr);
}
