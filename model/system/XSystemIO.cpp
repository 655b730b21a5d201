#include "model/system/XSystemIO.h"
#include "model/system/XSystemLink.h"
#include "model/core/XBaseObject.h"
#include "model/core/XComponentConstants.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/export/XDxfDocWriter.h"

namespace
{
    constexpr juce::uint32 C_wiredConnected = 0x2020A0;
    constexpr juce::uint32 C_wiredOpen = 0x8F8FD1;
    constexpr juce::uint32 C_networkConnected = 0x202020;
    constexpr juce::uint32 C_networkOpen = 0x787878;
}

//==============================================================================
void XSystemIO::XobjectInitialize()
{
    XIO::XobjectInitialize();

    if (kind != nullptr)
        pointType = kind->type;
}

QueltaObjectID XSystemIO::XgetLinkObjectID()
{
    return (QueltaObjectID) (kind != nullptr ? kind->cableObjectID : C_plainSystemLinkObjectID);
}

juce::String XSystemIO::XgetElementName() const
{
    if (kind == nullptr)
        return {};

    const auto& suffix = direction == QueltaIOBehaviorInput    ? XComponentConstants::C_inputTagSuffix
                         : direction == QueltaIOBehaviorOutput ? XComponentConstants::C_outputTagSuffix
                                                               : XComponentConstants::C_inOutTagSuffix;
    return juce::String (kind->elementPrefix) + suffix;
}

juce::String XSystemIO::XgetCableElementName() const
{
    return kind != nullptr ? juce::String (kind->cableElement) : juce::String();
}

juce::uint32 XSystemIO::XgetMarkColour() const noexcept
{
    if (kind != nullptr && kind->networkColours)
        return connected ? C_networkConnected : C_networkOpen;

    return connected ? C_wiredConnected : C_wiredOpen;
}

juce::String XSystemIO::xaddLinkErrorText() const
{
    return juce::String (kind != nullptr ? kind->className : "XSystemIO") + "::XloadXML: Error Adding OLD Link.";
}

//==============================================================================
// XML

bool XSystemIO::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (kind == nullptr)
        return XIO::XupdateXML (stream, flag1, flag2, flag3);

    const auto elementName = XgetElementName();

    if (! XXMLUtility::XappendText (stream, "\n<" + elementName))
        return false;

    if (! XBaseObject::XupdateXML (stream, false, flag2, flag3))
        return false;

    // A cable that fails to write fails the port, so a broken file is never reported as saved.
    for (auto* link : outputLinks)
        if (link != nullptr && ! link->XupdateXML (stream, flag1, flag2, flag3))
            return false;

    for (auto* link : inOutSourceLinks)
        if (link != nullptr && ! link->XupdateXML (stream, flag1, flag2, flag3))
            return false;

    return XXMLUtility::XappendText (stream, (kind->lineFeedBeforeClosingTag ? "\n</" : "</") + elementName + ">");
}

bool XSystemIO::XloadXML (juce::XmlElement* element)
{
    if (! XIO::XloadXML (element))
        return false;

    if (element == nullptr || kind == nullptr
        || (direction != QueltaIOBehaviorOutput && direction != QueltaIOBehaviorInOut))
        return true;

    return xloadCableElements (*element);
}

bool XSystemIO::xloadCableElements (juce::XmlElement& element)
{
    const juce::String cableElement (kind->cableElement);

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (cableElement))
            continue;

        // The attribute name is matched exactly: "def_id" is not the object type.
        if (! child->hasAttribute ("DEF_ID"))
            continue;

        const auto id = XUtility::XparseInt (child->getStringAttribute ("DEF_ID"));

        if (id == C_noObjectID)
            continue;

        // Only a system cable may be listed as this port's link: anything else the ID makes
        // (a component, a point) would be taken for a cable by every walk over the links.
        auto link = XBaseObject::XcreateObjectOfClass<XSystemLink> ((QueltaObjectID) id, this, nullptr);

        if (link == nullptr)
        {
            XLogger::Xlog (XLogLevelError, juce::String (kind->className) + "::XloadXML: Element " + child->getTagName()
                                               + " with DEF_ID " + juce::String (id) + " is not a system cable");
            return false;
        }

        if (! link->XloadXML (child))
            return false;

        const bool added = direction == QueltaIOBehaviorOutput ? XaddOutputLink (link.get())
                                                               : XaddInOutSourceLink (link.get());

        if (! added)
        {
            XLogger::Xlog (XLogLevelError, xaddLinkErrorText());
            return false;
        }

        link.release();   // the port's list owns it now
    }

    return true;
}

//==============================================================================
// DXF

bool XSystemIO::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* position, juce::Point<int>* extent,
                                    unsigned int& handle, unsigned int colour)
{
    XIO::XprintDXFAttribute (stream, position, extent, handle, colour);

    if (kind == nullptr || position == nullptr)
        return true;

    const auto markColour = XgetMarkColour();
    const auto at = *position;
    const bool isInput = direction == QueltaIOBehaviorInput;
    const bool isOutput = direction == QueltaIOBehaviorOutput;

    switch (kind->mark)
    {
        case MarkKind::none:
            break;

        case MarkKind::rectangle:
            XDxfDocWriter::XwriteFillRectangle (stream, handle, at, 13, 6, 0, markColour);
            break;

        case MarkKind::triangle:
            if (isInput || isOutput)
                XDxfDocWriter::XwriteFillTriangle (stream, handle, at, 13, 6, isOutput, markColour);
            break;

        case MarkKind::control:
            if (isInput)
            {
                XDxfDocWriter::XwriteFillRectangle (stream, handle, at, 9, 6, 0, markColour);
                XDxfDocWriter::XwriteFillTriangle (stream, handle, { at.x + 9, at.y }, 4, 6, false, markColour);
            }
            else if (isOutput)
            {
                XDxfDocWriter::XwriteFillTriangle (stream, handle, at, 4, 6, true, markColour);
                XDxfDocWriter::XwriteFillRectangle (stream, handle, { at.x + 4, at.y }, 9, 6, 0, markColour);
            }
            break;

        case MarkKind::image:
        {
            if (! XDxfDocWriter::C_classDXFInitialized)
                XDxfDocWriter::C_classDXFInitialized = true;

            auto* entry = XDxfDocWriter::XaddImage (kind->imageName, handle);
            XDxfDocWriter::XwriteImage (stream, handle, at, 13, entry);
            break;
        }
    }

    return true;
}
