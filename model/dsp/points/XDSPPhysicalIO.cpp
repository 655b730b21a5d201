#include "model/dsp/points/XDSPPhysicalIO.h"
#include "model/core/connectivity/XLink.h"
#include "foundation/XXMLUtility.h"
#include "model/dsp/points/XSchematicPointHelper.h"

juce::String XDSPPhysicalIO::XgetPhysicalElementName() const
{
    return elementPrefix + (direction == QueltaIOBehaviorInput    ? "_I"
                            : direction == QueltaIOBehaviorOutput ? "_O"
                                                                  : "_INOUT");
}

bool XDSPPhysicalIO::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    const auto name = XgetPhysicalElementName();

    if (! XXMLUtility::XappendText (stream, "\n<" + name))
        return false;

    if (! XBaseObject::XupdateXML (stream, false, flag2, flag3))
        return false;

    // A link that cannot be written does not stop the point; the closing tag decides.
    for (auto* link : outputLinks)
        if (link != nullptr)
            link->XupdateXML (stream, flag1, flag2, flag3);

    for (auto* link : inOutSourceLinks)
        if (link != nullptr)
            link->XupdateXML (stream, flag1, flag2, flag3);

    return XXMLUtility::XappendText (stream, "</" + name + ">");
}

bool XDSPPhysicalIO::XloadXML (juce::XmlElement* element)
{
    if (! XIO::XloadXML (element))
        return false;

    return element == nullptr
           || XSchematicPointHelper::XloadNestedLinks (*this, *element, XgetLinkElementName (XgetLinkObjectID()), logName);
}

bool XDSPPhysicalIO::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                                         unsigned int& handle, unsigned int colour)
{
    XIO::XprintDXFAttribute (stream, anchor, extent, handle, colour);

    if (anchor == nullptr)
        return true;

    using Symbol = XSchematicPointHelper::Symbol;
    const auto symbol = pointType == QueltaIOTypePhysicalAudio     ? Symbol::rectangle
                      : pointType == QueltaIOTypePhysicalControl   ? Symbol::arrow
                                                                   : Symbol::triangle;

    XSchematicPointHelper::XdrawSymbol (stream, handle, *anchor, symbol, direction,
                                        connected ? C_connectedColour : C_unconnectedColour);
    return true;
}
