#pragma once

#include "model/definitions/XObjectDefinition.h"

/** The cards one slot (or the Dante option) may take at one sampling rate: three parallel lists. */
struct XCardChoiceList
{
    juce::StringArray names;     ///< card definition names; empty = "no card"
    juce::StringArray texts;     ///< display texts (the card's DESC, or "None")
    juce::Array<int> values;     ///< choice values: 1 for the first entry, else list position + 2

    void clear()    { names.clearQuick(); texts.clearQuick(); values.clearQuick(); }
    void add (const juce::String& cardName, const juce::String& text, int value)
    {
        names.add (cardName);
        texts.add (text);
        values.add (value);
    }

    bool operator== (const XCardChoiceList& other) const
    {
        return names == other.names && texts == other.texts && values == other.values;
    }
};

/**
    The definition of a device whose IO comes from a master board and up to 24 option-card
    slots: which slots are configurable, the fixed and allowed cards of every slot per sampling
    rate, the Dante option card choices, the model ID that links it to its device model, and how
    the device is mapped and controlled (user-described protocol or Lua driver).

    Card names are NAMEs of IO board definitions; a card fits rate index k when its supported
    rate is 4 or k. The card names are resolved through the library manager while the
    definition loads, so the IO board library must be loaded first.

    The base of XDevoziDeviceDefinition and of the Lua device driver definitions; it can write
    its identity and control settings back (XupdateXML) and copy itself (XcloneObject).
*/
class XCardBasedDeviceDefinition : public XDragableDefinition
{
public:
    static constexpr int C_numSlots = 24;
    static constexpr int C_numRates = 3;
    static constexpr int C_noControlDefinition = 9999999;

    /** The drag level, then the card configuration and control attributes. May run again on
        a loaded definition: every list is emptied and refilled. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The manufacturer-level attributes, then "MASTER_IO_CARD" (when set), "BOOT_ID" as
        "0x" and four lowercase hexadecimal digits, "PHYSICAL_MODEL" and "BASE_NAME" (when set),
        "CONF_MAP" and "CTL_MAP" (when true), "CTL_DRIVER_TYPE", "CTL_PCOL", "DANTE" (when true).
        The card configuration is not written. False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream) override;

    /** The manufacturer-level copy, then every field of this level when the target is a
        card-based definition. */
    void XcloneObject (XObjectDefinition* target) override;

    /** The Lua driver defaults: categories and maker, model ID 0x4001, control mapping through
        Lua driver type 1 with the definition's own ID, master card "CARD_CUSTOM_MASTER". */
    void XinitDefinitionForLuaDriver() override;

    /** Before a Lua driver is saved, configuration mapping follows the Dante flag. */
    void XupdateDefinitionForLuaDriverSave() override;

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
    juce::uint16 modelID = 0;                       ///< "BOOT_ID": the device model's 16-bit ID
    bool slotsConfigurable = false;                 ///< "IOCARD_CONFIGURABLE"
    int slotCount = 0;                              ///< "IOCARD_MAX"
    juce::String masterCardName;                    ///< "MASTER_IO_CARD"
    juce::String fixedCardNames[C_numSlots];        ///< "IOCARD_0" ... "IOCARD_23"
    juce::String slotTypeAll;                       ///< "SLOT_TYPE": cards every slot may take
    juce::String slotTypes[C_numSlots];             ///< "SLOT_TYPE_0" ...: cards that slot may take besides
    bool danteOptionAvailable = false;              ///< "DANTE_OPTION_AVAILABLE"
    juce::String defaultDanteCards[C_numRates];     ///< from "DANTE_DEFAULT_TYPE"
    XCardChoiceList slotChoices[C_numSlots][C_numRates];
    bool cardsHardCoded = false;                    ///< "IOCARD_HARDCODE" present and not empty
    juce::Array<int> hardCodedCards;                ///< "IOCARD_HARDCODE": IO-board definition IDs
    XCardChoiceList danteChoices[C_numRates];       ///< from "DANTE_TYPE"
    juce::String physicalModelName;                 ///< "PHYSICAL_MODEL"
    juce::String baseName;                          ///< "BASE_NAME"
    bool configurationMapping = false;              ///< "CONF_MAP"
    bool controlMapping = false;                    ///< "CTL_MAP"
    int controlDriverType = 0;                      ///< "CTL_DRIVER_TYPE": 0 protocol, 1 Lua driver
    int controlDefinitionID = C_noControlDefinition;///< "CTL_PCOL"; 9999999 = none
    bool dante = false;                             ///< "DANTE": the device has a Dante interface

private:
    class XBoardFinder;
    static void xappendFittingCards (XCardChoiceList& list, const juce::StringArray& items, int rate, XBoardFinder& findBoard);
};
