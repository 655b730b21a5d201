#include "model/core/connectivity/XTypedIO.h"
#include "model/core/XComponentConstants.h"

namespace
{
    // Link object-type IDs by point type: the physical points use the local link classes.
    constexpr int C_linkObjectIDByType[QueltaIOTypeCount] =
    {
        290000, 290001, 290002, 290003, 290004, 290005, 290006, 290007, 290008, 290009, 290010,
        290011, 290012, 290013, 290000, 290001, 290006, 290014, 290015, 290016, 290017
    };

    constexpr int C_firstTypedLinkID = 290000;
    constexpr int C_numTypedLinks = 18;

    const juce::String C_linkElementNames[C_numTypedLinks] =
    {
        "LA_LNK", "LL_LNK", "NA_LNK", "NL_LNK", "SA_LNK", "SL_LNK", "LC_LNK", "NC_LNK", "SC_LNK",
        "SE_LNK", "S232_LNK", "S485_LNK", "SPOT_LNK", "DD_LNK", "CL_LNK", "CN_LNK", "CB_LNK", "SUSB_LNK"
    };
}

//==============================================================================
QueltaObjectID XTypedIO::XgetLinkObjectIDForType (int type) noexcept
{
    return juce::isPositiveAndBelow (type, (int) QueltaIOTypeCount) ? (QueltaObjectID) C_linkObjectIDByType[type]
                                                                   : C_plainLinkObjectID;
}

const juce::String& XTypedIO::XgetLinkElementName (int linkObjectID) noexcept
{
    static const juce::String none;
    const auto index = linkObjectID - C_firstTypedLinkID;
    return juce::isPositiveAndBelow (index, C_numTypedLinks) ? C_linkElementNames[index] : none;
}

void XTypedIO::XobjectInitialize()
{
    XIO::XobjectInitialize();

    if (typed)
        pointType = fixedType;
}

QueltaObjectID XTypedIO::XgetLinkObjectID()
{
    if (! typed)
        return XIO::XgetLinkObjectID();

    return XgetLinkObjectIDForType (fixedType);
}

juce::String XTypedIO::XgetElementName() const
{
    const auto& suffix = direction == QueltaIOBehaviorInput    ? XComponentConstants::C_inputTagSuffix
                         : direction == QueltaIOBehaviorOutput ? XComponentConstants::C_outputTagSuffix
                                                               : XComponentConstants::C_inOutTagSuffix;

    return XComponentConstants::XgetIOTypeTagPrefix (fixedType) + suffix;
}

bool XTypedIO::XloadXML (juce::XmlElement* element)
{
    if (! XIO::XloadXML (element))
        return false;

    if (! typed)
        return true;

    return xloadLinkElements (element, XgetLinkElementName (XgetLinkObjectID()));
}

bool XTypedIO::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! typed)
        return XIO::XupdateXML (stream, flag1, flag2, flag3);

    return xupdateXMLElement (stream, XgetElementName(), flag1, flag2, flag3);
}
