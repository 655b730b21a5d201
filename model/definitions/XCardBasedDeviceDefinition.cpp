#include "model/definitions/XCardBasedDeviceDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <map>

namespace
{
    const juce::String C_noneText { "None" };

    bool xfitsRate (const XIOBoardDefinition& board, int rate)
    {
        return board.supportedRate == 4 || board.supportedRate == rate;
    }

    bool xwriteText (juce::OutputStream* stream, const char* attribute, const juce::String& value)
    {
        return XXMLUtility::XwriteAttribute (stream, attribute, XXMLUtility::XconvertTextForXML (value));
    }
}

//==============================================================================
/** Card look-ups of one load: the same names recur in every slot and rate, so each name
    goes to the catalogue (which logs a name it cannot find) once. */
class XCardBasedDeviceDefinition::XBoardFinder
{
public:
    XIOBoardDefinition* operator() (const juce::String& cardName)
    {
        if (cardName.isEmpty())
            return nullptr;

        const auto found = boards.find (cardName);

        if (found != boards.end())
            return found->second;

        auto* board = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (cardName));
        boards[cardName] = board;
        return board;
    }

private:
    std::map<juce::String, XIOBoardDefinition*> boards;
};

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

void XCardBasedDeviceDefinition::xappendFittingCards (XCardChoiceList& list, const juce::StringArray& items, int rate,
                                                      XBoardFinder& findBoard)
{
    for (int p = 0; p < items.size(); ++p)
    {
        const auto& item = items[p];
        auto* board = findBoard (item);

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

    XBoardFinder findBoard;
    slotsConfigurable = XreadFlag (*element, "IOCARD_CONFIGURABLE");
    slotCount = XreadInt (*element, "IOCARD_MAX");
    masterCardName = XreadText (*element, "MASTER_IO_CARD");
    slotTypeAll = XreadText (*element, "SLOT_TYPE");

    const auto allSlotItems = XsplitCardList (slotTypeAll);
    const XAttributeIndex attributes (*element);   // 48 slot attribute names are tried below

    for (int s = 0; s < C_numSlots; ++s)
    {
        for (auto& list : slotChoices[s])
            list.clear();

        fixedCardNames[s] = attributes.XgetText ("IOCARD_" + juce::String (s));
        slotTypes[s] = attributes.XgetText ("SLOT_TYPE_" + juce::String (s));

        if (fixedCardNames[s].isNotEmpty())
        {
            // A fixed card is the slot's only choice at every rate, whatever it names.
            auto* board = findBoard (fixedCardNames[s]);
            const auto& text = board != nullptr ? board->description : C_noneText;

            for (auto& list : slotChoices[s])
                list.add (fixedCardNames[s], text, 1);

            continue;
        }

        // Positions count across the common list and the slot's own list, empty items included.
        juce::StringArray items (allSlotItems);
        items.addArray (XsplitCardList (slotTypes[s]));

        for (int k = 0; k < C_numRates; ++k)
        {
            slotChoices[s][k].add ({}, C_noneText, 1);

            if (! items.isEmpty())
                xappendFittingCards (slotChoices[s][k], items, k, findBoard);
        }
    }

    modelID = XreadHex16 (*element, "BOOT_ID");
    physicalModelName = XreadText (*element, "PHYSICAL_MODEL");
    baseName = XreadText (*element, "BASE_NAME");
    configurationMapping = XreadFlag (*element, "CONF_MAP");
    controlMapping = XreadFlag (*element, "CTL_MAP");
    controlDriverType = XreadInt (*element, "CTL_DRIVER_TYPE");
    controlDefinitionID = XreadInt (*element, "CTL_PCOL", C_noControlDefinition);
    danteOptionAvailable = XreadFlag (*element, "DANTE_OPTION_AVAILABLE");

    const auto defaultDanteItems = XsplitCardList (XreadText (*element, "DANTE_DEFAULT_TYPE"));

    for (int k = 0; k < C_numRates; ++k)
    {
        defaultDanteCards[k] = {};

        for (auto& item : defaultDanteItems)
        {
            auto* board = findBoard (item);

            if (board != nullptr && xfitsRate (*board, k))
            {
                defaultDanteCards[k] = item;
                break;
            }
        }
    }

    for (auto& list : danteChoices)
        list.clear();

    dante = XreadFlag (*element, "DANTE");

    if (danteOptionAvailable)
    {
        const auto danteItems = XsplitCardList (XreadText (*element, "DANTE_TYPE"));

        for (int k = 0; k < C_numRates; ++k)
        {
            danteChoices[k].add ({}, C_noneText, 1);
            xappendFittingCards (danteChoices[k], danteItems, k, findBoard);
        }
    }

    hardCodedCards.clearQuick();
    const auto hardCodeText = XreadText (*element, "IOCARD_HARDCODE");
    cardsHardCoded = hardCodeText.isNotEmpty();

    for (auto& item : XsplitCardList (hardCodeText))
        hardCodedCards.add (XUtility::XparseInt (item));

    return id;
}

bool XCardBasedDeviceDefinition::XupdateXML (juce::OutputStream* stream)
{
    if (! XManufacturerDefinition::XupdateXML (stream))
        return false;

    if (masterCardName.isNotEmpty() && ! xwriteText (stream, "MASTER_IO_CARD", masterCardName))
        return false;

    if (! XXMLUtility::XwriteAttribute (stream, "BOOT_ID", "0x" + juce::String::toHexString ((int) modelID).paddedLeft ('0', 4)))
        return false;

    if (physicalModelName.isNotEmpty() && ! xwriteText (stream, "PHYSICAL_MODEL", physicalModelName))
        return false;

    if (baseName.isNotEmpty() && ! xwriteText (stream, "BASE_NAME", baseName))
        return false;

    if (configurationMapping && ! XXMLUtility::XwriteAttribute (stream, "CONF_MAP", "TRUE"))
        return false;

    if (controlMapping && ! XXMLUtility::XwriteAttribute (stream, "CTL_MAP", "TRUE"))
        return false;

    if (! XXMLUtility::XwriteAttribute (stream, "CTL_DRIVER_TYPE", juce::String (controlDriverType))
        || ! XXMLUtility::XwriteAttribute (stream, "CTL_PCOL", juce::String (controlDefinitionID)))
        return false;

    return ! dante || XXMLUtility::XwriteAttribute (stream, "DANTE", "TRUE");
}

void XCardBasedDeviceDefinition::XcloneObject (XObjectDefinition* target)
{
    XManufacturerDefinition::XcloneObject (target);

    auto* copy = dynamic_cast<XCardBasedDeviceDefinition*> (target);

    if (copy == nullptr || copy == this)
        return;

    copy->slotsConfigurable = slotsConfigurable;
    copy->slotCount = slotCount;
    copy->masterCardName = masterCardName;
    copy->slotTypeAll = slotTypeAll;

    for (int s = 0; s < C_numSlots; ++s)
    {
        copy->fixedCardNames[s] = fixedCardNames[s];
        copy->slotTypes[s] = slotTypes[s];

        for (int k = 0; k < C_numRates; ++k)
            copy->slotChoices[s][k] = slotChoices[s][k];
    }

    for (int k = 0; k < C_numRates; ++k)
    {
        copy->defaultDanteCards[k] = defaultDanteCards[k];
        copy->danteChoices[k] = danteChoices[k];
    }

    copy->danteOptionAvailable = danteOptionAvailable;
    copy->cardsHardCoded = cardsHardCoded;
    copy->hardCodedCards = hardCodedCards;
    copy->modelID = modelID;
    copy->physicalModelName = physicalModelName;
    copy->baseName = baseName;
    copy->configurationMapping = configurationMapping;
    copy->controlMapping = controlMapping;
    copy->controlDriverType = controlDriverType;
    copy->controlDefinitionID = controlDefinitionID;
    copy->dante = dante;
}

void XCardBasedDeviceDefinition::XinitDefinitionForLuaDriver()
{
    XManufacturerDefinition::XinitDefinitionForLuaDriver();

    modelID = 0x4001;   // the generic Dante model: Lua-driven devices have no model of their own
    configurationMapping = false;
    controlMapping = true;
    controlDriverType = 1;
    controlDefinitionID = (int) definitionID;
    masterCardName = "CARD_CUSTOM_MASTER";
}

void XCardBasedDeviceDefinition::XupdateDefinitionForLuaDriverSave()
{
    configurationMapping = dante;
}
