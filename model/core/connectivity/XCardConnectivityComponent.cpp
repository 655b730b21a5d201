#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/core/XComponentConstants.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/export/XDxfDocWriter.h"

const juce::String XCardConnectivityComponent::C_cardNameTag { " CARD_NAME_" };
const juce::String XCardConnectivityComponent::C_danteOptionNameTag { " DANTE_OPTION_NAME=\"" };
const juce::String XCardConnectivityComponent::C_danteNumPointsTag { " DANTE_NUM_PTS=\"" };
const juce::String XCardConnectivityComponent::C_netLogicNumPointsTag { " NET_LOGIC_NUM_PTS=\"" };
const juce::String XCardConnectivityComponent::C_netControlNumPointsTag { " NET_CONTROL_NUM_PTS=\"" };

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    /** The definition name of a card's board, or empty. */
    juce::String xcardDefinitionName (const XDeviceIOCard* card)
    {
        return card != nullptr && card->definition != nullptr ? card->definition->name : juce::String();
    }
}

//==============================================================================
XCardConnectivityComponent::~XCardConnectivityComponent()
{
    xdeleteCards();
}

void XCardConnectivityComponent::xdeleteCards()
{
    for (int s = C_numSlots; --s >= 0;)
        xreplaceCard (slotCards[s], nullptr);

    xreplaceCard (netControlCard, nullptr);
    xreplaceCard (netLogicCard, nullptr);
    xreplaceCard (danteCard, nullptr);
    xreplaceCard (masterCard, nullptr);
}

void XCardConnectivityComponent::xreplaceCard (std::unique_ptr<XDeviceIOCard>& slot, std::unique_ptr<XDeviceIOCard> card)
{
    slot = std::move (card);
}

XDevoziDeviceDefinition* XCardConnectivityComponent::XgetDeviceDefinition() const
{
    return dynamic_cast<XDevoziDeviceDefinition*> (definition);
}

int XCardConnectivityComponent::XgetRateIndex()
{
    return XCardBasedDeviceDefinition::XclampRateIndex (XgetComponentSamplingRate());
}

bool XCardConnectivityComponent::XhasConfigurableMasterCard() const noexcept
{
    return masterCard != nullptr && masterCard->XisConfigurable();
}

std::unique_ptr<XDeviceIOCard> XCardConnectivityComponent::xcreateCard (const juce::String& cardName, bool& isCardDefinition)
{
    isCardDefinition = false;

    if (cardName.isEmpty())
        return nullptr;

    auto* board = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (cardName));

    if (board == nullptr)
        return nullptr;

    isCardDefinition = true;
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) board->definitionID, this, board));

    if (dynamic_cast<XDeviceIOCard*> (object.get()) == nullptr)
        return nullptr;

    return std::unique_ptr<XDeviceIOCard> (static_cast<XDeviceIOCard*> (object.release()));
}

void XCardConnectivityComponent::xclampPointLimit (int& limit, const XDeviceIOCard* card)
{
    if (card == nullptr || card->definition == nullptr)
    {
        limit = 0;
        return;
    }

    const auto minimum = card->definition->minPoints;
    const auto maximum = card->definition->maxPoints;

    if ((juce::uint32) limit < minimum)
        limit = (int) minimum;
    else if ((juce::uint32) limit > maximum)
        limit = (int) maximum;
}

//==============================================================================
// Virtual defaults of the device models

QueltaDSPSamplingRate XCardConnectivityComponent::XgetComponentSamplingRate()
{
    return QueltaDSPSamplingRate48KHz;
}

void XCardConnectivityComponent::xpostCardSlotChangedAction (unsigned int, QueltaObjectID, int) {}
void XCardConnectivityComponent::xpostDanteCardSlotChangedAction (QueltaObjectID, int) {}
void XCardConnectivityComponent::xpostNetworkLogicCardSlotChangedAction (QueltaObjectID, int) {}
void XCardConnectivityComponent::xpostNetworkControlCardSlotChangedAction (QueltaObjectID, int) {}

//==============================================================================
// Initialisation

void XCardConnectivityComponent::XobjectInitialize()
{
    xdeleteCards();
    danteConfigurable = false;

    for (auto& cardName : cardNames)
        cardName.clear();

    danteOptionName.clear();
    danteNumPoints = 0;
    netLogicCardName.clear();
    netLogicNumPoints = 0;
    netControlCardName.clear();
    netControlNumPoints = 0;

    for (auto& counts : pointCounts)
        for (auto& count : counts)
            count = 0;

    danteMinPoints = danteMaxPoints = 0;
    netLogicMinPoints = netLogicMaxPoints = 0;
    netControlMinPoints = netControlMaxPoints = 0;

    XConnectivityComponent::XobjectInitialize();

    if (auto* device = XgetDeviceDefinition())
    {
        bool isCard = false;

        if (device->masterCardName.isNotEmpty())
        {
            xreplaceCard (masterCard, xcreateCard (device->masterCardName, isCard));

            if (! isCard)
                xlogError ("XCardConnectivityComponent::XobjectInitialize: Unknown master card definition :"
                           + device->masterCardName);
        }

        danteOptionName = device->danteOptionAvailable ? juce::String() : device->XgetDefaultDanteCard (XgetRateIndex());

        if (device->networkGPIOAvailable)
        {
            netLogicCardName = device->networkLogicCardName;
            xreplaceCard (netLogicCard, xcreateCard (netLogicCardName, isCard));
            netControlCardName = device->networkVoltageCardName;
            xreplaceCard (netControlCard, xcreateCard (netControlCardName, isCard));
        }

        if (device->slotsConfigurable)
        {
            for (int i = 0; i < juce::jmin (device->slotCount, (int) C_numSlots); ++i)
            {
                const auto defaultName = device->XgetDefaultSlotCard (i);

                if (defaultName.isEmpty())
                    continue;

                cardNames[i] = defaultName;
                xreplaceCard (slotCards[i], xcreateCard (defaultName, isCard));

                if (! isCard)
                    xlogError ("XCardConnectivityComponent::XobjectInitialize: Unknown IO card definition :"
                               + defaultName + " for IO Slot #:" + juce::String (i));
            }
        }
    }
    else
    {
        xlogError ("XCardConnectivityComponent::XobjectInitialize: Cannot obtain Device Definition for ID :"
                   + juce::String ((int) objectID));
    }

    xreGenerateIOOptionCardObject();
}

void XCardConnectivityComponent::xreGenerateIOOptionCardObject()
{
    danteMinPoints = danteMaxPoints = 0;
    netLogicMinPoints = netLogicMaxPoints = 0;
    netControlMinPoints = netControlMaxPoints = 0;

    struct OptionCard
    {
        const juce::String& cardName;
        std::unique_ptr<XDeviceIOCard>& card;
        int& minimum;
        int& maximum;
        const char* unknownText;
    };

    OptionCard options[] =
    {
        { danteOptionName, danteCard, danteMinPoints, danteMaxPoints,
          "XCardConnectivityComponent::xreGenerateIOOptionCardObject: Unknown dante option card definition :" },
        { netLogicCardName, netLogicCard, netLogicMinPoints, netLogicMaxPoints,
          "XCardConnectivityComponent::xreGenerateIOOptionCardObject: Unknown network logic option card definition :" },
        { netControlCardName, netControlCard, netControlMinPoints, netControlMaxPoints,
          "XCardConnectivityComponent::xreGenerateIOOptionCardObject: Unknown network control option card definition :" }
    };

    for (auto& option : options)
    {
        if (option.cardName.isEmpty() || option.card != nullptr)
            continue;

        bool isCard = false;
        auto created = xcreateCard (option.cardName, isCard);

        if (! isCard)
        {
            xlogError (option.unknownText + option.cardName);
            continue;
        }

        auto* card = created.get();
        xreplaceCard (option.card, std::move (created));

        if (card != nullptr && card->definition != nullptr)
        {
            option.minimum = (int) card->definition->minPoints;
            option.maximum = (int) card->definition->maxPoints;
        }
    }

    for (int i = 0; i < C_numSlots; ++i)
    {
        if (cardNames[i].isEmpty() || slotCards[i] != nullptr)
            continue;

        bool isCard = false;
        xreplaceCard (slotCards[i], xcreateCard (cardNames[i], isCard));

        if (! isCard)
            xlogError ("XCardConnectivityComponent::xreGenerateIOOptionCardObject: Unknown IO card definition :"
                       + cardNames[i] + " for IO Slot #:" + juce::String (i));
    }
}

bool XCardConnectivityComponent::XhasOptionCardDefined()
{
    auto* device = XgetDeviceDefinition();

    if (device == nullptr || ! device->slotsConfigurable)
        return false;

    for (auto& card : slotCards)
        if (card != nullptr)
            return true;

    return false;
}

//==============================================================================
// Rebuilding the points

bool XCardConnectivityComponent::xconstructCardPoints (XDeviceIOCard* card, unsigned int pointLimit, int cardIndex,
                                                       QueltaIOCardAvailableType kind, QueltaIOType type,
                                                       QueltaIOBehavior direction, juce::OwnedArray<XIO>& oldList,
                                                       juce::OwnedArray<XIO>& newList, int& readPosition, int& newCount)
{
    if (card == nullptr || ! juce::isPositiveAndBelow ((int) type, (int) QueltaIOTypeCount))
        return true;

    const auto available = card->XgetCount (kind, direction);
    auto count = available;

    if (pointLimit != 0 && pointLimit < (unsigned int) available)
        count = (int) pointLimit;

    if (count <= 0)
        return true;

    if (juce::isPositiveAndBelow ((int) direction, 3))
        pointCounts[type][direction] += count;

    const auto notedLength = oldList.size();
    const auto pointClass = XIO::XgetIOTypeObjectID (type);

    for (int i = 0; i < count; ++i)
    {
        if (newCount >= C_maxPointsPerList)
        {
            if (! limitLogged)
                xlogError ("XCardConnectivityComponent::xconstructCardPoints: More than " + juce::String (C_maxPointsPerList)
                           + " points in one list; the rest are not created");

            limitLogged = true;
            return true;
        }

        auto label = card->definition != nullptr ? card->definition->XgetPointLabel (3, type, direction, i) : juce::String();

        if (label.isEmpty())
            label = XComponentConstants::XgetDefaultPointLabel (type, i);

        if (readPosition < notedLength && readPosition < oldList.size())
        {
            auto* old = oldList.getUnchecked (readPosition);

            if (old != nullptr && old->objectID == pointClass && old->direction == direction)
            {
                oldList.set (readPosition, nullptr, false);
                newList.add (old);
                ++readPosition;
                ++newCount;
                old->baseLabel = label;
                old->cardIndex = cardIndex;
                continue;
            }
        }

        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject (pointClass, this, nullptr));
        auto* point = dynamic_cast<XIO*> (object.get());

        if (point == nullptr)
            continue;

        object.release();

        point->direction = direction;
        point->baseLabel = label;
        point->XsetPointIndex (newCount);
        newList.add (point);
        ++newCount;
        point->cardIndex = cardIndex;
    }

    return true;
}

void XCardConnectivityComponent::xremoveExcessPointsForType (int& readPosition, juce::OwnedArray<XIO>& list, QueltaIOType type)
{
    while (readPosition < list.size())
    {
        auto* point = list.getUnchecked (readPosition);

        if (point == nullptr || point->pointType != type)
            return;

        xdeletePointAt (list, readPosition);
        ++readPosition;
    }
}

void XCardConnectivityComponent::xreOrderIOPointsIndex()
{
    auto reorder = [] (const juce::OwnedArray<XIO>& list)
    {
        int previousType = QueltaIOTypeNone;
        int counter = 0;
        int danteCounter = 0;

        for (int i = 0; i < list.size(); ++i)
        {
            auto* point = list.getUnchecked (i);

            if (point == nullptr)
                continue;

            if (point->pointType != previousType)
                counter = 0;

            point->typeIndex = counter;
            point->XsetPointIndex (i);
            previousType = point->pointType;
            ++counter;

            if (point->XsetNetworkAudioIndex (danteCounter))
                ++danteCounter;
        }
    };

    reorder (inputPoints);
    reorder (outputPoints);
}

bool XCardConnectivityComponent::XreConstructIOPointsFromDefinition()
{
    juce::OwnedArray<XIO> newInputs, newOutputs;
    int inRead = 0, inCount = 0, outRead = 0, outCount = 0;
    bool result = true;
    limitLogged = false;

    auto buildCard = [&] (XDeviceIOCard* card, unsigned int limit, int cardIndex, int kind, QueltaIOType type)
    {
        const auto cardKind = (QueltaIOCardAvailableType) kind;

        return xconstructCardPoints (card, limit, cardIndex, cardKind, type, QueltaIOBehaviorInput,
                                     inputPoints, newInputs, inRead, inCount)
               && xconstructCardPoints (card, limit, cardIndex, cardKind, type, QueltaIOBehaviorInOut,
                                        inputPoints, newInputs, inRead, inCount)
               && xconstructCardPoints (card, limit, cardIndex, cardKind, type, QueltaIOBehaviorOutput,
                                        outputPoints, newOutputs, outRead, outCount);
    };

    for (int k = 0; k < QueltaIOCardTypeCount && result; ++k)
    {
        const auto type = XDeviceIOCard::C_IOTypeMapping[k];

        for (auto& count : pointCounts[type])
            count = 0;

        if (masterCard != nullptr && ! buildCard (masterCard.get(), C_noPointLimit, -1, k, type))
        {
            xlogError ("XCardConnectivityComponent::XreConstructIOPointsFromDefinition: Error constructing Master Card!");
            result = false;
            break;
        }

        struct Option
        {
            XDeviceIOCard* card;
            int& limit;
            const char* errorText;
        };

        Option options[] =
        {
            { danteCard.get(), danteNumPoints,
              "XCardConnectivityComponent::XreConstructIOPointsFromDefinition: Error constructing Dante option card:" },
            { netLogicCard.get(), netLogicNumPoints,
              "XCardConnectivityComponent::XreConstructIOPointsFromDefinition: Error constructing Network Logic option card:" },
            { netControlCard.get(), netControlNumPoints,
              "XCardConnectivityComponent::XreConstructIOPointsFromDefinition: Error constructing Network Control option card:" }
        };

        for (auto& option : options)
        {
            if (option.card == nullptr)
                continue;

            xclampPointLimit (option.limit, option.card);

            if (! buildCard (option.card, (unsigned int) option.limit, -1, k, type))
            {
                xlogError (option.errorText);
                result = false;
                break;
            }
        }

        for (int s = 0; s < C_numSlots && result; ++s)
        {
            if (slotCards[s] != nullptr && ! buildCard (slotCards[s].get(), C_noPointLimit, s + 1, k, type))
            {
                xlogError ("XCardConnectivityComponent::XreConstructIOPointsFromDefinition: Error constructing IO Card #:"
                           + juce::String (s));
                result = false;
            }
        }

        if (result)
        {
            xremoveExcessPointsForType (inRead, inputPoints, type);
            xremoveExcessPointsForType (outRead, outputPoints, type);
        }
    }

    if (result)
    {
        // What the new configuration has no place for goes, with its links.
        for (int i = 0; i < inputPoints.size(); ++i)
            xdeletePointAt (inputPoints, i);

        for (int i = 0; i < outputPoints.size(); ++i)
            xdeletePointAt (outputPoints, i);
    }
    else
    {
        // A device model's card builder failed part way: the points already moved stay, and
        // so does every point not reached yet, so nothing is lost or leaked.
        auto keep = [] (juce::OwnedArray<XIO>& from, juce::OwnedArray<XIO>& into)
        {
            for (int i = 0; i < from.size(); ++i)
            {
                auto* point = from.getUnchecked (i);

                if (point == nullptr)
                    continue;

                if (into.size() < C_maxPointsPerList)
                {
                    from.set (i, nullptr, false);
                    into.add (point);
                }
                else
                {
                    xdeletePointAt (from, i);
                }
            }
        };

        keep (inputPoints, newInputs);
        keep (outputPoints, newOutputs);
    }

    inputPoints.swapWith (newInputs);
    outputPoints.swapWith (newOutputs);
    numInPoints = inputPoints.size();
    numOutPoints = outputPoints.size();

    xreOrderIOPointsIndex();
    return result;
}

//==============================================================================
// XML

bool XCardConnectivityComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XConnectivityComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    auto* device = XgetDeviceDefinition();

    if (device != nullptr && device->slotsConfigurable)
        for (int s = 0; s < C_numSlots; ++s)
            if (cardNames[s].isNotEmpty()
                && ! xwriteAttribute (stream, C_cardNameTag + juce::String (s) + "=\"",
                                      XXMLUtility::XconvertTextForXML (cardNames[s])))
                return false;

    if (device != nullptr && device->danteOptionAvailable && danteOptionName.isNotEmpty()
        && ! xwriteAttribute (stream, C_danteOptionNameTag, XXMLUtility::XconvertTextForXML (danteOptionName)))
        return false;

    if (danteNumPoints != 0 && ! xwriteAttribute (stream, C_danteNumPointsTag, juce::String (danteNumPoints)))
        return false;

    if (netLogicNumPoints != 0 && ! xwriteAttribute (stream, C_netLogicNumPointsTag, juce::String (netLogicNumPoints)))
        return false;

    if (netControlNumPoints != 0 && ! xwriteAttribute (stream, C_netControlNumPointsTag, juce::String (netControlNumPoints)))
        return false;

    return true;
}

bool XCardConnectivityComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3))
        return false;

    if (XhasConfigurableMasterCard() && ! masterCard->XupdateXML (stream, flag1, flag2, flag3))
        return false;

    return true;
}

void XCardConnectivityComponent::xreplaceCardsFromNames()
{
    // A card whose name the file changed is replaced (or removed when the file names none), so
    // the points follow the configuration that was saved, not the definition's defaults.
    auto sync = [] (const juce::String& cardName, std::unique_ptr<XDeviceIOCard>& card)
    {
        if (card != nullptr && xcardDefinitionName (card.get()) != cardName)
            xreplaceCard (card, nullptr);
    };

    for (int s = 0; s < C_numSlots; ++s)
        sync (cardNames[s], slotCards[s]);

    sync (danteOptionName, danteCard);
    sync (netLogicCardName, netLogicCard);
    sync (netControlCardName, netControlCard);
}

bool XCardConnectivityComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XConnectivityComponent::XloadXMLAttribute (element);
    chOffsetDone = true;

    if (element == nullptr)
        return true;

    if (auto* device = XgetDeviceDefinition())
    {
        if (device->slotsConfigurable)
            for (int s = 0; s < C_numSlots; ++s)
                cardNames[s] = element->getStringAttribute ("CARD_NAME_" + juce::String (s));

        danteOptionName = device->danteOptionAvailable ? element->getStringAttribute ("DANTE_OPTION_NAME")
                                                       : device->XgetDefaultDanteCard (XgetRateIndex());

        if (device->networkGPIOAvailable)
        {
            netLogicCardName = device->networkLogicCardName;
            netControlCardName = device->networkVoltageCardName;
        }

        xreplaceCardsFromNames();
    }

    xreGenerateIOOptionCardObject();

    auto readLimit = [element] (const char* attribute, int fallback)
    {
        return element->hasAttribute (attribute) ? XUtility::XparseInt (element->getStringAttribute (attribute)) : fallback;
    };

    danteNumPoints = readLimit ("DANTE_NUM_PTS", danteMaxPoints);
    netLogicNumPoints = readLimit ("NET_LOGIC_NUM_PTS", netLogicMinPoints);
    netControlNumPoints = readLimit ("NET_CONTROL_NUM_PTS", netControlMinPoints);
    return true;
}

bool XCardConnectivityComponent::XloadXML (juce::XmlElement* element)
{
    if (! XConnectivityComponent::XloadXML (element))
        return false;

    if (element != nullptr && XhasConfigurableMasterCard())
    {
        for (auto* child : element->getChildIterator())
        {
            if (child->getTagName().equalsIgnoreCase (XDeviceIOCard::C_elementName))
            {
                if (! masterCard->XloadXML (child))
                    return false;

                break;
            }
        }
    }

    XreConstructIOPointsFromDefinition();
    return true;
}

//==============================================================================
// Cloning

void XCardConnectivityComponent::XobjectClone (XBaseObject* target, bool flag)
{
    if (auto* copy = dynamic_cast<XCardConnectivityComponent*> (target))
    {
        copy->danteConfigurable = danteConfigurable;

        auto cloneCard = [] (const std::unique_ptr<XDeviceIOCard>& from, std::unique_ptr<XDeviceIOCard>& into)
        {
            std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject (from->objectID, nullptr, nullptr));
            std::unique_ptr<XDeviceIOCard> card;

            if (dynamic_cast<XDeviceIOCard*> (object.get()) != nullptr)
            {
                card.reset (static_cast<XDeviceIOCard*> (object.release()));
            }
            else
            {
                // A card class the factory does not know: a plain card carries the counts all the same.
                card = std::make_unique<XDeviceIOCard>();
                card->objectID = from->objectID;
                card->XobjectInitialize();
            }

            from->XobjectClone (card.get(), false);
            xreplaceCard (into, std::move (card));
        };

        if (masterCard != nullptr)      cloneCard (masterCard, copy->masterCard);
        if (danteCard != nullptr)       cloneCard (danteCard, copy->danteCard);
        if (netLogicCard != nullptr)    cloneCard (netLogicCard, copy->netLogicCard);
        if (netControlCard != nullptr)  cloneCard (netControlCard, copy->netControlCard);

        copy->danteOptionName = danteOptionName;
        copy->danteNumPoints = danteNumPoints;
        copy->netLogicCardName = netLogicCardName;
        copy->netLogicNumPoints = netLogicNumPoints;
        copy->netControlCardName = netControlCardName;
        copy->netControlNumPoints = netControlNumPoints;

        for (int s = 0; s < C_numSlots; ++s)
        {
            copy->cardNames[s] = cardNames[s];

            if (slotCards[s] != nullptr)
                cloneCard (slotCards[s], copy->slotCards[s]);
            else
                xreplaceCard (copy->slotCards[s], nullptr);
        }

        for (int t = 0; t < QueltaIOTypeCount; ++t)
            for (int d = 0; d < 3; ++d)
                copy->pointCounts[t][d] = pointCounts[t][d];

        copy->danteMinPoints = danteMinPoints;
        copy->danteMaxPoints = danteMaxPoints;
        copy->netLogicMinPoints = netLogicMinPoints;
        copy->netLogicMaxPoints = netLogicMaxPoints;
        copy->netControlMinPoints = netControlMinPoints;
        copy->netControlMaxPoints = netControlMaxPoints;
    }
    else
    {
        xlogError ("XCardConnectivityComponent::XobjectClone: Invalid object type!");
    }

    XConnectivityComponent::XobjectClone (target, flag);
}

//==============================================================================
// DXF

bool XCardConnectivityComponent::xmarkSlotRuns (juce::OutputStream* stream, const juce::OwnedArray<XIO>& points, int count,
                                                int left, int top, int half, bool outputs, unsigned int& handle)
{
    const auto markX = outputs ? left + half + 1 : left + half - 29;
    const auto lineStart = outputs ? left + half + 1 : left + 1;
    const auto lineEnd = outputs ? left + 2 * half - 1 : left + half - 1;
    constexpr unsigned int slotColour = 0xFF6060FF;

    auto drawRun = [&] (int cardIndex, int length, int endIndex)
    {
        const auto y = top - 37 - 10 * (endIndex - length);
        const auto runHeight = 10 * length - 1;

        XDxfDocWriter::XwriteFillRectangle (stream, handle, { markX, y }, 28, runHeight, 0, slotColour);
        XDxfDocWriter::XwriteString (stream, handle, "S" + juce::String (cardIndex), { markX, y }, 28, runHeight, 9.0f,
                                     QueltaDXFStringAlignmentMiddleCentre, 0xFFFFFF);
        XDxfDocWriter::XwriteLine (stream, handle, { lineStart, y }, { lineEnd, y }, slotColour);
        return XDxfDocWriter::XwriteLine (stream, handle, { lineStart, y - 10 * length + 1 },
                                          { lineEnd, y - 10 * length + 1 }, slotColour);
    };

    int runCard = -1;
    int runLength = 0;
    const auto last = juce::jmin (count, points.size());

    for (int i = 0; i < last; ++i)
    {
        auto* point = points.getUnchecked (i);

        if (point == nullptr)
            continue;   // a missing place neither breaks nor lengthens a run

        if (point->cardIndex == runCard)
        {
            ++runLength;
            continue;
        }

        if (runCard != -1 && runLength > 0 && ! drawRun (runCard, runLength, i))
            return false;

        runCard = point->cardIndex;
        runLength = 1;
    }

    if (runCard != -1 && runLength > 0)
        return drawRun (runCard, runLength, count);

    return true;
}

bool XCardConnectivityComponent::XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin,
                                            juce::Point<int>* extent, unsigned int& handle)
{
    if (! XConnectivityComponent::XprintDXF (stream, origin, extent, handle))
        return false;

    if (origin == nullptr || ! XhasOptionCardDefined())
        return true;

    const auto left = origin->x + x;
    const auto top = origin->y - y;
    const auto half = width / 2;

    return xmarkSlotRuns (stream, inputPoints, numInPoints, left, top, half, false, handle)
           && xmarkSlotRuns (stream, outputPoints, numOutPoints, left, top, half, true, handle);
}
