#include "model/definitions/XCardBasedDeviceDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XIOBoardDefinition.h"

namespace
{
    const juce::String C_noneText { "None" };

    XIOBoardDefinition* xfindBoard (const juce::String& cardName)
    {
        if (cardName.isEmpty())
            return nullptr;

        return dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (cardName));
    }

    bool xfitsRate (const XIOBoardDefinition& board, int rate)
    {
        return board.supportedRate == 4 || board.supportedRate == rate;
    }
}

//==============================================================================
juce::StringArray XCardBasedDeviceDefinition::XsplitCardList (const juce::String& text)
{
    juce::StringArray items;

    if (text.isNotEmpty())
        items.addTokens (text, " \t\r\n", "\"");

    return items;
}

const XCardChoiceList& XCardBasedDeviceDefinition::XgetSlotChoices (int slot, int rate) const
{
    static const XCardChoiceList empty;
    return juce::isPositiveAndBelow (slot, C_numSlots) ? slotChoices[slot][XclampRateIndex (rate)] : empty;
}

const XCardChoiceList& XCardBasedDeviceDefinition::XgetDanteChoices (int rate) const
{
    return danteChoices[XclampRateIndex (rate)];
}

juce::String XCardBasedDeviceDefinition::XgetDefaultDanteCard (int rate) const
{
    return defaultDanteCards[XclampRateIndex (rate)];
}

juce::String XCardBasedDeviceDefinition::XgetDefaultSlotCard (int slot) const
{
    return juce::isPositiveAndBelow (slot, C_numSlots) ? fixedCardNames[slot] : juce::String();
}

void XCardBasedDeviceDefinition::xappendFittingCards (XCardChoiceList& list, const juce::StringArray& items, int rate)
{
    for (int p = 0; p < items.size(); ++p)
    {
        const auto& item = items[p];
        auto* board = xfindBoard (item);

        if (board != nullptr && xfitsRate (*board, rate))
            list.add (item, board->description, p + 2);
    }
}

//==============================================================================
unsigned int XCardBasedDeviceDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XDragableDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    slotsConfigurable = XreadFlag (*element, "IOCARD_CONFIGURABLE");
    slotCount = XreadInt (*element, "IOCARD_MAX");
    masterCardName = XreadText (*element, "MASTER_IO_CARD");
    slotTypeAll = XreadText (*element, "SLOT_TYPE");

    const auto allSlotItems = XsplitCardList (slotTypeAll);

    for (int s = 0; s < C_numSlots; ++s)
    {
        for (auto& list : slotChoices[s])
            list.clear();

        fixedCardNames[s] = XreadText (*element, "IOCARD_" + juce::String (s));
        slotTypes[s] = XreadText (*element, "SLOT_TYPE_" + juce::String (s));

        juce::StringArray items (allSlotItems);
        items.addArray (XsplitCardList (slotTypes[s]));

        for (int k = 0; k < C_numRates; ++k)
        {
            auto& list = slotChoices[s][k];

            if (fixedCardNames[s].isNotEmpty())
            {
                auto* board = xfindBoard (fixedCardNames[s]);
                list.add (fixedCardNames[s], board != nullptr ? board->description : C_noneText, 1);
                continue;
            }

            list.add ({}, C_noneText, 1);
            xappendFittingCards (list, items, k);
        }
    }

    danteOptionAvailable = XreadFlag (*element, "DANTE_OPTION_AVAILABLE");

    const auto defaultDanteItems = XsplitCardList (XreadText (*element, "DANTE_DEFAULT_TYPE"));

    for (int k = 0; k < C_numRates; ++k)
    {
        defaultDanteCards[k] = {};

        for (auto& item : defaultDanteItems)
        {
            auto* board = xfindBoard (item);

            if (board != nullptr && xfitsRate (*board, k))
            {
                defaultDanteCards[k] = item;
                break;
            }
        }
    }

    for (auto& list : danteChoices)
        list.clear();

    if (danteOptionAvailable)
    {
        const auto danteItems = XsplitCardList (XreadText (*element, "DANTE_TYPE"));

        for (int k = 0; k < C_numRates; ++k)
        {
            danteChoices[k].add ({}, C_noneText, 1);
            xappendFittingCards (danteChoices[k], danteItems, k);
        }
    }

    return id;
}
