#include "model/dsp/points/XSchematicPointHelper.h"
#include "model/core/connectivity/XLink.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/export/XDxfDocWriter.h"

bool XSchematicPointHelper::XloadNestedLinks (XIO& point, juce::XmlElement& element, const juce::String& linkElementName,
                                              const char* className)
{
    if (point.direction != QueltaIOBehaviorOutput && point.direction != QueltaIOBehaviorInOut)
        return true;

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (linkElementName) || ! child->hasAttribute ("DEF_ID"))
            continue;

        const auto id = XUtility::XparseInt (child->getStringAttribute ("DEF_ID"));

        if (id == QueltaObjectIDNone)
            continue;

        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) id, &point, nullptr));
        auto* link = dynamic_cast<XLink*> (object.get());

        if (link == nullptr)
        {
            if (object != nullptr)
                XLogger::Xlog (XLogLevelError, juce::String (className) + "::XloadXML: Object ID is not a link: " + juce::String (id));

            return false;
        }

        if (! link->XloadXML (child))
            return false;

        const bool added = point.direction == QueltaIOBehaviorOutput ? point.XaddOutputLink (link)
                                                                      : point.XaddInOutSourceLink (link);

        if (! added)
        {
            XLogger::Xlog (XLogLevelError, juce::String (className) + "::XloadXML: Error Adding OLD Link.");
            return false;
        }

        object.release();   // the point's list owns it now
    }

    return true;
}

void XSchematicPointHelper::XdrawSymbol (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> at, Symbol symbol,
                                         QueltaIOBehavior direction, unsigned int colour)
{
    constexpr int width = 13;
    constexpr int height = 6;
    constexpr int tip = 4;
    const bool isOutput = direction == QueltaIOBehaviorOutput;
    const bool isInput = direction == QueltaIOBehaviorInput;

    if (symbol == Symbol::rectangle)
    {
        XDxfDocWriter::XwriteFillRectangle (stream, handle, at, width, height, 0, colour);
        return;
    }

    if (! isInput && ! isOutput)
        return;

    if (symbol == Symbol::triangle)
    {
        XDxfDocWriter::XwriteFillTriangle (stream, handle, at, width, height, isOutput, colour);
        return;
    }

    // The arrow points with the signal: its tip on the left of an output, on the right of an input.
    if (isOutput)
    {
        XDxfDocWriter::XwriteFillTriangle (stream, handle, at, tip, height, true, colour);
        XDxfDocWriter::XwriteFillRectangle (stream, handle, at.translated (tip, 0), width - tip, height, 0, colour);
    }
    else
    {
        XDxfDocWriter::XwriteFillRectangle (stream, handle, at, width - tip, height, 0, colour);
        XDxfDocWriter::XwriteFillTriangle (stream, handle, at.translated (width - tip, 0), tip, height, false, colour);
    }
}
