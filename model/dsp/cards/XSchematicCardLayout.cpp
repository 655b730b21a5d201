#include "model/dsp/cards/XSchematicCardLayout.h"

#include "foundation/XLogger.h"

const unsigned int XSchematicCardLayout::C_clearAllSlotOrder[28] =
{
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 31, 33, 34, 32
};

bool XSchematicCardLayout::XcheckCardSlot (unsigned int slot)
{
    if (slot <= C_maxCardSlot || slot == C_triggerActionSlot)
        return true;

    XLogger::Xlog (XLogLevelError, "XSchematicContainer::XreplaceCardModuleToSchematic: Slot number larger than system max slot "
                                       + juce::String (slot));
    return false;
}

bool XSchematicCardLayout::XcheckNetworkCardSlot (unsigned int slot)
{
    if (slot == C_networkAudioSlot || slot == C_networkLogicSlot || slot == C_networkControlSlot)
        return true;

    XLogger::Xlog (XLogLevelError, "XSchematicContainer::XreplaceNetworkCardModuleToSchematic: Invalid slot number for network IO slots"
                                       + juce::String (slot));
    return false;
}

bool XSchematicCardLayout::XcheckClearableSlot (unsigned int slot)
{
    if (slot <= C_maxCardSlot || (slot >= C_networkAudioSlot && slot <= C_networkControlSlot))
        return true;

    XLogger::Xlog (XLogLevelError, "XSchematicContainer::xclearCardModuleFromSchematic: Slot number larger than system max slot "
                                       + juce::String (slot));
    return false;
}

juce::Point<int> XSchematicCardLayout::XgetColumnPosition (const CardList& cards, bool isInput, unsigned int skippedSlot,
                                                            int documentWidth, const juce::Array<juce::Rectangle<int>>& otherModules)
{
    auto position = xgetCardColumnPosition (cards, isInput, skippedSlot, documentWidth);

    for (const auto& module : otherModules)
        if ((module.getCentreX() < documentWidth / 2) == isInput && module.getBottom() + C_cardSpacing > position.y)
            position.y = module.getBottom() + C_cardSpacing;

    return position;
}

juce::Point<int> XSchematicCardLayout::xgetCardColumnPosition (const CardList& cards, bool isInput, unsigned int skippedSlot,
                                                                int documentWidth)
{
    bool found = false;
    int x = 0;
    int bottom = 0;

    for (const auto* card : cards)
    {
        if (card == nullptr || card->isInputCard != isInput || card->slotNumber == skippedSlot)
            continue;

        const int cardX = card->XgetCardBounds().getX();
        x = found ? (isInput ? juce::jmin (x, cardX) : juce::jmax (x, cardX)) : cardX;
        bottom = found ? juce::jmax (bottom, card->XgetCardBottom()) : card->XgetCardBottom();
        found = true;
    }

    if (! found)
        return { isInput ? C_inputColumnX : documentWidth - C_outputColumnInset, C_firstCardY };

    return { x, bottom + C_cardSpacing };
}

juce::Point<int> XSchematicCardLayout::XgetNewCardPosition (const CardList& cards, bool isInput, unsigned int slot, int documentWidth,
                                                             const juce::Array<juce::Rectangle<int>>& otherModules)
{
    for (const auto* card : cards)
        if (card != nullptr && card->slotNumber == slot && card->isInputCard == isInput)
            return card->XgetCardBounds().getPosition();

    // No card to replace: the slot's other cards still count for the column (slot 0 is never a
    // card's slot, so nothing is skipped).
    return XgetColumnPosition (cards, isInput, 0, documentWidth, otherModules);
}

XSchematicCardLayout::CardList XSchematicCardLayout::XgetCardsInSlot (const CardList& cards, unsigned int slot)
{
    CardList found;

    for (auto* card : cards)
        if (card != nullptr && card->slotNumber == slot)
            found.add (card);

    return found;
}

void XSchematicCardLayout::XreOrderCards (const CardList& cards)
{
    int audio[2] = {}, logic[2] = {}, control[2] = {};   // [0] outputs, [1] inputs

    for (unsigned int slot = 1; slot <= C_maxCardSlot; ++slot)
    {
        for (auto* card : cards)
        {
            if (card == nullptr || card->slotNumber != slot)
                continue;

            const auto* row = card->XgetCardKindRow();

            if (row == nullptr)
                continue;

            const int direction = card->isInputCard ? 1 : 0;

            switch (row->kind)
            {
                case QueltaPhysicalIOCardKindAudio:     card->typeOrder = audio[direction]++; break;
                case QueltaPhysicalIOCardKindLogic:     card->typeOrder = logic[direction]++; break;
                case QueltaPhysicalIOCardKindControl:   card->typeOrder = control[direction]++; break;
                case QueltaPhysicalIOCardKindRelay:     card->typeOrder = logic[0]++; break;
                case QueltaPhysicalIOCardKindSerial:
                case QueltaPhysicalIOCardKindNetworkAudio:
                case QueltaPhysicalIOCardKindNetworkLogic:
                case QueltaPhysicalIOCardKindNetworkControl:
                case QueltaPhysicalIOCardKindTriggerAction:
                default:                                break;
            }
        }
    }
}

XDSPPhysicalIOCardBase* XSchematicCardLayout::XfindCardForDevicePoint (const CardList& cards, QueltaIOType ioType, int direction,
                                                                       int index, int& cardPoint)
{
    cardPoint = -1;

    if (direction != 0 && direction != 1)
        return nullptr;

    for (auto* card : cards)
    {
        if (card == nullptr || card->ioType != ioType || card->XgetCardKindRow() == nullptr
             || card->XgetCardKindRow()->kind == QueltaPhysicalIOCardKindTriggerAction)
            continue;

        // A device input arrives on an input card, a device output leaves through an output card.
        if (card->isInputCard != (direction == 0))
            continue;

        if (card->slotNumber >= C_networkAudioSlot && card->slotNumber <= C_networkControlSlot)
        {
            cardPoint = index;
            return card;
        }

        const int first = card->typeOrder * card->pointsPerCard;

        if (index >= first && index < first + card->pointsPerCard)
        {
            cardPoint = index - first;
            return card;
        }
    }

    return nullptr;
}
