// The card configuration of a card device: the properties the grid shows and applies, the
// checks behind them, and the direct card changes that dialogs and device models make.

#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XLiteral.h"

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    /** Takes the point limits of a newly set Dante card (0 without a card or definition) and
        brings the Dante point count within them. */
    void xfollowDanteCardLimits (const XDeviceIOCard* card, int& minPoints, int& maxPoints, int& numPoints)
    {
        minPoints = card != nullptr && card->definition != nullptr ? (int) card->definition->minPoints : 0;
        maxPoints = card != nullptr && card->definition != nullptr ? (int) card->definition->maxPoints : 0;

        if ((juce::uint32) numPoints < (juce::uint32) minPoints)
            numPoints = minPoints;
        else if ((juce::uint32) numPoints > (juce::uint32) maxPoints)
            numPoints = maxPoints;
    }

    /** A master card point-count property: the kind and direction it edits. */
    struct XMasterCountProperty
    {
        QueltaPropertyID id;
        QueltaIOCardAvailableType kind;
        QueltaIOBehavior direction;
    };

    // In the order the grid lists them; 100 (USB) is accepted but never offered.
    const XMasterCountProperty C_masterCountProperties[] =
    {
        { QueltaPropertyIDMasterEthernet,   QueltaIOCardNetwork, QueltaIOBehaviorInOut },
        { QueltaPropertyIDMasterRS232,      QueltaIOCardRS232,   QueltaIOBehaviorInOut },
        { QueltaPropertyIDMasterRS485,      QueltaIOCardRS485,   QueltaIOBehaviorInOut },
        { QueltaPropertyIDMasterPot,        QueltaIOCardPot,     QueltaIOBehaviorInOut },
        { QueltaPropertyIDMasterAudioIn,    QueltaIOCardAudio,   QueltaIOBehaviorInput },
        { QueltaPropertyIDMasterLogicIn,    QueltaIOCardLogic,   QueltaIOBehaviorInput },
        { QueltaPropertyIDMasterControlIn,  QueltaIOCardControl, QueltaIOBehaviorInput },
        { QueltaPropertyIDMasterAudioOut,   QueltaIOCardAudio,   QueltaIOBehaviorOutput },
        { QueltaPropertyIDMasterLogicOut,   QueltaIOCardLogic,   QueltaIOBehaviorOutput },
        { QueltaPropertyIDMasterControlOut, QueltaIOCardControl, QueltaIOBehaviorOutput },
        { QueltaPropertyIDMasterDanteIn,    QueltaIOCardDante,   QueltaIOBehaviorInput },
        { QueltaPropertyIDMasterDanteOut,   QueltaIOCardDante,   QueltaIOBehaviorOutput },
        { QueltaPropertyIDMasterUSB,        QueltaIOCardUSB,     QueltaIOBehaviorInOut }
    };

    const XMasterCountProperty* xfindMasterCountProperty (QueltaPropertyID id)
    {
        for (auto& property : C_masterCountProperties)
            if (property.id == id)
                return &property;

        return nullptr;
    }

    constexpr int C_inputLimitMessage = 192;
    constexpr int C_outputLimitMessage = 193;
    constexpr int C_analogInputLimitMessage = 412;
    constexpr int C_analogOutputLimitMessage = 413;
    constexpr int C_sentenceEndMessage = 414;

    QueltaObjectID xcardModuleID (const XDeviceIOCard* card)
    {
        return card != nullptr && card->definition != nullptr ? (QueltaObjectID) card->definition->cardModuleID
                                                              : QueltaObjectIDNone;
    }
}

//==============================================================================
// Properties

bool XCardConnectivityComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XNamedComponent::XloadPropertyAttributes (list, flag1, flag2);

    const bool readOnly = ! (flag1 && flag2 && ! nonEditable);

    if (XhasConfigurableMasterCard())
    {
        for (auto& property : C_masterCountProperties)
        {
            if (property.id == QueltaPropertyIDMasterUSB)
                continue;

            const bool dante = property.kind == QueltaIOCardDante;

            if (dante && ! danteConfigurable)
                continue;

            list.XaddPropertyData (property.id, readOnly,
                                   juce::var (masterCard->XgetCount (property.kind, property.direction) + 1));
        }
    }

    XloadIOCardConfigPropertyAttributes (list, flag1, flag2);
    return true;
}

void XCardConnectivityComponent::XloadIOCardConfigPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    auto* device = XgetDeviceDefinition();

    if (device == nullptr)
        return;

    const bool readOnly = ! (flag1 && flag2 && ! nonEditable);
    const auto rate = XgetRateIndex();

    if (device->slotsConfigurable)
    {
        for (int s = 0; s < juce::jmin ((int) C_numSlots, device->slotCount); ++s)
        {
            const auto& choices = device->XgetSlotChoices (s, rate);
            const auto id = (QueltaPropertyID) (QueltaPropertyIDCardSlot1 + s);
            list.XsetPropertyOptions (id, choices.texts, choices.values);

            const auto position = choices.names.indexOf (cardNames[s]);
            juce::String text;

            if (position >= 0 && position < choices.texts.size())
                text = choices.texts[position];
            else if (! choices.texts.isEmpty())
                text = choices.texts[0];

            list.XaddPropertyData (id, readOnly, juce::var (text));
        }
    }

    if (device->danteOptionAvailable)
    {
        const auto& choices = device->XgetDanteChoices (rate);
        list.XsetPropertyOptions (QueltaPropertyIDDanteOptionCard, choices.texts, choices.values);

        const auto position = choices.names.indexOf (danteOptionName);
        list.XaddPropertyData (QueltaPropertyIDDanteOptionCard, readOnly,
                               juce::var (position >= 0 ? choices.texts[position] : juce::String()));
    }

    auto addLimit = [&] (QueltaPropertyID id, const XDeviceIOCard* card, int value)
    {
        if (card == nullptr || card->definition == nullptr || card->definition->maxPoints == card->definition->minPoints)
            return;

        list.XsetPropertyOptions (id, card->definition->pointCountChoiceTexts, card->definition->pointCountChoices);
        list.XaddPropertyData (id, readOnly, juce::var (value));
    };

    addLimit (QueltaPropertyIDNumDante, danteCard.get(), danteNumPoints);

    if (device->networkGPIOAvailable)
    {
        addLimit (QueltaPropertyIDNumNetworkLogic, netLogicCard.get(), netLogicNumPoints);
        addLimit (QueltaPropertyIDNumNetworkVoltage, netControlCard.get(), netControlNumPoints);
    }
}

bool XCardConnectivityComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XNamedComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (auto* property = xfindMasterCountProperty (id))
    {
        // Offered only for a configurable master card; a change arriving for another device
        // changes nothing.
        if (! XhasConfigurableMasterCard())
        {
            xlogError ("XCardConnectivityComponent::XupdatePropertyAttributes: No configurable master card for property "
                       + juce::String ((int) id));
            return false;
        }

        const int count = (int) value - 1;
        bool accepted = false;

        if (XvalidatePointSizeChangedForComponent (property->kind, property->direction, count))
        {
            switch (property->direction)
            {
                case QueltaIOBehaviorInOut:   accepted = masterCard->XsetCustomInputOutputPointsForType (property->kind, count); break;
                case QueltaIOBehaviorInput:   accepted = masterCard->XsetCustomInputPointsForType (property->kind, count); break;
                case QueltaIOBehaviorOutput:  accepted = masterCard->XsetCustomOutputPointsForType (property->kind, count); break;
                case QueltaIOBehaviorNone:
                default:                      break;
            }
        }

        if (! accepted)
        {
            const auto messageID = property->direction == QueltaIOBehaviorOutput ? C_outputLimitMessage : C_inputLimitMessage;
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (messageID) + juce::String (XDeviceIOCard::C_maxPoints));
            return false;
        }

        XreConstructIOPointsFromDefinition();
        XpropagateParentModifiedState (true);
        return true;
    }

    if (! XupdateIOCardConfigPropertyAttributes (id, value))
        return false;

    XpropagateParentModifiedState (true);
    return true;
}

bool XCardConnectivityComponent::XvalidatePointSizeChangedForComponent (QueltaIOCardAvailableType kind,
                                                                        QueltaIOBehavior direction, int newCount)
{
    juce::int64 inputs = 0, outputs = 0;

    auto addCard = [&] (const XDeviceIOCard* card)
    {
        if (card == nullptr)
            return;

        for (int k = 0; k < QueltaIOCardTypeCount; ++k)
        {
            inputs += card->inputCounts[k] + card->inOutCounts[k];
            outputs += card->outputCounts[k];
        }
    };

    addCard (masterCard.get());
    addCard (danteCard.get());
    addCard (netLogicCard.get());
    addCard (netControlCard.get());

    for (auto& card : slotCards)
        addCard (card.get());

    if (masterCard != nullptr && juce::isPositiveAndBelow ((int) kind, (int) QueltaIOCardTypeCount))
    {
        switch (direction)
        {
            case QueltaIOBehaviorInOut:   inputs += newCount - masterCard->inOutCounts[kind]; break;
            case QueltaIOBehaviorOutput:  outputs += newCount - masterCard->outputCounts[kind]; break;
            case QueltaIOBehaviorInput:   inputs += newCount - masterCard->inputCounts[kind]; break;
            case QueltaIOBehaviorNone:
            default:                      break;
        }
    }

    return inputs <= XDeviceIOCard::C_maxPoints && outputs <= XDeviceIOCard::C_maxPoints;
}

bool XCardConnectivityComponent::XupdateIOCardConfigPropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (id >= QueltaPropertyIDCardSlot1 && id <= QueltaPropertyIDCardSlot24)
        return xupdateSlotCard (id - QueltaPropertyIDCardSlot1, value.toString());

    if (id == QueltaPropertyIDDanteOptionCard)
        return xupdateDanteOptionCard (value.toString());

    struct Limit
    {
        QueltaPropertyID id;
        int& value;
        void (XCardConnectivityComponent::*update)();
    };

    const Limit limits[] =
    {
        { QueltaPropertyIDNumDante, danteNumPoints, &XCardConnectivityComponent::xupdateDanteCardConfig },
        { QueltaPropertyIDNumNetworkLogic, netLogicNumPoints, &XCardConnectivityComponent::xupdateNetworkLogicConfig },
        { QueltaPropertyIDNumNetworkVoltage, netControlNumPoints, &XCardConnectivityComponent::xupdateNetworkControlConfig }
    };

    for (auto& limit : limits)
    {
        if (limit.id != id)
            continue;

        const int newValue = (int) value;

        if (newValue == limit.value)
            return false;

        limit.value = newValue;
        (this->*limit.update)();
        return true;
    }

    return false;
}

bool XCardConnectivityComponent::xupdateSlotCard (int slot, const juce::String& displayText)
{
    auto* device = XgetDeviceDefinition();

    if (device == nullptr || ! juce::isPositiveAndBelow (slot, C_numSlots))
        return false;

    const auto& choices = device->XgetSlotChoices (slot, XgetRateIndex());
    const auto position = choices.texts.indexOf (displayText);

    if (position < 0 || position >= choices.names.size())
        return false;

    const auto cardName = choices.names[position];
    auto moduleID = QueltaObjectIDNone;
    int pointCount = 0;
    auto* board = cardName.isEmpty() ? nullptr
                                     : dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (cardName));

    if (board != nullptr)
    {
        bool isCard = false;
        cardNames[slot] = cardName;
        xreplaceCard (slotCards[slot], xcreateCard (cardName, isCard));
        moduleID = (QueltaObjectID) board->cardModuleID;
        pointCount = (int) board->maxPoints;
    }
    else
    {
        cardNames[slot].clear();
        xreplaceCard (slotCards[slot], nullptr);
    }

    XreConstructIOPointsFromDefinition();
    xpostCardSlotChangedAction ((unsigned int) slot + 1, moduleID, pointCount);
    return true;
}

bool XCardConnectivityComponent::xupdateDanteOptionCard (const juce::String& displayText)
{
    auto* device = XgetDeviceDefinition();

    if (device == nullptr)
        return false;

    const auto& choices = device->XgetDanteChoices (XgetRateIndex());
    const auto position = choices.texts.indexOf (displayText);

    if (position < 0 || position >= choices.names.size())
        return false;

    danteOptionName = choices.names[position];
    auto moduleID = QueltaObjectIDNone;
    auto* board = danteOptionName.isEmpty()
                      ? nullptr
                      : dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (danteOptionName));

    if (board != nullptr)
    {
        bool isCard = false;
        xreplaceCard (danteCard, xcreateCard (danteOptionName, isCard));
        xfollowDanteCardLimits (danteCard.get(), danteMinPoints, danteMaxPoints, danteNumPoints);

        moduleID = (QueltaObjectID) board->cardModuleID;
    }
    else
    {
        xreplaceCard (danteCard, nullptr);
        danteNumPoints = danteMinPoints = danteMaxPoints = 0;
    }

    XreConstructIOPointsFromDefinition();
    xpostDanteCardSlotChangedAction (moduleID, danteNumPoints);
    return true;
}

//==============================================================================
// Option point limits

void XCardConnectivityComponent::xupdateDanteCardConfig()
{
    XreConstructIOPointsFromDefinition();

    if (danteCard != nullptr)
        xpostDanteCardSlotChangedAction (xcardModuleID (danteCard.get()), danteNumPoints);
}

void XCardConnectivityComponent::xupdateNetworkLogicConfig()
{
    XreConstructIOPointsFromDefinition();

    if (netLogicCard != nullptr)
        xpostNetworkLogicCardSlotChangedAction (xcardModuleID (netLogicCard.get()), netLogicNumPoints);
}

void XCardConnectivityComponent::xupdateNetworkControlConfig()
{
    XreConstructIOPointsFromDefinition();

    if (netControlCard != nullptr)
        xpostNetworkControlCardSlotChangedAction (xcardModuleID (netControlCard.get()), netControlNumPoints);
}

//==============================================================================
// Direct card changes

bool XCardConnectivityComponent::XsetCustomMasterCardConfig (const int* inputs, const int* inOuts, const int* outputs)
{
    auto* board = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_customMasterCardID));

    if (board == nullptr)
    {
        xlogError ("XCardConnectivityComponent::XsetCustomMasterCardConfig: Cannot obtain custom master card definition");
        return false;
    }

    // The same steps the factory would take, by hand: type, parent, definition, initialisation.
    auto created = std::make_unique<XDeviceIOCard> (board);
    auto* card = created.get();
    card->objectID = (QueltaObjectID) C_customMasterCardID;
    card->parent = this;
    card->XobjectInitialize();
    xreplaceCard (masterCard, std::move (created));

    if (! card->XisConfigurable())
    {
        xlogError ("XDeviceIOCard->XsetCustomCardConfig: Trying to set custom config to fixed architecture card.");
        xlogError ("XCardConnectivityComponent::XsetCustomMasterCardConfig: Error re-constructing IO points");
        return false;
    }

    // Counts from a caller are bounded like counts from a file: never below 0 or above 256.
    auto copyCounts = [] (const int* from, int (&into)[QueltaIOCardTypeCount])
    {
        for (int k = 0; k < QueltaIOCardTypeCount; ++k)
            into[k] = from != nullptr ? juce::jlimit (0, (int) XDeviceIOCard::C_maxPoints, from[k]) : 0;
    };

    copyCounts (inputs, card->inputCounts);
    copyCounts (inOuts, card->inOutCounts);
    copyCounts (outputs, card->outputCounts);

    if (! XreConstructIOPointsFromDefinition())
    {
        xlogError ("XCardConnectivityComponent::XsetCustomMasterCardConfig: Error re-constructing IO points");
        return false;
    }

    return true;
}

bool XCardConnectivityComponent::XvalidateCardSlotChange (int slot, const juce::String& displayText, juce::String& reason)
{
    auto* device = XgetDeviceDefinition();

    if (device == nullptr || ! juce::isPositiveAndBelow (slot, C_numSlots))
        return true;

    const auto& choices = device->XgetSlotChoices (slot, XgetRateIndex());
    const auto position = choices.texts.indexOf (displayText);

    if (position < 0 || position >= choices.names.size() || choices.names[position].isEmpty())
        return true;

    auto* board = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (choices.names[position]));

    if (board == nullptr)
        return true;

    const auto slots = juce::jmin (device->slotCount, (int) C_numSlots);

    auto exceeds = [&] (int limit, QueltaIOBehavior direction)
    {
        const auto newCount = board->XgetPointCount (3, QueltaIOTypeSystemAudio, direction);

        if (limit == 0 || newCount <= 0 || device->slotCount == 0)
            return false;

        juce::int64 total = newCount;

        for (int s = 0; s < slots; ++s)
            if (s != slot && slotCards[s] != nullptr)
                total += slotCards[s]->XgetCount (QueltaIOCardAudio, direction);

        return total > limit;
    };

    if (exceeds (device->maxAnalogIn, QueltaIOBehaviorInput))
    {
        reason = XLiteral::XgetText (C_analogInputLimitMessage) + juce::String (device->maxAnalogIn)
                 + XLiteral::XgetText (C_sentenceEndMessage);
        return false;
    }

    if (exceeds (device->maxAnalogOut, QueltaIOBehaviorOutput))
    {
        reason = XLiteral::XgetText (C_analogOutputLimitMessage) + juce::String (device->maxAnalogOut)
                 + XLiteral::XgetText (C_sentenceEndMessage);
        return false;
    }

    return true;
}

void XCardConnectivityComponent::XupdateDanteSlotFromCardID (QueltaObjectID cardID)
{
    if (XgetDeviceDefinition() == nullptr)
        return;

    auto moduleID = QueltaObjectIDNone;
    XIOBoardDefinition* board = nullptr;

    if ((int) cardID > 0 && cardID != QueltaObjectIDNone)
        board = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) cardID));

    if (board != nullptr)
    {
        danteOptionName = board->name;
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject (cardID, this, board));
        std::unique_ptr<XDeviceIOCard> created;

        if (dynamic_cast<XDeviceIOCard*> (object.get()) != nullptr)
            created.reset (static_cast<XDeviceIOCard*> (object.release()));

        auto* card = created.get();
        xreplaceCard (danteCard, std::move (created));
        xfollowDanteCardLimits (card, danteMinPoints, danteMaxPoints, danteNumPoints);

        moduleID = (QueltaObjectID) board->cardModuleID;
    }
    else
    {
        danteOptionName.clear();
        xreplaceCard (danteCard, nullptr);
        danteNumPoints = danteMinPoints = danteMaxPoints = 0;
    }

    XreConstructIOPointsFromDefinition();
    xpostDanteCardSlotChangedAction (moduleID, danteNumPoints);
}

void XCardConnectivityComponent::XremoveReplaceInvalidIOCardConfig (QueltaDSPSamplingRate rate)
{
    if (auto* device = XgetDeviceDefinition())
    {
        auto supportedRate = [] (const XDeviceIOCard* card)
        {
            return card->definition != nullptr ? card->definition->supportedRate : 0;
        };

        auto supports = [&] (const XDeviceIOCard* card)
        {
            const auto cardRate = supportedRate (card);
            return cardRate == 4 || cardRate == (int) rate;
        };

        for (int s = 0; s < C_numSlots; ++s)
        {
            if (slotCards[s] == nullptr || supports (slotCards[s].get()))
                continue;

            cardNames[s].clear();
            xreplaceCard (slotCards[s], nullptr);
            XreConstructIOPointsFromDefinition();
            xpostCardSlotChangedAction ((unsigned int) s + 1, QueltaObjectIDNone, 0);
        }

        if (danteCard != nullptr && ! supports (danteCard.get()))
        {
            XIOBoardDefinition* replacement = nullptr;

            if (! device->danteOptionAvailable)
            {
                const auto defaultName = device->XgetDefaultDanteCard (XCardBasedDeviceDefinition::XclampRateIndex (rate));

                if (defaultName.isNotEmpty())
                    replacement = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (defaultName));
            }

            if (replacement != nullptr)
            {
                XupdateDanteSlotFromCardID ((QueltaObjectID) replacement->definitionID);
            }
            else
            {
                danteOptionName.clear();
                xreplaceCard (danteCard, nullptr);
                danteNumPoints = 0;
                XreConstructIOPointsFromDefinition();
                xpostDanteCardSlotChangedAction (QueltaObjectIDNone, 0);
            }
        }
    }

    XpropagateParentModifiedState (true);
}
