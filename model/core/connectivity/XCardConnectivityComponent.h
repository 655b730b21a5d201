#pragma once

#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XDeviceIOCard.h"

class XDevoziDeviceDefinition;
class XIOBoardDefinition;

/**
    The connectivity component of a device whose points come from IO cards: a master card, up
    to three option cards (Dante, network logic, network control) and up to 24 option-card
    slots, each card an XDeviceIOCard owned here.

    The points are rebuilt from the cards in a fixed order (point type by point type in card
    kind order; within a type the master card, the option cards, then slots 0 to 23), and a
    rebuild moves existing point objects into the new lists, so points of unchanged cards keep
    their links and labels. Each list holds at most 256 points.

    The device writes its card configuration as attributes (slot and Dante card names, option
    point limits) and a configurable master card as a "DEVICE_IO_CARD" child; the property
    grid edits it through the card configuration properties, whose checks keep the device
    within 256 input and 256 output points and within its analog channel limits.

    Device models override the six virtual operations added here. Message thread only.

    @see XDeviceIOCard, XDevoziDeviceDefinition
*/
class XCardConnectivityComponent : public XConnectivityComponent
{
public:
    static constexpr int C_numSlots = 24;
    static constexpr unsigned int C_noPointLimit = 0xFFFFFFFFu;
    static constexpr int C_customMasterCardID = 600000;

    XCardConnectivityComponent() = default;

    /** Deletes the cards (slot 23 first, then the option cards, then the master card), then the points. */
    ~XCardConnectivityComponent() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                    unsigned int& handle) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** Rebuilds both point lists from the cards, reusing the existing points in order. */
    bool XreConstructIOPointsFromDefinition() override;

    //==============================================================================
    /** The sampling rate that selects the allowed cards; 48 kHz here. */
    virtual QueltaDSPSamplingRate XgetComponentSamplingRate();

    /** Called after the card of an option slot (counted from 1) changed and the points were rebuilt. */
    virtual void xpostCardSlotChangedAction (unsigned int slot, QueltaObjectID moduleID, int pointCount);
    virtual void xpostDanteCardSlotChangedAction (QueltaObjectID moduleID, int pointCount);
    virtual void xpostNetworkLogicCardSlotChangedAction (QueltaObjectID moduleID, int pointCount);
    virtual void xpostNetworkControlCardSlotChangedAction (QueltaObjectID moduleID, int pointCount);

    /** Builds the points of one card for one kind and direction, moving fitting points from
        the old list (from readPosition) into the new one. */
    virtual bool xconstructCardPoints (XDeviceIOCard* card, unsigned int pointLimit, int cardIndex,
                                       QueltaIOCardAvailableType kind, QueltaIOType type, QueltaIOBehavior direction,
                                       juce::OwnedArray<XIO>& oldList, juce::OwnedArray<XIO>& newList,
                                       int& readPosition, int& newCount);

    //==============================================================================
    /** Creates the option and slot cards that their names call for and that are still missing. */
    void xreGenerateIOOptionCardObject();

    /** Deletes the points of one type at the read position that the new configuration lacks. */
    void xremoveExcessPointsForType (int& readPosition, juce::OwnedArray<XIO>& list, QueltaIOType type);

    /** Renumbers both lists and gives each point its index within its type. */
    void xreOrderIOPointsIndex();

    /** True when the device has configurable slots and at least one slot holds a card. */
    bool XhasOptionCardDefined();

    //==============================================================================
    // Card configuration (property grid, dialogs, editors)

    /** Adds the slot, Dante option and option point-limit properties with their choices. */
    void XloadIOCardConfigPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2);

    /** Applies one card configuration property; true when it was one and was applied. */
    bool XupdateIOCardConfigPropertyAttributes (QueltaPropertyID id, juce::var& value);

    /** Whether the device stays within 256 inputs and 256 outputs when the master card's count
        of that kind and direction becomes newCount. */
    bool XvalidatePointSizeChangedForComponent (QueltaIOCardAvailableType kind, QueltaIOBehavior direction,
                                                int newCount);

    void xupdateDanteCardConfig();
    void xupdateNetworkLogicConfig();
    void xupdateNetworkControlConfig();

    /** Replaces the master card by the custom master card with these counts (12 each). */
    bool XsetCustomMasterCardConfig (const int* inputs, const int* inOuts, const int* outputs);

    /** Checks the analog channel limits before the card with that display text goes into the
        slot (from 0); on refusal `reason` tells why. */
    bool XvalidateCardSlotChange (int slot, const juce::String& displayText, juce::String& reason);

    /** Sets the Dante option card to the card definition with that ID, or removes it. */
    void XupdateDanteSlotFromCardID (QueltaObjectID cardID);

    /** Removes the slot cards the rate does not support and replaces or removes the Dante card. */
    void XremoveReplaceInvalidIOCardConfig (QueltaDSPSamplingRate rate);

    //==============================================================================
    /** The device definition when it is a card-based one, else null. */
    XDevoziDeviceDefinition* XgetDeviceDefinition() const;

    /** The rate index used for the definition's tables: 3 or more uses 0. */
    int XgetRateIndex();

    /** The master card when it has a definition that is not fixed. */
    bool XhasConfigurableMasterCard() const noexcept;

    /** The card in a slot (0 to 23), or null. */
    XDeviceIOCard* XgetSlotCard (int slot) const noexcept
    {
        return juce::isPositiveAndBelow (slot, C_numSlots) ? slotCards[slot].get() : nullptr;
    }

    //==============================================================================
    bool danteConfigurable = false;
    int danteNumPoints = 0;
    int netLogicNumPoints = 0;
    int netControlNumPoints = 0;
    std::unique_ptr<XDeviceIOCard> masterCard;
    juce::String danteOptionName;
    std::unique_ptr<XDeviceIOCard> danteCard;
    juce::String netLogicCardName;
    std::unique_ptr<XDeviceIOCard> netLogicCard;
    juce::String netControlCardName;
    std::unique_ptr<XDeviceIOCard> netControlCard;
    juce::String cardNames[C_numSlots];
    std::unique_ptr<XDeviceIOCard> slotCards[C_numSlots];
    int pointCounts[QueltaIOTypeCount][3] = {};
    int danteMinPoints = 0;
    int danteMaxPoints = 0;
    int netLogicMinPoints = 0;
    int netLogicMaxPoints = 0;
    int netControlMinPoints = 0;
    int netControlMaxPoints = 0;

    static const juce::String C_cardNameTag;
    static const juce::String C_danteOptionNameTag;
    static const juce::String C_danteNumPointsTag;
    static const juce::String C_netLogicNumPointsTag;
    static const juce::String C_netControlNumPointsTag;

protected:
    /** Looks a card definition up by name. isCardDefinition tells whether the name names one;
        the card is the factory's object for it (null when the factory made none). */
    std::unique_ptr<XDeviceIOCard> xcreateCard (const juce::String& cardName, bool& isCardDefinition);

    /** Puts a card in place of another, deleting the old one. */
    static void xreplaceCard (std::unique_ptr<XDeviceIOCard>& slot, std::unique_ptr<XDeviceIOCard> card);

    /** Brings a point limit into the card definition's range (unsigned comparisons, as the
        property grid and the files give them); 0 for a card without definition. */
    static void xclampPointLimit (int& limit, const XDeviceIOCard* card);

private:
    void xdeleteCards();
    void xreplaceCardsFromNames();
    bool xmarkSlotRuns (juce::OutputStream* stream, const juce::OwnedArray<XIO>& points, int count, int left,
                        int top, int half, bool outputs, unsigned int& handle);
    bool xupdateSlotCard (int slot, const juce::String& displayText);
    bool xupdateDanteOptionCard (const juce::String& displayText);

    bool limitLogged = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCardConnectivityComponent)
};
