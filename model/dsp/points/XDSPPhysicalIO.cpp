#include "model/dsp/points/XDSPPhysicalIO.h"
#include "model/core/connectivity/XLink.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/export/XDxfDocWriter.h"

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

    if (element == nullptr || (direction != QueltaIOBehaviorOutput && direction != QueltaIOBehaviorInOut))
        return true;

    const auto& linkName = XgetLinkElementName (XgetLinkObjectID());

    for (auto* child : element->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (linkName) || ! child->hasAttribute ("DEF_ID"))
            continue;

        const auto id = XUtility::XparseInt (child->getStringAttribute ("DEF_ID"));

        if (id == QueltaObjectIDNone)
            continue;

        auto* object = XBaseObject::XcreateObject ((QueltaObjectID) id, this, nullptr);
        auto* link = dynamic_cast<XLink*> (object);

        if (link == nullptr)
        {
            delete object;
            return false;
        }

        if (! link->XloadXML (child))
        {
            delete link;
            return false;
        }

        const bool added = direction == QueltaIOBehaviorOutput ? XaddOutputLink (link) : XaddInOutSourceLink (link);

        if (! added)
        {
            XLogger::Xlog (XLogLevelError, juce::String (logName) + "::XloadXML: Error Adding OLD Link.");
            delete link;
            return false;
        }
    }

    return true;
}

bool XDSPPhysicalIO::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                                         unsigned int& handle, unsigned int colour)
{
    XIO::XprintDXFAttribute (stream, anchor, extent, handle, colour);

    if (anchor == nullptr)
        return true;

    const auto symbolColour = connected ? C_connectedColour : C_unconnectedColour;
    const auto at = *anchor;
    constexpr int height = 6;
    const bool isInput = direction == QueltaIOBehaviorInput;
    const bool isOutput = direction == QueltaIOBehaviorOutput;

    switch (pointType)
    {
        case QueltaIOTypePhysicalAudio:
            XDxfDocWriter::XwriteFillRectangle (stream, handle, at, 13, height, 0, symbolColour);
            break;

        case QueltaIOTypePhysicalLogic:
            if (isInput || isOutput)
                XDxfDocWriter::XwriteFillTriangle (stream, handle, at, 13, height, isOutput, symbolColour);
            break;

        case QueltaIOTypePhysicalControl:
            if (isOutput)
            {
                XDxfDocWriter::XwriteFillTriangle (stream, handle, at, 4, height, true, symbolColour);
                XDxfDocWriter::XwriteFillRectangle (stream, handle, at.translated (4, 0), 9, height, 0, symbolColour);
            }
            else if (isInput)
            {
                XDxfDocWriter::XwriteFillRectangle (stream, handle, at, 9, height, 0, symbolColour);
                XDxfDocWriter::XwriteFillTriangle (stream, handle, at.translated (9, 0), 4, height, false, symbolColour);
            }
            break;

        default:
            break;
    }

    return true;
}
