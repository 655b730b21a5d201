#include "model/definitions/XDeviceModelDefinition.h"
#include "foundation/XLogger.h"

const char* const XDeviceModelDefinition::C_modelTypeNames[C_numModelTypeNames] =
    { "T_1", "T_2", "T_3", "T_4", "T_5", "T_6", "T_7", "T_8",
      "T_9", "T_10", "T_11", "T_12", "T_13", "T_14", "T_15", "T_16" };

unsigned int XDeviceModelDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XManufacturerDefinition::XloadXML (element);

    if (element == nullptr || id == 0)
        return 0;

    cpuFirmwareVersion = XreadText (*element, "CPU_FW");
    analogFirmwareVersion = XreadText (*element, "ANALOG_FW");
    panelFirmwareVersion = XreadText (*element, "PANEL_FW");
    modelID = XreadHex16 (*element, "BOOT_ID");
    proxyObjectID = XreadInt (*element, "PROXY_ID");
    networkViewObjectID = XreadInt (*element, "NV_GUI");

    modelTypeNames.clearQuick();
    const XAttributeIndex attributes (*element);

    for (auto* attribute : C_modelTypeNames)
    {
        const auto typeName = attributes.XgetText (attribute);

        if (typeName.isNotEmpty())
            modelTypeNames.add (typeName);
    }

    for (int code = 0; code < C_numCardTypeCodes; ++code)
        cardTable[code] = attributes.XgetInt ("IO_BOARD_T_" + juce::String (code));

    return id;
}

int XDeviceModelDefinition::XgetCardDefinitionID (int cardTypeCode) const
{
    if (! juce::isPositiveAndBelow (cardTypeCode, C_numCardTypeCodes))
    {
        // Devices of a newer firmware may report card kinds this catalogue does not know.
        XLogger::Xlog (XLogLevelWarning, "XDeviceModelDefinition->XgetCardDefinitionID: Card type code out of range: "
                                           + juce::String (cardTypeCode) + " for model " + name + ". Taken as no card");
        return 0;
    }

    return cardTable[cardTypeCode];
}
