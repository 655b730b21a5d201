#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/points/XCompilableLink.h"
#include "model/core/connectivity/XLink.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/export/XDxfDocWriter.h"

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }
}

//==============================================================================
// XML

bool XCompilableIO::XloadXML (juce::XmlElement* element)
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
            if (object != nullptr)
                xlogError (juce::String (xgetClassName()) + "::XloadXML: Object ID is not a link: " + juce::String (id));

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
            xlogError (juce::String (xgetClassName()) + "::XloadXML: Error Adding OLD Link.");
            delete link;
            return false;
        }
    }

    return true;
}

//==============================================================================
// DXF

bool XCompilableIO::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                                        unsigned int& handle, unsigned int colour)
{
    XIO::XprintDXFAttribute (stream, anchor, extent, handle, colour);

    if (anchor == nullptr)
        return true;

    const auto symbolColour = connected ? C_connectedColour : C_unconnectedColour;
    const auto at = *anchor;
    constexpr int height = 6;

    switch (pointType)
    {
        case QueltaIOTypeLocalAudio:
            XDxfDocWriter::XwriteFillRectangle (stream, handle, at, 13, height, 0, symbolColour);
            break;

        case QueltaIOTypeLocalControl:
            if (direction == QueltaIOBehaviorInput)
            {
                XDxfDocWriter::XwriteFillRectangle (stream, handle, at, 9, height, 0, symbolColour);
                XDxfDocWriter::XwriteFillTriangle (stream, handle, at.translated (9, 0), 4, height, false, symbolColour);
            }
            else if (direction == QueltaIOBehaviorOutput)
            {
                XDxfDocWriter::XwriteFillTriangle (stream, handle, at, 4, height, true, symbolColour);
                XDxfDocWriter::XwriteFillRectangle (stream, handle, at.translated (4, 0), 9, height, 0, symbolColour);
            }
            break;

        default:
            if (direction == QueltaIOBehaviorInput || direction == QueltaIOBehaviorOutput)
                XDxfDocWriter::XwriteFillTriangle (stream, handle, at, 13, height, direction == QueltaIOBehaviorOutput,
                                                   symbolColour);
            break;
    }

    return true;
}

//==============================================================================
// Compile state

XCompilableComponent* XCompilableIO::XgetLinkDestinationModule (XComponent* link)
{
    if (auto* typed = dynamic_cast<XLink*> (link))
        return dynamic_cast<XCompilableComponent*> (typed->destComponent);

    return nullptr;
}

XCompilableIO* XCompilableIO::xgetDestinationInput (XComponent* link, bool forBuffer) const
{
    auto* module = XgetLinkDestinationModule (link);

    if (module == nullptr)
    {
        xlogError (forBuffer ? "XCompilableLink::XsetLinkIOBuffer: Cannot locate destination object"
                             : "XCompilableLink::XsetDestInputHopCount: Cannot locate destination object");
        return nullptr;
    }

    const auto index = static_cast<XLink*> (link)->destIndex;
    const juce::String component (forBuffer ? "XCompilableComponent::XsetComponentInputIOBuffer"
                                            : "XCompilableComponent::XsetComponentInputHopCount");

    if (index < 0 || index >= module->numInPoints)
    {
        xlogError (component + ": Invalid Input point index!");
        return nullptr;
    }

    auto* input = dynamic_cast<XCompilableIO*> (module->XgetInputPoint (index));

    if (input == nullptr || ! input->connected)
    {
        xlogError (component + ": Invalid Input point or non connected input point!");
        return nullptr;
    }

    return input;
}

void XCompilableIO::XsetOutputHopCount (int level)
{
    if (direction != QueltaIOBehaviorOutput)
    {
        xlogError ("XCompilableIO::XsetOutputHopCount: Invalid IO point behaviour!");
        return;
    }

    hopCount = level;

    for (auto* link : outputLinks)
    {
        if (dynamic_cast<XCompilableLink*> (link) == nullptr)
            continue;

        if (auto* input = xgetDestinationInput (link, false))
        {
            if (input->direction == QueltaIOBehaviorInput)
                input->hopCount = level;
            else
                xlogError ("XCompilableIO::XsetInputHopCount: Invalid IO point behaviour!");
        }
    }
}

void XCompilableIO::XassignPointAndLinkIOBuffer (juce::uint16 bufferID)
{
    ioBufferID = bufferID;
    released = false;

    if (direction != QueltaIOBehaviorOutput)
        return;

    for (auto* item : outputLinks)
    {
        auto* link = dynamic_cast<XCompilableLink*> (item);

        if (link == nullptr)
            continue;

        link->ioBufferID = bufferID;

        if (auto* input = xgetDestinationInput (link, true))
            input->XassignPointAndLinkIOBuffer (bufferID);

        link->consumed = false;
    }
}

bool XCompilableIO::XcompileDestinationObject (juce::Array<juce::uint16>& visited,
                                               juce::Array<XCompilableComponent*>& pending)
{
    if (destinationsCompiled)
        return true;

    destinationsCompiled = true;

    for (auto* link : outputLinks)
    {
        if (dynamic_cast<XCompilableLink*> (link) == nullptr)
            continue;

        auto* module = XgetLinkDestinationModule (link);

        if (module == nullptr)
        {
            xlogError ("XCompilableLink::XcompileDestinationObject: Non compilable destionation object");
            continue;
        }

        if (visited.contains (module->componentID))
            continue;

        visited.add (module->componentID);
        pending.add (module);
    }

    return true;
}

bool XCompilableIO::XisAllOutputLinkReleased() const
{
    if (direction != QueltaIOBehaviorOutput)
    {
        xlogError ("XCompilableIO::XisAllOutputLinkReleased: Invalid IO point behaviour!");
        return true;
    }

    for (auto* item : outputLinks)
        if (auto* link = dynamic_cast<XCompilableLink*> (item))
            if (! link->consumed)
                return false;

    return true;
}

void XCompilableIO::XresetCompileState()
{
    hopCount = -1;
    ioBufferID = 0xFFFF;
    released = true;
    destinationsCompiled = false;

    for (auto* item : outputLinks)
        if (auto* link = dynamic_cast<XCompilableLink*> (item))
            link->consumed = true;
}
