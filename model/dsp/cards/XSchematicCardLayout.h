#pragma once

#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"

/**
    The card rules of a Devozi schematic that need only the card facts: which slots each card
    operation accepts, where a new card module goes on the canvas and how the cards are numbered
    within their kind. The schematic's card operations call these with its card modules in child
    order.

    Input card modules stand in a column on the left, output card modules in a column on the
    right; a new card goes below the lowest card of its column, or takes the place of the card of
    the same slot and direction it replaces.

    Message thread only.

    @see XDSPPhysicalIOCardBase
*/
class XSchematicCardLayout
{
public:
    using CardList = juce::Array<XDSPPhysicalIOCardBase*>;

    /** Slots a card may be fitted into by XreplaceCardModuleToSchematic: up to 24, and 32 (the
        logic trigger card). Any other slot is logged with the schematic's line. */
    static bool XcheckCardSlot (unsigned int slot);

    /** Slots of the network cards: 31 (Dante), 33 (network logic), 34 (network control). */
    static bool XcheckNetworkCardSlot (unsigned int slot);

    /** Slots that can be cleared: 0 to 24 and 31 to 34. */
    static bool XcheckClearableSlot (unsigned int slot);

    /** Where a new card of that direction for that slot goes: the place of the first card of the
        same slot and direction, else below its column. documentWidth places the first output
        card. */
    static juce::Point<int> XgetNewCardPosition (const CardList& cards, bool isInput, unsigned int slot, int documentWidth,
                                                 const juce::Array<juce::Rectangle<int>>& otherModules = {});

    /** Below its column, leaving out the cards of the given slot (a network card's own slot).
        otherModules are the bounds of the schematic's modules that are not cards (the IO
        modules of its template): a card also goes below every one of them on its side of the
        document (inputs left of the middle, outputs right of it), so that it never lands on
        one. */
    static juce::Point<int> XgetColumnPosition (const CardList& cards, bool isInput, unsigned int skippedSlot, int documentWidth,
                                                const juce::Array<juce::Rectangle<int>>& otherModules = {});

    /** The cards of a slot, in list order. */
    static CardList XgetCardsInSlot (const CardList& cards, unsigned int slot);

    /** Numbers the audio, logic, control and relay cards of slots 1 to 24 in slot order, each
        kind and direction counting from 0; relay cards count with the logic outputs. Other
        cards keep their numbers. */
    static void XreOrderCards (const CardList& cards);

    /** The card that carries device point index of that IO type and direction (0 a device input,
        1 a device output), and in cardPoint the card's own point index: a card in slots 1 to 24
        covers type order × points per card onwards, one in slots 31 to 34 takes the index as it
        is. Logic trigger cards never take one. Null when no card covers the point. */
    static XDSPPhysicalIOCardBase* XfindCardForDevicePoint (const CardList& cards, QueltaIOType ioType, int direction,
                                                            int index, int& cardPoint);

    /** The order in which all card slots are cleared. */
    static const unsigned int C_clearAllSlotOrder[28];

    static constexpr unsigned int C_maxCardSlot = 24;
    static constexpr unsigned int C_networkAudioSlot = 31;
    static constexpr unsigned int C_triggerActionSlot = 32;
    static constexpr unsigned int C_networkLogicSlot = 33;
    static constexpr unsigned int C_networkControlSlot = 34;

    static constexpr int C_inputColumnX = 10;
    static constexpr int C_firstCardY = 40;
    static constexpr int C_cardSpacing = 10;
    static constexpr int C_outputColumnInset = 150;

private:
    /** Below the column's cards only. */
    static juce::Point<int> xgetCardColumnPosition (const CardList& cards, bool isInput, unsigned int skippedSlot, int documentWidth);
};
