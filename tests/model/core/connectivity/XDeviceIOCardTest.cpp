#include "XConnectivityTestSupport.h"
#include "../../support/XLogCapture.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XIOBoardDefinition> xboard (const char* xml)
    {
        auto element = juce::parseXML (xml);
        auto board = std::make_unique<XIOBoardDefinition>();
        EXPECT_NE (board->XloadXML (element.get()), 0u);
        return board;
    }

    std::unique_ptr<XDeviceIOCard> xcard (const XIOBoardDefinition* board, int id = 600000)
    {
        auto card = std::make_unique<XDeviceIOCard> (board);
        card->objectID = (QueltaObjectID) id;
        card->XobjectInitialize();
        return card;
    }
}

TEST (XDeviceIOCard, ACardWithoutDefinitionHasNoPointsAndRefusesEverySetter)
{
    XLogCapture log ("card-no-definition");
    auto card = xcard (nullptr);

    for (int k = 0; k < QueltaIOCardTypeCount; ++k)
        EXPECT_EQ (card->inputCounts[k] + card->inOutCounts[k] + card->outputCounts[k], 0);

    EXPECT_FALSE (card->XsetCustomInputPointsForType (QueltaIOCardAudio, 2));
    EXPECT_FALSE (card->XsetCustomInputOutputPointsForType (QueltaIOCardNetwork, 2));
    EXPECT_FALSE (card->XsetCustomOutputPointsForType (QueltaIOCardAudio, 2));
    EXPECT_TRUE (log.XcontainsLine ("XDeviceIOCard::XsetCustomInputPointsForType: Card NON-Configurable"));
    EXPECT_TRUE (log.XcontainsLine ("XDeviceIOCard::XsetCustomOutputPointsForType: Card NON-Configurable"));
}

TEST (XDeviceIOCard, CountsComeFromTheCardGroupOfTheDefinition)
{
    auto fixed = xboard (R"(<DEFINITION ID="600002" NAME="M" IOFIX="TRUE"
                              G_3_T_4_IN="4" G_3_T_4_OUT="4" G_3_T_5_IN="4" G_3_T_9_INOUT="1" G_0_T_4_IN="9">
                              <IO G_3_T_4_IN="4" G_3_T_4_OUT="4" G_3_T_5_IN="4" G_3_T_9_INOUT="1" G_0_T_4_IN="9"/>
                            </DEFINITION>)");
    auto card = xcard (fixed.get(), 600002);

    EXPECT_EQ (card->inputCounts[QueltaIOCardAudio], 4);
    EXPECT_EQ (card->outputCounts[QueltaIOCardAudio], 4);
    EXPECT_EQ (card->inputCounts[QueltaIOCardLogic], 4);
    EXPECT_EQ (card->inOutCounts[QueltaIOCardNetwork], 1);
    EXPECT_EQ (card->totalInputs, 0);

    // Fixed: its counts come from the definition and stay so.
    EXPECT_FALSE (card->XsetCustomInputPointsForType (QueltaIOCardAudio, 2));
    EXPECT_EQ (card->inputCounts[QueltaIOCardAudio], 4);
}

TEST (XDeviceIOCard, SettersKeepEachSideWithin256Points)
{
    XLogCapture log ("card-limits");
    auto custom = xboard (R"(<DEFINITION ID="600000" NAME="C"><IO G_3_T_4_IN="16"/></DEFINITION>)");
    auto card = xcard (custom.get());

    // Initialisation does not add the definition's counts up: 0 + 8 - 16.
    EXPECT_TRUE (card->XsetCustomInputPointsForType (QueltaIOCardAudio, 8));
    EXPECT_EQ (card->totalInputs, -8);

    auto element = juce::parseXML ("<DEVICE_IO_CARD TYPE_0_IN=\"200\" TYPE_6_INOUT=\"56\"/>");
    ASSERT_TRUE (card->XloadXML (element.get()));
    EXPECT_EQ (card->totalInputs, 256);

    EXPECT_FALSE (card->XsetCustomInputOutputPointsForType (QueltaIOCardNetwork, 57));
    EXPECT_TRUE (log.XcontainsLine ("XDeviceIOCard::XsetCustomInputOutputPointsForType: Exceed max number of Input points"));
    EXPECT_EQ (card->inOutCounts[QueltaIOCardNetwork], 56);
    EXPECT_TRUE (card->XsetCustomInputOutputPointsForType (QueltaIOCardNetwork, 56));

    // A negative count would lower the total and let other kinds past the limit.
    EXPECT_FALSE (card->XsetCustomInputPointsForType (QueltaIOCardAudio, -50));
    EXPECT_FALSE (card->XsetCustomInputPointsForType (QueltaIOCardLogic, 1));
    EXPECT_TRUE (card->XsetCustomOutputPointsForType (QueltaIOCardAudio, 256));
}

TEST (XDeviceIOCard, TheElementHoldsTheCountsAboveZeroInKindOrder)
{
    auto custom = xboard (R"(<DEFINITION ID="600000" NAME="C"><IO G_3_T_9_INOUT="1"/></DEFINITION>)");
    auto card = xcard (custom.get());
    card->XsetCustomInputOutputPointsForType (QueltaIOCardNetwork, 0);
    card->XsetCustomInputPointsForType (QueltaIOCardAudio, 8);
    card->XsetCustomOutputPointsForType (QueltaIOCardAudio, 8);
    card->XsetCustomInputPointsForType (QueltaIOCardLogic, 4);

    const auto text = XwriteObject (*card);
    EXPECT_EQ (text, "\n<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_0_IN=\"8\" TYPE_0_OUT=\"8\" TYPE_2_IN=\"4\">"
                     "\n</DEVICE_IO_CARD>");

    auto reread = xcard (custom.get());
    auto element = XparseElement (text);
    reread->XloadXML (element.get());
    EXPECT_EQ (reread->inputCounts[QueltaIOCardAudio], 8);
    EXPECT_EQ (reread->inOutCounts[QueltaIOCardNetwork], 0);
    EXPECT_EQ (reread->totalInputs, 12);
    EXPECT_EQ (reread->totalOutputs, 8);

    auto empty = xcard (nullptr);
    empty->XloadXML (juce::parseXML ("<DEVICE_IO_CARD/>").get());
    EXPECT_EQ (XwriteObject (*empty), "\n<DEVICE_IO_CARD DEF_ID=\"600000\">\n</DEVICE_IO_CARD>");
}

TEST (XDeviceIOCard, CountsFromAFileAreBoundedBeforeUse)
{
    XLogCapture log ("card-damaged");
    auto card = xcard (nullptr);
    auto element = juce::parseXML ("<DEVICE_IO_CARD TYPE_0_IN=\"-4\" TYPE_1_OUT=\"2147483647\" TYPE_11_INOUT=\"abc\"/>");
    ASSERT_TRUE (card->XloadXML (element.get()));

    EXPECT_EQ (card->inputCounts[QueltaIOCardAudio], 0);
    EXPECT_EQ (card->outputCounts[QueltaIOCardDante], 256);
    EXPECT_EQ (card->inOutCounts[QueltaIOCardUSB], 0);
    EXPECT_TRUE (log.XcontainsLine ("TYPE_1_OUT out of range"));
}

TEST (XDeviceIOCard, CloningCopiesTheDefinitionAndAllCounts)
{
    auto custom = xboard (R"(<DEFINITION ID="600000" NAME="C"><IO G_3_T_4_IN="3"/></DEFINITION>)");
    auto card = xcard (custom.get());
    card->XsetCustomOutputPointsForType (QueltaIOCardRS485, 5);
    XDeviceIOCard copy;

    card->XobjectClone (&copy, false);
    EXPECT_EQ (copy.definition, custom.get());
    EXPECT_EQ (copy.inputCounts[QueltaIOCardAudio], 3);
    EXPECT_EQ (copy.outputCounts[QueltaIOCardRS485], 5);
    EXPECT_EQ (copy.totalOutputs, 5);
}
