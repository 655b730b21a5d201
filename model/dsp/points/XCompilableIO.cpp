#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/points/XCompilableLink.h"
#include "model/core/connectivity/XLink.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/dsp/points/XSchematicPointHelper.h"
#include "foundation/XFastCast.h"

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

    return element == nullptr
           || XSchematicPointHelper::XloadNestedLinks (*this, *element, XgetLinkElementName (XgetLinkObjectID()), xgetClassName());
}

//==============================================================================
// DXF

bool XCompilableIO::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                                        unsigned int& handle, unsigned int colour)
{
    XIO::XprintDXFAttribute (stream, anchor, extent, handle, colour);

    if (anchor == nullptr)
        return true;

    using Symbol = XSchematicPointHelper::Symbol;
    const auto symbol = pointType == QueltaIOTypeLocalAudio     ? Symbol::rectangle
                      : pointType == QueltaIOTypeLocalControl   ? Symbol::arrow
                                                                : Symbol::triangle;

    XSchematicPointHelper::XdrawSymbol (stream, handle, *anchor, symbol, direction,
                                        connected ? C_connectedColour : C_unconnectedColour);
    return true;
}

//==============================================================================
// Compile state

XCompilableComponent* XCompilableIO::XgetLinkDestinationModule (XComponent* link)
{
    if (auto* typed = XfastCast<XLink> (link))
        return XfastCast<XCompilableComponent> (typed->destComponent);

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
    // Called for every wire of every compile: the log text is made only when it is needed.
    const auto component = [forBuffer]
    {
        return juce::String (forBuffer ? "XCompilableComponent::XsetComponentInputIOBuffer"
                                       : "XCompilableComponent::XsetComponentInputHopCount");
    };

    if (index < 0 || index >= module->numInPoints)
    {
        xlogError (component() + ": Invalid Input point index!");
        return nullptr;
    }

    auto* input = XfastCast<XCompilableIO> (module->XgetInputPoint (index));

    if (input == nullptr || ! input->connected)
    {
        xlogError (component() + ": Invalid Input point or non connected input point!");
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
        if (XfastCast<XCompilableLink> (link) == nullptr)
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
        auto* link = XfastCast<XCompilableLink> (item);

        if (link == nullptr)
            continue;

        link->ioBufferID = bufferID;

        if (auto* input = xgetDestinationInput (link, true))
            input->XassignPointAndLinkIOBuffer (bufferID);

        link->consumed = false;
    }
}

bool XCompilableIO::XcompileDestinationObject (std::vector<XCompilableComponent*>& pending)
{
    if (destinationsCompiled)
        return true;

    destinationsCompiled = true;

    for (auto* link : outputLinks)
    {
        if (XfastCast<XCompilableLink> (link) == nullptr)
            continue;

        auto* module = XgetLinkDestinationModule (link);

        if (module == nullptr)
            xlogError ("XCompilableLink::XcompileDestinationObject: Non compilable destionation object");
        else if (! module->compiled)
            pending.push_back (module);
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
        if (auto* link = XfastCast<XCompilableLink> (item))
            if (! link->consumed)
                return false;

    return true;
}

void XCompilableIO::XresetCompileState()
{
    XresetPointCompileState();

    for (auto* item : outputLinks)
        if (auto* link = XfastCast<XCompilableLink> (item))
            link->consumed = true;
}
