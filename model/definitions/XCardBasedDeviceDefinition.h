#pragma once

#include "model/definitions/XObjectDefinition.h"

/** The cards one slot (or the Dante option) may take at one sampling rate: three parallel lists. */
struct XCardChoiceList
{
    juce::StringArray names;     ///< card definition names; empty = "no card"
    juce::StringArray texts;     ///< display texts (the card's DESC, or "None")
    juce::Array<int> values;     ///< choice values

    void clear()    { names.clearQuick(); texts.clearQuick(); values.clearQuick(); }
    void add (const juce::String& cardName, const juce::String& text, int value)
    {
        names.add (cardName);
        texts.add (text);
        values.add (value);
    }
};

/**
    The definition of a device whose IO comes from a master board and up to 24 option-card
    slots: which slots are configurable, the default and allowed cards of every slot per
    sampling rate and the Dante option card choices. Card names are NAMEs of IO board
    definitions; a card fits rate index k when its supported rate is 4 or k.
*/
class XCardBasedDeviceDefinition : public XDragableDefinition
{
public:
    static constexpr int C_numSlots = 24;
    static constexpr int C_numRates = 3;

    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The rate index used for tables indexed by rate: 3 or more (and below 0) use 0. */
    static int XclampRateIndex (int rate) noexcept   { return juce::isPositiveAndBelow (rate, C_numRates) ? rate : 0; }

    const XCardChoiceList& XgetSlotChoices (int slot, int rate) const;
    const XCardChoiceList& XgetDanteChoices (int rate) const;
    juce::String XgetDefaultDanteCard (int rate) const;
    juce::String XgetDefaultSlotCard (int slot) const;

    /** Splits a card list at blanks, tabs, CR and LF (empty items where separators meet),
        keeping double-quoted text together with its quotes. */
    static juce::StringArray XsplitCardList (const juce::String& text);

    //==============================================================================
    bool slotsConfigurable = false;                 ///< "IOCARD_CONFIGURABLE"
    int slotCount = 0;                              ///< "IOCARD_MAX"
    juce::String masterCardName;                    ///< "MASTER_IO_CARD"
    juce::String fixedCardNames[C_numSlots];        ///< "IOCARD_0" ... "IOCARD_23"
    juce::String slotTypeAll;                       ///< "SLOT_TYPE"
    juce::String slotTypes[C_numSlots];             ///< "SLOT_TYPE_0" ...
    bool danteOptionAvailable = false;              ///< "DANTE_OPTION_AVAILABLE"
    juce::String defaultDanteCards[C_numRates];     ///< from "DANTE_DEFAULT_TYPE"
    XCardChoiceList slotChoices[C_numSlots][C_numRates];
    XCardChoiceList danteChoices[C_numRates];

private:
    static void xappendFittingCards (XCardChoiceList& list, const juce::StringArray& items, int rate);
};
