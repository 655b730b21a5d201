#include "model/definitions/XIOBoardDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

unsigned int XIOBoardDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XConnectivityObjectDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    fixedPoints = XreadFlag (*element, "IOFIX");
    masterBoard = XreadFlag (*element, "MASTER");
    cardModuleID = XreadInt (*element, "CARD_MODULE_ID", 9999999);
    maxPoints = (juce::uint32) XreadInt (*element, "NUM_OF_POINTS", 0);
    minPoints = (juce::uint32) XreadInt (*element, "MIN_NUM_OF_POINTS", (int) maxPoints);
    supportedRate = XreadInt (*element, "SUPPORT_RATE", 4);

    affiliates.clearQuick();
    const auto affiliateText = XreadText (*element, "AFFELIATES");

    if (affiliateText.isNotEmpty())
    {
        juce::StringArray pieces;
        pieces.addTokens (affiliateText, " \t\r\n", {});

        for (auto& piece : pieces)
            affiliates.add (XUtility::XparseInt (piece));
    }

    orderCode = XreadText (*element, "SKU");

    pointCountChoices.clearQuick();
    pointCountChoiceTexts.clearQuick();

    if (minPoints != 0 && minPoints < maxPoints)
    {
        if (maxPoints - minPoints >= C_maxPointCountChoices)
        {
            XLogger::Xlog (XLogLevelError, "XIOBoardDefinition->XloadXML: point count range too large for definition "
                                             + juce::String (id) + ". No choices listed");
        }
        else
        {
            for (auto n = minPoints; n <= maxPoints; ++n)
            {
                pointCountChoices.add ((int) n);
                pointCountChoiceTexts.add (juce::String (n));
            }
        }
    }

    return id;
}
