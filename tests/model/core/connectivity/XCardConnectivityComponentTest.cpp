#include "XConnectivityTestSupport.h"
#include "../../support/XLogCapture.h"
#include "../../support/XScriptedMessageBox.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"

using namespace HVTest;

/**
    IO boards and card devices:
    701037 "K7": master "CARD_MASTER_A" (fixed: 4 audio in/out, 4 logic in, 1 network port),
           16 configurable slots, Dante option selectable, network option cards, analog inputs
           limited to 16;
    701038 "DANTE_BOX": custom master, Dante card not selectable (defaults per rate);
    701040 "SLOTS": 8 slots only, no master card; 701042 the same with slot 1 fixed to 4 analog inputs;
    701041 "PLAIN": no cards at all.
*/
class XCardDevices : public XConnectivityFixture
{
protected:
    void SetUp() override
    {
        XConnectivityFixture::SetUp();

        const char* const boards[] =
        {
            R"(<DEFINITION ID="600002" NAME="CARD_MASTER_A" IOFIX="TRUE" MASTER="TRUE">
                 <IO G_3_T_9_INOUT="1" G_3_T_9_INOUT_0="Control" G_3_T_4_IN="4" G_3_T_4_OUT="4"
                     G_3_T_4_IN_0="Analog 1" G_3_T_5_IN="4"/></DEFINITION>)",
            R"(<DEFINITION ID="600000" NAME="CARD_CUSTOM_MASTER" IOFIX="FALSE" MASTER="TRUE">
                 <IO G_3_T_9_INOUT="1" G_3_T_9_INOUT_0="Control"/></DEFINITION>)",
            R"(<DEFINITION ID="600100" NAME="CARD_ANALOG_IN_8" DESC="Analog In 8"><IO G_3_T_4_IN="8"/></DEFINITION>)",
            R"(<DEFINITION ID="600101" NAME="CARD_ANALOG_IN_4" DESC="Analog In 4" CARD_MODULE_ID="65505" NUM_OF_POINTS="4">
                 <IO G_3_T_4_IN="4"/></DEFINITION>)",
            R"(<DEFINITION ID="600102" NAME="CARD_ANALOG_OUT_8" DESC="Analog Out 8" SUPPORT_RATE="0"><IO G_3_T_4_OUT="8"/></DEFINITION>)",
            R"(<DEFINITION ID="600103" NAME="CARD_RS232_96K" DESC="RS232" SUPPORT_RATE="1"><IO G_3_T_10_INOUT="1"/></DEFINITION>)",
            R"(<DEFINITION ID="600104" NAME="CARD_DANTE_64" DESC="Dante 64" SUPPORT_RATE="0" CARD_MODULE_ID="65525"
                 NUM_OF_POINTS="64" MIN_NUM_OF_POINTS="16"><IO G_3_T_2_IN="64" G_3_T_2_OUT="64"/></DEFINITION>)",
            R"(<DEFINITION ID="600105" NAME="CARD_DANTE_32_96K" DESC="Dante 32" SUPPORT_RATE="1" CARD_MODULE_ID="65525"
                 NUM_OF_POINTS="32" MIN_NUM_OF_POINTS="1"><IO G_3_T_2_IN="32" G_3_T_2_OUT="32"/></DEFINITION>)",
            R"(<DEFINITION ID="600136" NAME="CARD_NET_LOGIC" CARD_MODULE_ID="65511" NUM_OF_POINTS="64" MIN_NUM_OF_POINTS="1">
                 <IO G_3_T_3_IN="64" G_3_T_3_OUT="64"/></DEFINITION>)",
            R"(<DEFINITION ID="600137" NAME="CARD_NET_VOLTAGE" NUM_OF_POINTS="64" MIN_NUM_OF_POINTS="1">
                 <IO G_3_T_7_IN="64"/></DEFINITION>)",
        };

        for (auto* xml : boards)
            XaddDefinition<XIOBoardDefinition> (xml);

        const char* const devices[] =
        {
            R"(<DEFINITION ID="701037" NAME="K7" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="16" MASTER_IO_CARD="CARD_MASTER_A"
                 DANTE_OPTION_AVAILABLE="TRUE" DANTE_TYPE="CARD_DANTE_64 CARD_DANTE_32_96K"
                 SLOT_TYPE="CARD_ANALOG_IN_8 CARD_ANALOG_IN_4 CARD_ANALOG_OUT_8 CARD_RS232_96K"
                 NETWORK_GPIO_AVAILABLE="TRUE" NETWORK_LOGIC_TYPE="CARD_NET_LOGIC" NETWORK_VOLTAGE_TYPE="CARD_NET_VOLTAGE"
                 MAX_ANALOG_IN="16"/>)",
            R"(<DEFINITION ID="701038" NAME="DANTE_BOX" MASTER_IO_CARD="CARD_CUSTOM_MASTER"
                 DANTE_DEFAULT_TYPE="CARD_DANTE_64 CARD_DANTE_32_96K"/>)",
            R"(<DEFINITION ID="701040" NAME="SLOTS" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="8"
                 SLOT_TYPE="CARD_ANALOG_IN_8 CARD_ANALOG_IN_4"/>)",
            R"(<DEFINITION ID="701042" NAME="SLOTS_FIXED" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="8"
                 SLOT_TYPE="CARD_ANALOG_IN_8 CARD_ANALOG_IN_4" IOCARD_1="CARD_ANALOG_IN_4"/>)",
            R"(<DEFINITION ID="701041" NAME="PLAIN"/>)",
        };

        for (auto* xml : devices)
            XaddDefinition<XDevoziDeviceDefinition> (xml);
    }

    XTestCardDevice* xaddDevice (int id)
    {
        auto* device = XmakeObject<XTestCardDevice> (id, xcontainerObject());
        container->XaddChild (device);
        device->XreConstructIOPointsFromDefinition();
        return device;
    }

    bool xsetProperty (XCardConnectivityComponent* device, int id, const juce::var& value)
    {
        auto copy = value;
        return device->XupdatePropertyAttributes ((QueltaPropertyID) id, copy);
    }

    /** A new device never rebuilt from a file has no CH_OFFSET_DONE; a loaded one always has it. */
    static std::string xasLoaded (std::string text)
    {
        const auto at = text.find (" DANTE_NUM_PTS=") != std::string::npos && text.find (" CARD_NAME_") == std::string::npos
                            ? text.find (" DANTE_NUM_PTS=")
                            : text.find (" CARD_NAME_");
        return text.insert (at, " CH_OFFSET_DONE=\"TRUE\"");
    }

    static juce::StringArray xcardIndexes (const juce::OwnedArray<XIO>& points)
    {
        juce::StringArray result;

        for (auto* point : points)
            result.add (juce::String (point->cardIndex));

        return result;
    }
};

//==============================================================================
// Building points from cards

TEST_F (XCardDevices, ADeviceWithoutCardsHasNoPoints)
{
    auto* device = xaddDevice (701041);
    EXPECT_EQ (device->numInPoints, 0);
    EXPECT_EQ (device->numOutPoints, 0);
    EXPECT_FALSE (device->XhasOptionCardDefined());
}

TEST_F (XCardDevices, PointsFollowKindOrderThenCardOrderWithDefaultLabels)
{
    auto* device = xaddDevice (701037);
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 1, "Analog In 4"));
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDDanteOptionCard, "Dante 64"));

    // Audio (master 4, slot 1's 4), Dante (16 of 64), logic 4, network logic 1, network control 1, Ethernet 1.
    ASSERT_EQ (device->numInPoints, 8 + 16 + 4 + 1 + 1 + 1);
    EXPECT_EQ (device->inputPoints[0]->baseLabel, "Analog 1");
    EXPECT_EQ (device->inputPoints[1]->baseLabel, "Audio 2");
    EXPECT_EQ (device->inputPoints[0]->cardIndex, -1);
    EXPECT_EQ (device->inputPoints[4]->baseLabel, "Audio 1");
    EXPECT_EQ (device->inputPoints[4]->cardIndex, 2);
    EXPECT_EQ (device->inputPoints[4]->typeIndex, 4);
    EXPECT_EQ (device->inputPoints[8]->pointType, QueltaIOTypeNetworkAudio);
    EXPECT_EQ (device->inputPoints[8]->baseLabel, "Dante 1");
    EXPECT_EQ (device->inputPoints[8]->typeIndex, 0);
    EXPECT_EQ (device->inputPoints[24]->pointType, QueltaIOTypeSystemLogic);
    EXPECT_EQ (device->inputPoints[28]->baseLabel, "Net Logic 1");
    EXPECT_EQ (device->inputPoints.getLast()->direction, QueltaIOBehaviorInOut);
    EXPECT_EQ (device->inputPoints.getLast()->baseLabel, "Control");
    EXPECT_EQ (device->inputPoints.getLast()->number, 30);

    auto* dante = dynamic_cast<XSystemNetworkAudioIO*> (device->inputPoints[20]);
    ASSERT_NE (dante, nullptr);
    EXPECT_EQ (dante->danteIndex, 12);
    EXPECT_EQ (device->pointCounts[QueltaIOTypeSystemAudio][QueltaIOBehaviorInput], 8);
    EXPECT_EQ (device->pointCounts[QueltaIOTypeNetworkAudio][QueltaIOBehaviorOutput], 16);
}

TEST_F (XCardDevices, ChangingASlotCardReusesPointsByPositionAndKeepsTheirWires)
{
    auto* device = xaddDevice (701040);
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 3, "Analog In 8"));
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 4, "Analog In 8"));
    ASSERT_EQ (device->numInPoints, 16);

    auto* sources = XaddSystemComponent (76001, "Src");
    auto* other = XaddSystemComponent (76000, "Other");
    sources->outputPoints[0]->XcreateNewOutputLink (sources->componentID, 0, device->componentID, 5);
    sources->outputPoints[1]->XcreateNewOutputLink (sources->componentID, 1, device->componentID, 9);
    other->outputPoints[0]->XcreateNewOutputLink (other->componentID, 0, device->componentID, 14);
    auto* wiredAt5 = device->inputPoints[5];
    auto* wiredAt9 = device->inputPoints[9];

    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 3, "Analog In 4"));

    ASSERT_EQ (device->numInPoints, 12);
    EXPECT_EQ (xcardIndexes (device->inputPoints),
               juce::StringArray ({ "4", "4", "4", "4", "5", "5", "5", "5", "5", "5", "5", "5" }));
    EXPECT_EQ (device->inputPoints[5], wiredAt5);
    EXPECT_EQ (device->inputPoints[9], wiredAt9);
    EXPECT_EQ (wiredAt5->baseLabel, "Audio 2");
    EXPECT_EQ (dynamic_cast<XLink*> (wiredAt5->inputLink)->destIndex, 5);
    EXPECT_EQ (device->inputPoints[11]->typeIndex, 11);
    EXPECT_TRUE (other->outputPoints[0]->outputLinks.isEmpty());
    EXPECT_EQ (device->notifications.strings.getLast(), "slot 4 65505 4");
}

TEST_F (XCardDevices, DanteLimitsAreBroughtIntoTheCardsRange)
{
    auto* device = xaddDevice (701037);
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDDanteOptionCard, "Dante 64"));
    EXPECT_EQ (device->danteNumPoints, 16);
    EXPECT_EQ (device->pointCounts[QueltaIOTypeNetworkAudio][QueltaIOBehaviorInput], 16);
    EXPECT_EQ (device->notifications.strings.getLast(), "dante 65525 16");

    EXPECT_TRUE (xsetProperty (device, QueltaPropertyIDNumDante, 500));
    EXPECT_EQ (device->danteNumPoints, 64);
    EXPECT_NE (XwriteAttributes (*device).find (" DANTE_OPTION_NAME=\"CARD_DANTE_64\" DANTE_NUM_PTS=\"64\""), std::string::npos);

    device->notifications.clear();
    EXPECT_FALSE (xsetProperty (device, QueltaPropertyIDNumDante, 64));
    EXPECT_TRUE (device->notifications.isEmpty());

    // The limit of 0 means all: the rebuild raises it to the card's minimum.
    device->danteNumPoints = 0;
    device->XreConstructIOPointsFromDefinition();
    EXPECT_EQ (device->danteNumPoints, 16);
}

TEST_F (XCardDevices, NetworkOptionCardsUseTheirMinimumWhenAFileGivesNoLimit)
{
    auto element = juce::parseXML ("<DEVICE DEF_ID=\"701037\"/>");
    auto* device = XloadComponent<XTestCardDevice> (*element);

    EXPECT_EQ (device->netLogicCardName, "CARD_NET_LOGIC");
    ASSERT_NE (device->netLogicCard, nullptr);
    // The card already existed when the file was read, so its minimum read as 0 at that moment;
    // the rebuild then brings 0 up to the card's real minimum.
    EXPECT_EQ (device->netLogicNumPoints, 1);
    EXPECT_EQ (device->pointCounts[QueltaIOTypeNetworkLogic][QueltaIOBehaviorInput], 1);
}

//==============================================================================
// Files

TEST_F (XCardDevices, TheCardConfigurationSurvivesSavingAndLoading)
{
    auto* device = xaddDevice (701037);
    device->XsetName ("Rack");
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 2, "Analog In 8");
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 5, "Analog Out 8");
    xsetProperty (device, QueltaPropertyIDDanteOptionCard, "Dante 64");
    xsetProperty (device, QueltaPropertyIDNumDante, 24);
    xsetProperty (device, QueltaPropertyIDNumNetworkLogic, 8);

    device->inputPoints[6]->label = "Keys";

    const auto text = XwriteObject (*device);
    EXPECT_NE (text.find (" CARD_NAME_2=\"CARD_ANALOG_IN_8\" CARD_NAME_5=\"CARD_ANALOG_OUT_8\" DANTE_OPTION_NAME=\"CARD_DANTE_64\""
                          " DANTE_NUM_PTS=\"24\" NET_LOGIC_NUM_PTS=\"8\" NET_CONTROL_NUM_PTS=\"1\">"), std::string::npos);

    auto element = XparseElement (text);
    container->XremoveChild (device);
    auto* loaded = XloadComponent<XTestCardDevice> (*element);
    EXPECT_TRUE (container->XreConnectChildComponentLinks());

    EXPECT_EQ (XwriteObject (*loaded), xasLoaded (text));
    EXPECT_EQ (loaded->inputPoints[6]->label, "Keys");
    EXPECT_EQ (loaded->inputPoints[6]->cardIndex, 3);
    EXPECT_EQ (loaded->danteNumPoints, 24);
}

TEST_F (XCardDevices, AFileOverridesTheDefaultSlotCards)
{
    // Slot 1 holds its default card on a new device.
    auto* fresh = xaddDevice (701042);
    ASSERT_NE (fresh->XgetSlotCard (1), nullptr);
    auto* defaultCard = fresh->XgetSlotCard (1);

    // The same name keeps the object; another name or none replaces it, so the saved choice wins.
    struct Case
    {
        const char* attributes;
        const char* expectedCard;
        int audioInputs;
    };

    const Case cases[] =
    {
        { "CARD_NAME_1=\"CARD_ANALOG_IN_4\"", "CARD_ANALOG_IN_4", 4 },
        { "CARD_NAME_1=\"CARD_ANALOG_IN_8\"", "CARD_ANALOG_IN_8", 8 },
        { "", nullptr, 0 },
        { "CARD_NAME_1=\"NO_SUCH_CARD\"", nullptr, 0 },
    };

    for (auto& c : cases)
    {
        auto element = juce::parseXML (juce::String ("<DEVICE DEF_ID=\"701042\" ") + c.attributes + "/>");
        auto* device = XloadComponent<XTestCardDevice> (*element);
        auto* card = device->XgetSlotCard (1);

        if (c.expectedCard == nullptr)
            EXPECT_EQ (card, nullptr) << c.attributes;
        else
            EXPECT_EQ (card->definition->name, c.expectedCard) << c.attributes;

        EXPECT_EQ (device->numInPoints, c.audioInputs) << c.attributes;
    }

    EXPECT_EQ (fresh->XgetSlotCard (1), defaultCard);
}

TEST_F (XCardDevices, AConfigurableMasterCardIsWrittenAsAChildElement)
{
    auto* device = xaddDevice (701038);
    int inputs[12] = { 8 }, inOuts[12] = {}, outputs[12] = { 8, 0, 4 };
    inOuts[QueltaIOCardNetwork] = 1;
    ASSERT_TRUE (device->XsetCustomMasterCardConfig (inputs, inOuts, outputs));

    const auto text = XwriteObject (*device);
    EXPECT_NE (text.find ("\n<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_0_IN=\"8\" TYPE_0_OUT=\"8\" TYPE_2_OUT=\"4\" TYPE_6_INOUT=\"1\">"
                          "\n</DEVICE_IO_CARD>\n</DEVICE>"), std::string::npos);

    auto element = XparseElement (text);
    auto* loaded = XloadComponent<XTestCardDevice> (*element);
    EXPECT_EQ (loaded->masterCard->inputCounts[QueltaIOCardAudio], 8);
    EXPECT_EQ (loaded->numOutPoints, 8 + 16 + 4);
    EXPECT_EQ (XwriteObject (*loaded), xasLoaded (text));
}

TEST_F (XCardDevices, ACloneHasItsOwnCardsAndTheSamePoints)
{
    auto* device = xaddDevice (701037);
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 3, "Analog In 8");
    xsetProperty (device, QueltaPropertyIDDanteOptionCard, "Dante 64");

    std::unique_ptr<XTestCardDevice> copy (XmakeObject<XTestCardDevice> (701037, nullptr));
    device->XobjectClone (copy.get(), false);

    ASSERT_NE (copy->XgetSlotCard (3), nullptr);
    EXPECT_NE (copy->XgetSlotCard (3), device->XgetSlotCard (3));
    EXPECT_EQ (copy->XgetSlotCard (3)->definition, device->XgetSlotCard (3)->definition);
    EXPECT_NE (copy->danteCard, device->danteCard);
    EXPECT_EQ (copy->numInPoints, device->numInPoints);
    EXPECT_EQ (copy->numOutPoints, device->numOutPoints);
}

//==============================================================================
// DXF

TEST_F (XCardDevices, PointsOfSlotCardsAreMarkedWithTheirSlot)
{
    auto* device = xaddDevice (701040);
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 0, "Analog In 8");
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 5, "Analog In 4");
    device->width = 100;
    device->height = 200;
    EXPECT_EQ (device->inputPoints[8]->cardIndex, 6);

    juce::Point<int> origin (0, 1000), extent;
    unsigned int handle = 1, expectedHandle = 1;
    juce::MemoryOutputStream written, expected;

    ASSERT_TRUE (device->XprintDXF (&written, &origin, &extent, handle));
    device->XConnectivityComponent::XprintDXF (&expected, &origin, &extent, expectedHandle);

    auto mark = [&] (const char* text, int y, int length)
    {
        const auto height = 10 * length - 1;
        XDxfDocWriter::XwriteFillRectangle (&expected, expectedHandle, { 21, y }, 28, height, 0, 0xFF6060FF);
        XDxfDocWriter::XwriteString (&expected, expectedHandle, text, { 21, y }, 28, height, 9.0f,
                                     QueltaDXFStringAlignmentMiddleCentre, 0xFFFFFF);
        XDxfDocWriter::XwriteLine (&expected, expectedHandle, { 1, y }, { 49, y }, 0xFF6060FF);
        XDxfDocWriter::XwriteLine (&expected, expectedHandle, { 1, y - 10 * length + 1 }, { 49, y - 10 * length + 1 }, 0xFF6060FF);
    };

    mark ("S1", 963, 8);
    mark ("S6", 883, 4);

    EXPECT_EQ (XwrittenBytes (written), XwrittenBytes (expected));
}

//==============================================================================
// Card configuration properties and checks

TEST_F (XCardDevices, MasterCardCountsAreOfferedPlusOneAndKeptWithin256)
{
    XScriptedMessageBox boxes;
    auto* device = xaddDevice (701038);
    int inputs[12] = { 136 }, none[12] = {};
    ASSERT_TRUE (device->XsetCustomMasterCardConfig (inputs, none, none));

    XPropertyDataList list;
    device->XloadPropertyAttributes (list, true, true);
    ASSERT_TRUE (list.XgetPropertyData (QueltaPropertyIDMasterAudioIn)->present);
    EXPECT_EQ ((int) list.XgetPropertyData (QueltaPropertyIDMasterAudioIn)->value, 137);
    EXPECT_EQ ((int) list.XgetPropertyData (QueltaPropertyIDMasterEthernet)->value, 1);
    EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDMasterUSB)->present);
    EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDMasterDanteIn)->present);

    // 136 audio inputs and the Dante card's 64 make 200: 57 more would pass 256.
    EXPECT_FALSE (xsetProperty (device, QueltaPropertyIDMasterAudioIn, 136 + 57 + 1));
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "Component number of input points has exceed the maximum of :256");
    EXPECT_EQ (boxes.shown[0].title, "Warning Detected.");
    EXPECT_EQ (device->masterCard->inputCounts[QueltaIOCardAudio], 136);

    // USB is accepted though never offered; a value of 1 means no points.
    EXPECT_TRUE (xsetProperty (device, QueltaPropertyIDMasterUSB, 3));
    EXPECT_EQ (device->masterCard->inOutCounts[QueltaIOCardUSB], 2);
    EXPECT_TRUE (xsetProperty (device, QueltaPropertyIDMasterUSB, 1));
    EXPECT_EQ (device->masterCard->inOutCounts[QueltaIOCardUSB], 0);

    EXPECT_TRUE (xsetProperty (device, QueltaPropertyIDMasterAudioIn, 136 + 56 + 1));
    EXPECT_EQ (device->masterCard->inputCounts[QueltaIOCardAudio], 192);
    EXPECT_EQ (device->pointCounts[QueltaIOTypeSystemAudio][QueltaIOBehaviorInput], 192);
    EXPECT_TRUE (device->modified);

    // Now full: even one USB port more is refused.
    EXPECT_FALSE (xsetProperty (device, QueltaPropertyIDMasterUSB, 2));

    // Outputs have their own message.
    EXPECT_FALSE (xsetProperty (device, QueltaPropertyIDMasterAudioOut, 300));
    EXPECT_EQ (boxes.shown.back().message, "Component number of output points has exceed the maximum of :256");
}

TEST_F (XCardDevices, MasterCountPropertiesOfAFixedMasterAreRefusedQuietly)
{
    XScriptedMessageBox boxes;
    auto* device = xaddDevice (701037);
    XPropertyDataList list;
    device->XloadPropertyAttributes (list, true, true);

    EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDMasterAudioIn)->present);
    EXPECT_FALSE (xsetProperty (device, QueltaPropertyIDMasterAudioIn, 5));
    EXPECT_TRUE (boxes.shown.empty());
    EXPECT_EQ (device->masterCard->inputCounts[QueltaIOCardAudio], 4);
}

TEST_F (XCardDevices, SlotAndDanteChoicesAreOfferedForTheCurrentRate)
{
    auto* device = xaddDevice (701037);
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 1, "Analog In 4");
    XPropertyDataList list;
    device->XloadPropertyAttributes (list, false, false);

    auto* slot1 = list.XgetPropertyData ((QueltaPropertyID) (QueltaPropertyIDCardSlot1 + 1));
    ASSERT_TRUE (slot1->present);
    EXPECT_EQ (slot1->value.toString(), "Analog In 4");
    EXPECT_TRUE (slot1->readOnly);
    EXPECT_EQ (slot1->choiceTexts, juce::StringArray ({ "None", "Analog In 8", "Analog In 4", "Analog Out 8" }));
    EXPECT_EQ (list.XgetPropertyData ((QueltaPropertyID) (QueltaPropertyIDCardSlot1 + 0))->value.toString(), "None");
    EXPECT_TRUE (list.XgetPropertyData ((QueltaPropertyID) (QueltaPropertyIDCardSlot1 + 15))->present);
    EXPECT_FALSE (list.XgetPropertyData ((QueltaPropertyID) (QueltaPropertyIDCardSlot1 + 16))->present);
    EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDDanteOptionCard)->choiceTexts, juce::StringArray ({ "None", "Dante 64" }));
    EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDNumNetworkLogic)->choiceValues.size(), 64);
    EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDNumDante)->present);

    // A text that is not a choice at this rate changes nothing.
    EXPECT_FALSE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 1, "RS232"));
    EXPECT_FALSE (xsetProperty (device, QueltaPropertyIDDanteOptionCard, "Dante 32"));
    EXPECT_EQ (device->cardNames[1], "CARD_ANALOG_IN_4");
}

TEST_F (XCardDevices, ChoosingNoCardEmptiesTheSlotAndNotifies)
{
    auto* device = xaddDevice (701037);
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 3, "Analog In 8");
    ASSERT_NE (device->XgetSlotCard (3), nullptr);

    EXPECT_TRUE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 3, "None"));
    EXPECT_EQ (device->XgetSlotCard (3), nullptr);
    EXPECT_EQ (device->cardNames[3], "");
    EXPECT_EQ (device->notifications.strings.getLast(), "slot 4 9999999 0");
    EXPECT_EQ (device->numInPoints, 4 + 4 + 1 + 1 + 1);
}

TEST_F (XCardDevices, ASlotChangeIsCheckedAgainstTheAnalogLimits)
{
    auto* device = xaddDevice (701037);
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 0, "Analog In 8");
    xsetProperty (device, QueltaPropertyIDCardSlot1 + 1, "Analog In 8");
    juce::String reason;

    EXPECT_FALSE (device->XvalidateCardSlotChange (2, "Analog In 4", reason));
    EXPECT_EQ (reason, "The number of analog input channels is limited to a maximum of 16.");

    reason.clear();
    EXPECT_TRUE (device->XvalidateCardSlotChange (1, "Analog In 4", reason));
    EXPECT_TRUE (device->XvalidateCardSlotChange (2, "Analog Out 8", reason));
    EXPECT_TRUE (device->XvalidateCardSlotChange (2, "None", reason));
    EXPECT_TRUE (device->XvalidateCardSlotChange (2, "Not a card", reason));
    EXPECT_EQ (reason, "");
}

TEST_F (XCardDevices, ChoosingADanteCardBringsTheLimitIntoItsRange)
{
    auto* device = xaddDevice (701037);
    device->danteNumPoints = 8;
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDDanteOptionCard, "Dante 64"));
    EXPECT_EQ (device->danteNumPoints, 16);
    EXPECT_EQ (device->danteMinPoints, 16);
    EXPECT_EQ (device->danteMaxPoints, 64);

    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDDanteOptionCard, "None"));
    EXPECT_EQ (device->danteCard, nullptr);
    EXPECT_EQ (device->danteNumPoints, 0);
    EXPECT_EQ (device->notifications.strings.getLast(), "dante 9999999 0");
}

TEST_F (XCardDevices, ARateChangeRemovesOrReplacesCardsThatDoNotSupportIt)
{
    auto* device = xaddDevice (701037);
    device->rate = QueltaDSPSamplingRate96KHz;
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 1, "RS232"));
    device->rate = QueltaDSPSamplingRate48KHz;
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 0, "Analog Out 8"));
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDCardSlot1 + 2, "Analog In 8"));
    ASSERT_TRUE (xsetProperty (device, QueltaPropertyIDDanteOptionCard, "Dante 64"));
    device->notifications.clear();
    device->rate = QueltaDSPSamplingRate96KHz;

    device->XremoveReplaceInvalidIOCardConfig (QueltaDSPSamplingRate96KHz);

    EXPECT_EQ (device->XgetSlotCard (0), nullptr);
    EXPECT_NE (device->XgetSlotCard (1), nullptr);
    EXPECT_NE (device->XgetSlotCard (2), nullptr);
    EXPECT_EQ (device->danteCard, nullptr);
    EXPECT_EQ (device->notifications, juce::StringArray ({ "slot 1 9999999 0", "dante 9999999 0" }));
    EXPECT_TRUE (device->modified);

    // A Dante card the user cannot choose is replaced by the default for the new rate.
    auto* box = xaddDevice (701038);
    ASSERT_NE (box->danteCard, nullptr);
    EXPECT_EQ (box->danteCard->definition->name, "CARD_DANTE_64");
    box->XremoveReplaceInvalidIOCardConfig (QueltaDSPSamplingRate96KHz);
    ASSERT_NE (box->danteCard, nullptr);
    EXPECT_EQ (box->danteCard->definition->name, "CARD_DANTE_32_96K");
    EXPECT_EQ (box->danteOptionName, "CARD_DANTE_32_96K");
    EXPECT_EQ (box->notifications.strings.getLast(), "dante 65525 16");
}

TEST_F (XCardDevices, TheDanteCardCanBeSetByItsCardID)
{
    auto* device = xaddDevice (701037);
    device->XupdateDanteSlotFromCardID ((QueltaObjectID) 600104);
    ASSERT_NE (device->danteCard, nullptr);
    EXPECT_EQ (device->danteOptionName, "CARD_DANTE_64");
    EXPECT_EQ (device->danteNumPoints, 16);

    device->XupdateDanteSlotFromCardID (QueltaObjectIDNone);
    EXPECT_EQ (device->danteCard, nullptr);
    EXPECT_EQ (device->danteOptionName, "");
    EXPECT_EQ (device->notifications.strings.getLast(), "dante 9999999 0");
}

TEST_F (XCardDevices, WithoutTheCustomMasterDefinitionTheMasterCannotBeSet)
{
    XLogCapture log ("no-custom-master");
    auto* device = xaddDevice (701041);
    XDefinitionLibraryManager::XcleanupLibraries();
    int counts[12] = {};

    EXPECT_FALSE (device->XsetCustomMasterCardConfig (counts, counts, counts));
    EXPECT_TRUE (log.XcontainsLine ("XCardConnectivityComponent::XsetCustomMasterCardConfig: Cannot obtain custom master card definition"));
    device->definition = nullptr;
}

TEST_F (XCardDevices, ASavedCardNameIsWrittenEscapedAndReadsBackTheSame)
{
    // A name no card has is kept as the file gave it; with "&", "<" or a quote it must still
    // give a readable file.
    const juce::String name ("Card & \"A\" <x>");
    auto element = juce::parseXML ("<DEVICE DEF_ID=\"701042\" CARD_NAME_1=\"Card &amp; &quot;A&quot; &lt;x&gt;\"/>");
    auto* device = XloadComponent<XTestCardDevice> (*element);
    EXPECT_EQ (device->XgetSlotCard (1), nullptr);

    const auto text = XwriteObject (*device);
    EXPECT_NE (text.find ("CARD_NAME_1=\"Card &amp; &quot;A&quot; &lt;x&gt;\""), std::string::npos) << text;

    auto reread = XparseElement (text);
    ASSERT_NE (reread, nullptr) << text;
    EXPECT_EQ (reread->getStringAttribute ("CARD_NAME_1"), name);
}
