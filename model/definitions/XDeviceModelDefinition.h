#pragma once

#include "model/definitions/XObjectDefinition.h"

/**
    One hardware model family as devices identify themselves: its 16-bit model ID ("BOOT_ID"),
    the object-type IDs of the proxy created for a discovered device of the family and of its
    network-view tile, its firmware versions, the model type names that share the model ID, and
    the table that turns the card type codes a device reports into IO-board definition IDs.

    Device definitions find their model by model ID while they load; the proxy managers, the
    network view and the firmware commands read it through them. Read-only after start-up.
*/
class XDeviceModelDefinition : public XManufacturerDefinition
{
public:
    static constexpr int C_numModelTypeNames = 16;
    static constexpr int C_numCardTypeCodes = 23;

    /** The manufacturer-level attributes, then "CPU_FW", "ANALOG_FW", "PANEL_FW", "BOOT_ID"
        (hexadecimal), "PROXY_ID", "NV_GUI", "T_1" to "T_16" and "IO_BOARD_T_0" to
        "IO_BOARD_T_22". 0 when the base level refused the element. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The IO-board definition ID for a card type code a device reports; 0 (no card) for a
        code without a card. A code outside 0 to 22 is logged as a warning and gives 0 too. */
    int XgetCardDefinitionID (int cardTypeCode) const;

    //==============================================================================
    juce::StringArray modelTypeNames;   ///< "T_1" ... "T_16", non-empty ones in order
    juce::String cpuFirmwareVersion;    ///< "CPU_FW", as written ("5_4_1", "6:7", "7.1" ...)
    juce::String analogFirmwareVersion; ///< "ANALOG_FW"
    juce::String panelFirmwareVersion;  ///< "PANEL_FW"
    juce::uint16 modelID = 0;           ///< "BOOT_ID"
    int proxyObjectID = 0;              ///< "PROXY_ID": object-type ID of the proxy (300000 band)
    int networkViewObjectID = 0;        ///< "NV_GUI": object-type ID of the network-view tile
    int cardTable[C_numCardTypeCodes] = {};  ///< "IO_BOARD_T_n": IO-board definition IDs, 0 = no card

    /** "T_1" ... "T_16" (index 0 is "T_1"). */
    static const char* const C_modelTypeNames[C_numModelTypeNames];
};
