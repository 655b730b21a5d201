#include <gtest/gtest.h>

#include "model/dsp/cards/XSchematicCardLayout.h"
#include "model/support/XLogCapture.h"

using HVTest::XLogCapture;

namespace
{
    // A card as the schematic sees it, without a module behind it.
    struct XTestCard final : XDSPPhysicalIOCardBase
    {
        XTestCard (unsigned int id, unsigned int slot, int points, juce::Rectangle<int> area = { 0, 0, 100, 60 })
            : objectTypeID (id), bounds (area)
        {
            XinitializeCardKind (id);
            slotNumber = slot;
            pointsPerCard = points;
        }

        unsigned int XgetCardObjectTypeID() const override         { return objectTypeID; }
        juce::Rectangle<int> XgetCardBounds() const override       { return bounds; }
        void XsetCardPosition (int x, int y) override              { bounds.setPosition (x, y); }
        bool xapplyPointsPerCard (int) override                    { ++rebuilds; return true; }
        void xapplyCardName (const juce::String& text) override    { name = text; }

        unsigned int objectTypeID;
        juce::Rectangle<int> bounds;
        juce::String name;
        int rebuilds = 0;
    };

    constexpr unsigned int C_analogIn = 65527, C_analogOut = 65526, C_logicOut = 65522, C_relay = 65505,
                           C_usbIn = 65513, C_controlIn = 65521, C_danteIn = 65525, C_serialIn = 65507;
}

TEST (SchematicCardLayout, NewCardGoesBelowItsColumnAndTakesTheNextOrder)
{
    XTestCard first (C_analogIn, 1, 8, { 10, 40, 100, 60 });
    XSchematicCardLayout::CardList cards { &first };

    const auto position = XSchematicCardLayout::XgetNewCardPosition (cards, true, 2, 1000);
    EXPECT_EQ (position, juce::Point<int> (10, 180));     // 40 + max (60, 130) + 10

    XTestCard second (C_analogIn, 2, 8, { position.x, position.y, 100, 60 });
    cards.add (&second);
    XSchematicCardLayout::XreOrderCards (cards);
    EXPECT_EQ (first.typeOrder, 0);
    EXPECT_EQ (second.typeOrder, 1);
}

TEST (SchematicCardLayout, ACardOfTheSameSlotAndDirectionGivesUpItsPlace)
{
    XTestCard input (C_analogIn, 3, 8, { 10, 300, 100, 60 });
    XTestCard output (C_analogOut, 3, 8, { 850, 300, 100, 60 });
    XTestCard lower (C_analogOut, 4, 8, { 850, 500, 100, 60 });
    const XSchematicCardLayout::CardList cards { &input, &lower, &output };

    EXPECT_EQ (XSchematicCardLayout::XgetNewCardPosition (cards, false, 3, 1000), juce::Point<int> (850, 300));
    EXPECT_EQ (XSchematicCardLayout::XgetNewCardPosition (cards, true, 3, 1000), juce::Point<int> (10, 300));
    EXPECT_EQ (XSchematicCardLayout::XgetNewCardPosition (cards, false, 5, 1000), juce::Point<int> (850, 640));

    // A network card's own slot does not count for its column.
    XTestCard dante (C_danteIn, 31, 64, { 10, 900, 100, 60 });
    const XSchematicCardLayout::CardList withDante { &input, &dante };
    EXPECT_EQ (XSchematicCardLayout::XgetColumnPosition (withDante, true, 31, 1000), juce::Point<int> (10, 440));
    EXPECT_EQ (XSchematicCardLayout::XgetCardsInSlot (withDante, 31), XSchematicCardLayout::CardList { &dante });
}

TEST (SchematicCardLayout, FirstCardsOfEachColumn)
{
    const XSchematicCardLayout::CardList none;
    EXPECT_EQ (XSchematicCardLayout::XgetNewCardPosition (none, true, 1, 1000), juce::Point<int> (10, 40));
    EXPECT_EQ (XSchematicCardLayout::XgetNewCardPosition (none, false, 1, 1000), juce::Point<int> (850, 40));
}

TEST (SchematicCardLayout, SlotsEachOperationAccepts)
{
    XLogCapture log;
    struct Case { unsigned int slot; bool card; bool network; bool clearable; };
    const Case cases[] =
    {
        { 0, true, false, true }, { 1, true, false, true }, { 24, true, false, true }, { 25, false, false, false },
        { 31, false, true, true }, { 32, true, false, true }, { 33, false, true, true }, { 34, false, true, true },
        { 35, false, false, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (XSchematicCardLayout::XcheckCardSlot (c.slot), c.card) << c.slot;
        EXPECT_EQ (XSchematicCardLayout::XcheckNetworkCardSlot (c.slot), c.network) << c.slot;
        EXPECT_EQ (XSchematicCardLayout::XcheckClearableSlot (c.slot), c.clearable) << c.slot;
    }

    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XreplaceCardModuleToSchematic: Slot number larger than system max slot 25"));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XreplaceNetworkCardModuleToSchematic: Invalid slot number for network IO slots32"));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::xclearCardModuleFromSchematic: Slot number larger than system max slot 35"));
}

TEST (SchematicCardLayout, NumberingFollowsSlotsPerKindAndDirection)
{
    XTestCard relay (C_relay, 5, 8);
    XTestCard logicOut (C_logicOut, 4, 8);
    XTestCard usbIn (C_usbIn, 9, 2);
    XTestCard analogIn (C_analogIn, 2, 8);
    XTestCard analogOut (C_analogOut, 1, 8);
    XTestCard control (C_controlIn, 7, 4);
    XTestCard dante (C_danteIn, 31, 64);
    XTestCard serial (C_serialIn, 6, 4);
    dante.typeOrder = 5;
    serial.typeOrder = 3;

    XSchematicCardLayout::XreOrderCards ({ &relay, &logicOut, &usbIn, &analogIn, &analogOut, &control, &dante, &serial });

    EXPECT_EQ (logicOut.typeOrder, 0);
    EXPECT_EQ (relay.typeOrder, 1);          // counted with the logic outputs
    EXPECT_EQ (analogIn.typeOrder, 0);
    EXPECT_EQ (usbIn.typeOrder, 1);          // every audio interface counts as audio
    EXPECT_EQ (analogOut.typeOrder, 0);
    EXPECT_EQ (control.typeOrder, 0);
    EXPECT_EQ (dante.typeOrder, 5);
    EXPECT_EQ (serial.typeOrder, 3);
}

TEST (SchematicCardLayout, InputCardsAreExactlyTheNineInputKinds)
{
    const unsigned int inputs[] = { 65507, 65509, 65511, 65513, 65515, 65521, 65523, 65525, 65527 };

    for (unsigned int id = 65500; id <= 65530; ++id)
        EXPECT_EQ (XPhysicalIOCardKindTable::XisInputCard (id), std::find (std::begin (inputs), std::end (inputs), id) != std::end (inputs)) << id;

    for (unsigned int id = 65505; id <= 65527; ++id)
        EXPECT_EQ (XPhysicalIOCardKindTable::XfindRow (id) != nullptr, id <= 65515 || id >= 65520) << id;
}

TEST (SchematicCardLayout, SlotNumberRenamesAndRebuildsOnlyForNewPoints)
{
    XTestCard logic (C_logicOut, 0, 8);
    logic.XsetCardSlotNumber (3, 8);
    EXPECT_EQ (logic.name, "GPIO Card S3");
    EXPECT_EQ (logic.rebuilds, 0);

    logic.XsetCardSlotNumber (3, 16);
    EXPECT_EQ (logic.pointsPerCard, 16);
    EXPECT_EQ (logic.rebuilds, 1);
    EXPECT_FALSE (logic.isInputCard);
    EXPECT_EQ (logic.ioType, QueltaIOTypeSystemLogic);

    XTestCard serial (C_serialIn, 0, 0);
    serial.XsetCardSlotNumber (6, 4);
    EXPECT_EQ (serial.name, "Serial");
    EXPECT_TRUE (serial.isInputCard);

    XTestCard analog (C_analogIn, 0, 0);
    analog.XsetCardSlotNumber (12, 8);
    EXPECT_EQ (analog.name, "Analog Audio Card S12");
    EXPECT_EQ (analog.XgetCardBottom(), 130);
}

TEST (SchematicCardLayout, DevicePointsFindTheirCardByOrderAndDirection)
{
    XTestCard logicOut0 (C_logicOut, 4, 8);
    XTestCard relay (C_relay, 5, 8);
    XTestCard logicIn (65523, 6, 8);
    XTestCard trigger (65520, 32, 8);
    XTestCard dante (C_danteIn, 31, 64);
    relay.typeOrder = 1;

    const XSchematicCardLayout::CardList cards { &trigger, &logicOut0, &relay, &logicIn, &dante };
    int point = -1;

    EXPECT_EQ (XSchematicCardLayout::XfindCardForDevicePoint (cards, QueltaIOTypeSystemLogic, 1, 10, point), &relay);
    EXPECT_EQ (point, 2);
    EXPECT_EQ (XSchematicCardLayout::XfindCardForDevicePoint (cards, QueltaIOTypeSystemLogic, 1, 3, point), &logicOut0);
    EXPECT_EQ (point, 3);
    EXPECT_EQ (XSchematicCardLayout::XfindCardForDevicePoint (cards, QueltaIOTypeSystemLogic, 0, 3, point), &logicIn);
    EXPECT_EQ (XSchematicCardLayout::XfindCardForDevicePoint (cards, QueltaIOTypeSystemLogic, 1, 16, point), nullptr);
    EXPECT_EQ (point, -1);
    EXPECT_EQ (XSchematicCardLayout::XfindCardForDevicePoint (cards, QueltaIOTypeNetworkAudio, 0, 40, point), &dante);
    EXPECT_EQ (point, 40);
    EXPECT_EQ (XSchematicCardLayout::XfindCardForDevicePoint (cards, QueltaIOTypeSystemLogic, 2, 0, point), nullptr);
}

TEST (SchematicCardLayout, PartnerCardsAndTheClearingOrder)
{
    EXPECT_EQ (XPhysicalIOCardKindTable::XgetPartnerCardID (65507), 65506u);
    EXPECT_EQ (XPhysicalIOCardKindTable::XgetPartnerCardID (65525), 65524u);
    EXPECT_EQ (XPhysicalIOCardKindTable::XgetPartnerCardID (65511), 65510u);
    EXPECT_EQ (XPhysicalIOCardKindTable::XgetPartnerCardID (65509), 65508u);
    EXPECT_EQ (XPhysicalIOCardKindTable::XgetPartnerCardID (65527), 0u);

    const auto& order = XSchematicCardLayout::C_clearAllSlotOrder;
    EXPECT_EQ (order[0], 1u);
    EXPECT_EQ (order[23], 24u);
    EXPECT_EQ (std::vector<unsigned int> (order + 24, order + 28), (std::vector<unsigned int> { 31, 33, 34, 32 }));
}
