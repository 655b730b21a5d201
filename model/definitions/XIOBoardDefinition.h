#pragma once

#include "model/definitions/XConnectivityObjectDefinition.h"

/**
    The definition of an IO board: a device's master board or an option card. Its points are
    the group 3 (card group) dimensions of its IO model.
*/
class XIOBoardDefinition : public XConnectivityObjectDefinition
{
public:
    /** More point-count choices than this are not listed (a range from a damaged entry would
        otherwise allocate without bound). */
    static constexpr juce::uint32 C_maxPointCountChoices = 4096;

    unsigned int XloadXML (juce::XmlElement* element) override;

    //==============================================================================
    bool fixedPoints = false;              ///< "IOFIX": the card's counts cannot be configured
    bool masterBoard = false;              ///< "MASTER"
    int cardModuleID = 9999999;            ///< "CARD_MODULE_ID": the card's module in a DSP schematic
    juce::uint32 minPoints = 0;            ///< "MIN_NUM_OF_POINTS" (defaults to maxPoints)
    juce::uint32 maxPoints = 0;            ///< "NUM_OF_POINTS"
    juce::Array<int> pointCountChoices;
    juce::StringArray pointCountChoiceTexts;
    juce::Array<int> affiliates;           ///< "AFFELIATES"
    int supportedRate = 4;                 ///< "SUPPORT_RATE": the one rate index, 4 = every rate
    juce::String orderCode;                ///< "SKU"
};
